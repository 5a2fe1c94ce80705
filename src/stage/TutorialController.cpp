#include "stage/TutorialController.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "stage/GameMaster.h"

namespace inkfuse {

void TutorialController::Start() {
    DispObj(false);
    // Only the first stage teaches.
    if (GameMaster::stageNo != 1) {
        scene().Destroy(gameObject());
        return;
    }
    gm = FindFirst<GameMaster>();
    tutorialNo = -1;
    preTutorialNo = -1;
}

void TutorialController::Update() {
    if (!gm) return;
    if (gm->status != GameMaster::STATUS::READY) {
        tutorialNo = -1;
        DispObj(false);
        return;
    }

    const auto n = static_cast<int32_t>(tutorialObjs.size());
    if (tutorialNo != preTutorialNo) {
        if (tutorialNo == 0) {
            DispObj(true);
        } else if (tutorialNo >= 1 && tutorialNo <= n) {
            DispObj(false);
            if (engine::GameObject* hint = tutorialObjs[tutorialNo - 1]) hint->SetActive(true);
        } else {
            DispObj(false);
        }
        preTutorialNo = tutorialNo;
    }

    intervalTimer += engine::Time::deltaTime();
    if (intervalTimer > intervel) {
        ++tutorialNo;
        intervalTimer = 0;
    }
    // After the last hint alone, three empty steps, then all hints together again.
    if (tutorialNo > n + 3) tutorialNo = 0;
}

void TutorialController::DispObj(bool b) {
    for (engine::GameObject* hint : tutorialObjs)
        if (hint) hint->SetActive(b);
}

}  // namespace inkfuse
