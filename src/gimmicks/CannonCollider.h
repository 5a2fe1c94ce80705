#pragma once
#include "engine/Collider2D.h"
#include "engine/Component.h"

namespace inkfuse {

class CannonController;

// The cannon's mouth: takes in one bomb per attempt and hands it to its cannon.
class CannonCollider : public engine::Component {
    INK_COMPONENT(CannonCollider, engine::Component)

public:
    CannonController* cc = nullptr;  // the cannon this mouth belongs to
    bool usedCannon = false;         // a bomb was caught since the last reset

    void Start() override;
    void SetUsedCannon(bool b) { usedCannon = b; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace inkfuse
