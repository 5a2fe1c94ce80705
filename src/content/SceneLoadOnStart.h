#pragma once
#include <string>

#include "engine/Component.h"

namespace content {

// Hands over to another scene as soon as this one has started.
class SceneLoadOnStart : public engine::Component {
    INK_COMPONENT(SceneLoadOnStart, engine::Component)
public:
    std::string sceneName;
    void Start() override;
};

}  // namespace content
