#pragma once
#include <cstdint>

// Every operator new of this program is counted (the benchmark replaces the global allocator).
namespace bench {
uint64_t HeapCalls();
}
