/*
 * Runs one clock over the schedules of all windows. InitTime gathers the windows, measures the
 * schedule and has the tally lay out its icons; ResetTime rewinds for another attempt and keeps
 * both length and icons. Update then hands each due entry to its window and marks it, so it starts
 * once per attempt. Entries are passed on by address, so the arrays must not be reallocated while
 * icons or thrown objects refer to them.
 */
#include "bombs/BombTimeLineController.h"

#include <algorithm>

#include "bombs/LifeController.h"
#include "bombs/StartPipeController.h"
#include "engine/AnimationClip.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Time.h"
#include "stage/PlayMaster.h"

namespace inkfuse {

namespace {

float LengthOf(const std::shared_ptr<const engine::AnimationClip>& clip) { return clip ? clip->length() : 0.0f; }

}  // namespace

// With a door clip of 0.5 s, a throw clip of 1 s and threwTiming 0.5, the lead is 1 s: an entry at
// 3 starts once the clock passes 2. An entry earlier than the lead starts on the first running
// frame and is released late. A missing clip counts as 0.
float BombTimeLineController::LeadTime() const {
    return LengthOf(doorOpenAnim) + LengthOf(bombThrowingAnim) * threwTiming;
}

float BombTimeLineController::TailTime() const {
    return LengthOf(doorOpenAnim) + LengthOf(bombThrowingAnim) * (1 - threwTiming);
}

void BombTimeLineController::Awake() {
    gm = FindFirst<PlayMaster>();
    lc = FindFirst<LifeController>();
}

void BombTimeLineController::InitTime() {
    spcs.clear();
    scene().ForEach<StartPipeController>([this](StartPipeController& spc) { spcs.emplace_back(&spc); });
    if (lc) lc->DestroyAll();
    time = 0;
    maxtime = 0;

    // Every window's entries count towards the length, whatever its mode.
    for (const auto& ref : spcs) {
        StartPipeController* spc = ref.get();
        if (!spc || !spc->bombs) continue;
        for (const BombData& entry : *spc->bombs) maxtime = std::max(maxtime, entry.time);
    }
    maxtime += TailTime();

    // A second pass, because an icon's place depends on the final maxtime. Scissors lengthen the
    // schedule but get no icon, so they never count as a life.
    if (!lc) return;
    for (const auto& ref : spcs) {
        StartPipeController* spc = ref.get();
        if (!spc || !spc->bombs) continue;
        for (const BombData& entry : *spc->bombs)
            if (entry.obj != StartPipeController::FALL_OBJECT::SCISSORS) lc->SetBombUI(&entry, maxtime);
    }
}

void BombTimeLineController::ResetTime() {
    spcs.clear();
    scene().ForEach<StartPipeController>([this](StartPipeController& spc) { spcs.emplace_back(&spc); });
    time = 0;
    for (const auto& ref : spcs) {
        StartPipeController* spc = ref.get();
        if (!spc || !spc->bombs) continue;
        for (BombData& entry : *spc->bombs) entry.isThrew = false;
    }
}

void BombTimeLineController::ToggleStop(bool b) { isStop = b; }

void BombTimeLineController::Update() {
    // A retry keeps the status at START while the stage resets; the clock waits for the new
    // attempt, so its throws fall at the same times as in the first one.
    if (isStop || !gm || gm->status != PlayMaster::STATUS::START || gm->resetting()) return;
    time += engine::Time::deltaTime();

    const float lead = LeadTime();
    for (const auto& ref : spcs) {
        StartPipeController* spc = ref.get();
        if (!spc || spc->mode != StartPipeController::MODE::LIST || !spc->bombs) continue;
        for (BombData& entry : *spc->bombs) {
            if (entry.isThrew || !(time > entry.time - lead)) continue;
            // Start early enough for the release to land on the entry's time.
            spc->villanItem = entry.obj;
            spc->initVelo = entry.initVelocity;
            spc->initAngVelo = entry.initAngVelo;
            spc->tempdata = &entry;
            spc->limitForTimeBomb = entry.limitForTimeBomb;
            spc->BeginThrow();
            entry.isThrew = true;
        }
    }

    if (slider) slider->SetValue(time <= maxtime && maxtime > 0 ? 1 - time / maxtime : 0.0f);
}

}  // namespace inkfuse
