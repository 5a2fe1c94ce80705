#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lab/StageAttempt.h"
#include "lab/StageFacts.h"

namespace lab {

class TrialPool;

// The gimmick kinds of the record format a stage may need; 11, the tutorial hint, is no puzzle.
inline constexpr int kPuzzleKinds = 11;
const char* GimmickKindName(int kind);

// What is taken out of a record: one gimmick, or every gimmick of one kind.
struct NeedSubject {
    int kind = 0;
    std::vector<size_t> floors;  // indices into the record's "floors"
    std::string label;           // "floors[2]" or "every cannon"
};

struct NeedResult {
    NeedSubject subject;
    int lines = 1;
    size_t trials = 0;
    double withRate = 0, withoutRate = 0;  // the same seeded random search on both records
    bool replayRead = false;               // a 3-star solution was there to replay
    AttemptResult replay;                  // that solution on the record without the subject
    // Needed as a tool: the reference route fails without it and the search clears no more
    // often. Needed as an obstacle: without it the search clears far more often.
    bool needed = false;
    std::string why;
    nlohmann::json Json() const;
};

// Whether a stage needs its gimmicks: each one is taken out of the record in turn, and the same
// random search is run on the record with and without it; the 3-star solution is replayed on the
// record without it too.
class GimmickNeed {
public:
    GimmickNeed(const StageFacts& facts, std::string stagesDir, std::string solutionsDir);
    ~GimmickNeed();
    GimmickNeed(const GimmickNeed&) = delete;
    GimmickNeed& operator=(const GimmickNeed&) = delete;

    // Each puzzle gimmick alone, and each kind that occurs more than once as a whole; only kind
    // `kind` when given. `wholeKindsOnly`: one subject per kind.
    std::vector<NeedSubject> Subjects(std::optional<int> kind, bool wholeKindsOnly) const;
    // The lines of the 3-star solution, 1 to 3: the search is as wide as the reference route.
    int ReferenceLines() const;
    // The search's clear rate on the record as it is.
    double RateWith(int lines, size_t trials, uint64_t seed, TrialPool& pool) const;
    NeedResult Measure(const NeedSubject& subject, int lines, size_t trials, uint64_t seed, double withRate,
                       TrialPool& pool);

private:
    const StageFacts& facts_;
    std::string stagesDir_, solutionsDir_;
    std::string scratch_;  // a folder for the records with something taken out
};

}  // namespace lab
