#pragma once
#include "backend/sdl/Canvas.h"
#include "backend/sdl/FontLibrary.h"

namespace ms {

// The game's icon, painted like the table: a square of baize in a mitred walnut frame with a brass
// line and an oxblood bumper, the game's ace of spades fanned over its deck's back with the moon
// medallion. Small sizes keep less: below 64 pixels the bumper goes and the ace becomes one big
// spade, below 32 the brass line and the back card go.
class IconArt {
public:
    explicit IconArt(FontLibrary& fonts) : m_fonts(fonts) {}

    Canvas Paint(int size);

private:
    void PaintFrame(Canvas& c, float size);
    // A plain cream card with one big spade.
    Canvas PaintSmallAce(int width, int height);
    // Composites `card`, painted `detail` times larger than it is to appear, turned by `degrees`
    // about its centre, which lands on `centre`, with a soft shadow under it.
    void Place(Canvas& c, const Canvas& card, int detail, glm::vec2 centre, float degrees, float shadow);

    FontLibrary& m_fonts;
};

} // namespace ms
