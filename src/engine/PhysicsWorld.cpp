#include "engine/PhysicsWorld.h"

#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/PhysicsWorldImpl.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

template <class T>
void EraseStable(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

b2AABB FixtureBounds(const b2Fixture* f) {
    b2AABB box = f->GetAABB(0);
    const int n = f->GetShape()->GetChildCount();
    for (int i = 1; i < n; ++i) box.Combine(f->GetAABB(i));
    return box;
}

bool Overlapping(const b2Fixture* a, const b2Fixture* b) {
    const b2Transform& xa = a->GetBody()->GetTransform();
    const b2Transform& xb = b->GetBody()->GetTransform();
    const int na = a->GetShape()->GetChildCount(), nb = b->GetShape()->GetChildCount();
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j)
            if (b2TestOverlap(a->GetShape(), i, b->GetShape(), j, xa, xb)) return true;
    return false;
}

}  // namespace

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

b2World& PhysicsWorld::world() { return impl_->world; }

void PhysicsWorld::Step(float dt) {
    impl_->PreStep();
    // A time scale of 0 freezes the world: nothing moves and no contact changes.
    if (!(dt > 0)) return;
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->PostStep();
}

void PhysicsWorld::DeliverEvents() { impl_->Deliver(); }

void PhysicsWorld::RememberPrevious() {
    for (Rigidbody2D* rb : impl_->bodies)
        if (rb->Interpolates()) rb->RememberPrevious();
}

void PhysicsWorld::RememberCurrent() {
    for (Rigidbody2D* rb : impl_->bodies)
        if (rb->Interpolates()) rb->RememberCurrent();
}

void PhysicsWorld::ShowBlend(float alpha) {
    for (Rigidbody2D* rb : impl_->bodies)
        if (rb->Interpolates()) rb->ShowBlend(alpha);
}

void PhysicsWorld::ShowCurrent() {
    // Every body, also one switched off since the blend was shown.
    for (Rigidbody2D* rb : impl_->bodies) rb->ShowCurrent();
}

// ---- Impl ----

PhysicsWorld::Impl::Impl() : world(b2Vec2(0.0f, -9.81f)) {
    listener.impl = this;
    world.SetContactListener(&listener);
    // The engine that builds the scene outlives it.
    filter.layers = &Engine::Current().layers();
    world.SetContactFilter(&filter);
    world.SetAllowSleeping(true);
    world.SetContinuousPhysics(true);
    matrixEpoch = filter.layers->epoch();
    // Room made once, so a step that finds a new pair or more fixtures does not allocate.
    events.reserve(64);
    found.reserve(32);
    sensorPairs.reserve(16);
}

PhysicsWorld::Impl::~Impl() {
    // Only objects kept across a scene load are still here; they move to the next world.
    for (Rigidbody2D* rb : bodies) rb->Orphan();
    for (Collider2D* c : colliders) c->Orphan();
    bodies.clear();
    colliders.clear();
    events.clear();
}

std::vector<Rigidbody2D*>& PhysicsWorld::Impl::OrphanBodies() {
    static std::vector<Rigidbody2D*> v;
    return v;
}

std::vector<Collider2D*>& PhysicsWorld::Impl::OrphanColliders() {
    static std::vector<Collider2D*> v;
    return v;
}

void PhysicsWorld::Impl::AdoptOrphans() {
    // Bodies first, so the colliders find them.
    auto& ob = OrphanBodies();
    for (size_t i = 0; i < ob.size();) {
        Rigidbody2D* rb = ob[i];
        if (&rb->scene().physics().impl() == this) {
            rb->EnsureWorld();  // takes it off the list
        } else {
            ++i;
        }
    }
    auto& oc = OrphanColliders();
    for (size_t i = 0; i < oc.size();) {
        Collider2D* c = oc[i];
        if (&c->scene().physics().impl() == this) {
            c->EnsureWorld();
            c->Sync(true);
        } else {
            ++i;
        }
    }
}

void PhysicsWorld::Impl::Register(Rigidbody2D* rb) {
    bodies.push_back(rb);
    syncAll = true;
}

void PhysicsWorld::Impl::Unregister(Rigidbody2D* rb) {
    EraseStable(bodies, rb);
    syncAll = true;
}

void PhysicsWorld::Impl::Register(Collider2D* c) {
    colliders.push_back(c);
    c->serial_ = nextSerial++;
    syncAll = true;
}

void PhysicsWorld::Impl::Unregister(Collider2D* c) {
    EraseStable(colliders, c);
    syncAll = true;
}

