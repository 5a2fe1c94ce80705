/*
 * Creates, wakes, updates and removes a scene's objects and their components. A new component
 * enters the lists through Register, then goes from Wake to ActivateComponent and into the start
 * queue, and its updates begin once RunStarts has called Start. Objects go in two steps: Destroy
 * marks them, and FlushDestroy later runs their last hooks, filters the lists and frees the
 * memory. The lists hold raw pointers, which is why freeing waits for the flush instead of
 * happening inside an update walk.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/PhysicsWorld.h"
#include "engine/Time.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), physics_(std::make_unique<PhysicsWorld>()) {
    // Room made once: destroying during play reuses it instead of allocating.
    toDestroy_.reserve(32);
    spareBatch_.reserve(32);
    dyingRoots_.reserve(32);
    dyingTree_.reserve(64);
    delayed_.reserve(32);
}

// Survivors are not spared here, so their OnDisable and OnDestroy still run while the scene's
// members exist.
Scene::~Scene() { DestroyAll(false); }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    // The raw pointer stays good when objects_ grows, because only the owning pointers move, not
    // the objects.
    GameObject* go = objects_.back().get();
    if (parent) go->SetParent(parent, false);
    return go;
}

GameObject* Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
    // Raised before the object exists, so components added by Fill collect in pendingWake_ instead
    // of waking in a half-built object.
    BeginConstruction();
    GameObject* root = CreateObject(prefab.name(), parent);
    prefab.Fill(*root);
    EndConstruction();
    return root;
}

GameObject* Scene::Instantiate(const Prefab& prefab, const Vec3& position, GameObject* parent) {
    BeginConstruction();
    GameObject* root = CreateObject(prefab.name(), parent);
    prefab.Fill(*root);
    // Placed before the build ends, so when this is the outermost build Awake already sees the
    // final position.
    root->transform().SetPosition(position);
    EndConstruction();
    return root;
}

GameObject* Scene::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    BeginConstruction();
    GameObject* root = CreateObject(prefab.name(), parent);
    prefab.Fill(*root);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    EndConstruction();
    return root;
}

void Scene::EndConstruction() {
    // Only the outermost build wakes anything: an Instantiate inside a Build takes the depth from
    // 2 to 1 and returns here. During the loop below the depth is zero, so an Instantiate made by
    // an Awake runs this loop itself from the start and clears the list. Components already awoken
    // are skipped by Wake, and the outer loop then stops because it rereads the size.
    if (--constructionDepth_ > 0) return;
    // Awake may build more objects; those are woken in the same pass.
    for (size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        if (!c->destroyed_) Wake(c);
    }
    pendingWake_.clear();
}

const std::vector<Component*>& Scene::Index(const TypeInfo& t) const {
    // Asking for a type that has no slot yet grows the table, with 16 slots to spare, so a lookup
    // for a class without components gets an empty list.
    if (static_cast<size_t>(t.id) >= index_.size()) index_.resize(static_cast<size_t>(TypeInfo::Count()) + 16);
    return index_[static_cast<size_t>(t.id)];
}

void Scene::Register(Component* c) {
    all_.push_back(c);
    updaters_.push_back(c);
    fixedUpdaters_.push_back(c);
    // Listed under its own type and each base, so a search by base class finds it too.
    for (const TypeInfo* t = &c->Type(); t; t = t->base) {
        // Called only to make sure the slot exists; its result is const and cannot be appended to.
        Index(*t);
        index_[static_cast<size_t>(t->id)].push_back(c);
    }
    if (constructionDepth_ > 0) {
        c->wakePending_ = true;
        pendingWake_.push_back(c);
    } else {
        Wake(c);
    }
}

void Scene::Wake(Component* c) {
    c->wakePending_ = false;
    // A component on an inactive object stays unawoken, so a later Wake can still run its Awake.
    // The flag is set before the hook, which stops a nested Wake from calling Awake twice.
    if (c->awoken_ || !c->gameObject_->activeInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed, disabled or deactivated its own component, so the conditions are
    // tested again before OnEnable.
    if (!c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy()) ActivateComponent(c);
}

void Scene::ActivateComponent(Component* c) {
    // enabledCalled_ keeps OnEnable and OnDisable strictly paired, however often the two methods
    // are called.
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    c->OnEnable();
    if (!c->started_) QueueStart(c);
}

void Scene::DeactivateComponent(Component* c) {
    // Callers need not check the state first: a component that never got OnEnable gets no
    // OnDisable.
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void Scene::QueueStart(Component* c) {
    // Enabling, disabling and enabling again before the first Start leaves one queue entry, not
    // two.
    if (c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.emplace_back(c);
}

void Scene::RunStarts() {
    const size_t n = pendingStart_.size();  // starts queued during this pass wait a frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i].get();
        if (!c) continue;
        // Cleared before the checks, so a component that is disabled right now can be queued again
        // by its next activation and still get its Start.
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    // Drops just the entries this pass looked at. With 3 queued and 1 added by a Start, the first
    // 3 go and the new one moves to the front.
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scene::RunUpdates() {
    // Fixed before the loop: components created by an Update are appended behind n and wait for
    // the next frame.
    const size_t n = updaters_.size();
    bool idle = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
            c->Update();
            // Read after the call, because Update itself may set the flag; the list is rebuilt
            // only when some component had it set.
            idle = idle || c->noUpdate_;
        }
    }
    // Those found to do nothing every frame leave the list, in order.
    if (idle)
        updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), [](const Component* c) { return c->noUpdate_; }),
                        updaters_.end());
}

void Scene::RunFixedUpdates() {
    const size_t n = fixedUpdaters_.size();
    // Tracked apart from noUpdate_, so a component can leave one list and stay in the other.
    bool idle = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c->started_ && !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
            c->FixedUpdate();
            idle = idle || c->noFixedUpdate_;
        }
    }
    if (idle)
        fixedUpdaters_.erase(std::remove_if(fixedUpdaters_.begin(), fixedUpdaters_.end(),
                                            [](const Component* c) { return c->noFixedUpdate_; }),
                             fixedUpdaters_.end());
}

void Scene::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    // A delayed object is not marked yet: it keeps running, and a later Destroy without delay
    // still takes effect at once. With several delays for one object the earliest wins, since
    // FlushDestroy drops the other entries once the object is pending.
    if (delay > 0) {
        delayed_.push_back({Ref<GameObject>(obj), Time::timeAsDouble() + delay});
        return;
    }
    MarkDestroy(obj);
}

void Scene::MarkDestroy(GameObject* obj) {
    // Guarantees one entry per object in toDestroy_. Children are left unmarked here; DestroyNow
    // marks them with the subtree.
    if (obj->destroyPending_) return;
    obj->destroyPending_ = true;
    toDestroy_.push_back(obj);
}

void Scene::DestroyComponent(Component* c) {
    if (!c || c->destroyed_) return;
    // Both hooks run at once, but the memory stays until FlushDestroy, which anyDestroyed_ forces
    // to do its work even when no object is marked.
    DeactivateComponent(c);
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    anyDestroyed_ = true;
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    // Parent first, then each child's subtree: A with children B and D, where B has child C, gives
    // A, B, C, D.
    out.push_back(go);
    for (int i = 0; i < go->childCount(); ++i) CollectSubtree(go->GetChild(i), out);
}
}  // namespace

void Scene::DestroyNow(GameObject* obj) {
    std::vector<GameObject*> tree;
    tree.swap(dyingTree_);  // a destroy from inside OnDestroy gets a fresh one
    tree.clear();
    CollectSubtree(obj, tree);
    // The whole tree is marked and disabled before the first OnDestroy, so no OnDestroy in it runs
    // while a sibling or child is still enabled from before. The inner loops reread the size, so a
    // component added by a hook is visited too.
    for (GameObject* go : tree) {
        go->destroyPending_ = true;
        for (size_t i = 0; i < go->components_.size(); ++i) DeactivateComponent(go->components_[i].get());
    }
    for (GameObject* go : tree)
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->destroyed_) continue;
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
        }
    anyDestroyed_ = true;
    tree.clear();
    dyingTree_.swap(tree);
}

void Scene::FlushDestroy() {
    const double now = Time::timeAsDouble();
    if (!delayed_.empty()) {
        for (size_t i = 0; i < delayed_.size(); ++i)
            if (GameObject* go = delayed_[i].obj.get(); go && delayed_[i].at <= now + 1e-7) MarkDestroy(go);
        // Removes the entries just marked, along with those whose object is already gone or
        // pending for another reason.
        delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                      [&](const Delayed& d) { return !d.obj || d.obj->destroyPending_; }),
                       delayed_.end());
    }
    if (toDestroy_.empty() && !anyDestroyed_) return;
    // OnDestroy may destroy more; keep going until nothing is left.
    std::vector<GameObject*> roots, batch;
    roots.swap(dyingRoots_);  // reused; an unlikely nested flush gets fresh ones
    batch.swap(spareBatch_);
    roots.clear();
    while (!toDestroy_.empty()) {
        batch.clear();
        // Empties toDestroy_ before any hook runs, so objects marked by OnDestroy form the next
        // round instead of growing the vector being walked.
        batch.swap(toDestroy_);
        for (GameObject* go : batch) {
            // A child marked together with its parent is handled with the parent's subtree.
            bool underDying = false;
            // Climbs all the way up, because a pending parent may itself be just a member of a
            // larger dying tree. With a batch of child then parent, the child is skipped and the
            // parent's DestroyNow covers it, so hooks run once.
            for (GameObject* p = go->parent(); p; p = p->parent())
                if (p->destroyPending_) {
                    bool listed = std::find(batch.begin(), batch.end(), p) != batch.end() ||
                                  std::find(roots.begin(), roots.end(), p) != roots.end();
                    if (listed) underDying = true;
                }
            if (underDying) continue;
            DestroyNow(go);
            roots.push_back(go);
        }
    }
    // Takes each dying tree off its parent, so a living parent keeps no pointer to a freed child.
    for (GameObject* go : roots) go->transform_.SetParent(nullptr, false);
    roots.clear();
    dyingRoots_.swap(roots);
    batch.clear();
    spareBatch_.swap(batch);
    // Contacts the removed colliders leave behind end now, while both sides can still be named.
    physics_->DeliverEvents();

    auto deadComponent = [](const Component* c) { return c->destroyed_; };
    // These lists must lose their dead entries before the components are freed below; the
    // predicate reads destroyed_ through the pointer.
    all_.erase(std::remove_if(all_.begin(), all_.end(), deadComponent), all_.end());
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), deadComponent), updaters_.end());
    fixedUpdaters_.erase(std::remove_if(fixedUpdaters_.begin(), fixedUpdaters_.end(), deadComponent), fixedUpdaters_.end());
    for (auto& list : index_) list.erase(std::remove_if(list.begin(), list.end(), deadComponent), list.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Ref<Component>& r) { return !r || r->destroyed_; }),
                        pendingStart_.end());
    // Components removed on their own (DestroyComponent) go now too.
    for (auto& go : objects_) {
        // Components of a dying object are freed with it, so only living objects are trimmed.
        if (go->destroyPending_) continue;
        auto& comps = go->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](const auto& c) { return c->destroyed_; }),
                    comps.end());
    }
    // Children before parents, so no object outlives the parent it points at.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if ((*it)->destroyPending_) it->reset();
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    anyDestroyed_ = false;
}

void Scene::DestroyAll(bool keepSurvivors) {
    // Marking roots is enough, as their subtrees follow. Marking does not touch objects_, so the
    // walk stays valid.
    for (auto& go : objects_)
        if (go && !go->parent() && !(keepSurvivors && go->survivesLoad_)) MarkDestroy(go.get());
    FlushDestroy();
}

void Scene::TransferSurvivorsTo(Scene& other) {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->parent() && go->survivesLoad_ && !go->destroyPending_) roots.push_back(go.get());
    if (roots.empty()) return;
    std::vector<GameObject*> moving;
    for (GameObject* r : roots) CollectSubtree(r, moving);
    for (GameObject* go : moving) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == go; });
        // Only ownership moves. The object keeps its address, and the empty slot left here is
        // closed after the loop.
        other.objects_.push_back(std::move(*it));
        go->scene_ = &other;
        for (auto& c : go->components_) {
            if (c->destroyed_) continue;
            all_.erase(std::remove(all_.begin(), all_.end(), c.get()), all_.end());
            updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), c.get()), updaters_.end());
            fixedUpdaters_.erase(std::remove(fixedUpdaters_.begin(), fixedUpdaters_.end(), c.get()), fixedUpdaters_.end());
            for (auto& list : index_) list.erase(std::remove(list.begin(), list.end(), c.get()), list.end());
            other.all_.push_back(c.get());
            // Components already found idle stay out of the new scene's update lists.
            if (!c->noUpdate_) other.updaters_.push_back(c.get());
            if (!c->noFixedUpdate_) other.fixedUpdaters_.push_back(c.get());
            for (const TypeInfo* t = &c->Type(); t; t = t->base) {
                other.Index(*t);
                other.index_[static_cast<size_t>(t->id)].push_back(c.get());
            }
            // Carries over a Start that is still due, which the new scene then runs.
            if (c->startQueued_) other.pendingStart_.emplace_back(c.get());
        }
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

GameObject* Scene::Find(std::string_view name) const {
    // A linear walk with an exact name match; objects marked for destruction stop being found
    // before they are freed.
    for (const auto& go : objects_)
        if (go->activeInHierarchy() && !go->destroyPending_ && go->name == name) return go.get();
    return nullptr;
}

// Appends to `out` without clearing it, and includes inactive roots.
void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    for (const auto& go : objects_)
        if (!go->parent()) out.push_back(go.get());
}

}  // namespace engine
