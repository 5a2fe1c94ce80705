/*
 * Clears the stage selection, then leaves the scene change to the gate, which runs it at once or
 * after the ad.
 */
#include "stage/LoadScene.h"

#include "audio/SeManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "progress/HomeMaster.h"
#include "stage/GameMaster.h"
#include "stage/InterstitialGate.h"

namespace inkfuse {

void LoadScene::Load() {
    GameMaster::stageNo = 0;
    // The continuation can outlive this component, so it checks a Ref first.
    engine::Ref<LoadScene> self(this);
    InterstitialGate::Before([self] {
        if (self) self->LoadSceneExec();
    });
}

void LoadScene::LoadSceneExec() {
    if (sceneName == "home") HomeMaster::isLevelSelect = true;
    engine::SceneManager::LoadScene(sceneName);
    if (SeManager* se = FindFirst<SeManager>()) se->StopSe();
}

}  // namespace inkfuse