void PhysicsWorld::Impl::PreStep() {
    if (!OrphanBodies().empty() || !OrphanColliders().empty()) AdoptOrphans();
    if (matrixEpoch != filter.layers->epoch()) {
        matrixEpoch = filter.layers->epoch();
        for (Collider2D* c : colliders)
            for (b2Fixture* f : c->fixtures_) {
                f->Refilter();
                WakeAround(f);
            }
        pairsDirty = true;
    }
    // Only what moved since its last check can have been moved by code (a moved parent stamps
    // its children); bodies or colliders coming or going, or any change of pairs, check all.
    const bool all = syncAll || pairsDirty;
    syncAll = false;
    for (Rigidbody2D* rb : bodies)
        if (rb->body_ && rb->body_->IsEnabled() && (all || rb->transform().movedAt() > rb->checkedAt_)) {
            rb->SyncFromTransform();
            rb->checkedAt_ = Transform::moveSerial();
        }
    for (Collider2D* c : colliders)
        if (c->inWorld_ && (all || c->transform().movedAt() > c->checkedAt_ || c->gameObject()->layer != c->layer_)) {
            c->Sync(false);
            c->checkedAt_ = Transform::moveSerial();
        }
    changedByCode = pairsDirty;
    if (pairsDirty) {
        // Pairs for proxies that moved or appeared since the last step, so that this step
        // already sees their contacts (Box2D would otherwise find them one step late).
        const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
        pairsDirty = false;
    }
}

void PhysicsWorld::Impl::PostStep() {
    TrackKinematicSensors();
    for (Rigidbody2D* rb : bodies)
        if (rb->body_ && rb->body_->IsEnabled() && rb->type_ != BodyType::Static) rb->WriteBack();
    // Separate pass: a parent's write-back moves its children's transforms too, which is not a
    // code move either.
    for (Rigidbody2D* rb : bodies)
        if (rb->body_ && rb->body_->IsEnabled()) rb->AbsorbWriteBack();
}

void PhysicsWorld::Impl::WakeAround(b2Fixture* f) {
    b2Body* own = f->GetBody();
    if (!own->IsEnabled()) return;
    if (own->GetType() != b2_staticBody) own->SetAwake(true);
    struct Query : b2QueryCallback {
        b2Body* own;
        bool ReportFixture(b2Fixture* g) override {
            b2Body* b = g->GetBody();
            if (b != own && b->GetType() != b2_staticBody && !b->IsAwake()) b->SetAwake(true);
            return true;
        }
    } q;
    q.own = own;
    world.QueryAABB(&q, FixtureBounds(f));
}

// ---- contacts ----

void PhysicsWorld::Impl::Listener::BeginContact(b2Contact* c) { impl->BufferContact(c, true); }
void PhysicsWorld::Impl::Listener::EndContact(b2Contact* c) { impl->BufferContact(c, false); }

bool PhysicsWorld::Impl::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // The fixture's group index holds its object's layer.
    return layers->Collide(a->GetFilterData().groupIndex, b->GetFilterData().groupIndex);
}

void PhysicsWorld::Impl::BufferContact(b2Contact* c, bool begin) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    PhysicsEvent& e = events.emplace_back();
    if (trigger)
        e.kind = begin ? PhysicsEvent::TriggerEnter : PhysicsEvent::TriggerExit;
    else
        e.kind = begin ? PhysicsEvent::CollisionEnter : PhysicsEvent::CollisionExit;
    e.a = Ref<Collider2D>(ca);
    e.b = Ref<Collider2D>(cb);
    if (trigger) return;
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    b2Vec2 at = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    if (begin) {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        e.count = std::min(c->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.count; ++i) {
            e.points[i] = wm.points[i];
            e.separations[i] = wm.separations[i];
        }
        e.normal = wm.normal;
        if (e.count > 0) at = wm.points[0];
    }
    e.relVelocity = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
}

void PhysicsWorld::Impl::BufferSensor(b2Fixture* a, b2Fixture* b, bool begin) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return;
    PhysicsEvent& e = events.emplace_back();
    e.kind = begin ? PhysicsEvent::TriggerEnter : PhysicsEvent::TriggerExit;
    e.a = Ref<Collider2D>(ca);
    e.b = Ref<Collider2D>(cb);
}

