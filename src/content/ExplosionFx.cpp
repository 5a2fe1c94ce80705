/*
 * Plays an explosion by emitting six particle bursts in one go from Start, then asking the camera
 * to shake. The bursts differ in speed, gravity and lifetime, so although they are emitted
 * together they read as a sequence: flash and ring first, fire and sparks next, debris and smoke
 * last. The component has no Update, and the particle system on the same object carries the effect
 * from there.
 */
#include "content/ExplosionFx.h"

#include <algorithm>
#include <cmath>

#include "content/Art.h"
#include "engine/CameraShake.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "progress/ComfortSettings.h"

namespace inkfuse {

using engine::Color;
using engine::ParticleBurst;

namespace {

// With reduced motion 16 becomes 5, 12 becomes 4 and 18 becomes 6. The floor of 1 keeps a small
// burst from disappearing.
int Fewer(int n, bool reduced) { return reduced ? std::max(1, n / 3) : n; }

}  // namespace

void ExplosionFx::Start() {
    particles_ = GetComponent<engine::ParticleSystem>();
    // Without a particle system nothing plays, the shake included.
    if (!particles_) return;
    const bool reduced = ComfortSettings::ReducedMotion();

    ParticleBurst flash;
    flash.sprite = art::ParticleDot();
    flash.count = 1;
    flash.speedMin = flash.speedMax = 0;
    // Half the ring's lifetime, so the flash is gone while the ring is still growing.
    flash.lifeMin = flash.lifeMax = 0.16f;
    flash.sizeStart = 1.3f;
    flash.sizeEnd = 1.9f;
    flash.fadeFrom = 0.2f;
    flash.colors[0] = Color::Hex(0xfff6d8);
    particles_->Emit(flash);

    ParticleBurst ring;
    ring.sprite = art::ParticleRing();
    ring.count = 1;
    ring.speedMin = ring.speedMax = 0;
    ring.lifeMin = ring.lifeMax = 0.32f;
    ring.sizeStart = 0.5f;
    ring.sizeEnd = 2.6f;
    ring.fadeFrom = 0.3f;
    ring.colors[0] = Color::Hex(0xfff1c1, 0.9f);
    particles_->Emit(ring);

    ParticleBurst fire;
    fire.sprite = art::ParticleDot();
    fire.count = Fewer(16, reduced);
    fire.spawnRadius = 0.12f;
    fire.speedMin = 0.6f;
    fire.speedMax = 1.9f;
    fire.drag = 3.5f;
    fire.lifeMin = 0.35f;
    fire.lifeMax = 0.7f;
    fire.sizeStart = 0.75f;
    fire.sizeEnd = 0.25f;
    fire.fadeFrom = 0.5f;
    fire.colors = {Color::Hex(0xffe066), Color::Hex(0xffb703), Color::Hex(0xfb8500), Color::Hex(0xfff3b0)};
    // The count is given apart from the colour list, so the two have to be changed together.
    fire.colorCount = 4;
    fire.toEndColor = true;
    fire.endColor = Color::Hex(0xc1121f);
    particles_->Emit(fire);

    ParticleBurst smoke;
    smoke.sprite = art::ParticlePuff();
    smoke.count = Fewer(12, reduced);
    smoke.spawnRadius = 0.25f;
    smoke.speedMin = 0.25f;
    smoke.speedMax = 0.9f;
    smoke.angleMin = 15;
    smoke.angleMax = 165;
    smoke.gravity = -0.5f;  // rises
    smoke.drag = 1.2f;
    smoke.lifeMin = 1.2f;
    // With the start delay, the last puff ends by about 2.4 seconds. CountdownRearm destroys its
    // explosion object after 3, so a longer life here would need a longer one there.
    smoke.lifeMax = 2.2f;
    smoke.delayMax = 0.18f;
    smoke.sizeStart = 0.45f;
    smoke.sizeEnd = 1.2f;
    smoke.fadeFrom = 0.35f;
    smoke.spinMin = -40;
    smoke.spinMax = 40;
    smoke.colors = {Color::Hex(0x4a4e69, 0.85f), Color::Hex(0x6c757d, 0.8f), Color::Hex(0x343a40, 0.85f),
                    Color::Hex(0x8d99ae, 0.75f)};
    smoke.colorCount = 4;
    particles_->Emit(smoke);

    ParticleBurst debris;
    debris.sprite = art::ParticleChip();
    debris.count = Fewer(12, reduced);
    debris.speedMin = 2.2f;
    debris.speedMax = 4.6f;
    // Chips fly out within the upper half circle, and the strong gravity then pulls them back down
    // in arcs.
    debris.angleMin = 10;
    debris.angleMax = 170;
    debris.gravity = 7.0f;
    debris.lifeMin = 0.8f;
    debris.lifeMax = 1.4f;
    debris.sizeStart = debris.sizeEnd = 0.14f;
    debris.spinMin = -720;
    debris.spinMax = 720;
    debris.fadeFrom = 0.75f;
    debris.colors = {Color::Hex(0x30334a), Color::Hex(0x3d4451), Color::Hex(0x8d99ae), Color::Hex(0xa0673a)};
    debris.colorCount = 4;
    particles_->Emit(debris);

    ParticleBurst sparks;
    sparks.sprite = art::ParticleSpark();
    sparks.count = Fewer(18, reduced);
    sparks.speedMin = 3.0f;
    sparks.speedMax = 6.5f;
    sparks.drag = 2.5f;
    sparks.gravity = 3.0f;
    sparks.stretch = 0.18f;
    sparks.lifeMin = 0.25f;
    sparks.lifeMax = 0.6f;
    sparks.sizeStart = 0.16f;
    sparks.sizeEnd = 0.06f;
    sparks.colors = {Color::Hex(0xfff3b0), Color::Hex(0xffd23f), Color(1, 1, 1, 1), Color::Hex(0xffb703)};
    sparks.colorCount = 4;
    particles_->Emit(sparks);

    // Placed after the bursts, so reduced motion loses the shake but still gets every kind of
    // particle.
    if (reduced) return;
    if (auto* shake = FindFirst<engine::CameraShake>()) {
        // The world scale includes the parents, and the absolute value keeps a mirrored object
        // from giving a negative strength.
        const float scale = std::fabs(transform().lossyScale().x);
        // Scale 1 gives 0.06 and scale 3 gives 0.18; the cap of 0.22 takes over from about 3.7.
        shake->Shake(kShakeSeconds, std::min(0.06f * scale, 0.22f));
    }
}

}  // namespace inkfuse
