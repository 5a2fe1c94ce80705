#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace inkfuse {

class SeManager;

// Gives a gimmick its contact sound. A bomb calls PlaySe() when a contact begins with an object
// that carries one of these on itself or an ancestor.
class GimmickSeController : public engine::Component {
    INK_COMPONENT(GimmickSeController, engine::Component)

public:
    enum class SE_TYPE : int32_t { BOUNCE_HALF = 0, BOUNCE_ONE = 1, NO_BOUNCE = 2, WINDMILL = 3, SPRING = 4, CANNON = 5 };

    SE_TYPE type = SE_TYPE::BOUNCE_HALF;
    SeManager* seManager = nullptr;  // found at start-up

    void PlaySe();

    void Start() override;
};

}  // namespace inkfuse
