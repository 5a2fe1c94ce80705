/*
 * Plays a sound for each kind of button press; the player is looked up each time, and without one
 * nothing happens.
 */
#include "stage/BtnController.h"

#include "audio/SeManager.h"
#include "engine/Scene.h"

namespace inkfuse {

void BtnController::click() {
    if (SeManager* se = FindFirst<SeManager>()) se->playButton();
}

void BtnController::StartButton() {
    if (SeManager* se = FindFirst<SeManager>()) se->playFall();
}

void BtnController::StageStartButton() {
    if (SeManager* se = FindFirst<SeManager>()) se->PlayDicisionStage();
}

}  // namespace inkfuse
