#include "bombs/BombController.h"

#include "engine/Math.h"

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"

namespace inkfuse {

namespace {
const int kDestroy = engine::Animator::StringToHash("destroy");
}

void BombController::Start() {
    if (pulseObject) pulseObject->SetActive(false);
    seconds = oldSeconds = static_cast<float>(count);
    anim = GetComponent<engine::Animator>();
    // The text keeps what the template shows until the first change.
}

void BombController::Update() {
    if (count <= 0) return;
    seconds -= engine::Time::deltaTime();
    const int32_t whole = engine::TruncToInt32(seconds);
    if (whole != engine::TruncToInt32(oldSeconds)) {
        // A long frame may step past 0; the count never shows below it.
        count = whole > 0 ? whole : 0;
        if (textmesh) textmesh->text = std::to_string(count);
        if (count == 0) StartCoroutine(DestroyBomb());
    }
    oldSeconds = seconds;
}

engine::Task BombController::DestroyBomb() {
    if (pulseObject) pulseObject->SetActive(true);
    if (anim) anim->SetTrigger(kDestroy);
    co_await engine::Wait{1.0f};
    scene().Destroy(gameObject());
}

}  // namespace inkfuse
