#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "stage/Stage.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Slider;
class Transform;
}  // namespace engine

namespace inkfuse {

class PlayMaster;
class BombTimeLineController;
class SeManager;

// A thrower window: the villain opens the door, swings and lets go of a bomb or scissors,
// either on the window's own clock (PERIOD) or when the stage timeline says so (LIST).
// MODE and FALL_OBJECT come from StartPipeTypes, so they read StartPipeController::MODE etc.
class StartPipeController : public engine::Component, public StartPipeTypes {
    INK_COMPONENT(StartPipeController, engine::Component)
public:
    PlayMaster* gm = nullptr;
    SeManager* se = nullptr;
    BombTimeLineController* btlc = nullptr;
    engine::Collider2D* col = nullptr;
    engine::Animator* anim = nullptr;
    engine::Vec3 instantiateVec{0, 0, 0};
    engine::Slider* slider = nullptr;
    engine::GameObject* humanShadowObj = nullptr;
    MODE mode = MODE::PERIOD;
    float delay = 0;
    float frequency = 0;
    float bomNum = 3;
    engine::Vec2 initVelo{0, 0};
    float initAngVelo = 0;
    FALL_OBJECT villanItem = FALL_OBJECT::BOMB_NORMAL;
    int32_t limitForTimeBomb = 0;
    // LIST: the record's own schedule (shared, never copied).
    BombArrayPtr bombs = std::make_shared<BombArray>();
    // The schedule entry of the throw under way; null until the timeline sets one.
    BombData* tempdata = nullptr;
    std::vector<engine::Prefab> fallObjects;  // indexed by FALL_OBJECT
    engine::Prefab fallObject;
    bool isThrowing = false;
    float time = 0;
    float throwedNum = 0;
    engine::Ref<engine::GameObject> fakeballObj;
    engine::Transform* fakeballPoint = nullptr;
    bool isFinish = false;

    void SetInit(float delay, float frequency, float bomNum, engine::Vec2 initVelo, float initAngVelo,
                 FALL_OBJECT villanItem, int32_t limit);
    void SetInit(engine::Vec2 initVelo, float initAngVelo, BombArrayPtr bombs);
    void BeginThrow();
    void ThrowBomb();
    void Threw();
    void Clear(int num);
    // Sound events of the throw animation.
    void PlaySESwing();
    void PlaySEDoor();
    void PlaySEGlass();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsMirrored() const;
    engine::GameObject* instantiatePoint_ = nullptr;
};

}  // namespace inkfuse
