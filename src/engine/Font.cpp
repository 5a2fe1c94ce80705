/*
 * Turns strings into white SDL surfaces, using one process-wide cache of opened faces. Init has to
 * succeed first; Render then takes a face from Get, swaps marks that face lacks, and draws. Get
 * opens a face on first request and keeps it until Shutdown, so a repeated size costs a short
 * search instead of a file load.
 */
#include "engine/Font.h"

#include <cstdint>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Size and weight together are the cache key; the cache owns `font` and closes it in Shutdown.
struct Face {
    int size;
    bool bold;
    TTF_Font* font;
};
struct FontState {
    std::string dir;
    bool initialised = false;
    std::vector<Face> faces;
};
FontState& State() {
    static FontState s;
    return s;
}
constexpr int kMinSize = 4, kMaxSize = 400;
}  // namespace

bool Font::Init(const std::string& assetDir) {
    FontState& s = State();
    s.dir = assetDir;
    if (!s.initialised) {
        if (TTF_Init() != 0) return false;
        s.initialised = true;
    }
    return true;
}

void Font::Shutdown() {
    FontState& s = State();
    // Faces are closed while SDL_ttf is still running. Pointers handed out by Get dangle from here
    // on.
    for (Face& f : s.faces) TTF_CloseFont(f.font);
    s.faces.clear();
    if (s.initialised) {
        TTF_Quit();
        s.initialised = false;
    }
}

bool Font::ready() { return State().initialised; }

TTF_Font* Font::Get(int pixelSize, bool bold) {
    FontState& s = State();
    if (!s.initialised) return nullptr;
    // Clamped before the lookup, so sizes 2 and 4 share one entry and the key matches the size
    // opened.
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    for (const Face& f : s.faces)
        if (f.size == pixelSize && f.bold == bold) return f.font;
    const std::string path = s.dir + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    // A failure is not cached: the next request tries the file again.
    if (!font) {
        SDL_Log("inkfuse: cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    s.faces.push_back({pixelSize, bold, font});
    return font;
}

namespace {

// Marks the bundled font lacks are drawn with the look-alike it has (the halfwidth semi-voiced
// mark some texts use as a degree sign becomes the degree sign).
uint32_t LookAlike(uint32_t cp) {
    switch (cp) {
        case 0xFF9F: return 0x00B0;
        case 0xFF9E: return 0x0022;
        default: return cp;
    }
}

void AppendUtf8(std::string& out, uint32_t cp) {
    // Each branch puts the length in the lead byte and six bits in each byte after it: 0xB0
    // becomes C2 B0.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The text with every character the font cannot draw replaced by its look-alike, if it has one.
std::string Drawable(TTF_Font* font, const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xEF >> 4 is 0xE, so 3 bytes. A
        // stray continuation byte counts as 1.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // Single bytes and a sequence cut off by the end of the text are copied unchanged, which
        // also keeps the reads below inside the string.
        if (len == 1 || i + len > text.size()) {
            out += text[i++];
            continue;
        }
        // Drops the length bits, then appends six bits per byte: EF BE 9F gives 0xF, 0x3FE,
        // 0xFF9F.
        uint32_t cp = c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const uint32_t alike = LookAlike(cp);
        // The cheap comparison comes first, so the font is asked only about characters that have a
        // look-alike.
        if (alike != cp && !TTF_GlyphIsProvided32(font, cp) && TTF_GlyphIsProvided32(font, alike))
            AppendUtf8(out, alike);
        else
            out.append(text, i, len);
        i += len;
    }
    return out;
}

}  // namespace

SDL_Surface* Font::Render(const std::string& rawText, int pixelSize, bool bold, int column, int wrapWidth) {
    if (rawText.empty()) return nullptr;
    TTF_Font* font = Get(pixelSize, bold);
    if (!font) return nullptr;
    const std::string text = Drawable(font, rawText);
    // Alignment is stored in the shared face, so it is set before each draw; an earlier caller may
    // have left another.
    TTF_SetFontWrappedAlign(font, column == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    // A negative width would turn into a huge one in the unsigned cast, hence the floor of 0.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
}

}  // namespace engine
