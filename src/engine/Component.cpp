/*
 * Reaches the owning object's scene and the engine's scheduler for a component, so these calls
 * need gameObject_ to be set.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

Scene& Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Before Awake, after destruction or under an inactive object, only the flag changes; no scene
    // call is made.
    if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (e)
        scene().ActivateComponent(this);
    else
        scene().DeactivateComponent(this);
}

void Component::StartCoroutine(Task task) { Engine::Current().scheduler().Start(this, std::move(task)); }

}  // namespace engine
