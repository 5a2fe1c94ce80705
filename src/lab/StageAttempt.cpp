/*
 * Plays a replay of one stage in a freshly opened headless game and tells how it ended. Run resets
 * the process-wide state, launches the engine, steps it in fixed frames while a driver feeds the
 * inputs, then reads the outcome, stars and ink from the scene. Errors and the optional report
 * stay in the object until the next Run replaces them, so callers must read them before that. The
 * other functions convert between strokes, replays and JSON, and tally endings.
 */
#include "lab/StageAttempt.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/GameLaunch.h"
#include "app/RunReport.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "bombs/BallController.h"
#include "lab/StageFacts.h"
#include "lines/InkController.h"
#include "progress/HomeMaster.h"
#include "stage/GameMaster.h"
#include "stage/MainController.h"

namespace lab {

namespace {

// A fixed step ties game time to the number of frames, not to how fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

// The process-wide fields a fresh process would start with; the ad manager and the sound
// player reset theirs when their instances go with the engine.
void ResetProcessState() {
    inkfuse::MainController::showCount = 0;
    inkfuse::MainController::insteOK = true;
    inkfuse::HomeMaster::isLevelSelect = false;
    // Logs the engine keeps for reports; a long run of attempts must not grow them.
    engine::AudioSystem::ClearLog();
}

}  // namespace

const char* EndingName(Ending e) {
    switch (e) {
        case Ending::CLEARED: return "cleared";
        case Ending::STREET: return "street";
        case Ending::FUSE: return "fuse";
        case Ending::OFF_FIELD: return "offField";
        case Ending::UNDECIDED: return "undecided";
    }
    return "undecided";
}

// Uses each index as an Ending, so the order of the enum and the size of count must stay in step.
nlohmann::json Endings::Json() const {
    nlohmann::json j = nlohmann::json::object();
    for (size_t i = 0; i < count.size(); ++i) j[EndingName(static_cast<Ending>(i))] = count[i];
    return j;
}

// Starts at 1 to leave out CLEARED. The shares are of all attempts, not of the failures: 3 street
// endings in 40 attempts print as "street 7.5 %". A total of 0 prints zeros instead of dividing by
// it.
std::string Endings::Failures(size_t total) const {
    std::string out;
    for (size_t i = 1; i < count.size(); ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%s %.1f %%", out.empty() ? "" : ", ", EndingName(static_cast<Ending>(i)),
                      total ? 100.0 * static_cast<double>(count[i]) / static_cast<double>(total) : 0.0);
        out += buf;
    }
    return out;
}

app::Replay ReplayOf(const std::vector<Stroke>& strokes, double seconds, uint32_t seed) {
    app::Replay r;
    r.seed = seed;
    r.seconds = seconds;
    for (const Stroke& s : strokes) {
        app::ReplayInput in;
        in.kind = app::ReplayInput::Kind::Drag;
        in.t = s.t;
        in.from = s.from;
        in.to = s.to;
        in.duration = s.duration;
        r.inputs.push_back(in);
    }
    return r;
}

// Scene, seed, length and expectations are dropped along with the other inputs, so a replay does
// not survive a round trip through strokes.
std::vector<Stroke> StrokesOf(const app::Replay& replay) {
    std::vector<Stroke> out;
    for (const app::ReplayInput& in : replay.inputs)
        if (in.kind == app::ReplayInput::Kind::Drag) out.push_back({in.from, in.to, in.t, in.duration});
    return out;
}

// Optional parts are written only when set: seed, seconds, a scene from 0 up, and a non-empty
// expect.
nlohmann::json ReplayJson(const app::Replay& replay) {
    nlohmann::json j = nlohmann::json::object();
    if (replay.seed) j["seed"] = *replay.seed;
    if (replay.seconds) j["seconds"] = *replay.seconds;
    nlohmann::json inputs = nlohmann::json::array();
    // Widening to double before rounding keeps the written value short: 0.1f becomes 0.1, not
    // 0.10000000149. Positions and times keep three decimals.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    for (const app::ReplayInput& in : replay.inputs) {
        nlohmann::json e = {{"t", std::round(in.t * 1000.0) / 1000.0}};
        if (in.scene >= 0) e["scene"] = in.scene;
        switch (in.kind) {
            case app::ReplayInput::Kind::Drag:
                e["drag"] = {{"from", {{"x", round(in.from.x)}, {"y", round(in.from.y)}}},
                             {"to", {{"x", round(in.to.x)}, {"y", round(in.to.y)}}},
                             {"duration", std::round(in.duration * 1000.0) / 1000.0}};
                break;
            case app::ReplayInput::Kind::Press: e["press"] = in.name; break;
            case app::ReplayInput::Kind::Key: e["key"] = in.name; break;
            case app::ReplayInput::Kind::Text: e["text"] = in.name; break;
        }
        inputs.push_back(e);
    }
    j["inputs"] = inputs;
    if (!replay.expect.empty()) j["expect"] = replay.expect;
    return j;
}

