/*
 * Passes the throw animation's events to the linked window and ignores them while none is linked.
 */
#include "bombs/VillanAnimController.h"

#include "bombs/StartPipeController.h"

namespace inkfuse {

void VillanAnimController::ThrowBomb() {
    if (startPipe) startPipe->ThrowBomb();
}

void VillanAnimController::Threw() {
    if (startPipe) startPipe->Threw();
}

}  // namespace inkfuse
