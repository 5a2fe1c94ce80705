#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace inkfuse {

class BombTimeLineController;
class MoveObjectController;

// The retry of an authoring scene: puts the gimmicks back where they were at the start of play
// and restarts the timeline.
class MakeStageRetry : public engine::Component {
    INK_COMPONENT(MakeStageRetry, engine::Component)
public:
    engine::Ref<BombTimeLineController> btlc;
    std::vector<engine::Ref<MoveObjectController>> objs;

    void SaveObj();
    void Retry();
};

}  // namespace inkfuse
