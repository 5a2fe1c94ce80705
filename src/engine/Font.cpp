#include "engine/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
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
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    for (const Face& f : s.faces)
        if (f.size == pixelSize && f.bold == bold) return f.font;
    const std::string path = s.dir + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        SDL_Log("inkfuse: cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    s.faces.push_back({pixelSize, bold, font});
    return font;
}

SDL_Surface* Font::Render(const std::string& text, int pixelSize, bool bold, int column, int wrapWidth) {
    if (text.empty()) return nullptr;
    TTF_Font* font = Get(pixelSize, bold);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, column == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
}

}  // namespace engine
