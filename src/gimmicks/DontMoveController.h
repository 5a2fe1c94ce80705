#pragma once
#include "gimmicks/MoveObjectController.h"

namespace inkfuse {

// The component of fixed blocks: a movable gimmick with nothing of its own.
class DontMoveController : public MoveObjectController {
    INK_COMPONENT(DontMoveController, MoveObjectController)

public:
    void Start() override;
};

}  // namespace inkfuse
