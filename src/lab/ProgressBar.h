#pragma once
#include <chrono>
#include <cstddef>
#include <string>

namespace lab {

// A one-line progress bar on standard error, drawn only when it is a terminal.
class ProgressBar {
public:
    ProgressBar(std::string label, size_t total);
    ~ProgressBar();
    void Set(size_t done);

private:
    std::string label_;
    size_t total_;
    bool shown_;
    std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace lab
