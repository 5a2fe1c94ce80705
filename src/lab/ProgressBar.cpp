/*
 * Redraws progress in place by returning to the start of the line each time; the destructor
 * returns there too and erases it.
 */
#include "lab/ProgressBar.h"

#include <unistd.h>

#include <cstdio>

namespace lab {

ProgressBar::ProgressBar(std::string label, size_t total)
    : label_(std::move(label)), total_(total), shown_(::isatty(STDERR_FILENO) == 1 && total > 0) {}

ProgressBar::~ProgressBar() {
    if (shown_) std::fprintf(stderr, "\r\033[K");
}

void ProgressBar::Set(size_t done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // Redraws come at least 100 ms apart, but a finished count skips that wait, so the full bar is
    // drawn.
    if (done < total_ && now - lastDraw_ < std::chrono::milliseconds(100)) return;
    lastDraw_ = now;
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(kWidth * done / total_);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kWidth - filled), '.');
    std::fprintf(stderr, "\r%s [%s] %zu/%zu", label_.c_str(), bar.c_str(), done, total_);
    std::fflush(stderr);
}

}  // namespace lab
