#include "content/SoundBank.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/BgmManager.h"
#include "audio/GimmickSeController.h"
#include "audio/SeManager.h"
#include "content/BakedClips.h"
#include "content/Music.h"
#include "content/SoundRecipes.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Report.h"
#include "engine/Scene.h"
#include "platform/Device.h"

namespace inkfuse::sound {

namespace {

using ClipPtr = std::shared_ptr<const engine::AudioClip>;

// The clip's samples from the build's baked file when it holds them, else made afresh.
std::vector<float> Samples(size_t index) {
    std::vector<float> s;
    if (ReadBakedClip(INKFUSE_BAKED_CLIPS, index, s)) return s;
    return Synthesise(index);
}

ClipPtr Make(size_t index) {
    return std::make_shared<const engine::AudioClip>(std::string(RecipeName(index)), RecipeSampleCount(index),
                                                     [index] { return Samples(index); });
}

}  // namespace

ClipPtr Clip(std::string_view name) {
    static ClipPtr made[kClipNames.size()];
    for (size_t i = 0; i < RecipeCount() && i < kClipNames.size(); ++i)
        if (RecipeName(i) == name) {
            if (!made[i]) made[i] = Make(i);
            return made[i];
        }
    return nullptr;
}

void FillClips(SeManager& se) {
    ClipPtr* fields[] = {&se.fall,       &se.button,      &se.collide,   &se.bounce1,   &se.bounceHalf,
                         &se.noBounce,   &se.windmill,    &se.spring,    &se.cannonSet, &se.cannonShoot,
                         &se.clear,      &se.fail,        &se.explode,   &se.people,    &se.dicisionstage,
                         &se.drawStart,  &se.drawEnd,     &se.ropecut,   &se.wallhit,   &se.glassbreak,
                         &se.door,       &se.swing,       &se.star,      &se.panelOpen};
    static_assert(std::size(fields) == kClipNames.size());
    for (size_t i = 0; i < kClipNames.size(); ++i) *fields[i] = Clip(kClipNames[i]);
}

engine::GameObject* AddSePlayer(engine::Scene& scene) {
    engine::GameObject* go = scene.CreateObject("SeManager");
    go->AddComponent<engine::AudioSource>();
    FillClips(*go->AddComponent<SeManager>());  // the clips are shared, so a copy costs little
    return go;
}

engine::GameObject* AddBgmPlayer(engine::Scene& scene, int look) {
    engine::GameObject* go = scene.CreateObject("Bgm");
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<BgmManager>()->source = music::LevelTrack(look);
    return go;
}

void AddGimmickSe(engine::GameObject& body, GimmickInfo::GIMMICK_TYPE type) {
    using GT = GimmickInfo::GIMMICK_TYPE;
    using SE = GimmickSeController::SE_TYPE;
    SE se;
    switch (type) {
        case GT::BOUNCE_HALF:
        case GT::SWING_BOUNCE_HALF: se = SE::BOUNCE_HALF; break;
        case GT::BOUNCE_ONE:
        case GT::SWING_BOUNCE_ONE: se = SE::BOUNCE_ONE; break;
        case GT::NO_BOUNCE:
        case GT::SWING_NO_BOUNCE: se = SE::NO_BOUNCE; break;
        case GT::WINDMILL: se = SE::WINDMILL; break;
        case GT::SPRING: se = SE::SPRING; break;
        case GT::CANNON: se = SE::CANNON; break;
        default: return;  // blocks, fire and hints make no contact sound
    }
    body.AddComponent<GimmickSeController>()->type = se;
}

void RegisterSoundReport() {
    SeManager::ClearCueLog();
    Device::ClearVibrationLog();
    engine::Report::AddSection("cues", [] {
        nlohmann::json cues = nlohmann::json::object();
        for (const auto& [name, n] : SeManager::cuesPlayed()) cues[std::string(name)] = n;
        return cues;
    });
    // The report's objects keep their keys sorted; this keeps the order of first play.
    engine::Report::AddSection("cueOrder", [] {
        nlohmann::json order = nlohmann::json::array();
        for (const auto& entry : SeManager::cuesPlayed()) order.push_back(std::string(entry.first));
        return order;
    });
    engine::Report::AddSection("vibrations", [] {
        nlohmann::json v = nlohmann::json::array();
        for (long ms : Device::vibrations()) {
            if (ms == Device::kStandard) v.push_back("standard");
            else v.push_back(ms);
        }
        return v;
    });
}

void StopLoopsOnSceneChange(engine::Engine& engine) {
    engine.OnSceneLoaded([](engine::Scene& scene) { scene.ForEach<SeManager>([](SeManager& se) { se.StopLoop(); }, true); });
}

}  // namespace inkfuse::sound
