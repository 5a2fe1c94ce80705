#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace inkfuse {

// The player's progress as a short code, to carry it to another device. The code holds the stored
// progress text exactly, so an import gives back the very same text.
class ProgressCode {
public:
    // More stages than any game of ours will ship; a code claiming more is refused.
    static constexpr size_t kMaxStages = 10000;

    // The code of the progress stored now (a fresh record's when nothing is stored yet).
    static std::string Export();

    // The progress text a code holds, checked through and through, or why it cannot be used.
    struct Checked {
        std::optional<std::string> text;
        std::string error;
    };
    static Checked Check(std::string_view code);

    // Replaces the stored progress with a checked text.
    static void Apply(const std::string& text);

    // The export written where a desktop player finds it: <data folder>/progress-code.txt.
    // Returns the path, or nothing when it could not be written.
    static std::optional<std::string> WriteFile(const std::string& dataDir, const std::string& code);
};

}  // namespace inkfuse
