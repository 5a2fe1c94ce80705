/*
 * Measures Box2D's steps by defining b2World::Step in the program, ahead of the shared library's.
 * It forwards to the library's function and adds the elapsed time to totals that are never reset,
 * so callers subtract two readings.
 */
#include "StepClock.h"

#include <box2d/box2d.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
uint64_t g_nanos = 0;
uint64_t g_calls = 0;
using StepFn = void (*)(b2World*, float, int32, int32);

StepFn Library() {
    static const StepFn f = [] {
        // RTLD_NEXT searches only the objects loaded after this one; a plain lookup could find the
        // definition below and recurse. dlsym needs the mangled C++ name.
        auto* p = reinterpret_cast<StepFn>(dlsym(RTLD_NEXT, "_ZN7b2World4StepEfii"));
        if (!p) {
            std::fprintf(stderr, "bench: Box2D's world step not found\n");
            std::abort();
        }
        return p;
    }();
    return f;
}
}  // namespace

uint64_t bench::StepNanos() { return g_nanos; }
uint64_t bench::StepCalls() { return g_calls; }

void b2World::Step(float timeStep, int32 velocityIterations, int32 positionIterations) {
    const StepFn f = Library();
    const auto t0 = std::chrono::steady_clock::now();
    f(this, timeStep, velocityIterations, positionIterations);
    g_nanos += static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
    ++g_calls;
}
