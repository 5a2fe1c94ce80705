#pragma once
#include <array>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class RenderContext;

// A string rasterised once (white, tinted when drawn) and uploaded once per renderer; made
// again only when the text, size, weight, line alignment or wrap width change.
class TextTexture {
public:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int column = 0;
        int wrapWidth = 0;
        bool operator==(const Key&) const = default;
    };

    TextTexture() = default;
    ~TextTexture();
    TextTexture(const TextTexture&) = delete;
    TextTexture& operator=(const TextTexture&) = delete;

    // The texture for the context's renderer, or null for empty text; w, h in pixels.
    SDL_Texture* Get(RenderContext& ctx, const std::string& text, int pixelSize, bool bold, int column, int wrapWidth,
                     int& w, int& h);
    // How many times the text has been rasterised.
    int rasterCount() const { return rasterCount_; }

private:
    struct Upload {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
    };
    void DropUploads(SDL_Renderer* current);

    Key key_;
    bool valid_ = false;
    SDL_Surface* surface_ = nullptr;
    std::array<Upload, 2> uploads_{};
    int rasterCount_ = 0;
};

}  // namespace engine
