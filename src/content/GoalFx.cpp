/*
 * Plays the catch effect once: Start emits two particle bursts, then looks for a goal nearby and
 * remembers its front object. Update scales that front for kBounceSeconds and lets go of it, and
 * OnDestroy restores the scale if the effect ends early. With reduced motion there are fewer
 * particles and no bounce.
 */
#include "content/GoalFx.h"

#include <cmath>

#include "content/Art.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "gimmicks/GoalController.h"
#include "progress/ComfortSettings.h"

namespace inkfuse {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kNearBin = 1.6f;  // a catch this close to the bin's trigger bounces it
}

void GoalFx::Start() {
    const bool reduced = ComfortSettings::ReducedMotion();
    // Without a particle system the bursts are skipped, but the bounce below still runs.
    if (auto* ps = GetComponent<engine::ParticleSystem>()) {
        engine::ParticleBurst confetti;
        confetti.sprite = art::ParticleChip();
        confetti.count = reduced ? 8 : 22;
        confetti.speedMin = 2.4f;
        confetti.speedMax = 4.6f;
        confetti.angleMin = 55;
        confetti.angleMax = 125;
        confetti.gravity = 5.0f;
        confetti.drag = 1.5f;
        confetti.lifeMin = 0.6f;
        // Stays below the 1 s after which the GoalEffect prefab destroys this object, so no chip
        // is cut off in flight.
        confetti.lifeMax = 0.95f;
        confetti.sizeStart = confetti.sizeEnd = 0.13f;
        confetti.spinMin = -600;
        confetti.spinMax = 600;
        confetti.fadeFrom = 0.7f;
        confetti.colors = {Color::Hex(0xff4d6d), Color::Hex(0xffd23f), Color::Hex(0x52b788), Color::Hex(0x4cc9f0)};
        // Must equal the number of colours listed above.
        confetti.colorCount = 4;
        ps->Emit(confetti);

        engine::ParticleBurst twinkle;
        twinkle.sprite = art::ParticleStar();
        twinkle.count = reduced ? 3 : 8;
        twinkle.spawnRadius = 0.35f;
        twinkle.speedMin = 0.3f;
        twinkle.speedMax = 1.2f;
        twinkle.angleMin = 30;
        twinkle.angleMax = 150;
        twinkle.lifeMin = 0.4f;
        twinkle.lifeMax = 0.8f;
        twinkle.sizeStart = 0.34f;
        twinkle.sizeEnd = 0.05f;
        twinkle.spinMin = -90;
        twinkle.spinMax = 90;
        twinkle.colors = {Color::Hex(0xfff1b8), Color::Hex(0xffd23f)};
        twinkle.colorCount = 2;
        ps->Emit(twinkle);
    }
    if (reduced) return;
    const Vec2 at(transform().position());
    for (GoalController* goal : scene().FindAll<GoalController>()) {
        // Takes the first goal in range that has a front, not the nearest; a distance of exactly
        // 1.6 still counts.
        if (!goal->frontObj || glm::length(Vec2(goal->transform().position()) - at) > kNearBin) continue;
        front_ = goal->frontObj;
        break;
    }
}

void GoalFx::Update() {
    engine::GameObject* front = front_.get();
    if (!front) return;
    age_ += engine::Time::deltaTime();
    const float t = age_ / kBounceSeconds;
    if (t >= 1) {
        // Sets exactly 1 because the last frame's step rarely lands on the end of the curve.
        front->transform().SetLocalScale(Vec3(1, 1, 1));
        front_.reset();
        return;
    }
    // A squash, then a stretch that rings out.
    const float k = std::sin(t * 3.14159265f * 3.0f) * (1.0f - t);
    // At t = 1/6, k is about 0.83, giving a scale of 1.08 by 0.87; at t = 1/2, k is -0.5, giving
    // 0.95 by 1.08.
    front->transform().SetLocalScale(Vec3(1 + 0.1f * k, 1 - 0.16f * k, 1));
}

void GoalFx::OnDestroy() {
    if (engine::GameObject* front = front_.get()) front->transform().SetLocalScale(Vec3(1, 1, 1));
}

}  // namespace inkfuse
