#pragma once
#include <string>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace inkfuse {

// The clear celebration: two groups of samba dancers ("Sambas/Sambas_R", "Sambas/Sambas_L")
// who dance at a clear, and a reaction to the failing explosion.
class PerformController : public engine::Component {
    INK_COMPONENT(PerformController, engine::Component)

public:
    engine::Animator* anim = nullptr;  // triggers "crash" and "samba"
    bool isAnimating = false;          // the crash reaction is playing; blocks another

    // Resource folder of a dancer skin's meshes: "samba/samba02".
    static std::string SkinFolder(int num);

    void Start() override;
    void Crash();
    void Samba();
    void EndAnim() { isAnimating = false; }
    void DefineSambaSkin(engine::GameObject* samba, int num);
    void DefineSambaDance(engine::GameObject* samba, int num);

private:
    template <class F>
    void ForEachDancer(F&& f);
};

}  // namespace inkfuse
