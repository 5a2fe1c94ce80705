#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "stage/HintSolution.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace inkfuse {

class GameMaster;

// The stepped hints of a stage, taken from its 3-star solution: 1 a pulsing dot where the first
// line starts, 2 that line as a ghost, 3 every drag of the solution as a ghost, each drawn in at
// its time after the start of play. Ghosts are pictures only: nothing collides with them and they
// cost no ink. The failures of a stage and the hint taken are kept for the whole run (a retry from
// the failed panel reloads the scene), until the stage is cleared. A clear with the whole solution
// shown earns at most two stars.
class HintController : public engine::Component {
    INK_COMPONENT(HintController, engine::Component)
public:
    static constexpr int kMaxLevel = 3;
    static constexpr int kFailuresForButton = 2;
    static constexpr int kCappedStars = 2;

    // Scene settings: the in-play hint button, the failed panel's hint button, the caption that
    // says what the hint shows, and the ghosts' pictures.
    engine::GameObject* playButton = nullptr;
    engine::GameObject* panelButton = nullptr;
    engine::GameObject* captionObj = nullptr;
    engine::Text* caption = nullptr;
    engine::GameObject* capNote = nullptr;  // on the clear card: why a clear kept fewer stars
    std::shared_ptr<const engine::Sprite> dotSprite, lineDash, moveDash, startRing, arrowHead;

    void Start() override;
    void Update() override;

    // The stage has a solution to hint from (and is a numbered stage in play).
    bool available() const { return available_; }
    int level() const { return level_; }
    int failures() const;
    // The hint a press gives next (1 to 3), or 0 when there is none.
    int NextLevel() const;
    // Hint 1 is free; the others cost a rewarded video.
    static bool Free(int level) { return level <= 1; }
    // What the hint of `level` shows, in a few words for its button.
    static const char* Label(int level);

    // Shows hint `level` (only the next one counts). Reads the solution the first time.
    void Take(int level);
    // The stage play controller's reports.
    void Failed();
    void Cleared();
    // The stars a clear may keep now.
    int StarCap() const { return level_ >= kMaxLevel ? kCappedStars : 3; }

    // Ghost steps with something drawn, and whether the start dot is showing (the report's view).
    int GhostsShown() const;
    bool DotShown() const;

    // A new run: no failures, no hints taken.
    static void ForgetRun() { book_.clear(); }

private:
    struct Record {
        int failures = 0;
        int level = 0;
    };
    struct Ghost {
        engine::GameObject* root = nullptr;
        engine::GameObject* ring = nullptr;
        std::vector<engine::GameObject*> dashes;
        std::vector<engine::SpriteRenderer*> pictures;
        float at = 0, duration = 0;
        bool timed = false;
        bool dimmed = false;
        size_t shown = 0;
    };

    void Apply(int level);
    void Refresh();
    void Build();
    void BuildGhost(const HintStep& step, bool timed);
    void Reveal(Ghost& g);
    void ShowCaption(int level);
    static void Show(engine::GameObject* go, bool shown);

    static inline std::map<int, Record> book_;

    engine::Ref<GameMaster> gm_;
    bool available_ = false;
    int level_ = 0;
    bool loaded_ = false;
    std::vector<HintStep> steps_;
    std::vector<Ghost> ghosts_;
    engine::GameObject* dot_ = nullptr;
    engine::SpriteRenderer* dotPicture_ = nullptr;
    float clock_ = 0;     // game time since play started, 0 until it does
    float age_ = 0;       // game time since the scene started, for the dot's pulse
    float captionLeft_ = 0;
    bool steady_ = false;  // reduced motion: the dot does not pulse
};

}  // namespace inkfuse
