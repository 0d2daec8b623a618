#pragma once
#include "backend/sdl/Canvas.h"
#include "backend/sdl/FontLibrary.h"
#include "engine/Material.h"

#include <string>

namespace ms {

// What a card's material asks to be shown, decoded from its texture names.
struct CardLook {
    enum class Kind { Standard, Challenge, Tarot, Back, Blank };
    Kind kind = Kind::Blank;
    int index = 0;     // card/front/N (suit*13 + value-2), card/challenge/N, card/tarot/N
    bool gold = false; // the gold backer under the face
    bool casino = false;
    std::string back; // card/back/... for a back

    // The face a front material shows ("_CardFront", "_CardBase", "_CardMask").
    static CardLook FromFront(const Material& m);
    // The back a back material shows; a back with no texture is the table's back.
    static CardLook FromBack(const Material& m);
    // A picture by texture name (the x-ray face's "_MainTex").
    static CardLook FromTexture(const std::string& texture);
    std::string Key() const;
    bool operator==(const CardLook&) const = default;
};

// Paints every card of the game: cream faces with red and black suits, court cards, aces, gold
// cards with their trim, the casino's overlay, the challenge and tarot fronts, and three backs.
class CardArt {
public:
    explicit CardArt(FontLibrary& fonts) : m_fonts(fonts) {}

    Canvas Paint(const CardLook& look, int width, int height);
    // The rune finish: a 2x2-tile iridescent pattern; any card-sized window of it wraps seamlessly.
    Canvas Shimmer(int width, int height);
    // The card as it burns away, `progress` 0 (whole) to 1 (gone).
    Canvas Burn(const Canvas& card, float progress, uint32_t seed);

private:
    void PaintFaceBase(Canvas& c, const CardLook& look);
    void PaintStandard(Canvas& c, int index, const CardLook& look);
    void PaintCourt(Canvas& c, int suit, int value, const Rgba& ink);
    void PaintChallenge(Canvas& c, int index);
    void PaintTarot(Canvas& c, int index);
    void PaintBack(Canvas& c, const std::string& back);
    void PaintBlank(Canvas& c);
    void PaintEmblem(Canvas& c, int which, glm::vec2 centre, float radius);

    FontLibrary& m_fonts;
};

} // namespace ms
