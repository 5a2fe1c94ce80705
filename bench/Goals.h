#pragma once

// The game's performance goals, each measured and printed against its goal. Returns the number
// of goals missed.
namespace bench {
int PrintGoals(const char* runner);
}
