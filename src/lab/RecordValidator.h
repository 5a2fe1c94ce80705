#pragma once
#include <string_view>
#include <vector>

#include "lab/LabProblem.h"

namespace lab {

// Whether a record text is a playable record: strict shape and types, a positive budget, three
// distinct thresholds below it in rising order, a goal, valid window modes and kinds, at least one
// scheduled bomb for the tally. The one place the checker asks; the game's own load-time
// validator takes its place once it is there.
std::vector<LabProblem> ValidateRecord(std::string_view text, std::string_view file);

}  // namespace lab
