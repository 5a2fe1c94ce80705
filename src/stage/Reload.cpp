/*
 * Passes the reload of the active scene through the interstitial gate.
 */
#include "stage/Reload.h"

#include "audio/SeManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "stage/InterstitialGate.h"

namespace inkfuse {

void Reload::ReLoad() {
    // The ad may close after this component is gone; the Ref then makes the continuation do
    // nothing.
    engine::Ref<Reload> self(this);
    InterstitialGate::Before([self] {
        if (self) self->LoadScene();
    });
}

void Reload::LoadScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
    if (SeManager* se = FindFirst<SeManager>()) se->StopSe();
}

}  // namespace inkfuse
