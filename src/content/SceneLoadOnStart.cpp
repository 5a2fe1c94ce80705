/*
 * Loads the scene named in sceneName when the component starts.
 */
#include "content/SceneLoadOnStart.h"

#include "engine/Engine.h"

namespace content {

void SceneLoadOnStart::Start() { engine::SceneManager::LoadScene(sceneName); }

}  // namespace content
