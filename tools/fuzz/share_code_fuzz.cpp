// Pasted codes are outside input: whatever bytes arrive, decoding either yields a record that
// survives its own round trip or refuses with a message, and never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stage/ShareCode.h"

// The first byte picks the layer: odd, the rest is a record text packed with a valid checksum (so
// the mutations reach the unpacking and the record checks); even, the rest is a pasted code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string code = (data[0] & 1) ? inkfuse::ShareCode::Pack(inkfuse::ShareCode::Kind::STAGE, rest)
                                           : std::string(rest);
    inkfuse::ShareCode::StageDecode d = inkfuse::ShareCode::DecodeStage(code);
    if (d.stage) {
        inkfuse::ShareCode::StageDecode again = inkfuse::ShareCode::DecodeStage(inkfuse::ShareCode::EncodeStage(*d.stage));
        if (!again.stage || inkfuse::StageToJson(*again.stage) != inkfuse::StageToJson(*d.stage)) std::abort();
    } else if (d.error.empty()) {
        std::abort();
    }
    inkfuse::ShareCode::Unpack(inkfuse::ShareCode::Kind::PROGRESS, code);
    return 0;
}
