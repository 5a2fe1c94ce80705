/*
 * Keeps a countdown bomb going by alternating two states: waiting for the current bomb to vanish,
 * then waiting out a delay before placing the next.
 */
#include "content/CountdownRearm.h"

#include "content/BombProp.h"
#include "content/Templates.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace inkfuse {

void CountdownRearm::Start() { bomb_ = AddCountdownBomb(scene(), at, count); }

void CountdownRearm::Update() {
    // A negative wait_ means a bomb is out, so the reference is not examined during the delay.
    if (wait_ >= 0) {
        wait_ -= engine::Time::deltaTime();
        if (wait_ < 0) bomb_ = AddCountdownBomb(scene(), at, count);
        return;
    }
    // The counter removes its bomb a second after 0, at the height of its swell.
    if (bomb_) return;
    ++bursts_;
    engine::GameObject* boom = scene().Instantiate(templates::ExplosionEffect());
    boom->transform().SetPosition(engine::Vec3(at, 0));
    boom->transform().SetLocalScale(engine::Vec3(explosionScale, explosionScale, explosionScale));
    scene().Destroy(boom, 3.0f);
    // Starting the delay also prevents a second explosion next frame.
    wait_ = kRearmAfter;
}

}  // namespace inkfuse
