/*
 * Keeps each object's effective active state in step with its ancestors and passes the resulting
 * component changes to the scene. SetActive and OnParentChanged both work out the parent's state
 * and let RefreshActive carry it down the tree. Hierarchy calls are forwarded to the transform,
 * which holds the parent and child links.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

// Emptied by hand because a vector does not promise the order in which it destroys its elements.
// The transform still exists while components are destroyed.
GameObject::~GameObject() {
    // Components go in reverse order of addition, so later ones may rely on earlier ones.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    // A root counts as having an active parent. Below an inactive parent only the own flag
    // changes, and it takes effect once the parent becomes active.
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Index loops: hooks may add components.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (now) {
                // A component that has never awoken goes through Wake, unless that is already
                // pending; an awoken one is activated again only if it is itself enabled.
                if (!c->awoken_) {
                    if (!c->wakePending_) scene_->Wake(c);
                } else if (c->enabled_) {
                    scene_->ActivateComponent(c);
                }
            } else {
                scene_->DeactivateComponent(c);
            }
        }
    }
    // Children are updated after this object's components, so they see its new state. A child
    // switched off by its own flag stays inactive when the parent comes on.
    for (int i = 0; i < transform_.childCount(); ++i)
        transform_.GetChild(i)->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::OnParentChanged() {
    const Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
}

void GameObject::AttachComponent(Component* c) { scene_->Register(c); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
    // The first match in order of addition wins, and a derived type matches a request for its
    // base.
    for (const auto& c : components_)
        if (!c->destroyed_ && c->Type().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = GetComponent(type)) return c;
    for (int i = 0; i < childCount(); ++i)
        if (Component* c = GetChild(i)->GetComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

GameObject* GameObject::parent() const {
    const Transform* p = transform_.parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    transform_.SetParent(p ? &p->transform_ : nullptr, worldPositionStays);
}

GameObject* GameObject::GetChild(int i) const {
    Transform* t = transform_.GetChild(i);
    return t ? t->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? t->gameObject() : nullptr;
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent()) root = root->parent();
    // The mark goes on the root, so calling this on a child keeps the whole tree, siblings
    // included.
    root->survivesLoad_ = true;
}

}  // namespace engine
