// A seeded monkey: random drags, presses of the visible buttons and the back key, frame after
// frame, from the home screen and from every stage. Built with the sanitizers, any memory or
// undefined-behaviour fault ends it; it also checks that every body stays finite and that the
// run's report can be built.
//
//   monkey [--seeds K] [--first-seed S] [--seconds T] [--stages all|N[,M...]] [--stages-dir DIR]
//
// Stage 0 in --stages is the home screen. Prints one line per run and a summary; exits 1 when a
// run failed a check.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <SDL_log.h>

#include "app/RunReport.h"
#include "content/Content.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "stage/Stage.h"

namespace {

namespace fs = std::filesystem;

// The seconds are game time, not real time. An empty stagesDir means no folder override.
struct Options {
    int seeds = 5;
    uint32_t firstSeed = 1;
    double seconds = 30;
    std::string stages = "all";
    std::string stagesDir;
};

// Asks for the main camera on each call, since a scene change can replace it. Without one the
// point is returned unchanged.
engine::Vec2 ToScreen(engine::Vec2 world) {
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vec3 s = cam->WorldToScreenPoint(engine::Vec3(world, 0));
        return {s.x, s.y};
    }
    return world;
}

// An empty fault means that the run passed.
struct Result {
    long frames = 0;
    int presses = 0, drags = 0, backs = 0, scenes = 0;
    std::string fault;
};

// The seed feeds both the engine and the monkey's own generator, so stage, seed and options
// together describe a run.
Result RunOne(const Options& o, int stage, uint32_t seed) {
    Result r;
    const fs::path data = fs::temp_directory_path() /
                          ("inkfuse-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(stage) + "-" + std::to_string(seed));
    // A leftover folder of the same name would let old progress into the run.
    fs::remove_all(data);
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.assetDir = INKFUSE_MONKEY_ASSETS;
    cfg.dataDir = data.string();
    cfg.seed = seed;
    {
        // The inner block destroys the engine before its data folder is removed.
        engine::Engine engine(cfg);
        // Set before the scenes are registered and the launch is prepared, so both work with the
        // chosen folder.
        if (!o.stagesDir.empty()) engine::Resources::SetFolderOverride("Stage", o.stagesDir);
        content::RegisterScenes(engine);
        std::string error;
        const std::string start = stage == 0 ? content::PrepareLaunch(engine, {"", std::nullopt, false, ""}, error)
                                             : content::PrepareLaunch(engine, {"main", stage, false, ""}, error);
        if (start.empty()) {
            r.fault = "cannot launch: " + error;
            return r;
        }
        engine.LoadSceneNow(start);

        // The stage is mixed in so that one seed gives different gestures on different stages. The
        // product wraps at 32 bits.
        std::mt19937 rng(seed * 2654435761u + static_cast<uint32_t>(stage));
        std::uniform_real_distribution<float> wx(-4.5f, 4.5f), wy(-8.0f, 8.0f), unit(0, 1);
        // A gesture in progress: frames left and where the pointer goes.
        int dragLeft = 0, dragFrames = 0;
        engine::Vec2 from{0, 0}, to{0, 0};
        bool pressUp = false;
        engine::Vec2 pressAt;
        const engine::Scene* lastScene = nullptr;
        // Ends the run even if game time lags behind the frames. For 30 seconds the cap is 30 * 60
        // * 4 + 600 = 7800 frames, where full speed needs about 1800.
        const long maxFrames = static_cast<long>(o.seconds * 60.0) * 4 + 600;
        while (engine::Time::timeAsDouble() < o.seconds && r.frames < maxFrames) {
            if (engine.quitRequested()) break;  // the back key on the home screen quits: a run ends there
            engine::InputState& in = engine.input();
            // A button pressed in the last frame is let go in this one, at the same point, so the
            // game gets one whole frame with the pointer down.
            if (pressUp) {
                in.PointerUp(pressAt);
                pressUp = false;
            } else if (dragLeft > 0) {
                --dragLeft;
                // For a drag of 4 frames f is 0.25, 0.5, 0.75 and 1, so the last move lands on the
                // end point and the release follows there.
                const float f = 1.0f - static_cast<float>(dragLeft) / static_cast<float>(dragFrames);
                // The drag is kept in world units and converted anew in each frame, so it follows
                // a camera that moves.
                const engine::Vec2 p = ToScreen(from + (to - from) * f);
                in.PointerMove(p);
                if (dragLeft == 0) in.PointerUp(p);
            } else {
                // Rolled only when no gesture is in progress. About 3% of these frames start a
                // press, 2% a drag and 0.2% send the back key; the rest pass without input.
                const float roll = unit(rng);
                if (roll < 0.03f) {
                    // Any active button, as a finger would find it.
                    std::vector<std::string> names;
                    engine.scene().ForEach<engine::Button>([&](engine::Button& b) { names.push_back(b.gameObject()->name); });
                    // With no names, size() - 1 would wrap to a huge index.
                    if (!names.empty()) {
                        const std::string& name = names[std::uniform_int_distribution<size_t>(0, names.size() - 1)(rng)];
                        // This fills pressAt, which the release in the next frame uses again. If
                        // it returns false, nothing is pressed.
                        if (engine::UISystem::ButtonScreenCenter(engine.scene(), name, pressAt)) {
                            in.PointerDown(pressAt);
                            pressUp = true;
                            ++r.presses;
                        }
                    }
                } else if (roll < 0.05f) {
                    from = {wx(rng), wy(rng)};
                    to = {wx(rng), wy(rng)};
                    // At least 1, so the division by dragFrames is defined and the pointer moves
                    // at least once before its release.
                    dragFrames = dragLeft = std::uniform_int_distribution<int>(1, 40)(rng);
                    in.PointerDown(ToScreen(from));
                    ++r.drags;
                } else if (roll < 0.052f) {
                    in.BackKey();
                    ++r.backs;
                }
            }
            // The step is fixed, so the speed of the machine does not change how far a frame moves
            // the game.
            engine.Frame(1.0 / 60.0);
            ++r.frames;
            // lastScene starts as null, so the start scene is counted too.
            if (&engine.scene() != lastScene) {
                lastScene = &engine.scene();
                ++r.scenes;
            }
            // Looking at every 30th frame keeps the check cheap; a NaN tends to stay in a body
            // once it is there.
            if (r.frames % 30 == 0) {
                bool finite = true;
                engine.scene().ForEach<engine::Rigidbody2D>(
                    [&](engine::Rigidbody2D& rb) {
                        const engine::Vec2 p = rb.position();
                        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(rb.rotation())) finite = false;
                    },
                    true);
                if (!finite) {
                    r.fault = "a body left the finite numbers at frame " + std::to_string(r.frames);
                    break;
                }
            }
        }
        // Built while the engine still lives, also for a run that quit early or stopped on a
        // fault.
        const nlohmann::json report = app::BuildReport(engine);
        if (!report.is_object() || !report.contains("scene")) r.fault = "the report could not be built";
    }
    fs::remove_all(data);
    return r;
}

