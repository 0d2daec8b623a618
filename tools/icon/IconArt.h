#pragma once
#include "backend/sdl/Canvas.h"
#include "backend/sdl/FontLibrary.h"

namespace ms {

// The game's icon, painted like the table: a square of baize in a mitred walnut frame with a brass
// line and an oxblood bumper, an ace of spades fanned over a card back with the moon medallion.
// Small sizes keep less: below 64 pixels the bumper and the back's lattice go, below 32 the brass
// line and the back card.
class IconArt {
public:
    explicit IconArt(FontLibrary& fonts) : m_fonts(fonts) {}

    Canvas Paint(int size);

private:
    void PaintFrame(Canvas& c, float size);
    Canvas PaintAce(int width, int height);
    Canvas PaintBack(int width, int height, bool lattice);
    // Composites `card` turned by `degrees` about its centre, which lands on `centre`, with a soft
    // shadow under it.
    void Place(Canvas& c, const Canvas& card, glm::vec2 centre, float degrees, float shadow);

    FontLibrary& m_fonts;
};

} // namespace ms
