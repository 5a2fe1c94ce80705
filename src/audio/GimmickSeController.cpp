#include "audio/GimmickSeController.h"

#include "audio/SeManager.h"
#include "engine/Scene.h"

namespace inkfuse {

void GimmickSeController::Start() { seManager = FindFirst<SeManager>(); }

void GimmickSeController::PlaySe() {
    // A contact can arrive before this gimmick's first frame.
    if (!seManager) seManager = FindFirst<SeManager>();
    if (!seManager) return;
    switch (type) {
        case SE_TYPE::BOUNCE_HALF: seManager->playBounceHalf(); break;
        case SE_TYPE::BOUNCE_ONE: seManager->playBounce1(); break;
        case SE_TYPE::NO_BOUNCE: seManager->PlayNoBounce(); break;
        case SE_TYPE::SPRING: seManager->PlaySpring(); break;
        case SE_TYPE::WINDMILL:  // the windmill plays its own sounds
        case SE_TYPE::CANNON:    // so does the cannon
            break;
    }
}

}  // namespace inkfuse