void PhysicsWorld::Impl::DestroyFixture(b2Fixture* f) {
    for (size_t i = 0; i < sensorPairs.size();) {
        if (sensorPairs[i].a == f || sensorPairs[i].b == f) {
            BufferSensor(sensorPairs[i].a, sensorPairs[i].b, false);
            sensorPairs.erase(sensorPairs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Box2D buffers the end of its own contacts through the listener here.
    f->GetBody()->DestroyFixture(f);
}

void PhysicsWorld::Impl::EndSensorPairs(const b2Body* body) {
    for (size_t i = 0; i < sensorPairs.size();) {
        if (sensorPairs[i].a->GetBody() == body || sensorPairs[i].b->GetBody() == body) {
            BufferSensor(sensorPairs[i].a, sensorPairs[i].b, false);
            sensorPairs.erase(sensorPairs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Box2D makes contacts only when a dynamic body takes part, so a kinematic body entering a
// static or kinematic trigger (or a kinematic trigger sweeping over a static collider) would
// go unnoticed. Those overlaps are tracked here, after each step. A sleeping body did not move
// in the step, so while code changed nothing its overlaps with what did not move either stand.
void PhysicsWorld::Impl::TrackKinematicSensors() {
    ++sensorStamp;
    for (Rigidbody2D* rb : bodies) {
        b2Body* body = rb->body_;
        if (!body || rb->type_ != BodyType::Kinematic || !body->IsEnabled()) continue;
        if (!changedByCode && !body->IsAwake()) {
            for (SensorPair& p : sensorPairs) {
                const b2Body* ba = p.a->GetBody();
                const b2Body* bb = p.b->GetBody();
                const b2Body* other = ba == body ? bb : bb == body ? ba : nullptr;
                if (other && (other->GetType() == b2_staticBody || !other->IsAwake())) p.stamp = sensorStamp;
            }
            continue;
        }
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            found.clear();
            struct Query : b2QueryCallback {
                std::vector<b2Fixture*>* out;
                bool ReportFixture(b2Fixture* g) override {
                    out->push_back(g);
                    return true;
                }
            } q;
            q.out = &found;
            world.QueryAABB(&q, FixtureBounds(f));
            for (b2Fixture* g : found) {
                const b2Body* other = g->GetBody();
                if (other == body || other->GetType() == b2_dynamicBody) continue;
                if (!f->IsSensor() && !g->IsSensor()) continue;
                if (!filter.ShouldCollide(f, g) || !Overlapping(f, g)) continue;
                auto it = std::find_if(sensorPairs.begin(), sensorPairs.end(), [&](const SensorPair& p) {
                    return (p.a == f && p.b == g) || (p.a == g && p.b == f);
                });
                if (it != sensorPairs.end()) {
                    it->stamp = sensorStamp;
                } else {
                    sensorPairs.push_back({f, g, sensorStamp});
                    BufferSensor(f, g, true);
                }
            }
        }
    }
    for (size_t i = 0; i < sensorPairs.size();) {
        if (sensorPairs[i].stamp != sensorStamp) {
            BufferSensor(sensorPairs[i].a, sensorPairs[i].b, false);
            sensorPairs.erase(sensorPairs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

namespace {

template <class F>
void CallComponents(GameObject* go, const Ref<Collider2D>& self, const Ref<Collider2D>& other, F&& call) {
    const auto& comps = go->components();
    // By index: a callback may add components.
    for (size_t i = 0; i < comps.size(); ++i) {
        if (!self || !other) return;
        if (comps[i]->destroyed()) continue;
        call(*comps[i]);
    }
}

// Calls `call` on every component of the collider's object, then of its body's object.
template <class F>
void ForRecipients(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Rigidbody2D* selfBody, F&& call) {
    GameObject* go = self->gameObject();
    CallComponents(go, self, other, call);
    if (selfBody && self && other && selfBody->gameObject() != go)
        CallComponents(selfBody->gameObject(), self, other, call);
}

}  // namespace

void PhysicsWorld::Impl::Deliver() {
    if (delivering) return;
    delivering = true;
    // By index: callbacks that hide or remove colliders add exit events, delivered in this pass.
    for (size_t i = 0; i < events.size(); ++i) {
        const PhysicsEvent e = events[i];
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider2D>& selfRef = side == 0 ? e.a : e.b;
            const Ref<Collider2D>& otherRef = side == 0 ? e.b : e.a;
            Collider2D* self = selfRef.get();
            Collider2D* other = otherRef.get();
            if (!self || !other) break;
            switch (e.kind) {
                case PhysicsEvent::TriggerEnter:
                    ForRecipients(selfRef, otherRef, self->rb_, [&](Component& c) { c.OnTriggerEnter2D(*other); });
                    break;
                case PhysicsEvent::TriggerExit:
                    ForRecipients(selfRef, otherRef, self->rb_, [&](Component& c) { c.OnTriggerExit2D(*other); });
                    break;
                case PhysicsEvent::CollisionEnter:
                case PhysicsEvent::CollisionExit: {
                    Collision2D col;
                    col.collider = other;
                    col.otherCollider = self;
                    col.rigidbody = other->rb_;
                    col.otherRigidbody = self->rb_;
                    col.gameObject = other->rb_ ? other->rb_->gameObject() : other->gameObject();
                    // Box2D's normal runs from a to b; ours points into the receiver.
                    const float flip = side == 0 ? -1.0f : 1.0f;
                    col.contactCount = e.count;
                    for (int k = 0; k < e.count; ++k) {
                        col.contacts[static_cast<size_t>(k)].point = FromB2(e.points[k]);
                        col.contacts[static_cast<size_t>(k)].normal = flip * FromB2(e.normal);
                        col.contacts[static_cast<size_t>(k)].separation = e.separations[k];
                    }
                    col.relativeVelocity = -flip * FromB2(e.relVelocity);
                    if (e.kind == PhysicsEvent::CollisionEnter)
                        ForRecipients(selfRef, otherRef, self->rb_, [&](Component& c) { c.OnCollisionEnter2D(col); });
                    else
                        ForRecipients(selfRef, otherRef, self->rb_, [&](Component& c) { c.OnCollisionExit2D(col); });
                    break;
                }
            }
        }
    }
    events.clear();
    delivering = false;
}

}  // namespace engine
