#pragma once
#include <string>

namespace lab {

// One thing the checker refuses: the file, the field path ("windows[0].bombs[2].time", empty for
// the whole file) and why.
struct LabProblem {
    std::string file;
    std::string field;
    std::string reason;

    std::string Line() const { return file + ": " + (field.empty() ? "" : field + ": ") + reason; }
};

}  // namespace lab
