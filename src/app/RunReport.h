#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// The report written at exit: the engine's own fields, then every registered section.
nlohmann::json BuildReport(engine::Engine& engine);
// The window, the game's screen in it, the main camera and the click point of every active
// button (window pixels from the top left): what a script driving a real window needs.
nlohmann::json ViewReport(engine::Engine& engine);
// FNV-1a over the exact bits of every body's pose and velocity, in creation order.
std::string BodyHash(engine::Engine& engine);

}  // namespace app
