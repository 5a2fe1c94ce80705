#include "bombs/BallController.h"

#include <cmath>
#include <string>

#include "audio/GimmickSeController.h"
#include "audio/SeManager.h"
#include "bombs/LifeController.h"
#include "bombs/StartPipeController.h"
#include "citizens/CitizenController.h"
#include "citizens/PerformController.h"
#include "engine/Canvas.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "platform/Device.h"
#include "progress/Const.h"
#include "stage/PlayMaster.h"
#include "stage/TimeManager.h"
#include "stage/SceneNames.h"

namespace inkfuse {

namespace {

bool Tagged(const engine::Collision2D& c, const char* tag) {
    if (c.gameObject && c.gameObject->CompareTag(tag)) return true;
    return c.collider && c.collider->gameObject()->CompareTag(tag);
}

}  // namespace

void BallController::Awake() {
    // Looked up as soon as the object exists: a window sets a thrown object up in the frame it
    // makes it, and physics may report a contact before the object's first frame.
    gm = FindFirst<PlayMaster>();
    se = FindFirst<SeManager>();
    rb = GetComponent<engine::Rigidbody2D>();
    trail_ = GetComponent<engine::TrailRenderer>();
    sprite_ = GetComponent<engine::SpriteRenderer>();
    circle_ = GetComponent<engine::CircleCollider2D>();
    timeCountObj_ = gameObject()->Find("TimeCount");
}

void BallController::Initialize() {
    if (trail_) trail_->SetEnabled(false);
    rb = GetComponent<engine::Rigidbody2D>();
    if (rb) rb->SetVelocity({0, 0});
    status = STATUS::NORMAL;
    restTime_ = 0;
    lc = FindFirst<LifeController>();
}

void BallController::SetStart() {
    Initialize();
    const engine::Vec3 p = transform().position();
    startPos_ = engine::Vec2(p.x, p.y);
    if (rb) rb->SetGravityScale(gravityScale);
    if (trail_) trail_->SetEnabled(true);
}

void BallController::SetInitialVelocity(engine::Vec2 velo, float angVelo) {
    if (!rb) return;
    rb->SetVelocity(velo);
    // Spread over one physics step, so the spin depends on the body's inertia.
    rb->AddTorque(angVelo, engine::ForceMode::Force);
}

void BallController::SetLimitTime(int32_t limit_, bool isRevert) {
    limit = static_cast<float>(limit_);
    ShowCount(engine::TruncToInt32(static_cast<double>(limit) - time));
    if (isRevert && gameObject()->childCount() > 0) {
        // Inside a mirrored object the count display is mirrored back so its text reads right.
        engine::Transform& display = gameObject()->GetChild(0)->transform();
        engine::Vec3 s = display.localScale();
        s.x = -s.x;
        display.SetLocalScale(s);
    }
}

void BallController::SetFake(bool isTime) {
    isFake = true;
    if (rb) rb->SetIsKinematic(true);
    if (trail_) trail_->SetEnabled(false);
    if (circle_) circle_->SetEnabled(false);
    if (sprite_) {
        sprite_->SetSortingLayerName("Default");
        sprite_->sortingOrder = 3;
    }
    if (isTime && gameObject()->childCount() > 0) {
        if (auto* canvas = gameObject()->GetChild(0)->GetComponent<engine::Canvas>()) {
            canvas->SetSortingLayerName("Default");
            canvas->sortingOrder = 3;
        }
    }
}

void BallController::NotBomb() { cantExplode = true; }

void BallController::ExplodeDelay() {
    if (status != STATUS::DEAD && !cantExplode) prepareExplode = true;
}

void BallController::ShowCount(int32_t n) {
    // Only rewritten when the number changes, so a flying time bomb does not build a string
    // every frame.
    if (!timeCountText || n == shownCount_) return;
    shownCount_ = n;
    timeCountText->text = std::to_string(n);
}

void BallController::Fail() {
    status = STATUS::DEAD;
    if (TimeManager* tm = FindFirst<TimeManager>()) tm->SlowDown(this);
    if (gm) gm->ReachToGround();
}

void BallController::Update() {
    // A time bomb counts down while the stage plays and after it has ended, never while it is
    // getting ready.
    if (gm && gm->status != PlayMaster::STATUS::READY && status == STATUS::NORMAL && limit != 0 && !isFake) {
        time += engine::Time::deltaTime();
        ShowCount(engine::TruncToInt32(static_cast<double>(limit) - time));
        if (time > limit) {
            ShowCount(0);
            Fail();
        }
    }

    WatchRest();

    if (prepareExplode && transform().position().y < explodeRangeYmax) {
        prepareExplode = false;
        StartCoroutine(RandomWaitExplode());
    }
}

void BallController::WatchRest() {
    // A bomb that comes to rest anywhere but the bin (wedged between the bin and a wall, lying on
    // scissors in the street) can never be disposed of, so after a moment it counts as lost.
    // A bomb held by a cannon (no gravity) or stopped in the bin (kinematic) is not at rest.
    if (!gm || gm->status != PlayMaster::STATUS::START || status != STATUS::NORMAL || isFake || cantExplode ||
        stoppedInGoal_ || !rb || rb->isKinematic() || rb->gravityScale() <= 0) {
        restTime_ = 0;
        return;
    }
    const engine::Vec2 v = rb->velocity();
    if (v.x * v.x + v.y * v.y >= kRestSpeed * kRestSpeed) {
        restTime_ = 0;
        return;
    }
    restTime_ += engine::Time::deltaTime();
    if (restTime_ >= kRestLimit) Fail();
}

void BallController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* go = other.gameObject();
    // Flames set a bomb off just as the street does.
    if ((go->CompareTag(names::kTagGameOverArea) || go->CompareTag(names::kTagFire)) && status == STATUS::NORMAL) {
        if (cantExplode) return;
        Fail();
    }
    if (go->CompareTag(names::kTagGoal) && !cantExplode && !stoppedInGoal_) {
        // Once only: stopping the body makes the physics report the goal's trigger again.
        stoppedInGoal_ = true;
        // The bomb rests in the bin; the goal's own trigger counts it and takes it away.
        engine::GameObject* effect = scene().Instantiate(goalEffectObj);
        effect->transform().SetPosition(transform().position());
        if (rb) {
            rb->SetVelocity({0, 0});
            rb->SetIsKinematic(true);
            rb->SetFreezeRotation(true);
        }
    }
}

