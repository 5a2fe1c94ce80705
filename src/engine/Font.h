#pragma once
#include <string>
#include <string_view>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Where a text block sits against its reference point or rect.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// Column 0..2 (left, centre, right) and row 0..2 (upper, middle, lower) of an anchor.
inline int AnchorColumn(TextAnchor a) { return static_cast<int>(a) % 3; }
inline int AnchorRow(TextAnchor a) { return static_cast<int>(a) / 3; }

// The bundled fonts (DejaVu Sans, regular and bold) through SDL2_ttf, opened once per pixel size.
class Font {
public:
    // `assetDir` holds fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf.
    static bool Init(const std::string& assetDir);
    static void Shutdown();
    static bool ready();

    static TTF_Font* Get(int pixelSize, bool bold);
    // White text on transparent, lines aligned by column (0 left, 1 centre, 2 right). A wrap
    // width of 0 breaks lines only at '\n'. Null for empty text. The caller frees the surface.
    static SDL_Surface* Render(const std::string& text, int pixelSize, bool bold, int column, int wrapWidth);
};

}  // namespace engine