StageAttempt::StageAttempt(int stage, std::string stagesDir) : stage_(stage), stagesDir_(std::move(stagesDir)) {}

AttemptResult StageAttempt::Run(const app::Replay& replay, bool stopWhenDecided, double defaultSeconds) {
    // Cleared first, so that a failed launch cannot leave the previous attempt's errors or report
    // in view.
    errors_.clear();
    report_ = nullptr;
    ResetProcessState();
    // The engine wants a data folder; the lab keeps the player's values in memory only, so
    // every attempt starts with no progress, as a runner with a fresh folder would. One folder
    // per process: workers forked from one attempt object must not share it.
    dataDir_ = (std::filesystem::temp_directory_path() / ("inkfuse-lab-" + std::to_string(::getpid()))).string();
    app::GameSetup setup;
    setup.headless = true;
    // A replay without a seed gets a fixed one, so repeated attempts start from the same seed.
    setup.seed = replay.seed ? *replay.seed : 1u;
    // One folder per process: the lab's workers are forked, and a data folder has one writer.
    const std::string dataDir = dataDir_ + "." + std::to_string(::getpid());
    setup.dataDir = dataDir;
    setup.stagesDir = stagesDir_;
    setup.stage = stage_;
    std::string error;
    AttemptResult result;
    std::unique_ptr<engine::Engine> engine = app::OpenGame(setup, error);
    if (!engine) {
        // The caller gets a default result: not cleared, not failed, ending UNDECIDED. The error
        // text is what tells it from a run that simply stayed undecided.
        errors_.push_back(error);
        return result;
    }
    // Preferences are closed before their folder is deleted, and both happen before the first
    // frame. The error_code form of remove_all does not throw, and a failed deletion is ignored.
    engine::Preferences::Close();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);

    app::ReplayDriver driver(replay);
    // The replay's own length wins over defaultSeconds. It bounds the run even with
    // stopWhenDecided, since a stage may never be decided.
    const app::RunLimit limit(std::nullopt, replay.seconds ? *replay.seconds : defaultSeconds);
    engine::Scene* scene = &engine->scene();
    inkfuse::GameMaster* gm = scene->FindFirst<inkfuse::GameMaster>(true);
    while (!limit.Reached(*engine) && !engine->quitRequested()) {
        app::StepFrame(*engine, &driver, kFrame);
        if (&engine->scene() != scene) {  // a scene change takes the controller with it
            scene = &engine->scene();
            gm = scene->FindFirst<inkfuse::GameMaster>(true);
        }
        // The check comes after the step, so the deciding frame is played and counted.
        if (stopWhenDecided && gm && (gm->cleared() || gm->failed())) break;
    }
    // Looked up once more, so that the outcome is read from the scene the run ended in.
    gm = engine->scene().FindFirst<inkfuse::GameMaster>(true);
    result.frames = static_cast<long>(engine->frames());
    result.gameTime = engine::Time::timeAsDouble();
    if (gm) {
        result.cleared = gm->cleared();
        result.failed = gm->failed();
    }
    // Needs cleared and failed to be filled in already. A stage that was both cleared and failed
    // goes to the branch below, and one that was neither keeps UNDECIDED.
    if (result.clean()) {
        result.ending = Ending::CLEARED;
    } else if (result.failed) {
        // A bomb that died decided it (the first one, when the attempt stops at the failure).
        result.ending = Ending::STREET;
        // The first dead bomb that is not a fake, in the scene's own order, settles the ending;
        // with none found it stays STREET.
        bool found = false;
        engine->scene().ForEach<inkfuse::BallController>([&](inkfuse::BallController& b) {
            if (found || b.isFake || b.status != inkfuse::BallController::STATUS::DEAD) return;
            found = true;
            const engine::Vec3 p = b.transform().position();
            // The fuse is tested before the position, so a bomb that ran out of time beyond the
            // edge counts as FUSE. A limit of 0 means no countdown.
            if (b.limit != 0 && b.time > b.limit) result.ending = Ending::FUSE;
            else if (p.x < Playfield::kLeft || p.x > Playfield::kRight || p.y < Playfield::kGround - 0.6f)
                result.ending = Ending::OFF_FIELD;
        });
    }
    // Read whether or not the stage was cleared, so stars above 0 do not prove a clear.
    if (auto* ink = engine->scene().FindFirst<inkfuse::InkController>(true)) {
        result.stars = ink->GetStarCount();
        result.inkUsed = ink->inkLimit - ink->inkValue;
    }
    const std::string hash = app::BodyHash(*engine);
    // Copies at most 16 characters; the array starts zeroed, so its last byte remains the
    // terminator.
    std::strncpy(result.bodyHash, hash.c_str(), sizeof result.bodyHash - 1);
    if (keepReport_) report_ = app::BuildReport(*engine);
    for (const std::string& e : driver.errors()) errors_.push_back(e);
    return result;
}

}  // namespace lab
