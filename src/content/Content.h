#pragma once
#include <optional>
#include <string>

namespace engine {
class Engine;
class PhysicsLayers;
}

namespace content {

// Names the game's physics layers and sets which of them ignore each other.
void ConfigureLayers(engine::PhysicsLayers& layers);

// Sets up the engine's layers and registers every scene of the game with its build index.
void RegisterScenes(engine::Engine& engine);

// What the runner was asked to open.
struct Launch {
    std::string scene;  // empty: the game's own start
    std::optional<int> stage;
    bool dev = false;
    std::string customRecord;  // a stage from a share code (record text), played as stage 0
};

// Prepares the game for the launch and returns the scene to load first; on a request that
// cannot be served, returns empty and sets `error` to one line.
std::string PrepareLaunch(engine::Engine& engine, const Launch& launch, std::string& error);

}  // namespace content
