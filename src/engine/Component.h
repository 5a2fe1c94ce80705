#pragma once
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

// Base of every engine and game component. The hooks are called by the scene in the fixed frame
// order; see Scene.
class Component : public Object {
public:
    static const TypeInfo& StaticType() {
        static const TypeInfo info{"Component", nullptr};
        return info;
    }
    virtual const TypeInfo& Type() const { return StaticType(); }

    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    // Destroyed with its object (or on its own) and about to be freed at the end of the frame.
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* FindFirst() const;

    // Starts a timed sequence owned by this component: it runs at once up to its first wait and
    // ends with the component's object.
    void StartCoroutine(Task task);

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // A class that does nothing every frame leaves this alone; the first call tells the scene so
    // and it is not called again.
    virtual void Update() { noUpdate_ = true; }
    // Before every physics step, in game time Time::fixedDeltaTime(): whatever moves bodies
    // moves here, so a stage plays the same at any display rate. Left alone, like Update, it is
    // called once and then no more.
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Physics callbacks, delivered after the step that produced them.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    bool wakePending_ = false;
};

}  // namespace engine
