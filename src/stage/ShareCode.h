#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "stage/Stage.h"

namespace inkfuse {

// Short text codes that carry a record from one player to another: a version byte and a kind
// byte, the text deflated, a CRC32 over all of it, in base64url without padding. Codes are pasted
// by players, so decoding trusts nothing: every size is bounded before anything is allocated.
class ShareCode {
public:
    enum class Kind : char { STAGE = 'S', PROGRESS = 'P' };

    static constexpr unsigned char kVersion = 1;
    // Longest code read (spaces aside), and largest text a code may unpack to.
    static constexpr size_t kMaxCodeChars = 16 * 1024;
    static constexpr size_t kMaxTextBytes = 256 * 1024;

    struct Unpacked {
        std::optional<std::string> text;
        std::string error;  // empty when `text` is set; one line a player can read
    };

    static std::string Pack(Kind kind, std::string_view text);
    static Unpacked Unpack(Kind kind, std::string_view code);

    // A stage record as a code (its compact text), and back with every record check applied.
    struct StageDecode {
        std::optional<Stage> stage;
        std::string error;
    };
    static std::string EncodeStage(const Stage& stage);
    static StageDecode DecodeStage(std::string_view code);
};

}  // namespace inkfuse
