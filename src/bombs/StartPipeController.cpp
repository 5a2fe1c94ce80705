/*
 * Turns a throw into three steps: BeginThrow starts the animation and puts a harmless picture in
 * the hand, ThrowBomb hides it and launches the real object, and Threw closes the cycle so that
 * another can begin. In PERIOD mode Update starts throws from the window's own clock; in LIST mode
 * Update does nothing and the timeline fills in the throw's fields and calls BeginThrow.
 * isThrowing spans the whole cycle and keeps throws from overlapping.
 */
#include "bombs/StartPipeController.h"

#include <utility>

#include "audio/SeManager.h"
#include "bombs/BallController.h"
#include "bombs/BombTimeLineController.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "stage/PlayMaster.h"

namespace inkfuse {

using STATUS = PlayMaster::STATUS;

// Leaves the clock alone: Start and the READY branch of Update work it out from delay and
// frequency.
void StartPipeController::SetInit(float delay_, float frequency_, float bomNum_, engine::Vec2 initVelo_,
                                  float initAngVelo_, FALL_OBJECT villanItem_, int32_t limit) {
    mode = MODE::PERIOD;
    delay = delay_;
    frequency = frequency_;
    bomNum = bomNum_;
    initVelo = initVelo_;
    initAngVelo = initAngVelo_;
    villanItem = villanItem_;
    limitForTimeBomb = limit;
}

// A null list keeps the one already held; the velocities and the mode change regardless.
void StartPipeController::SetInit(engine::Vec2 initVelo_, float initAngVelo_, BombArrayPtr bombs_) {
    initVelo = initVelo_;
    initAngVelo = initAngVelo_;
    mode = MODE::LIST;
    // Keep the record's own entries: the timeline, the bombs and the tally refer to them.
    if (bombs_) bombs = std::move(bombs_);
}

void StartPipeController::Awake() {
    gm = FindFirst<PlayMaster>();
    se = FindFirst<SeManager>();
    btlc = FindFirst<BombTimeLineController>();
    col = GetComponent<engine::Collider2D>();
    anim = GetComponent<engine::Animator>();
}

void StartPipeController::Start() {
    // Begins part way through a cycle so that the first throw comes after delay seconds: with
    // frequency 5 and delay 2 the clock starts at 3 and reaches 5 two seconds later. A delay
    // longer than frequency starts it below zero.
    time = frequency - delay;
    instantiatePoint_ = gameObject()->Find("InstantiatePoint");
    if (instantiatePoint_) instantiateVec = instantiatePoint_->transform().position();
    if (IsMirrored() && slider) slider->direction = engine::Slider::Direction::RightToLeft;
}

bool StartPipeController::IsMirrored() const { return transform().localScale().x < 0; }

void StartPipeController::Update() {
    if (mode != MODE::PERIOD) return;
    if (!gm) return;
    if (gm->status == STATUS::READY) {
        // Every new attempt starts the window's clock over.
        throwedNum = 0;
        time = frequency - delay;
    }
    if (gm->status != STATUS::START || gm->resetting()) return;
    // A bomNum of 0 means no limit.
    if (bomNum != 0 && throwedNum >= bomNum) return;

    time += engine::Time::deltaTime();
    if (slider) slider->SetValue(frequency != 0 ? time / frequency : 1.0f);
    // True on each frame while the clock is held full; BeginThrow ignores the repeats until Threw
    // clears isThrowing.
    if (time >= frequency) {
        BeginThrow();
        // Held full until the throw's end event starts the next cycle.
        time = frequency;
    }
}

void StartPipeController::BeginThrow() {
    if (isThrowing) return;
    isThrowing = true;
    if (anim) anim->SetTrigger("throw");

    // ThrowBomb only hides the picture, so the last one is removed here.
    if (engine::GameObject* old = fakeballObj.get()) scene().Destroy(old);

    // A negative item would turn into a huge index, so the one comparison covers both ends. With
    // no matching prefab or no hand point the animation still plays, with the hand empty.
    const auto index = static_cast<size_t>(villanItem);
    if (index >= fallObjects.size() || !fakeballPoint) {
        fakeballObj.reset();
        return;
    }
    engine::GameObject* held = scene().Instantiate(fallObjects[index], fakeballPoint->gameObject());
    held->transform().SetLocalPosition(engine::Vec3(0, 0, 0));
    fakeballObj = held;

    if (BallController* bc = held->GetComponent<BallController>()) {
        // What the villain holds is only a picture: it can never explode or fail the stage.
        bc->NotBomb();
        if (villanItem == FALL_OBJECT::BOMB_TIME) {
            bc->SetFake(true);
            bc->SetLimitTime(limitForTimeBomb, IsMirrored());
        } else {
            bc->SetFake(false);
        }
    }
}

void StartPipeController::ThrowBomb() {
    // Nothing leaves the hand once the attempt is over, whether it failed or is being reset.
    if (gm && (gm->status == STATUS::FINISHED || gm->resetting())) return;
    // The author may have moved the window since it started.
    if (gm && gm->makeStage && instantiatePoint_) instantiateVec = instantiatePoint_->transform().position();

    // The picture vanishes in the same call that makes the real object, so the two are not seen
    // together.
    if (engine::GameObject* held = fakeballObj.get()) held->SetActive(false);

    const auto index = static_cast<size_t>(villanItem);
    if (index >= fallObjects.size()) return;
    engine::GameObject* obj = scene().Instantiate(fallObjects[index]);
    // Made without a parent, the object does not inherit the window's negative x scale and is
    // flipped here. For a time bomb, SetLimitTime turns the countdown display back.
    if (IsMirrored()) {
        engine::Vec3 s = obj->transform().localScale();
        s.x = -s.x;
        obj->transform().SetLocalScale(s);
    }
    obj->transform().SetPosition(instantiateVec);

    BallController* bc = obj->GetComponent<BallController>();
    if (!bc) return;
    // The order matters: SetStart records the current position as the start of the flight, so the
    // object must be placed first, and it zeroes the velocity, so the initial velocity must come
    // after.
    bc->SetStart();
    bc->SetInitialVelocity(initVelo, initAngVelo);
    // The entry's own address, which is also the key of its icon in LifeController.
    bc->mydata = tempdata;
    if (villanItem == FALL_OBJECT::BOMB_TIME) bc->SetLimitTime(limitForTimeBomb, IsMirrored());
    // Scissors can then hit the ground without failing the stage, and the goal does not stop them.
    if (villanItem == FALL_OBJECT::SCISSORS) bc->NotBomb();
}

void StartPipeController::Threw() {
    time = 0;
    // Counts finished cycles, even one in which ThrowBomb released nothing.
    throwedNum += 1;
    isThrowing = false;
    if (slider) slider->SetValue(0);

    // With three entries, the third Threw hides the villain's shadow. An endless periodic window
    // has no last throw and keeps it.
    const bool lastOfList = mode == MODE::LIST && bombs && !bombs->empty() &&
                            throwedNum == static_cast<float>(bombs->size());
    const bool lastOfPeriod = mode == MODE::PERIOD && bomNum != 0 && throwedNum == bomNum;
    if ((lastOfList || lastOfPeriod) && humanShadowObj) humanShadowObj->SetActive(false);
}

void StartPipeController::Clear(int num) {
    if (!anim) return;
    // Set ahead of the trigger, so the animator has the new number when it reacts.
    anim->SetInteger("num", num);
    anim->SetTrigger("clear");
}

void StartPipeController::PlaySESwing() {
    if (se) se->PlaySwing();
}

void StartPipeController::PlaySEDoor() {
    if (se) se->PlayDoor();
}

void StartPipeController::PlaySEGlass() {
    if (se) se->PlayGlassBreak();
}

}  // namespace inkfuse
