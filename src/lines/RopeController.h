#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

namespace inkfuse {

class GameMaster;
class RopeBehavior;

// A line anchor: one end of an ink line. Its children, by position: 0 touch target, 1 connected
// marker, 2 free marker, 3 start marker (whose first child is the start hint).
class RopeController : public engine::Component {
    INK_COMPONENT(RopeController, engine::Component)
public:
    bool isStartPoint = false;
    bool haveRope = false;
    engine::Prefab ropeObject;
    GameMaster* gm = nullptr;
    engine::Ref<RopeBehavior> ropeBehavior;
};

}  // namespace inkfuse
