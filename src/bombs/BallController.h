#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Text;
class TrailRenderer;
}  // namespace engine

namespace inkfuse {

struct BombData;
class PlayMaster;
class LifeController;
class SeManager;

// The body of everything a window throws, and of the item held in the villain's hand: flight,
// time-bomb countdown, failure on the ground, stop in the goal, and the explosions.
class BallController : public engine::Component {
    INK_COMPONENT(BallController, engine::Component)
public:
    enum class STATUS : int32_t { NORMAL = 0, DEAD = 1 };

    PlayMaster* gm = nullptr;
    SeManager* se = nullptr;
    LifeController* lc = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    float gravityScale = 3;
    engine::Prefab hitEffectObj;
    engine::Prefab explosionObj;
    engine::Prefab goalEffectObj;
    float tapStartMousePosX = 0;
    float tapStartPosX = 0;
    engine::Text* timeCountText = nullptr;
    float time = 0;
    float limit = 0;
    // The schedule entry this object was thrown for; null for a periodic throw.
    BombData* mydata = nullptr;
    bool cantExplode = false;
    bool prepareExplode = false;
    bool isFake = false;
    STATUS status = STATUS::NORMAL;
    float explodeRangeXmin = -4;
    float explodeRangeXmax = 4;
    float explodeRangeYmin = -8;
    float explodeRangeYmax = 2;

    // Where the object was when its flight started.
    engine::Vec2 startPos() const { return startPos_; }

    // A bomb at rest outside the bin for this long (slower than kRestSpeed) is lost.
    static constexpr float kRestSpeed = 0.15f;
    static constexpr float kRestLimit = 2.0f;

    void Initialize();
    void SetStart();
    void SetInitialVelocity(engine::Vec2 velo, float angVelo);
    void SetLimitTime(int32_t limit, bool isRevert);
    void SetFake(bool isTime);
    void NotBomb();
    void Explode();
    void ExplodeDelay();
    // Starts the burst of explosions over the scene (for an animation event to call).
    void StartRandomPosExplode();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Task RandomWaitExplode();
    engine::Task RandomPosExplode();
    void Fail();
    void ShowCount(int32_t n);
    void WatchRest();

    engine::Vec2 startPos_{0, 0};
    engine::TrailRenderer* trail_ = nullptr;
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::CircleCollider2D* circle_ = nullptr;
    engine::GameObject* timeCountObj_ = nullptr;
    int32_t shownCount_ = -1;
    bool stoppedInGoal_ = false;
    float restTime_ = 0;
};

}  // namespace inkfuse
