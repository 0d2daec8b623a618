#pragma once
#include "backend/sdl/Canvas.h"

#include <string>

namespace ms {

// Paints the interface's pictures at the size they are shown: the score sheet's paper and rows,
// buttons, panels, and the small pictures that rich text places inline.
class UiArt {
public:
    enum class Sprite {
        Paper,
        PaperCasino,
        Row,
        Button,
        Panel,
        Chip,
        Banner,
        HealthFrame,
        HealthBar,
        Cursor,
        CursorActivated,
        Unknown
    };
    static Sprite SpriteFor(const std::string& name);

    // `tint` is the Image's colour; white keeps the art's own colours, any other colour becomes the
    // colour of the button's leather or the panel's wood. `scale` is output pixels per canvas pixel.
    static Canvas Paper(int width, int height, float scale, uint32_t seed);
    // The casino's score card: ivory stock with a red and gold border.
    static Canvas CasinoPaper(int width, int height, float scale);
    // The high-contrast sheet: plain white with a firm black edge.
    static Canvas PlainPaper(int width, int height, float scale);
    // A gaming chip filling the box.
    static Canvas Chip(int width, int height);
    // A burgundy ribbon with swallowtail ends and gold edges, for the game-over title.
    static Canvas Banner(int width, int height, float scale);
    static Canvas Row(int width, int height, float scale);
    // `lightFace`: polished brass for dark lettering; otherwise oxblood leather for light lettering.
    static Canvas Button(int width, int height, float scale, const Rgba& tint, bool lightFace = false);
    static Canvas Panel(int width, int height, float scale, const Rgba& tint);
    // A picture the game names but this renderer has no art for: a soft rounded tile of the colour.
    static Canvas Generic(int width, int height, float scale, const Rgba& tint);
    // The cursor's marker: brass corner brackets around the box, each with a rivet; `activated` (the
    // confirm button held) draws them in closer and brighter, over a warm glow.
    static Canvas Cursor(int width, int height, float scale, bool activated, bool highContrast = false);
    // A pad's confirm button as its maker prints it: `name` is one of art::kPadConfirm*.
    static void PadGlyph(Canvas& c, const std::string& name, float x, float y, float size);
    // An inline sprite of rich text, painted into a `size` square at (x, y).
    static void InlineSprite(Canvas& c, const std::string& name, float x, float y, float size);
    // A pencil stroke across a row: hand-drawn, slightly uneven; painted left to right.
    static Canvas PencilLine(int width, int height, float scale, uint32_t seed);
    // The shadow a sheet or panel casts on the table.
    static Canvas DropShadow(int width, int height, float scale);
};

} // namespace ms
