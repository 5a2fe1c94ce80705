/*
 * Defines the scene node that owns its components and embeds its transform, plus the typed lookups
 * over both. The templates wrap searches by TypeInfo, or run them directly, and cast the results
 * back to T. AddComponent takes ownership first and then registers the component with the scene.
 * The active state is cached per node, so reading it needs no walk up the parents.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

// A node of a scene: name, tag, layer, own active flag, transform, children, components.
// Owned by its scene.
class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Marked by Destroy; the object is removed at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Arguments go to T's constructor. The returned pointer is not owned by the caller.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const {
        // The cast relies on the lookup returning only components whose type is T or derives from
        // it; null passes through as null.
        return static_cast<T*>(GetComponent(T::StaticType()));
    }
    // Self first, then the children depth-first.
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
    }
    // Self first, then the ancestors.
    template <class T>
    T* GetComponentInParent() const;
    // Results are appended to `out`, which is not cleared first, so one vector can gather several
    // searches.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Hierarchy shortcuts.
    GameObject* parent() const;
    void SetParent(GameObject* p, bool worldPositionStays = true);
    int childCount() const { return transform_.childCount(); }
    GameObject* GetChild(int i) const;
    GameObject* Find(std::string_view path) const;  // child by name or path "a/b"

    // Keep this object (and its children) when another scene is loaded.
    void DontDestroyOnLoad();
    bool survivesLoad() const { return survivesLoad_; }

private:
    friend class Transform;
    friend class Scene;
    void AttachComponent(Component* c);
    void OnParentChanged();
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    // Not owned; component registration and activation go through it.
    Scene* scene_;
    // Held by value, so its address stays fixed for the object's whole life and other transforms
    // can point to it.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Cached result of the own flag and all ancestors' flags; RefreshActive is what updates it.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool survivesLoad_ = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Stays valid after the move and when the vector grows, since only the owning pointers are
    // relocated.
    T* raw = c.get();
    // Set after construction, so T's constructor cannot use its game object or look up sibling
    // components.
    raw->gameObject_ = this;
    // Stored before it is attached, so code run by the registration can already find it through
    // GetComponent.
    components_.push_back(std::move(c));
    AttachComponent(raw);
    return raw;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Active flags are not checked: a component on an inactive ancestor is found too.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (Component* c = t->gameObject()->GetComponent(T::StaticType())) return static_cast<T*>(c);
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (c->Type().IsA(T::StaticType())) out.push_back(static_cast<T*>(c.get()));
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // An inactive node ends its whole branch, because nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (int i = 0; i < childCount(); ++i) GetChild(i)->CollectInChildren(out, includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    CollectInChildren(out, includeInactive);
}

// Defined here because the body needs the complete GameObject type. It requires an attached
// component, as `gameObject_` is dereferenced unchecked.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
