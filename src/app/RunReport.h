#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// The report written at exit: the engine's own fields, then every registered section.
nlohmann::json BuildReport(engine::Engine& engine);
// FNV-1a over the exact bits of every body's pose and velocity, in creation order.
std::string BodyHash(engine::Engine& engine);

}  // namespace app
