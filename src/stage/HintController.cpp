/*
 * Shows a stage's solution in up to three steps: a dot at its start, its first line, then all
 * lines drawn in time with play. Take accepts a level and Apply loads the steps once, records the
 * level in book_ by stage number and rebuilds the pictures. Update advances the clock that Reveal
 * uses to uncover the timed ghosts, and Refresh sets the buttons and notes from the game's status.
 * GameMaster reports each result through Failed and Cleared, which change the book_ entry that
 * Start reads.
 */
#include "stage/HintController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "progress/ComfortSettings.h"
#include "stage/GameMaster.h"

namespace inkfuse {

namespace {

// A dash and the gap after it, along the ghost.
constexpr float kDash = 0.3f;
// Leaves a gap of 0.16 after each dash. BuildGhost treats it as the smallest spacing and widens it
// to fill the line.
constexpr float kPitch = 0.46f;
// The start ring of a timed ghost shows this long before the ghost draws in, so the eye is there.
constexpr float kLead = 0.8f;
// A drag of no duration still draws in visibly.
constexpr float kMinDrawIn = 0.5f;
// Once the next line is due an earlier ghost steps back, so a line drawn again in the same place
// still shows as new.
constexpr float kDimmed = 0.4f;
constexpr float kCaptionSeconds = 4.0f;
// Base sorting order: dashes and arrowhead use it as it is, the ring adds 1 and the dot adds 20.
constexpr int kOrder = 20;

}  // namespace

const char* HintController::Label(int level) {
    switch (level) {
        case 1: return "Where to start";
        case 2: return "The first line";
        case 3: return "All lines (2 stars max)";
        default: return "";
    }
}

// Refresh runs every frame, so the state is compared first and SetActive is called only on a real
// change. A null object is skipped.
void HintController::Show(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void HintController::Start() {
    gm_ = FindFirst<GameMaster>();
    steady_ = ComfortSettings::ReducedMotion();
    // Solutions are looked up by stage number, so a stage played from a code, run in makeStage
    // mode or not built from a record is offered none.
    available_ = gm_ && !gm_->makeStage && GameMaster::createStage && !GameMaster::playingCode() &&
                 HintSolution::Exists(GameMaster::stageNo);
    const auto it = book_.find(GameMaster::stageNo);
    if (available_ && it != book_.end() && it->second.level > 0) {
        // Calls Apply directly because Take accepts only the level after the current one, and a
        // remembered level may be further on.
        Apply(it->second.level);
    }
    Show(captionObj, captionLeft_ > 0);
    Refresh();
}

int HintController::failures() const {
    // Uses find rather than [], so asking for the count does not add an entry.
    const auto it = book_.find(GameMaster::stageNo);
    return it == book_.end() ? 0 : it->second.failures;
}

int HintController::NextLevel() const { return available_ && level_ < kMaxLevel ? level_ + 1 : 0; }

void HintController::Take(int level) {
    // A repeated press has no effect: after Take(1) the level is 1, so a second Take(1) no longer
    // equals level_ + 1.
    if (available_ && level == level_ + 1) Apply(level);
}

void HintController::Apply(int level) {
    if (!loaded_) {
        // Once, when the first hint is asked for.
        steps_ = HintSolution::Load(GameMaster::stageNo);
        loaded_ = true;
    }
    // With no steps the hints are withdrawn: NextLevel then returns 0 and Refresh hides both
    // buttons. The level and book_ stay unchanged.
    if (steps_.empty()) {
        available_ = false;
        return;
    }
    // Must be set before Build, which reads level_ to decide what to draw.
    level_ = level;
    book_[GameMaster::stageNo].level = level;
    Build();
    ShowCaption(level);
}

void HintController::Failed() {
    if (!available_) return;
    ++book_[GameMaster::stageNo].failures;
}

// Drops both the failure count and the remembered level. level_ and the ghosts on screen are left
// as they are.
void HintController::Cleared() { book_.erase(GameMaster::stageNo); }

void HintController::ShowCaption(int level) {
    if (!caption) return;
    static const char* const kLine[] = {"", "Start the first line at the glowing dot", "Trace the dashed line",
                                        "Follow the whole solution: 2 stars at most"};
    // A solution that starts by moving a gimmick says so: that move comes before play.
    static const char* const kMove[] = {"", "First drag the gimmick at the dot",
                                        "First drag the gimmick along the arrow",
                                        "Follow the whole solution: 2 stars at most"};
    const bool move = !steps_.empty() && steps_.front().gimmick;
    // Keeps the index inside the two tables, which have four entries each; a kMaxLevel above 3
    // would need more entries in both.
    const int i = level < 0 ? 0 : level > kMaxLevel ? kMaxLevel : level;
    caption->text = (move ? kMove : kLine)[i];
    captionLeft_ = kCaptionSeconds;
    Show(captionObj, true);
}

void HintController::Build() {
    // The old pictures go first, so Build can run again at each new level without leaving doubles.
    for (Ghost& g : ghosts_) scene().Destroy(g.root);
    ghosts_.clear();
    if (dot_) scene().Destroy(dot_);
    dot_ = nullptr;
    dotPicture_ = nullptr;
    if (steps_.empty()) return;

    // Level 1 gets the dot alone, level 2 adds the first step fully drawn, and level 3 draws every
    // step, with the lines timed.
    if (level_ >= 2) {
        ghosts_.reserve(steps_.size());
        if (level_ == 2) {
            BuildGhost(steps_.front(), false);
        } else {
            // A gimmick is moved before play, so its ghost is there from the start.
            for (const HintStep& s : steps_) BuildGhost(s, !s.gimmick);
        }
    }
    dot_ = scene().CreateObject("HintDot", gameObject());
    dot_->transform().SetPosition(steps_.front().from);
    dotPicture_ = dot_->AddComponent<engine::SpriteRenderer>();
    dotPicture_->sprite = dotSprite;
    // Over the gimmicks' handles too: a solution may start by moving one.
    dotPicture_->sortingOrder = kOrder + 20;
    dotPicture_->SetSortingLayerName("Foreground");
}

void HintController::BuildGhost(const HintStep& step, bool timed) {
    Ghost g;
    g.at = step.at;
    // The minimum also keeps Reveal from dividing by zero.
    g.duration = std::max(step.duration, kMinDrawIn);
    g.timed = timed;
    const engine::Vec2 d = step.to - step.from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    g.root = scene().CreateObject(step.gimmick ? "HintMove" : "HintGhost", gameObject());
    g.root->transform().SetPosition(step.from);
    // Turning the root along the step lets the pieces be placed on its local x axis, from 0 to
    // length.
    g.root->transform().SetLocalEulerAngles(engine::Vec3(0, 0, std::atan2(d.y, d.x) * engine::kRad2Deg));
    auto picture = [&](engine::GameObject* go, const std::shared_ptr<const engine::Sprite>& sprite, int order) {
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        r->SetSortingLayerName("Foreground");
        g.pictures.push_back(r);
    };
    // A gimmick's move ends in an arrowhead, so its dashes stop short of it.
    const float run = step.gimmick ? std::max(0.0f, length - 0.3f) : length;
    // The dashes are spread so that the last ends where the run does. A run of 2 gives floor(1.7 /
    // 0.46) + 1 = 4 dashes, about 0.57 apart, with centres from 0.15 to 1.85. A run shorter than
    // one dash still gets one, and spread is then 0 to avoid dividing by zero.
    const int count = std::max(1, static_cast<int>(std::floor((run - kDash) / kPitch)) + 1);
    const float spread = count > 1 ? (run - kDash) / static_cast<float>(count - 1) : 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* dash = scene().CreateObject("Dash", g.root);
        dash->transform().SetLocalPosition(engine::Vec3(kDash / 2 + spread * static_cast<float>(i), 0, 0));
        picture(dash, step.gimmick ? moveDash : lineDash, kOrder);
        g.dashes.push_back(dash);
    }
    if (step.gimmick && arrowHead) {
        engine::GameObject* head = scene().CreateObject("Head", g.root);
        head->transform().SetLocalPosition(engine::Vec3(std::max(length - 0.15f, 0.0f), 0, 0));
        picture(head, arrowHead, kOrder);
        // Stored last among the dashes, so a timed reveal would uncover it after them.
        g.dashes.push_back(head);
    }
    g.ring = scene().CreateObject("Ring", g.root);
    picture(g.ring, startRing, kOrder + 1);
    for (engine::GameObject* dash : g.dashes) dash->SetActive(!timed);
    // Must equal the number of leading dashes that are active, because Reveal steps from this
    // count.
    g.shown = timed ? 0 : g.dashes.size();
    g.ring->SetActive(!timed);
    ghosts_.push_back(std::move(g));
}

void HintController::Reveal(Ghost& g) {
    if (!g.timed) return;
    // The clock_ > 0 test matters for early lines: with at = 0.5 the ring's time is -0.3, which a
    // clock held at 0 before play would already have passed.
    Show(g.ring, clock_ > 0 && clock_ >= g.at - kLead);
    const float f = clock_ <= 0 ? 0.0f : std::clamp((clock_ - g.at) / g.duration, 0.0f, 1.0f);
    // The number of dashes due now, at least one from the moment the line starts. With 4 dashes,
    // at 2 and duration 1, a clock of 2.3 gives ceil(0.3 * 4) = 2. When a retry sets the clock to
    // 0 this drops to 0 and the dashes are hidden again from the end.
    const size_t want = clock_ <= 0 || clock_ < g.at
                            ? 0
                            : std::max<size_t>(1, static_cast<size_t>(std::ceil(f * static_cast<float>(g.dashes.size()))));
    while (g.shown < want) g.dashes[g.shown++]->SetActive(true);
    while (g.shown > want) g.dashes[--g.shown]->SetActive(false);
}

void HintController::Update() {
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    // The replay's times count from the start of play; a retry starts the clock again.
    if (gm_ && gm_->gameStart)
        clock_ += dt;
    else
        clock_ = 0;
    bool later = false;
    // Runs from last to first, so each timed ghost knows whether a later one has begun to show.
    // The latest one showing stays bright and the earlier ones dim; untimed ghosts take no part.
    for (size_t i = ghosts_.size(); i-- > 0;) {
        Ghost& g = ghosts_[i];
        Reveal(g);
        if (!g.timed) continue;
        if (later != g.dimmed) {
            g.dimmed = later;
            for (engine::SpriteRenderer* r : g.pictures) r->color.a = later ? kDimmed : 1.0f;
        }
        if (g.shown > 0) later = true;
    }
    if (dotPicture_ && !steady_) {
        // Swings between 0 and 1, 1.1 times a second, giving a scale of 0.85 to 1.2 and an alpha
        // of 0.65 to 1. It follows age_, not clock_, so the dot also pulses before play starts.
        const float wave = 0.5f + 0.5f * std::sin(age_ * 6.2831853f * 1.1f);
        const float s = 0.85f + 0.35f * wave;
        dot_->transform().SetLocalScale(engine::Vec3(s, s, 1));
        dotPicture_->color.a = 0.65f + 0.35f * wave;
    }
    if (captionLeft_ > 0) {
        captionLeft_ -= dt;
        if (captionLeft_ <= 0) Show(captionObj, false);
    }
    Refresh();
}

void HintController::Refresh() {
    const int next = NextLevel();
    const bool playing = gm_ && gm_->status != GameMaster::STATUS::FINISHED;
    if (!playing && captionLeft_ > 0) {
        // The result panels take the screen.
        captionLeft_ = 0;
        Show(captionObj, false);
    }
    // During play the button waits for enough failures, while the panel's button needs only a
    // further level to offer.
    Show(playButton, next > 0 && failures() >= kFailuresForButton && playing);
    Show(panelButton, next > 0);
    Show(capNote, gm_ && gm_->cleared() && StarCap() < 3);
}

int HintController::GhostsShown() const {
    int n = 0;
    for (const Ghost& g : ghosts_)
        if (g.shown > 0) ++n;
    return n;
}

// Tests the whole hierarchy, so a dot under a hidden parent counts as not shown.
bool HintController::DotShown() const { return dot_ && dot_->activeInHierarchy(); }

}  // namespace inkfuse
