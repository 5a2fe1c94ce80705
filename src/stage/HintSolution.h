#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace inkfuse {

// One drag of a stage's 3-star solution, as a hint shows it.
struct HintStep {
    engine::Vec2 from{0, 0}, to{0, 0};
    // Seconds after play starts; below 0 for a gimmick moved while the stage gets ready.
    float at = 0;
    float duration = 0;
    // Before play no line can be drawn, so such a drag moves a gimmick's handle.
    bool gimmick = false;
};

// The hints' source: the 3-star solution kept beside the stage records (its replay file, in the
// "solutions" folder next to the records' folder).
class HintSolution {
public:
    // The solution file of stage n, or "" when the stage has none.
    static std::string PathOf(int stageNo);
    static bool Exists(int stageNo) { return !PathOf(stageNo).empty(); }
    // The drags of the file, in time order; empty when it is missing, unreadable or has none.
    static std::vector<HintStep> Load(int stageNo);
    // The same from a replay's text (run time: play starts `playStart` seconds into it).
    static std::vector<HintStep> Parse(const std::string& text, float playStart);
};

}  // namespace inkfuse
