#pragma once
#include "app/CommandLine.h"

namespace app {

// Runs the game as asked and returns the process exit code: 0, 1 for an unmet replay
// expectation, 2 for a bad request.
int Run(const Options& options);

}  // namespace app
