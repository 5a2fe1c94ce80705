// The engine's physics tick against bare Box2D stepping the same bodies, over whole episodes.
// Prints the ratio engine / bare of every repetition for each body count, then the game's goals.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Goals.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

namespace {

constexpr int kCounts[] = {10, 50, 200};
// Frames per episode: long enough to fall, bounce off the bars and pile up; then both sides
// start over so neither measures a world that has gone to sleep.
constexpr int kEpisode = 180;
constexpr float kStep = static_cast<float>(1.0 / 60.0);
constexpr float kRadius = 0.2f;
constexpr float kMass = 3.0f;

struct Bar {
    float x, y, angleDeg, w, h;
};
constexpr Bar kBars[] = {{-2.0f, -1.0f, -15, 3.5f, 0.1f}, {2.0f, -2.0f, 15, 3.5f, 0.1f},
                         {-1.5f, -3.5f, -10, 3.5f, 0.1f}, {1.5f, -4.5f, 10, 3.5f, 0.1f},
                         {0.0f, -7.5f, 0, 9.0f, 0.5f},     {-4.5f, 0.0f, 0, 0.2f, 16.0f},
                         {4.5f, 0.0f, 0, 0.2f, 16.0f}};

b2Vec2 BallPosition(int i) {
    return {-3.6f + 0.48f * static_cast<float>(i % 16), 1.0f + 0.48f * static_cast<float>(i / 16)};
}

int g_count = 10;
engine::Engine* g_engine = nullptr;

void BuildScene(engine::Scene& s) {
    using namespace engine;
    for (const Bar& b : kBars) {
        GameObject* go = s.CreateObject("bar");
        go->transform().SetPosition(Vec3(b.x, b.y, 0));
        go->transform().SetLocalEulerAngles(Vec3(0, 0, b.angleDeg));
        go->AddComponent<BoxCollider2D>()->SetSize({b.w, b.h});
    }
    for (int i = 0; i < g_count; ++i) {
        GameObject* go = s.CreateObject("ball");
        const b2Vec2 p = BallPosition(i);
        go->transform().SetPosition(Vec3(p.x, p.y, 0));
        go->AddComponent<Rigidbody2D>()->SetMass(kMass);
        go->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
    }
}

// The same bodies, made directly: continuous circles with the set mass, static bars.
std::unique_ptr<b2World> BareWorld(int count) {
    auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    for (const Bar& b : kBars) {
        b2BodyDef def;
        def.position.Set(b.x, b.y);
        // The angle exactly as the engine derives it from the transform.
        const engine::Mat4 m = glm::mat4_cast(engine::EulerToQuat(engine::Vec3(0, 0, b.angleDeg)));
        def.angle = std::atan2(m[0][1], m[0][0]);
        b2Body* body = w->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f * b.w, 0.5f * b.h);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
    }
    for (int i = 0; i < count; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = BallPosition(i);
        def.bullet = true;
        b2Body* body = w->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
        b2MassData md;
        circle.ComputeMass(&md, 1.0f);
        md.I *= kMass / md.mass;
        md.mass = kMass;
        body->SetMassData(&md);
    }
    return w;
}

// One iteration is one whole episode: the cost per frame changes as the balls fall and settle,
// so a part of an episode would not compare like with like.
void EngineTick(benchmark::State& state, int count) {
    g_count = count;
    for (auto _ : state) {
        state.PauseTiming();
        g_engine->LoadSceneNow("bench");
        state.ResumeTiming();
        for (int frame = 0; frame < kEpisode; ++frame) g_engine->Frame(1.0 / 60.0);
    }
}

void BareTick(benchmark::State& state, int count) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<b2World> w = BareWorld(count);
        state.ResumeTiming();
        for (int frame = 0; frame < kEpisode; ++frame) w->Step(kStep, 8, 3);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

constexpr int kRepetitions = 5;

// Keeps the time per episode of every repetition while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> perEpisode;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                perEpisode[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string Name(const char* side, int n) { return std::string("PhysicsEpisode/") + side + "/" + std::to_string(n); }

// Each run's name carries its repetition.
std::string BaseName(const std::string& name) {
    const size_t at = name.find("/run:");
    return at == std::string::npos ? name : name.substr(0, at);
}

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    // inkfuse_bench --profile-stage N [TIMES [draw]]: only that stage, for a profiler.
    if (argc >= 3 && std::string(argv[1]) == "--profile-stage")
        return bench::ProfileStage(std::atoi(argv[2]), argc >= 4 ? std::atoi(argv[3]) : 50,
                                   argc >= 5 && std::string(argv[4]) == "draw");
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("inkfuse-bench-" + std::to_string(::getpid()));
    int status = 0;
    {
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = data.string();
        engine::Engine eng(cfg);
        g_engine = &eng;
        eng.RegisterScene("bench", 0, BuildScene);

        // Both sides of a ratio run one after the other, repetition by repetition.
        for (int n : kCounts)
            for (int rep = 0; rep < kRepetitions; ++rep) {
                benchmark::RegisterBenchmark((Name("engine", n) + "/run:" + std::to_string(rep)).c_str(), EngineTick, n);
                benchmark::RegisterBenchmark((Name("bare", n) + "/run:" + std::to_string(rep)).c_str(), BareTick, n);
            }
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            status = 1;
        } else {
            RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            std::map<std::string, std::vector<double>> byBase;
            for (const auto& [name, times] : reporter.perEpisode)
                for (double t : times) byBase[BaseName(name)].push_back(t);
            std::printf("\nengine / bare Box2D per whole episode of %d frames (goal <= 1.10):\n", kEpisode);
            for (int n : kCounts) {
                const auto e = byBase.find(Name("engine", n));
                const auto b = byBase.find(Name("bare", n));
                if (e == byBase.end() || b == byBase.end()) continue;
                std::vector<double> ratios;
                std::printf("  N=%3d:", n);
                for (size_t i = 0; i < e->second.size() && i < b->second.size(); ++i) {
                    ratios.push_back(b->second[i] > 0 ? e->second[i] / b->second[i] : 0);
                    std::printf(" %.2f", ratios.back());
                }
                std::sort(ratios.begin(), ratios.end());
                const double median = ratios.empty() ? 0 : ratios[ratios.size() / 2];
                std::printf("   median %.2f  %s\n", median, median <= 1.10 ? "met" : "MISSED");
            }
            benchmark::Shutdown();
        }
        g_engine = nullptr;
    }
    // The goals run engines of their own, so after this one has gone.
    if (status == 0) bench::PrintGoals(INKFUSE_RUNNER);
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}
