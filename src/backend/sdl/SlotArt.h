#pragma once
#include "backend/sdl/Canvas.h"
#include "game/venues/SlotMachine.h"

namespace ms {

// Paints the casino's slot machine, a bar-top cabinet seen from above and in front, each piece filling
// its box: the cabinet with its marquee and coin tray, the marquee's bulbs, the faces of a wheel as a
// strip that scrolls behind its window, the window's glass, the lever and the table of payouts.
class SlotArt {
public:
    using Symbol = SlotMachine::SlotSymbol;
    // Rows of a wheel's strip: the ten faces, with the neighbours of either end repeated so a window
    // anywhere on the wheel shows whole faces.
    static constexpr int kStripRows = 13;
    // A window shows this many faces' height: the face at rest and halves of its neighbours.
    static constexpr float kFacesInWindow = 1.7f;

    // Walnut sides, a red enamel front lined in gold, the marquee's dark glass with its bulb sockets,
    // the black panel behind the windows and the chrome coin tray.
    static Canvas Cabinet(int width, int height);
    // The marquee's bulbs lit, in the cabinet's box: every other one (`phase` 0 or 1) or all (2).
    static Canvas Bulbs(int width, int height, int phase);
    // A wheel's faces top to bottom, `faceHeight` pixels each; a turning wheel's strip runs down its
    // window. `moon` is the wheel once the boss is beaten; `blurred` the strip seen at speed.
    static Canvas Strip(int width, int faceHeight, bool moon, bool blurred);
    // The face painted in row `row` of the strip.
    static int FaceAtRow(int row);
    // Where in the strip (in faces from its top) the window's centre is for a wheel turned `degrees`.
    static float StripCentre(float degrees);
    // The glass over a window: the drum's shading, the chrome bezel and the pay line's marks.
    static Canvas WheelGlass(int width, int height);
    // The lever on the cabinet's side, its red ball pulled down towards the player by `pull` (0-1).
    static Canvas Lever(int width, int height, float pull);
    // A brass plate with three rows of three symbols, best first, and a leader to the chips each pays.
    static Canvas PayTable(int width, int height);
    // One symbol in a box of side `size` centred at `centre`.
    static void DrawSymbol(Canvas& c, Symbol symbol, glm::vec2 centre, float size, bool moon);
};

} // namespace ms
