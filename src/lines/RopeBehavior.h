#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace inkfuse {

class PlayMaster;
class InkController;
class RopeCollisionController;
class RopeController;
class SeManager;

// One ink line: a straight rigid bar dragged out of its start anchor. It follows the pointer
// (clipped to the drawable area and to the ink left) until released, then stays as an obstacle
// until a bomb breaks it or scissors cut it. Children, by position: 0 collision part, 1 body
// sprite, 2 break effect, 3 removal target, 4 cut effect.
class RopeBehavior : public engine::Component {
    INK_COMPONENT(RopeBehavior, engine::Component)
public:
    bool isStretching = false;
    bool isBreaking = false;
    engine::Ref<RopeController> startRC;
    engine::Ref<RopeController> endRC;
    PlayMaster* gm = nullptr;
    SeManager* se = nullptr;
    RopeCollisionController* rcc = nullptr;
    engine::SpriteRenderer* ropeSprite = nullptr;
    InkController* ic = nullptr;
    static constexpr engine::Color ngColor{0.5f, 0, 0, 1};
    static constexpr engine::Color okColor{1, 1, 1, 1};
    static constexpr engine::Color colColor{1, 1, 1, 1};
    static constexpr engine::Color noColColor{1, 1, 1, 0.4f};
    static constexpr engine::Color noAppearColor{1, 1, 1, 0};
    engine::Vec3 anchorPosStart{0, 0, 0};
    engine::Vec3 anchorPosEnd{0, 0, 0};
    engine::Vec3 mousePos{0, 0, 0};
    static constexpr float initLength = 3.12f;  // ink units per world unit; also the body's scale
    static constexpr float lowerLength = 3.0f;  // shortest free-draw line kept, in ink units
    engine::Prefab ropePoint;

    // Starts stretching from the anchor `rc`.
    void Initialized(RopeController* rc);
    // Breaks the line once: with the break (or, isCut, the cut) effect, or at once without one.
    void Broken(bool playEffect, bool isCut);
    engine::Task PlayEffect(bool isCut);

    void Start() override;
    void Update() override;

    // The body's current colour (for tests and the report).
    engine::Color color() const;

private:
    void Stretch();
    // Returns true when it found a free anchor to snap to (or holds one already).
    bool SearchAnchor(bool& overArea);
    void FreeStretch(bool overArea);
    void Release();
    void ReleaseEnd();
    void TurnTowards(engine::Vec2 screenDir);
    void SetLength(float s);
    void SetColor(const engine::Color& c);
    void DisposeAnchors();
    PlayMaster* Master();
    bool FreeDraw();

    std::vector<engine::Collider2D*> hits_;
    std::vector<engine::Collider2D*> probe_;
};

}  // namespace inkfuse
