#pragma once

// The game's performance goals, each measured and printed against its goal. Returns the number
// of goals missed.
namespace bench {
int PrintGoals(const char* runner);
// Plays one shipped stage's solution `times` times and prints its frame loop against the Box2D
// step inside it (and with `draw`, its software-rendered frame): a steady workload to profile.
int ProfileStage(int stage, int times, bool draw);
}
