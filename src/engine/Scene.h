#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace engine {

class PhysicsWorld;

// Owns the objects of one loaded scene and runs their lifecycle hooks.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    PhysicsWorld& physics() { return *physics_; }

    // A new empty object. Inside a template or scene build its components wake up when the build
    // ends; elsewhere each component wakes as it is added.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vec3& position, GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // Runs `build` as one construction: nothing wakes before it returns.
    template <class F>
    void Build(F&& build) {
        BeginConstruction();
        build();
        EndConstruction();
    }

    // Removed at the end of the frame (or once `delay` seconds of game time have passed),
    // children with it.
    void Destroy(GameObject* obj, float delay = 0);
    void DestroyComponent(Component* c);

    // Finding by class: creation order; inactive objects are skipped unless asked for.
    template <class T>
    T* FindFirst(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    // Calls f(T&) for each object of the class, without allocating.
    template <class T, class F>
    void ForEach(F&& f, bool includeInactive = false) const;
    // The first active object with this name.
    GameObject* Find(std::string_view name) const;
    // Root objects in creation order.
    void GetRootObjects(std::vector<GameObject*>& out) const;
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Frame phases, called by the engine in this order.
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void FlushDestroy();
    void DestroyAll(bool keepSurvivors);

    // Moves a surviving object tree into another scene.
    void TransferSurvivorsTo(Scene& other);

private:
    friend class GameObject;
    friend class Component;

    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    void Register(Component* c);
    void Wake(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void QueueStart(Component* c);
    void MarkDestroy(GameObject* obj);
    void DestroyNow(GameObject* obj);
    const std::vector<Component*>& Index(const TypeInfo& t) const;

    std::string name_;
    int buildIndex_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> all_;                         // creation order
    std::vector<Component*> updaters_;                    // the same, less those with nothing to do each frame
    std::vector<Component*> fixedUpdaters_;               // the same, less those with nothing to do each step
    // By type id, bases included. A deque, so growing it for a type first seen in the middle of a
    // walk (a component made inside ForEach) leaves the list being walked where it is.
    mutable std::deque<std::vector<Component*>> index_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> pendingWake_;
    std::vector<GameObject*> toDestroy_;
    std::vector<GameObject*> spareBatch_, dyingRoots_, dyingTree_;  // FlushDestroy's, kept for reuse
    struct Delayed {
        Ref<GameObject> obj;
        double at;
    };
    std::vector<Delayed> delayed_;
    int constructionDepth_ = 0;
    bool anyDestroyed_ = false;
};

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
    for (Component* c : Index(T::StaticType()))
        if (c && !c->destroyed_ && (includeInactive || c->gameObject()->activeInHierarchy()))
            return static_cast<T*>(c);
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    ForEach<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
}

template <class T, class F>
void Scene::ForEach(F&& f, bool includeInactive) const {
    const auto& list = Index(T::StaticType());
    const size_t n = list.size();  // objects made by f are not visited
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && !c->destroyed_ && (includeInactive || c->gameObject()->activeInHierarchy()))
            f(*static_cast<T*>(c));
    }
}

template <class T>
T* Component::FindFirst() const {
    return scene().FindFirst<T>();
}

}  // namespace engine
