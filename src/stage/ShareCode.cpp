/*
 * Converts text to a code that can be pasted into a chat, and back. Pack deflates the text, puts
 * version and kind in front, appends a CRC32 and writes it all as unpadded base64url. Unpack
 * undoes these steps in reverse and stops at the first failed check with a message for the player.
 * The stage functions add the conversion between a stage and its JSON on top.
 */
#include "stage/ShareCode.h"

#include <zlib.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

namespace inkfuse {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr size_t kHeader = 2;   // version, kind
constexpr size_t kTrailer = 4;  // CRC32, big-endian

// Three bytes become four characters; a rest of one byte becomes two characters and a rest of two
// becomes three, with no padding.
std::string ToBase64Url(const std::vector<unsigned char>& in) {
    std::string out;
    out.reserve((in.size() * 4 + 2) / 3);
    size_t i = 0;
    for (; i + 3 <= in.size(); i += 3) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
    }
    const size_t rest = in.size() - i;
    if (rest == 1) {
        const uint32_t v = uint32_t(in[i]) << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
    } else if (rest == 2) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
    }
    return out;
}

// The inverse of kAlphabet, so the two must change together; -1 marks a character outside it.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

enum class Decoded { OK, BAD_CHARACTER, BAD_TAIL };

// `acc` may shift old bits out at the top, as at most its low 12 bits are still needed. "QQ" gives
// 16 and 16, so acc is 1040: the byte is 1040 >> 4 = 65 and the four leftover bits are zero. "QR"
// gives the same byte but leaves 1, hence BAD_TAIL.
Decoded FromBase64Url(std::string_view in, std::vector<unsigned char>& out) {
    out.clear();
    out.reserve(in.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : in) {
        const int v = Sextet(c);
        if (v < 0) return Decoded::BAD_CHARACTER;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((acc >> bits) & 0xFF));
        }
    }
    // Leftover bits must be zero, so each byte string has exactly one code.
    return (acc & ((1u << bits) - 1)) == 0 ? Decoded::OK : Decoded::BAD_TAIL;
}

uint32_t Crc(const unsigned char* data, size_t n) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(n)));
}

// Chats and notes wrap long lines, so spaces and line breaks anywhere are dropped.
std::string WithoutSpaces(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
    return out;
}

const char* KindName(ShareCode::Kind k) { return k == ShareCode::Kind::STAGE ? "stage" : "progress"; }

}  // namespace

std::string ShareCode::Pack(Kind kind, std::string_view text) {
    // The worst-case size for the buffer; compress2 replaces it with the length really written,
    // and the resize below drops the rest.
    uLongf packedLen = compressBound(static_cast<uLong>(text.size()));
    std::vector<unsigned char> bytes(kHeader + packedLen + kTrailer);
    bytes[0] = kVersion;
    bytes[1] = static_cast<unsigned char>(kind);
    compress2(bytes.data() + kHeader, &packedLen, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
    bytes.resize(kHeader + packedLen);
    // Covers the header as well as the packed text, so a changed version or kind byte is also
    // noticed.
    const uint32_t crc = Crc(bytes.data(), bytes.size());
    for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<unsigned char>((crc >> s) & 0xFF));
    return ToBase64Url(bytes);
}

ShareCode::Unpacked ShareCode::Unpack(Kind kind, std::string_view code) {
    // A first bound before copying, with room for as many spaces as code characters; the exact
    // limit is applied once the spaces are gone.
    if (code.size() > 2 * kMaxCodeChars) return {std::nullopt, "The code is too long"};
    const std::string compact = WithoutSpaces(code);
    // From here `code` views `compact`, which must stay alive and unchanged while it is used.
    code = compact;
    if (code.empty()) return {std::nullopt, "The code is empty"};
    if (code.size() > kMaxCodeChars) return {std::nullopt, "The code is too long"};
    // A single character left over carries only 6 bits, too few for a byte, so no encoding has
    // such a length.
    if (code.size() % 4 == 1) return {std::nullopt, "The code is damaged (a character is wrong or missing)"};
    std::vector<unsigned char> bytes;
    const Decoded d = FromBase64Url(code, bytes);
    if (d == Decoded::BAD_CHARACTER) return {std::nullopt, "The code has characters that do not belong in a code"};
    if (d == Decoded::BAD_TAIL) return {std::nullopt, "The code is damaged (a character is wrong or missing)"};
    // At least one packed byte is required, which also keeps the subtractions below from wrapping
    // around.
    if (bytes.size() < kHeader + kTrailer + 1) return {std::nullopt, "The code is too short"};
    const size_t body = bytes.size() - kTrailer;
    uint32_t stored = 0;
    for (size_t i = body; i < bytes.size(); ++i) stored = (stored << 8) | bytes[i];
    // Checked before version and kind, so a mistyped code is reported as damaged and not as coming
    // from another version.
    if (Crc(bytes.data(), body) != stored) return {std::nullopt, "The code is damaged (a character is wrong or missing)"};
    if (bytes[0] != kVersion) return {std::nullopt, "The code comes from another version of the game"};
    if (bytes[1] != static_cast<unsigned char>(kind)) {
        if (bytes[1] == static_cast<unsigned char>(Kind::STAGE) || bytes[1] == static_cast<unsigned char>(Kind::PROGRESS))
            return {std::nullopt, std::string("This is a ") + KindName(static_cast<Kind>(bytes[1])) + " code, not a " +
                                      KindName(kind) + " code"};
        return {std::nullopt, "The code is of an unknown kind"};
    }
    // The buffer's size is the limit on unpacked text, however far a short code would expand.
    std::string text(kMaxTextBytes, '\0');
    uLongf textLen = static_cast<uLongf>(text.size());
    const int rc = uncompress(reinterpret_cast<Bytef*>(text.data()), &textLen, bytes.data() + kHeader,
                              static_cast<uLong>(body - kHeader));
    // A full buffer tells text that is too long from packed data that ends early.
    if (rc == Z_BUF_ERROR && textLen == text.size()) return {std::nullopt, "The code unpacks to too much"};
    if (rc != Z_OK) return {std::nullopt, "The code is damaged (it does not unpack)"};
    text.resize(textLen);
    return {std::move(text), {}};
}

std::string ShareCode::EncodeStage(const Stage& stage) { return Pack(Kind::STAGE, StageToJson(stage, -1)); }

ShareCode::StageDecode ShareCode::DecodeStage(std::string_view code) {
    Unpacked u = Unpack(Kind::STAGE, code);
    if (!u.text) return {std::nullopt, std::move(u.error)};
    // A matching CRC only shows that the text arrived intact; the parser still decides whether it
    // is a stage.
    StageParse p = ParseStage(*u.text);
    if (!p.stage) return {std::nullopt, "The code holds no playable stage (" + p.error + ")"};
    return {std::move(p.stage), {}};
}

}  // namespace inkfuse
