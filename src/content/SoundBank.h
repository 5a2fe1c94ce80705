#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/AudioClip.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

#include "stage/Stage.h"

namespace inkfuse {
class SeManager;
}

// The game's sound effects, synthesised once per process, and the sound effect player that every
// scene carries.
namespace inkfuse::sound {

// The clips of SeManager, in its field order.
inline constexpr std::array<std::string_view, 24> kClipNames = {
    "fall",   "button", "collide", "bounce1", "bounceHalf",    "noBounce",  "windmill", "spring",
    "cannonSet", "cannonShoot", "clear", "fail", "explode", "people", "dicisionstage", "drawStart",
    "drawEnd", "ropecut", "wallhit", "glassbreak", "door", "swing", "star", "panelOpen"};

// The clip of that name (made on first use), or null for an unknown name.
std::shared_ptr<const engine::AudioClip> Clip(std::string_view name);

// Sets all the clips of a player.
void FillClips(SeManager& se);

// The scene's "SeManager" object: an audio source and the player with its clips. The first one
// of the process survives every later load; later ones remove themselves.
engine::GameObject* AddSePlayer(engine::Scene& scene);

// The scene's "Bgm" object: the music of a street look (0..5), made while the scene runs.
engine::GameObject* AddBgmPlayer(engine::Scene& scene, int look);

// Gives a gimmick's body the contact sound of its kind; kinds without one get nothing.
void AddGimmickSe(engine::GameObject& body, GimmickInfo::GIMMICK_TYPE type);

// The report's "cues" (with "cueOrder") and "vibrations"; starts both logs afresh.
void RegisterSoundReport();

// Stops every looping sound at each scene change (the player survives scene loads).
void StopLoopsOnSceneChange(engine::Engine& engine);

}  // namespace inkfuse::sound
