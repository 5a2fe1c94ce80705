#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"

namespace engine {
class Collider2D;
}

namespace inkfuse {

class PlayMaster;
class InkController;
class SeManager;

// The free-draw input: a press inside the drawable area during play creates a start anchor
// there, which starts a new line.
class FreeDrawController : public engine::Component {
    INK_COMPONENT(FreeDrawController, engine::Component)
public:
    PlayMaster* gm = nullptr;
    SeManager* se = nullptr;
    InkController* ic = nullptr;
    engine::Prefab ropePoint;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Collider2D*> hits_;
};

}  // namespace inkfuse
