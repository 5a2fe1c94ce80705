#pragma once
#include <string>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"

namespace inkfuse {

// A townsperson: idles, cheers at a clear and burns when the failing bomb goes off. Wears one of
// fourteen skins, drawn from a range that widens with the stage number.
class CitizenController : public engine::Component {
    INK_COMPONENT(CitizenController, engine::Component)

public:
    engine::Animator* anim = nullptr;  // int "num"; triggers "default", "happy", "dead"
    engine::GameObject* face = nullptr;
    engine::GameObject* smokeObj = nullptr;   // hidden until the blast reaches the citizen
    engine::GameObject* burnedObj = nullptr;  // hidden until the burning is over

    // The range of skins a stage dresses its citizens in: lo <= skin < hi, or lo alone.
    struct SkinRange {
        int lo, hi;
    };
    static SkinRange SkinRangeFor(int stageNo);
    // Resource folder of a skin's meshes: "Citizens/03".
    static std::string SkinFolder(int num);

    void Start() override;
    void Default();
    void DefineSkin(int num);
    void Happy();
    // Starts the burning sequence.
    void Exploding();

private:
    engine::Task Burn();
};

}  // namespace inkfuse
