/*
 * Renders the same number with two look-alike marks and with none, and compares the pixels to show
 * that a mark the font lacks is replaced by its twin and not dropped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/Font.h"
#include "support/EngineFixture.h"

namespace {

class FontTest : public testing_support::EngineFixture {};

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    // Rows are compared one at a time and only over their visible width, because pitch may include
    // padding bytes whose content means nothing.
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0)
            return false;
    return true;
}

TEST_F(FontTest, MarksTheFontLacksAreDrawnWithTheirLookAlike) {
    ASSERT_TRUE(engine::Font::ready());
    SDL_Surface* halfwidth = engine::Font::Render("160\xEF\xBE\x9F", 40, false, 1, 0);  // "160ﾟ"
    SDL_Surface* degree = engine::Font::Render("160\xC2\xB0", 40, false, 1, 0);         // "160°"
    SDL_Surface* plain = engine::Font::Render("160", 40, false, 1, 0);
    EXPECT_TRUE(SamePixels(halfwidth, degree));
    // Without this, two renders that both lost their mark would also match.
    EXPECT_FALSE(SamePixels(degree, plain));
    SDL_FreeSurface(halfwidth);
    SDL_FreeSurface(degree);
    SDL_FreeSurface(plain);
}

}  // namespace
