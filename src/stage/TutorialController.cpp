#include "stage/TutorialController.h"

#include "bombs/BallController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "lines/RopeBehavior.h"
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

bool TutorialController::MayShow() {
    switch (gm->status) {
        case GameMaster::STATUS::READY: waiting_ = true; return true;
        case GameMaster::STATUS::FINISHED: waiting_ = false; return false;
        case GameMaster::STATUS::START: break;
    }
    if (!waiting_) return false;
    // Only looked for until the player acts or the first bomb comes out.
    bool acted = false;
    scene().ForEach<RopeBehavior>([&](RopeBehavior& line) {
        if (!line.isStretching && !line.isBreaking && !line.gameObject()->destroyPending()) acted = true;
    });
    scene().ForEach<BallController>([&](BallController& b) {
        if (!b.isFake && !b.gameObject()->destroyPending()) acted = true;
    });
    waiting_ = !acted;
    return waiting_;
}

void TutorialController::Update() {
    if (!gm) return;
    if (!MayShow()) {
        showing_ = false;
        tutorialNo = -1;
        DispObj(false);
        return;
    }
    if (!showing_) {
        // Each attempt opens on all the hints at once, for a whole step.
        showing_ = true;
        tutorialNo = 0;
        preTutorialNo = -1;
        intervalTimer = 0;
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
