#pragma once
#include "backend/sdl/Canvas.h"

namespace ms {

// Paints the boss fight's things at the size they are shown: the sleeper risen over the table, the
// stone tablet of its demand, the layered card of phase two, the boss key's moonstones, the iron door
// to the cellar, and the dark that falls over the saloon while it is awake.
class BossArt {
public:
    // The figure: a horned head of old stone and its shoulders, rising from a pool of shadow. Its
    // eyes are painted apart (FigureEyes) so they can glow and dim.
    static Canvas Figure(int width, int height);
    static Canvas FigureEyes(int width, int height);
    // A dark slate tablet; `cracks` 0..4, the more its name is corrupted.
    static Canvas Plate(int width, int height, int cracks);
    // A soft glow round a rounded rectangle of the size, `pad` pixels beyond it.
    static Canvas Halo(int width, int height, int pad, const Rgba& color);
    // The boss card's heart, under every layer, and layer `layer` (0 the outermost ring).
    static Canvas CardFace(int width, int height);
    static Canvas CardLayer(int width, int height, int layer);
    // A moonstone, asleep (dull) or awake (lit from within).
    static Canvas Moonstone(int size, bool awake);
    static Canvas CellarDoor(int width, int height);
    // The dark over the saloon: clear over the play, black towards the edges.
    static Canvas Gloom(int width, int height);
    // The health bar's frame: dark iron with a pale rim, `scale` output pixels per canvas pixel.
    static Canvas HealthFrame(int width, int height, float scale);
    // A strip of the bar, white with light along its top and shade along its bottom, for tinting.
    static Canvas HealthBar(int height);
    // An eyelid: black with a soft curved edge at the bottom (the upper lid; flipped for the lower).
    static Canvas Eyelid(int width, int height);

    // How far in from the card's edge layer `layer`'s ring lies, and how wide it is, as shares of
    // the card's width.
    static constexpr float kLayerRing = 0.05f;
};

} // namespace ms
