#pragma once
#include <memory>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

namespace inkfuse {

// Puts a world picture on `go`, drawn at `order` within its sorting layer.
inline engine::SpriteRenderer* Picture(engine::GameObject* go, std::shared_ptr<const engine::Sprite> sprite,
                                       int order = 0, const char* layer = nullptr) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    if (layer) r->SetSortingLayerName(layer);
    return r;
}

}  // namespace inkfuse
