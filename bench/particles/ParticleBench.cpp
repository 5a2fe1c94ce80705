// The particle system's steady frame: emit, step and draw a few hundred particles into a software
// renderer, counting every operator new made during the frame. Prints the heap calls per frame
// (the pool's promise is zero) and the frame time. `--check` exits 1 when a frame allocated.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/ParticleSystem.h"
#include "engine/RenderContext.h"
#include "engine/Sprite.h"

namespace {
// Atomic because operator new can run on any thread. Relaxed order is enough, as the count guards
// no other data.
std::atomic<long> g_news{0};
}

// The replacements pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure here, while operator new must give
    // a real pointer even for size 0.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Calls malloc directly instead of the form above, so an array allocation counts once.
void* operator new[](std::size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The compiler may choose the sized forms; they release through free like the others, matching the
// malloc above.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kStep = 1.0f / 60.0f;

struct Rig {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::ParticleSystem ps;
    engine::RenderContext ctx;
    engine::View view;
    engine::ParticleBurst fire, smoke, sparks;
    int frame = 0;

    Rig() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        view.width = kWidth;
        view.height = kHeight;
        // 960 pixels over 16 world units gives 60 pixels per unit.
        const float ppu = kHeight / 16.0f;
        view.pixelsPerUnit = ppu;
        // The three vectors are columns: x scale, y scale and offset. y is negated because pixels
        // count downwards, and the world's origin lands in the middle of the image. World (1, 2)
        // becomes (270 + 60, 480 - 120) = (330, 360).
        view.worldToPixels = glm::mat3(engine::Vec3(ppu, 0, 0), engine::Vec3(0, -ppu, 0),
                                       engine::Vec3(kWidth * 0.5f, kHeight * 0.5f, 1));
        ps.SetCapacity(512);
        auto dot = std::make_shared<engine::Sprite>(engine::Vec2(1, 1));
        dot->Circle({0, 0}, 0.5f, engine::Color::White());
        dot->vertices();
        auto spark = std::make_shared<engine::Sprite>(engine::Vec2(1, 1));
        spark->RoundRect({0, 0}, {1.0f, 0.3f}, 0.15f, engine::Color::White());
        spark->vertices();
        fire.sprite = dot;
        fire.count = 24;
        fire.speedMin = 0.5f;
        fire.speedMax = 2.0f;
        fire.lifeMin = 0.4f;
        fire.lifeMax = 0.8f;
        fire.sizeStart = 0.8f;
        fire.toEndColor = true;
        // Copied once fire is complete, so smoke shares its sprite, speeds, start size and
        // end-colour flag; a later change to fire would not reach it. sparks starts from the
        // defaults instead.
        smoke = fire;
        smoke.count = 12;
        smoke.lifeMin = 1.5f;
        smoke.lifeMax = 2.2f;
        smoke.gravity = -0.5f;
        smoke.delayMax = 0.2f;
        sparks.sprite = spark;
        sparks.count = 30;
        sparks.speedMin = 3;
        sparks.speedMax = 6;
        sparks.stretch = 0.15f;
        sparks.gravity = 3;
    }
    ~Rig() {
        // The renderer uses the surface, so it is destroyed first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // One frame of a running effect: a new explosion every quarter second keeps a few hundred alive.
    void Frame() {
        // Fifteen frames of 1/60 s make the quarter second. Each explosion asks for 24 + 12 + 30 =
        // 66 particles.
        if (frame % 15 == 0) {
            // Emission happens at frame % 90 = 0, 15, ... 75, so x runs from -1 to 1.5 in steps of
            // 0.5 and starts again after six explosions.
            const engine::Vec2 at(static_cast<float>(frame % 90) / 30.0f - 1.0f, 0);
            ps.EmitAt(fire, at, 2.0f);
            ps.EmitAt(smoke, at, 2.0f);
            ps.EmitAt(sparks, at, 2.0f);
        }
        ++frame;
        // Follows the emission, so a new burst is part of the same frame's step and drawing.
        ps.Step(kStep);
        ctx.Begin(renderer, view);
        ps.Render(ctx);
        ctx.End();
    }
};

Rig* g_rig = nullptr;

void ParticleFrame(benchmark::State& state) {
    for (auto _ : state) g_rig->Frame();
    // The count after the last frame, not an average over the run.
    state.counters["alive"] = g_rig->ps.aliveCount();
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--check") == 0) check = true;
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(0);
    int status = 0;
    {
        // The inner block destroys the rig, and with it the renderer and surface, before SDL_Quit.
        Rig rig;
        g_rig = &rig;
        // 240 frames are 4 s, longer than smoke's longest delay and life together (0.2 + 2.2 s),
        // so the first bursts have died and the number alive has levelled off.
        for (int i = 0; i < 240; ++i) rig.Frame();  // warm up: the batches reach their size
        constexpr int kFrames = 600;
        long peak = 0, alive = 0;
        // Taken after the warm-up, so only the steady frames count. The second reading comes
        // before the printf, whose own allocations would otherwise be included.
        const long before = g_news.load();
        for (int i = 0; i < kFrames; ++i) {
            rig.Frame();
            peak = std::max(peak, static_cast<long>(rig.ps.aliveCount()));
            alive += rig.ps.aliveCount();
        }
        const long news = g_news.load() - before;
        std::printf("particles: %d frames, %ld alive on average (peak %ld), heap calls per frame: %.3f (%ld in all)\n",
                    kFrames, alive / kFrames, peak, static_cast<double>(news) / kFrames, news);
        if (check) {
            // One allocation in all 600 frames is enough to fail the check.
            status = news == 0 ? 0 : 1;
        } else {
            // The timed run goes on with the same warm rig through g_rig, which must stay set
            // until the benchmarks are done.
            benchmark::RegisterBenchmark("ParticleFrame", ParticleFrame);
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
        g_rig = nullptr;
    }
    SDL_Quit();
    return status;
}
