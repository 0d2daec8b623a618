#pragma once
#include "backend/sdl/Canvas.h"

#include <string>

namespace ms {

class Animator;

// Paints the runes beside the row: a slate stone with its kind's glyph carved in it, the glyph's glow
// while the rune holds its charge (amber, or red at and after the boss), and the halo of an armed
// rune. A spent rune is the bare stone with its cold, carved glyph.
class RuneArt {
public:
    static constexpr int kKinds = 6;

    // What a rune's animator asks to be shown.
    struct Look {
        int kind = 0;
        bool charged = false;
        bool red = false;
        bool armed = false;
        double chargeChangedAt = -1e9; // when the charge last came or went, to fade the glow
        double armedChangedAt = -1e9;
    };
    static Look LookOf(int kind, const Animator* animator);

    // Margin around a stone of `size` pixels, for its shadow and its halo.
    static int Padding(int size);
    // The stone and its carved glyph, `size` square plus Padding on every side.
    static Canvas Stone(int kind, int size);
    // The glowing glyph laid over the stone while the rune is charged; same canvas size as Stone.
    static Canvas Glow(int kind, int size, bool red);
    // The ring around an armed rune; same canvas size as Stone. A spent rune's ring is pale.
    static Canvas Halo(int size, bool charged, bool red);
};

} // namespace ms