// Turns --stages into the list of starts, in the order in which they will run.
std::vector<int> Stages(const Options& o) {
    std::vector<int> out;
    if (o.stages == "all") {
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.assetDir = INKFUSE_MONKEY_ASSETS;
        cfg.dataDir = (fs::temp_directory_path() / ("inkfuse-monkey-count-" + std::to_string(::getpid()))).string();
        int count = 0;
        {
            // The count needs the same folder override as the runs, or it would count other
            // records than they play.
            engine::Engine engine(cfg);
            if (!o.stagesDir.empty()) engine::Resources::SetFolderOverride("Stage", o.stagesDir);
            count = inkfuse::StageRepository::Count();
        }
        fs::remove_all(cfg.dataDir);
        // A sweep that found no stage would pass while testing nothing.
        if (count == 0) {
            std::fprintf(stderr, "monkey: no stage records found\n");
            std::exit(1);
        }
        // Three records give 0, 1, 2 and 3, with the home screen first.
        for (int n = 0; n <= count; ++n) out.push_back(n);
        return out;
    }
    // "0,4" gives the home screen and stage 4.
    std::stringstream ss(o.stages);
    std::string part;
    while (std::getline(ss, part, ',')) out.push_back(std::atoi(part.c_str()));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_WARN);  // the home screen's debug lines
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--seeds") o.seeds = std::max(1, std::atoi(v.c_str()));
        else if (a == "--first-seed") o.firstSeed = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
        else if (a == "--seconds") o.seconds = std::max(1.0, std::atof(v.c_str()));
        else if (a == "--stages") o.stages = v;
        else if (a == "--stages-dir") o.stagesDir = v;
        else {
            std::fprintf(stderr, "monkey: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    int runs = 0, failures = 0;
    long frames = 0;
    const std::vector<int> stages = Stages(o);
    for (int stage : stages) {
        for (int k = 0; k < o.seeds; ++k) {
            // Five seeds from 10 on are 10, 11, 12, 13 and 14, the same for each start.
            const uint32_t seed = o.firstSeed + static_cast<uint32_t>(k);
            // The runs go one after another, and each engine is gone before the next is made.
            const Result r = RunOne(o, stage, seed);
            ++runs;
            frames += r.frames;
            if (!r.fault.empty()) ++failures;
            std::printf("monkey %s seed %u: %ld frames, %d presses, %d drags, %d back keys, %d scenes%s%s\n",
                        stage == 0 ? "home" : ("stage " + std::to_string(stage)).c_str(), seed, r.frames, r.presses,
                        r.drags, r.backs, r.scenes, r.fault.empty() ? "" : ": FAILED: ", r.fault.c_str());
            // A sanitizer fault ends the process at once. Flushing makes sure the lines of the
            // finished runs are already out, so the run after the last line is the one that broke.
            std::fflush(stdout);
        }
    }
    std::printf("monkey: %d runs (%zu starts x %d seeds), %ld frames, %d failures\n", runs, stages.size(), o.seeds,
                frames, failures);
    // A failed run does not stop the sweep; it only shows in the exit code at the end.
    return failures == 0 ? 0 : 1;
}
