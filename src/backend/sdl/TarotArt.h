#pragma once
#include "backend/sdl/Canvas.h"
#include "backend/sdl/FontLibrary.h"

namespace ms {

// The 22 faces of the tarot reader's deck, in the order the game numbers them (the 16 plain readings,
// then the six tarot challenges): parchment, a navy frame, the card's number in Roman numerals at the
// top, its picture in a medallion and a ribbon at the foot for the name the game prints there. The
// challenges wear a gold ring, gold corner stars and a burgundy ribbon. Also the sun and the moon the
// other cards' art borrows.
class TarotArt {
public:
    static void PaintFace(Canvas& c, FontLibrary& fonts, int face);
    static void Sun(Canvas& c, glm::vec2 centre, float radius);
    static void Moon(Canvas& c, glm::vec2 centre, float radius);
    // Whether face `face` is a tarot challenge's.
    static bool IsChallengeFace(int face);
};

} // namespace ms
