/*
 * Passes Start straight to the base class, which does the setup.
 */
#include "gimmicks/DontMoveController.h"

namespace inkfuse {

void DontMoveController::Start() { MoveObjectController::Start(); }

}  // namespace inkfuse
