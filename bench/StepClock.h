#pragma once
#include <cstdint>

// Time spent inside Box2D's world step, summed over every world of this program: the benchmark
// stands in for b2World::Step and forwards to the library's own.
namespace bench {
uint64_t StepNanos();
uint64_t StepCalls();
}