void BallController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (GimmickSeController* gse = other ? other->GetComponentInParent<GimmickSeController>() : nullptr)
        gse->PlaySe();
    if (Tagged(collision, "Gimmick")) {
        for (int i = 0; i < collision.contactCount; ++i) {
            const engine::Vec2 p = collision.contacts[static_cast<size_t>(i)].point;
            engine::GameObject* effect = scene().Instantiate(hitEffectObj);
            effect->transform().SetPosition(engine::Vec3(p.x, p.y, 0));
            scene().Destroy(effect, 1.0f);
        }
        return;
    }
    if (Tagged(collision, names::kTagGround)) {
        if (status == STATUS::DEAD || cantExplode) return;
        Fail();
        return;
    }
    // Walls, lines and everything else.
    if (se) se->PlayWallHit();
}

void BallController::Explode() {
    if (PerformController* pc = FindFirst<PerformController>()) pc->Crash();
    engine::GameObject* effect = scene().Instantiate(explosionObj);
    effect->transform().SetPosition(transform().position());
    effect->transform().SetLocalScale(engine::Vec3(3, 3, 3));
    if (se) se->PlayExplode();
    if (engine::Preferences::GetInt(Const::prefVibration, 1) == 1) Device::Vibrate();

    if (sprite_) sprite_->SetEnabled(false);
    if (timeCountObj_) timeCountObj_->SetActive(false);

    // Stays in the scene, invisible and still, until a retry or a scene change removes it.
    if (rb) {
        rb->SetIsKinematic(true);
        rb->SetVelocity({0, 0});
    }
    scene().Destroy(effect, 3.0f);

    // Every other bomb still in play goes off once it is low enough.
    scene().ForEach<BallController>([](BallController& b) {
        if (b.status != STATUS::DEAD && !b.cantExplode) b.prepareExplode = true;
    });
    scene().ForEach<StartPipeController>([](StartPipeController& spc) { spc.isFinish = true; });
    scene().ForEach<CitizenController>([](CitizenController& c) { c.Exploding(); });
}

void BallController::StartRandomPosExplode() { StartCoroutine(RandomPosExplode()); }

engine::Task BallController::RandomWaitExplode() {
    co_await engine::Wait{engine::Random::Range(0.0f, 0.5f)};
    engine::GameObject* effect = scene().Instantiate(explosionObj);
    effect->transform().SetPosition(transform().position());
    const float s = engine::Random::Range(1.0f, 1.5f);
    effect->transform().SetLocalScale(engine::Vec3(s, s, s));
    scene().Destroy(gameObject());
    scene().Destroy(effect, 3.0f);
}

engine::Task BallController::RandomPosExplode() {
    co_await engine::Wait{engine::Random::Range(0.0f, 0.5f)};
    for (int i = 0; i < 5; ++i) {
        const float x = engine::Random::Range(explodeRangeXmin, explodeRangeXmax);
        const float y = engine::Random::Range(explodeRangeYmin, explodeRangeYmax);
        engine::GameObject* effect = scene().Instantiate(explosionObj);
        effect->transform().SetPosition(engine::Vec3(x, y, 0));
        const float s = engine::Random::Range(0.5f, 1.5f);
        effect->transform().SetLocalScale(engine::Vec3(s, s, s));
        scene().Destroy(effect, 3.0f);
        co_await engine::Wait{engine::Random::Range(0.0f, 0.05f)};
    }
}

}  // namespace inkfuse
