#pragma once
#include <string>
#include <vector>

namespace lab {

// `inkfuse lab <verb> ...`: check, solve, jitter, report, bench. Returns the exit code: 0, 1 for
// problems found (check) or a failed measurement, 2 for a bad request.
int RunLab(const std::vector<std::string>& args);
const char* LabUsage();

}  // namespace lab
