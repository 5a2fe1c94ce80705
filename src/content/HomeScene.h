#pragma once
#include "engine/Prefab.h"

namespace engine {
class Scene;
}

namespace inkfuse {

// The home scene "home": the top panel, the level pages and the settings panel.
void BuildHomeScene(engine::Scene& scene);

// The stage button template of the level pages.
engine::Prefab StageButtonTemplate();

}  // namespace inkfuse
