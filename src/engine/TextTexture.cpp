/*
 * Caches one rasterised string as a surface plus up to two textures, each tied to the renderer
 * that made it. Get refreshes the surface when the key changes, then reuses or creates a texture
 * for the calling context.
 */
#include "engine/TextTexture.h"

#include <SDL.h>

#include "engine/Font.h"
#include "engine/RenderContext.h"

namespace engine {

TextTexture::~TextTexture() {
    DropUploads(nullptr);
    if (surface_) SDL_FreeSurface(surface_);
}

// Destroys directly only the textures of `current` and hands the rest to Retire with their
// renderer. The destructor passes null, so every live texture is retired.
void TextTexture::DropUploads(SDL_Renderer* current) {
    for (Upload& u : uploads_) {
        if (!u.texture) continue;
        if (u.renderer == current)
            SDL_DestroyTexture(u.texture);
        else
            RenderContext::Retire(u.renderer, u.texture);
        u = {};
    }
}

SDL_Texture* TextTexture::Get(RenderContext& ctx, const std::string& text, int pixelSize, bool bold, int column,
                              int wrapWidth, int& w, int& h) {
    // Compared field by field so an unchanged text costs no copy.
    const bool same = valid_ && key_.text == text && key_.pixelSize == pixelSize && key_.bold == bold &&
                      key_.column == column && key_.wrapWidth == wrapWidth;
    if (!same) {
        DropUploads(ctx.renderer());
        if (surface_) SDL_FreeSurface(surface_);
        key_ = {text, pixelSize, bold, column, wrapWidth};
        // Set even if rasterising yields null, so the same key is not tried again on each call.
        valid_ = true;
        surface_ = Font::Render(text, pixelSize, bold, column, wrapWidth);
        ++rasterCount_;
    }
    if (!surface_) return nullptr;
    w = surface_->w;
    h = surface_->h;
    SDL_Renderer* r = ctx.renderer();
    if (ctx.persistent()) {
        for (const Upload& u : uploads_)
            if (u.renderer == r && u.texture) return u.texture;
    }
    // The surface outlives the upload, so another renderer can get its texture without a new
    // raster.
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface_);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // A non-persistent context takes over the texture, which never enters uploads_; the next call
    // uploads again.
    if (!ctx.persistent()) {
        ctx.KeepUntilEnd(t);
        return t;
    }
    // Slot 0 is the fallback: with both slots taken, a third renderer retires the texture there
    // and takes its place.
    Upload* slot = &uploads_[0];
    for (Upload& u : uploads_)
        if (!u.texture) {
            slot = &u;
            break;
        }
    if (slot->texture) RenderContext::Retire(slot->renderer, slot->texture);
    *slot = {r, t};
    return t;
}

}  // namespace engine
