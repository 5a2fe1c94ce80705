/*
 * Gets a scene's music playing and steers its volume. Until the track is complete, Update spends
 * one Step on it per frame; afterwards it runs down the duck time and then the fade, which Duck
 * can restart at any moment.
 */
#include "audio/BgmManager.h"

#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace inkfuse {

void BgmManager::Start() { audio_ = GetComponent<engine::AudioSource>(); }

float BgmManager::volume() const {
    if (duckLeft_ > 0) return kDuckedVolume;
    // Halfway through the fade this is 0.12 + 0.33 * 0.5 = 0.285.
    return kDuckedVolume + (kVolume - kDuckedVolume) * fadeIn_;
}

void BgmManager::DuckAll(engine::Scene& scene, float seconds) {
    scene.ForEach<BgmManager>([seconds](BgmManager& m) { m.Duck(seconds); });
}

void BgmManager::Duck(float seconds) {
    // A shorter dip never cuts a longer one: with 3 s left, a call for 1 s leaves 3.
    duckLeft_ = std::max(duckLeft_, seconds);
    fadeIn_ = 0;
    if (audio_) audio_->SetVolume(volume());
}

void BgmManager::Update() {
    if (!audio_) return;
    if (!playing_) {
        if (!source || !source->Step()) return;
        auto clip = source->clip();
        if (!clip) return;
        audio_->SetClip(std::move(clip));
        audio_->SetLoop(true);
        audio_->SetVolume(volume());
        audio_->Play();
        playing_ = true;
        return;
    }
    // Real time: a jingle lasts as long in slow motion as out of it.
    const float dt = engine::Time::unscaledDeltaTime();
    if (duckLeft_ > 0) {
        duckLeft_ = std::max(0.0f, duckLeft_ - dt);
    } else if (fadeIn_ < 1) {
        fadeIn_ = std::min(1.0f, fadeIn_ + dt / kFade);
    } else {
        // Full volume was already set by the last fade step.
        return;
    }
    audio_->SetVolume(volume());
}

}  // namespace inkfuse
