#pragma once
#include "backend/sdl/Canvas.h"
#include "backend/sdl/CardFaces.h"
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
    bool fourColour = false; // clubs in green and diamonds in blue
    std::string back;        // card/back/... for a back

    // The face a front material shows ("_CardFront", "_CardBase", "_CardMask").
    static CardLook FromFront(const Material& m);
    // The back a back material shows; a back with no texture is the table's back.
    static CardLook FromBack(const Material& m);
    // A picture by texture name (the x-ray face's "_MainTex").
    static CardLook FromTexture(const std::string& texture);
    std::string Key() const;
    bool operator==(const CardLook&) const = default;
};

// Paints every card of the game: the standard faces (the installed deck's, see CardFaces, or the
// game's own when it is missing) on cream stock, gold cards with their trim and bonus bands, the
// casino's overlay, the challenge and tarot fronts, and three backs.
class CardArt {
public:
    // Where a gold card's parts lie, in pixels of a card `width` x `height` (x, y, width, height).
    struct GoldLayout {
        glm::vec4 panel;      // the picture's panel: the face, its indices, pips and frame line
        glm::vec4 topBand;    // the deal text's band
        glm::vec4 bottomBand; // the score text's band
        float trim = 0.f;     // the gold trim's width along the edge
    };
    static GoldLayout GoldFace(float width, float height);
    // How far in from the edge a casino card's face starts, clear of its double frame.
    static float CasinoInset(float width);

    CardArt(FontLibrary& fonts, OnceLog& log) : m_fonts(fonts), m_faces(log) {}

    Canvas Paint(const CardLook& look, int width, int height);
    // The standard faces' deck (CardFaces): read ahead of the first face; painted from since it was
    // read; let go until a face is painted again.
    void ReadDeckAhead() { m_faces.ReadAhead(); }
    bool DeckUsed() const { return m_faces.Used(); }
    bool DeckHeld() const { return m_faces.Held(); }
    void LetGoOfDeck() { m_faces.LetGo(); }
    // The rune finish: a 2x2-tile iridescent pattern; any card-sized window of it wraps seamlessly.
    Canvas Shimmer(int width, int height);
    // The card as it burns away, `progress` 0 (whole) to 1 (gone).
    Canvas Burn(const Canvas& card, float progress, uint32_t seed);

private:
    void PaintFaceBase(Canvas& c, const CardLook& look);
    void PaintStandard(Canvas& c, int index, const CardLook& look);
    // The game's own face for when no deck is installed: indices, pips or a court panel in ink.
    void PaintOwnFace(Canvas& c, int index);
    void PaintCourt(Canvas& c, int suit, int value, const Rgba& ink);
    // The four-colour deck: the clubs' black ink turns green and the diamonds' red turns blue, on the
    // whole face of a number card and an ace, on a court card's corner indices.
    static void FourColour(Canvas& c, int index, glm::vec4 box);
    void PaintChallenge(Canvas& c, int index);
    void PaintBack(Canvas& c, const std::string& back);
    void PaintBlank(Canvas& c);

    FontLibrary& m_fonts;
    CardFaces m_faces;
};

} // namespace ms
