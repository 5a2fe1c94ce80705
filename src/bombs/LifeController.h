#pragma once
#include <map>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace inkfuse {

struct BombData;

// The bomb tally on the timeline slider: one icon per scheduled bomb, switched to its shadow
// picture when that bomb is disposed.
class LifeController : public engine::Component {
    INK_COMPONENT(LifeController, engine::Component)
public:
    engine::Prefab bombObj;                 // icon with children "Bomb" and "Bomb_shadow"
    engine::RectTransform* slider = nullptr;  // icons are made its children
    // Keyed by the schedule entry itself (the record's own item).
    std::map<const BombData*, engine::Ref<engine::GameObject>> bombUIs;
    float offSetY = 15;

    void SetBombUI(const BombData* b, float maxtime);
    void ResetUI();
    // An entry with no icon (or none at all) is ignored.
    void HandleBomb(const BombData* bd);
    int GetLifeCount() const;
    void DestroyAll();
};

}  // namespace inkfuse
