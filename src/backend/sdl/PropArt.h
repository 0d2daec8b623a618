#pragma once
#include "backend/sdl/Canvas.h"

#include <functional>
#include <string>

namespace ms {

// Paints the small things bought and won at the saloon, seen from above, each filling its box: the
// coins and chips, the lenses, the pencil and its tally, the barkeep's favour and the boss key.
class PropArt {
public:
    enum class Suit { Clubs, Diamonds, Hearts, Spades, Gold };
    // "clubs", "diamonds", "hearts", "spades"; anything else is the gold lens.
    static Suit SuitFromName(const std::string& name);

    // One face of a turned wooden coin worth a chip.
    static Canvas WoodenCoin(int size);
    // One face of a casino chip worth four: a clay chip with its edge spots and four pips.
    static Canvas CasinoChip(int size);
    // A coin's edge, seen side on: turned wood, or the chip's stripes.
    static Canvas CoinEdge(bool casinoChip);
    // A coin's soft shadow on the cloth.
    static Canvas CoinShadow(int size);
    // A magnifying glass: brass rim up and left in the box, the handle to the lower right corner, the
    // suit on a little badge on the rim. The count is printed over the glass by the table's text.
    static Canvas Lens(int width, int height, Suit suit);
    // The top-card lens: a jeweller's loupe.
    static Canvas Loupe(int size);
    // A yellow pencil lying along the box, point to the left.
    static Canvas Pencil(int width, int height);
    // The paper strip the tally is kept on.
    static Canvas TallyStrip(int width, int height);
    // One graphite stroke down the box, or (`cross`) one across it, leaning up to the right.
    static Canvas TallyMark(int width, int height, bool cross, uint32_t seed);
    // A tin star, the barkeep's favour.
    static Canvas FavorBadge(int size);
    // A silver key with a crescent moon for its bow, lying along the box.
    static Canvas MoonKey(int width, int height);

    // A suit pip centred at `centre`, `size` pixels tall.
    static void DrawSuit(Canvas& c, Suit suit, glm::vec2 centre, float size, const Rgba& color);
    // The lens, drawn into `c` with its glass of radius `r` at `centre`, its handle towards `handleEnd`.
    static void DrawLens(Canvas& c, glm::vec2 centre, float r, glm::vec2 handleEnd, Suit suit);
    static void DrawPencil(Canvas& c, glm::vec2 from, glm::vec2 to, float thickness);
    static void DrawKey(Canvas& c, glm::vec2 from, glm::vec2 to, float thickness);
    static void DrawStar(Canvas& c, glm::vec2 centre, float r);
    // The spots round a gaming chip's edge: `count` of them from `inner` to the rim at radius `r`.
    static void DrawChipSpots(Canvas& c, glm::vec2 centre, float r, int count, float phase,
                              const Rgba& color);
    // A soft shadow of whatever `shape` draws into a scratch canvas, offset by `offset` and blurred.
    static void DrawShadowOf(Canvas& c, const std::function<void(Canvas&)>& shape, glm::vec2 offset, int blur,
                             float opacity);
};

} // namespace ms
