#pragma once
#include <string_view>
#include <vector>

#include "lab/LabProblem.h"

namespace lab {

// Whether a record text is a record fit to ship. The game's own checker decides what is playable;
// on top of it the lab refuses what the game would quietly ignore or play oddly: fields it does
// not know (a misspelt one), notes that are not a text, an "ideas" count that is not a positive
// whole number, a sliding goal whose limits are the wrong way round, a time bomb without a fuse.
std::vector<LabProblem> ValidateRecord(std::string_view text, std::string_view file);

}  // namespace lab
