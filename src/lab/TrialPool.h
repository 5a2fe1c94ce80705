#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lab/StageAttempt.h"

namespace lab {

// Plays numbered trials, spread over `jobs` worker processes (forked once per batch, each one
// playing many trials in-process), and hands the results back in trial order. A trial's result
// depends on its number only, so the merged list is the same for every job count.
class TrialPool {
public:
    explicit TrialPool(int jobs) : jobs_(jobs < 1 ? 1 : jobs) {}

    using Trial = std::function<AttemptResult(size_t index)>;
    // Throws std::runtime_error when a worker dies.
    std::vector<AttemptResult> Run(size_t count, const Trial& trial, const std::string& label);

    int jobs() const { return jobs_; }
    // Trials played and the wall time they took, over every batch so far.
    size_t played() const { return played_; }
    double seconds() const { return seconds_; }

private:
    int jobs_;
    size_t played_ = 0;
    double seconds_ = 0;
};

}  // namespace lab
