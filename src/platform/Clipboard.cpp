/*
 * Reads and writes text through SDL's clipboard, or through a string inside the process when SDL
 * has no real video driver.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace inkfuse {
namespace {

std::string& Local() {
    static std::string text;
    return text;
}

// SDL's "dummy" driver counts as no clipboard, although video is initialised then.
bool HasSystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentVideoDriver() != nullptr &&
                                   SDL_strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0; }

}  // namespace

std::string Clipboard::Get() {
    if (!HasSystemClipboard()) return Local().substr(0, kMaxRead);
    char* raw = SDL_GetClipboardText();
    if (!raw) return {};
    std::string text(raw);
    if (text.size() > kMaxRead) text.resize(kMaxRead);
    // The caller owns SDL's buffer; the text was copied out above.
    SDL_free(raw);
    return text;
}

void Clipboard::Set(const std::string& text) {
    if (!HasSystemClipboard()) {
        Local() = text;
        return;
    }
    SDL_SetClipboardText(text.c_str());
}

}  // namespace inkfuse
