#pragma once
#include "backend/sdl/Canvas.h"

namespace ms {

// Paints the table itself: the baize, the lamp's light on it, the padded wooden rail, the slots
// where cards sit, the shadow under the deck and the brass deal button.
class TableArt {
public:
    enum class Side { Top, Bottom, Left, Right };

    // A seamless tile of green cloth, `size` pixels square.
    static Canvas FeltTile(int size);
    // The shadow falling towards the rail (black, by alpha), stretched over the whole felt.
    static Canvas FeltShade(int width, int height);
    // The lamp's warm pool of light in the middle, added over the felt.
    static Canvas LampLight(int width, int height);
    // One side of the rail frame: `length` along the table edge, `thickness` inwards; the ends are
    // mitred so the four sides meet in diagonal joints. The outer edge is the canvas's first row
    // (Top), last row (Bottom), first column (Left) or last column (Right).
    static Canvas Rail(Side side, int length, int thickness, float pixelsPerUnit);
    // A faint stitched outline on the cloth where a card goes.
    static Canvas Slot(int width, int height, float radius);
    // A soft shadow a little larger than a card, for the deck to stand on.
    static Canvas DeckBase(int width, int height);
    // The brass deal button, seen from above.
    static Canvas DealTarget(int width, int height);
    // A red enamel ring that lies over the deal button's rim: the hand's last deal.
    static Canvas DealRing(int width, int height);
    // A little wooden cube seen from above, with its shadow; `size` is the cube's face.
    static Canvas Cube(int size);
    // A soft round shadow filling the box.
    static Canvas RoundShadow(int width, int height);
    // A poker chip marking a challenge; `index` picks its colour.
    static Canvas ChallengeToken(int size, int index);
    // A flat tinted patch (the Plain mesh): soft-edged rounded rectangle.
    static Canvas Plain(int width, int height, float radius);
};

} // namespace ms
