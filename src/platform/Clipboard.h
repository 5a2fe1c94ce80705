#pragma once
#include <string>

namespace inkfuse {

// The system clipboard. Without a video device (headless runs, tests) it is a buffer inside the
// process, so pasting and copying still work and stay repeatable.
class Clipboard {
public:
    // At most this many bytes are taken from the clipboard: it holds whatever the player copied.
    static constexpr size_t kMaxRead = 64 * 1024;

    static std::string Get();
    static void Set(const std::string& text);
};

}  // namespace inkfuse
