/*
 * Holds the fixed palettes and skylines of the streets and picks one by number. A stage number
 * goes through LookOfStage to become a row index, and Look turns an index into a reference to that
 * row. The table is constant and lives as long as the program, so callers may keep the reference.
 */
#include "content/StreetLook.h"
#include "stage/SceneNames.h"

namespace inkfuse::art {

using engine::Color;

namespace {

constexpr Color H(unsigned rgb) { return Color::Hex(rgb); }

// Rows are filled by position, in the field order of StreetLook. Swapping two neighbours of the
// same type, such as the moon and stars flags, still compiles but changes the picture. Row order
// matters too, since the index is the look number. A missing row would be zero-filled with a null
// name, while an extra one fails to compile.
const StreetLook kLooks[kLookCount] = {
    // Morning in the old town.
    {"morning", H(0x3d9be0), H(0x86cdf2), H(0xdaf2fb), H(0xffd23f), H(0xf4a23a), false, false, H(0xffffff),
     H(0x9cc7e4), H(0xb5d6ec), H(0x9ec5e0),
     {H(0xf6c76a), H(0x9fd4cf), H(0xf4978e), H(0xc3b1e1)},
     {H(0xd1495b), H(0x3d5a80), H(0x3d5a80), H(0x5e548e)},
     {H(0x2a9d8f), H(0xe76f51), H(0xf6c76a), H(0xd1495b)}, {0, 1, 0, 2}, {4.3f, 4.9f, 3.9f, 4.5f}, H(0xa8d8f0),
     false, false, H(0xe2dbcf), H(0x5b6478)},
    // Sunset over the harbour.
    {"sunset", H(0x3b4f91), H(0xe98a7a), H(0xffd59e), H(0xffa94d), H(0xe8590c), false, false, H(0xffe3d3),
     H(0xd98f8a), H(0xb07a9a), H(0x8d5d86),
     {H(0xe07a5f), H(0xf2cc8f), H(0x81b29a), H(0xd4a373)},
     {H(0x6d2e46), H(0x9c4a3a), H(0x3d405b), H(0x7f4f24)},
     {H(0x3d405b), H(0xe07a5f), H(0xf2cc8f), H(0x6d2e46)}, {1, 0, 2, 0}, {4.6f, 3.8f, 5.0f, 4.2f}, H(0xffd6a5),
     true, false, H(0xe9d5c3), H(0x5a4e63)},
    // Night downtown.
    {"night", H(0x070b1f), H(0x18224d), H(0x3a4a80), H(0xf1f4fb), H(0xbfc8dc), true, true, H(0x3c4877),
     H(0x2b3560), H(0x1a2247), H(0x232c57),
     {H(0x4a5578), H(0x5c4b7d), H(0x3d6b7d), H(0x6b5b73)},
     {H(0x262b4a), H(0x2f2545), H(0x1f3a45), H(0x3a2f45)},
     {H(0xffd166), H(0xef8354), H(0xffd166), H(0x8ecae6)}, {1, 1, 2, 1}, {5.0f, 4.4f, 5.2f, 4.0f}, H(0xffd166),
     true, false, H(0xa7a9b8), H(0x3b4055)},
    // Winter in the hills.
    {"winter", H(0x8fa9c4), H(0xc6d6e4), H(0xf0f4f8), H(0xfff4d6), H(0xf2d091), false, false, H(0xffffff),
     H(0xb9c8d8), H(0xc4cfdc), H(0xaab8c9),
     {H(0xd98a6c), H(0x8fb3c9), H(0xc9a0b4), H(0xa3b18a)},
     {H(0x7d4e57), H(0x44607a), H(0x6b4c6e), H(0x56663f)},
     {H(0x44607a), H(0xd98a6c), H(0x56663f), H(0x7d4e57)}, {0, 2, 0, 0}, {4.1f, 4.7f, 3.8f, 4.4f}, H(0xd6ecf7),
     false, true, H(0xf4f6f8), H(0x6b7385)},
    // Afternoon in the market quarter.
    {"market", H(0x4aa7cf), H(0xa5d8dd), H(0xf9e4b7), H(0xfff0a0), H(0xf5b84a), false, false, H(0xfffaf0),
     H(0xe3c9a0), H(0xe5c28f), H(0xd4a373),
     {H(0xe9c46a), H(0xd4875a), H(0xf0d3a0), H(0xc97b63)},
     {H(0xb5651d), H(0x8d4b2b), H(0xc98c3c), H(0x7f4f24)},
     {H(0x2a9d8f), H(0x264653), H(0xe76f51), H(0x2a9d8f)}, {1, 1, 1, 1}, {3.8f, 4.6f, 4.0f, 4.9f}, H(0x9ad1d4),
     false, false, H(0xead7b7), H(0x8a7158)},
    // Neon dusk in the new city.
    {"dusk", H(0x1d0b45), H(0x6a2c8c), H(0xf06a8f), H(0xff7aa2), H(0xd63a74), false, true, H(0x8e4a9e),
     H(0x5e2a7a), H(0x3b1762), H(0x2a0f4d),
     {H(0x2f3e6b), H(0x4b2e83), H(0x1f5f73), H(0x6d2e6e)},
     {H(0x171f3d), H(0x2a1850), H(0x103540), H(0x3d1540)},
     {H(0x7ff0ff), H(0xff9ff3), H(0xfff275), H(0x7ff0ff)}, {1, 2, 1, 1}, {5.1f, 4.5f, 4.8f, 5.2f}, H(0x7ff0ff),
     true, false, H(0xb9a8c9), H(0x3a3352)},
};

}  // namespace

// C++ keeps the sign of the dividend in a remainder, so the count is added and the remainder taken
// again: -1 gives -1, then 5, and 5 stays 5; 7 gives 1.
const StreetLook& Look(int look) { return kLooks[((look % kLookCount) + kLookCount) % kLookCount]; }

int LookOfStage(int stageNo) {
    // Numbers below 1 take the first look; without this, a sufficiently negative number would give
    // a negative result.
    if (stageNo < 1) return 0;
    // With nine stages to a level, integer division sends stages 1 to 9 to look 0 and stage 10 to
    // look 1; stage 55 gives 6, which wraps to 0.
    return ((stageNo - 1) / kStagesPerLevel) % kLookCount;
}

}  // namespace inkfuse::art
