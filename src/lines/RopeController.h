#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

namespace engine {
class Collider2D;
}

namespace inkfuse {

class PlayMaster;
class RopeBehavior;

// A line anchor: one end of an ink line. Its children, by position: 0 touch target, 1 connected
// marker, 2 free marker, 3 start marker (whose first child is the start hint).
class RopeController : public engine::Component {
    INK_COMPONENT(RopeController, engine::Component)
public:
    bool isStartPoint = false;
    bool haveRope = false;
    engine::Prefab ropeObject;
    PlayMaster* gm = nullptr;
    engine::Ref<RopeBehavior> ropeBehavior;

    // Shows the markers for an anchor with (b true) or without a line attached.
    void Grab(bool b);

    void Start() override;
    void Update() override;

private:
    // Breaks an older line that is still around (one playing its break effect ignores this),
    // then starts a new one from this anchor.
    void StartLine(const engine::Prefab& line);

    std::vector<engine::Collider2D*> hits_;
};

}  // namespace inkfuse
