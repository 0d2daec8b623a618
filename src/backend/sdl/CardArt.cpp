/*
 * Paints whole playing cards, fronts and backs, at whatever size is asked for, and makes the
 * shimmer and burning effects laid on or applied to them. A CardLook is read from a material's
 * texture names and flags; Paint picks the painter for its kind, and Key names the look as a
 * string. Painters work from the bottom up: stock, frames, picture, then recolouring, so the order
 * of calls decides what covers what. A standard front is asked of m_faces first and drawn here
 * from glyphs and shapes if that fails. Measures are mostly shares of the canvas's width or
 * height, with minimum line widths for small cards.
 */
#include "backend/sdl/CardArt.h"

#include "backend/sdl/ArtKit.h"
#include "backend/sdl/CardPalette.h"
#include "backend/sdl/TarotArt.h"
#include "game/ArtNames.h"
#include "scene/CardValues.h"

#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

namespace ms {

using artkit::DrawInk;
using artkit::Roman;
using artkit::SmoothStep;
using artkit::Star;
using Face = FontLibrary::Face;
using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;

const Rgba kBlackInk = Rgba::Hex(0x1B1B22);
const Rgba kCream = Rgba::Hex(0xFBF6E8);
const Rgba kCreamEdge = Rgba::Hex(0xEFE4CB);

// Both tables are read by a card's number from 0 to 51: suit is index / 13 and rank index % 13.
// Card 25 gives suit 1 and rank 12, the ace of diamonds.
const char* kSuitGlyph[4] = {"\u2663", "\u2666", "\u2665", "\u2660"}; // clubs, diamonds, hearts, spades
const char* kRankText[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

// Accepts the prefix followed by a whole non-negative decimal number and nothing else:
// "card/front/12" gives 12, while "card/front/12b", a bare prefix, a minus value or a number too
// large for int give nothing.
std::optional<int> IndexAfter(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0)
        return std::nullopt;
    int v = -1;
    const char* b = name.data() + prefix.size();
    const char* e = name.data() + name.size();
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || v < 0)
        return std::nullopt;
    return v;
}

// Floor keeps the result from 0 up for negative input as well: -0.25 gives 0.75. PaintBack needs
// this, as its second diagonal goes negative.
float Fract(float v) {
    return v - std::floor(v);
}

} // namespace

// The index is not checked against the number of cards here; Paint does that for standard fronts.
// A name that fits no pattern leaves the kind as a new CardLook has it, which FromFront takes as
// the sign to look elsewhere.
CardLook CardLook::FromTexture(const std::string& t) {
    CardLook l;
    if (auto i = IndexAfter(t, "card/front/")) {
        l.kind = Kind::Standard;
        l.index = *i;
    } else if (auto c = IndexAfter(t, "card/challenge/")) {
        l.kind = Kind::Challenge;
        l.index = *c;
    } else if (auto ta = IndexAfter(t, "card/tarot/")) {
        l.kind = Kind::Tarot;
        l.index = *ta;
    } else if (t.rfind("card/back/", 0) == 0) {
        l.kind = Kind::Back;
        l.back = t;
    }
    return l;
}

// The main texture is consulted when the front property names no known card. That replaces the
// whole look, so the gold and casino flags must be set after it. Each flag has two sources, and
// either is enough.
CardLook CardLook::FromFront(const Material& m) {
    CardLook l = FromTexture(m.GetTexture(art::kCardFrontProp));
    if (l.kind == Kind::Blank && m.HasTexture(art::kMainTexProp))
        l = FromTexture(m.GetTexture(art::kMainTexProp));
    l.gold = m.GetTexture(art::kCardBaseProp) == art::kGoldBacker || m.GetFloat(art::kGoldTrimProp) > 0.f;
    l.casino = m.GetTexture(art::kCardMaskProp) == art::kCasinoCardMask ||
               m.GetTexture(art::kCardTextureProp) == art::kCasinoCardTexture;
    return l;
}

// Tries the front, base and main textures in turn and takes the first that names a back; if none
// does, the table's usual back is used, so the look has a back to paint.
CardLook CardLook::FromBack(const Material& m) {
    CardLook l;
    l.kind = Kind::Back;
    std::string t = m.GetTexture(art::kCardFrontProp);
    if (t.rfind("card/back/", 0) != 0)
        t = m.GetTexture(art::kCardBaseProp);
    if (t.rfind("card/back/", 0) != 0)
        t = m.GetTexture(art::kMainTexProp);
    l.back = t.rfind("card/back/", 0) == 0 ? t : std::string(art::kTableBack);
    return l;
}

// Joins the kind, its index or back name, and the finish flags: a gold ace of clubs is
// "card:s12+gold". A new field that changes the picture must be added here too, or two different
// pictures would share one key.
std::string CardLook::Key() const {
    std::string k = "card:";
    switch (kind) {
    // Appended piece by piece: g++ 12 misreads "literal" + std::string at -O3 as an overlapping copy.
    case Kind::Standard:
        k += 's';
        k += std::to_string(index);
        break;
    case Kind::Challenge:
        k += 'c';
        k += std::to_string(index);
        break;
    case Kind::Tarot:
        k += 't';
        k += std::to_string(index);
        break;
    case Kind::Back:
        k += back;
        break;
    case Kind::Blank:
        k += "blank";
        break;
    }
    if (fourColour)
        k += "+4c";
    if (gold)
        k += "+gold";
    if (casino)
        k += "+casino";
    return k;
}

// Splits a gold card into trim, two bonus bands and the picture's panel, as boxes of x, y, width,
// height in pixels. PaintFaceBase and PaintStandard both take their measures from here, which
// keeps frame and picture aligned.
CardArt::GoldLayout CardArt::GoldFace(float w, float h) {
    GoldLayout g;
    g.trim = cardvalues::kGoldTrimShare * h;
    const float band = cardvalues::kGoldBandShare * h;
    const float gap = cardvalues::kGoldBandGapShare * h;
    // The panel holds the face at the deck's proportions, with a little cream round it.
    const glm::vec4 room{g.trim * 1.6f, band, w - g.trim * 3.2f, h - band * 2.f};
    const glm::vec4 face = CardFaces::Fit(room);
    // The margin widens the panel to the left and right; its top and height stay those of the
    // fitted face.
    const float margin = h * 0.012f;
    g.panel = {face.x - margin, face.y, face.z + margin * 2.f, face.w};
    // Each band runs from the trim to a gap short of the panel's room. On a height of 100 with
    // trim 3, band 20 and gap 2, the top one covers 3 to 18 and the bottom one 82 to 97.
    g.topBand = {g.trim, g.trim, w - g.trim * 2.f, band - gap - g.trim};
    g.bottomBand = {g.trim, h - band + gap, w - g.trim * 2.f, band - gap - g.trim};
    return g;
}

// The casino frame's inner line lies at 0.055 + 0.02 = 0.075 of the width, so this inset leaves
// about 0.02 clear between frame and picture. Change it together with the frame in PaintFaceBase.
float CardArt::CasinoInset(float w) {
    return w * 0.095f;
}

// Lays the stock, its trim and the casino frame, and must run before the picture, which it would
// otherwise cover. The shape is half a pixel smaller than the canvas on each side.
void CardArt::PaintFaceBase(Canvas& c, const CardLook& look) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float r = w * 0.075f;
    const glm::vec2 centre{w * 0.5f, h * 0.5f}, half{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    auto shape = [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, r); };
    if (look.gold) {
        c.Fill(0, 0, w, h, shape, [&](glm::vec2 p) {
            // The weights add up to 1, so the gradient runs from 0 at the top left corner to 1 at
            // the bottom right.
            const float t = artkit::Clamp01((p.x / w) * 0.45f + (p.y / h) * 0.55f);
            Rgba base = Mix(Rgba::Hex(0xFFF3C8), Rgba::Hex(0xE6BF5C), t);
            // A soft band of light across the metal.
            const float band = std::exp(-std::pow((p.x / w + p.y / h - 0.75f) * 3.2f, 2.f));
            // The light peaks where the shares of width and height add up to 0.75. At the card's
            // middle they make 1, so band is exp(-0.64), about 0.53, and the mix about 0.24.
            base = Mix(base, Rgba::Hex(0xFFFBEA), band * 0.45f);
            // The noise changes quickly across and slowly down, which draws it out into upright
            // streaks like brushed metal, at most 2.5% lighter or darker.
            const float grain = (noise::Value(p.x * 0.9f, p.y * 0.12f, 7u) - 0.5f) * 0.05f;
            return base.Scaled(1.f + grain);
        });
        const float t = GoldFace(w, h).trim;
        // A stroke is centred on its outline: inset by half the trim and 0.8 of it wide, this one
        // covers about 0.1 to 0.9 of the trim. The two thin lines after it lie over its edges, so
        // they must follow it.
        c.StrokeRoundRect(t * 0.5f + 0.5f, t * 0.5f + 0.5f, w - t - 1.f, h - t - 1.f, r - t * 0.5f, t * 0.8f,
                          kGold);
        c.StrokeRoundRect(t * 0.2f + 0.5f, t * 0.2f + 0.5f, w - t * 0.4f - 1.f, h - t * 0.4f - 1.f, r,
                          std::max(1.f, w * 0.01f), kGoldLight.WithAlpha(0.9f));
        c.StrokeRoundRect(t * 0.85f, t * 0.85f, w - t * 1.7f, h - t * 1.7f, r - t * 0.85f,
                          std::max(1.f, w * 0.008f), kGoldDeep);
        // Engraved beads along the trim.
        const int beads = 9;
        // Starts at 1 and stops before 9, which leaves the corners free and gives eight beads
        // along the top and eight along the bottom.
        for (int i = 1; i < beads; ++i) {
            const float fx = static_cast<float>(i) / beads;
            c.FillCircle({w * fx, t * 0.45f + 0.5f}, w * 0.009f, kGoldDeep.WithAlpha(0.7f));
            c.FillCircle({w * fx, h - t * 0.45f - 0.5f}, w * 0.009f, kGoldDeep.WithAlpha(0.7f));
        }
    } else {
        c.Fill(0, 0, w, h, shape, [&](glm::vec2 p) {
            // The edge colour grows with the square of the distance: at the middle of a side d is
            // about 0.81 and the share 0.65; at a corner it passes 1 and is clamped.
            const float d = glm::length((p - centre) / glm::vec2(w * 0.62f, h * 0.62f));
            Rgba base = Mix(kCream, kCreamEdge, artkit::Clamp01(d * d));
            // Two grains are added: one that differs from pixel to pixel, and a broad one whose
            // cells are 12.5 pixels wide.
            const float grain =
                (noise::Hash(static_cast<int>(p.x), static_cast<int>(p.y), 3u) - 0.5f) * 0.018f +
                (noise::Value(p.x * 0.08f, p.y * 0.08f, 5u) - 0.5f) * 0.02f;
            return base.Scaled(1.f + grain);
        });
        c.StrokeRoundRect(1.f, 1.f, w - 2.f, h - 2.f, r - 1.f, std::max(1.f, w * 0.008f),
                          Rgba::Hex(0xD8CBA8));
    }
    if (look.casino) {
        // The casino deck: a burgundy double frame with a diamond at each side; on a gold card it
        // goes round the picture's panel, leaving the bonus bands free.
        glm::vec4 f{w * 0.055f, w * 0.055f, w - w * 0.11f, h - w * 0.11f};
        // Widens the frame by 0.035 of the card's width on each side of the panel, so it runs
        // outside the picture's own gold line.
        if (look.gold) {
            const glm::vec4 p = GoldFace(w, h).panel;
            f = {p.x - w * 0.035f, p.y, p.z + w * 0.07f, p.w};
        }
        const float gap = w * 0.02f;
        const Rgba wine = Rgba::Hex(0x8E1B22);
        c.StrokeRoundRect(f.x, f.y, f.z, f.w, r * 0.7f, std::max(1.2f, w * 0.014f), wine);
        if (!look.gold)
            c.StrokeRoundRect(f.x + gap, f.y + gap, f.z - gap * 2.f, f.w - gap * 2.f, r * 0.55f,
                              std::max(0.8f, w * 0.006f), wine.WithAlpha(0.8f));
        const float d = w * 0.03f;
        // The diamonds sit centred on the frame line. Those at top and bottom are left out on
        // gold, where they would stick out above and below the panel.
        std::vector<glm::vec2> diamonds = {{f.x, f.y + f.w * 0.5f}, {f.x + f.z, f.y + f.w * 0.5f}};
        if (!look.gold) {
            diamonds.push_back({f.x + f.z * 0.5f, f.y});
            diamonds.push_back({f.x + f.z * 0.5f, f.y + f.w});
        }
        for (glm::vec2 p : diamonds)
            c.FillPolygon({{p.x, p.y - d}, {p.x + d * 0.7f, p.y}, {p.x, p.y + d}, {p.x - d * 0.7f, p.y}},
                          kGold);
    }
    // A crisp dark rim keeps the card apart from the cloth.
    c.StrokeRoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, r, 1.f, Rgba::Hex(0x4A3B22, 0.45f));
}

// Fits the picture into the box that the finish leaves free; gold takes precedence over casino.
// `index` must be 0 to 51, which Paint checks, and PaintFaceBase must already have run.
void CardArt::PaintStandard(Canvas& c, int index, const CardLook& look) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    glm::vec4 box{0.f, 0.f, w, h};
    if (look.gold) {
        // The picture lies on a cream panel framed in deep gold; the bands above and below stay bare.
        const GoldLayout g = GoldFace(w, h);
        box = g.panel;
        const float line = std::max(1.f, w * 0.01f);
        c.FillRoundRect(box.x, box.y, box.z, box.w, w * 0.03f, kCream);
        c.StrokeRoundRect(box.x + line * 0.5f, box.y + line * 0.5f, box.z - line, box.w - line, w * 0.03f,
                          line, kGoldDeep);
        // Moves the box inside the panel's line, so that the picture does not paint over it.
        box = {box.x + line, box.y + line, box.z - line * 2.f, box.w - line * 2.f};
    } else if (look.casino) {
        const float m = CasinoInset(w);
        box = {m, m, w - m * 2.f, h - m * 2.f};
    }
    // Falls back to the face drawn here when m_faces reports that it painted none. PaintOwnFace
    // lays itself out over a whole canvas, so it gets one of the box's size, at least 8 pixels
    // each way, which is then composited into place.
    if (!m_faces.Paint(c, index, box)) {
        const int fw = std::max(8, static_cast<int>(std::floor(box.z)));
        const int fh = std::max(8, static_cast<int>(std::floor(box.w)));
        Canvas own(fw, fh);
        PaintOwnFace(own, index);
        c.Draw(own, static_cast<int>(std::ceil(box.x)), static_cast<int>(std::ceil(box.y)));
    }
    // Recolours pixels already on the canvas, so it has to come after whichever face was painted.
    if (look.fourColour)
        FourColour(c, index, box);
}

// Turns clubs green and diamonds blue by changing finished pixels, so it works alike on both sorts
// of face. Hearts and spades return at once.
void CardArt::FourColour(Canvas& c, int index, glm::vec4 box) {
    const int suit = index / 13, value = index % 13 + 2;
    if (suit != 0 && suit != 1)
        return;
    const Rgba green = Rgba::Hex(0x146B2E);
    auto map = [suit, green](Rgba p) {
        if (suit == 1) {
            // Red ink, and the blend of red into the stock, turns the same share blue.
            const float red = p.r - std::max(p.g, p.b);
            // Swapping red and blue keeps lightness differences within the ink: (0.8, 0.1, 0.1)
            // becomes (0.1, 0.1, 0.8). The cream stock has a red excess of about 0.02 and stays
            // under the threshold.
            return red > 0.12f ? Rgba{p.b, p.g, p.r, p.a} : p;
        }
        // Near-grey ink turns green as far as it is dark; the stock and coloured art stay.
        const float hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
        // A wide spread between the channels means coloured art, such as gold, which must not turn
        // green.
        if (hi - lo > 0.18f)
            return p;
        const float luma = p.r * 0.3f + p.g * 0.59f + p.b * 0.11f;
        // Ink is 0 from a luma of 0.85 up and 1 from 0.13 down, so the smooth edges of a glyph
        // turn green in proportion. The black ink used here has a luma of about 0.11 and turns
        // fully green.
        const float ink = std::clamp((0.85f - luma) / 0.72f, 0.f, 1.f);
        return Mix(p, green.WithAlpha(p.a), ink);
    };
    // Rounds outwards so that pixels partly inside the box are recoloured as well; Remap clips to
    // the canvas.
    const auto x0 = static_cast<int>(std::floor(box.x)), y0 = static_cast<int>(std::floor(box.y));
    const auto x1 = static_cast<int>(std::ceil(box.x + box.z)),
               y1 = static_cast<int>(std::ceil(box.y + box.w));
    // Values 11 to 13 are jack, queen and king; number cards and the ace are recoloured over their
    // whole box.
    if (value < 11 || value > 13) {
        c.Remap(x0, y0, x1, y1, map);
        return;
    }
    // A court figure keeps its colours; its indices in the two corners change.
    const int cw = static_cast<int>(box.z * 0.2f), ch = static_cast<int>(box.w * 0.27f);
    // The corner is deep enough to take in the suit mark, which PaintOwnFace sets at 0.222 of the
    // height. The second call takes the opposite corner, where the turned index stands.
    c.Remap(x0, y0, x0 + cw, y0 + ch, map);
    c.Remap(x1 - cw, y1 - ch, x1, y1, map);
}

// Draws a complete face from font glyphs and simple shapes. `value` runs from 2 to 14 with the ace
// high: index 50 gives suit 3 and value 13, the king of spades. The corner indices come first
// because courts and aces return early.
void CardArt::PaintOwnFace(Canvas& c, int index) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const int suit = index / 13;
    const int value = index % 13 + 2;
    const Rgba ink = (suit == 1 || suit == 2) ? kRedInk : kBlackInk;
    const std::string rank = kRankText[value - 2];
    const std::string pip = kSuitGlyph[suit];

    // Corner indices, the lower one turned half a turn.
    const bool ten = value == 10;
    // The ten is the one rank with two characters, so it is drawn smaller and set slightly further
    // in than the others.
    const float rankInk = h * (ten ? 0.1f : 0.112f);
    const glm::vec2 rankAt{w * (ten ? 0.135f : 0.125f), h * 0.105f};
    const glm::vec2 suitAt{rankAt.x, h * 0.222f};
    for (bool flip : {false, true}) {
        // Reflects a point through the card's centre; together with the turned glyph this makes
        // the lower index the upper one rotated by half a turn.
        auto at = [&](glm::vec2 p) { return flip ? glm::vec2(w - p.x, h - p.y) : p; };
        DrawInk(c, m_fonts, Face::SerifCondensedBold, rank, rankInk, at(rankAt), ink, flip,
                ten ? -0.07f : 0.f);
        DrawInk(c, m_fonts, Face::Sans, pip, h * 0.072f, at(suitAt), ink, flip);
    }

    if (value >= 11 && value <= 13) {
        PaintCourt(c, suit, value, ink);
        return;
    }
    if (value == 14) {
        const glm::vec2 centre{w * 0.5f, h * 0.5f};
        if (suit == 3) {
            // The ace of spades gets its rosette.
            c.StrokeCircle(centre, w * 0.3f, std::max(1.f, w * 0.01f), kBlackInk.WithAlpha(0.35f));
            c.StrokeCircle(centre, w * 0.27f, std::max(1.f, w * 0.006f), kGoldDeep.WithAlpha(0.6f));
            for (int i = 0; i < 16; ++i) {
                // Sixteen beads, 22.5 degrees apart, at 0.285 of the width: midway between the two
                // rings at 0.27 and 0.3.
                const float a = kPi * 2.f * static_cast<float>(i) / 16.f;
                c.FillCircle(centre + glm::vec2(std::cos(a), std::sin(a)) * (w * 0.285f), w * 0.011f,
                             kGoldDeep.WithAlpha(0.6f));
            }
        }
        DrawInk(c, m_fonts, Face::Sans, pip, h * (suit == 3 ? 0.28f : 0.3f), centre, ink);
        return;
    }
    // Number cards: the classic pip pattern; pips in the lower half stand on their heads.
    struct Pip {
        // Shares of the card's width and height, measured from the top left.
        float x, y;
    };
    // The columns keep clear of the corner indices.
    const float L = 0.365f, C = 0.5f, R = 0.635f;
    std::vector<Pip> pips;
    // Adds one pip in the left column and one in the right at the same height.
    auto pair = [&](float y) {
        pips.push_back({L, y});
        pips.push_back({R, y});
    };
    // Each case places as many pips as its value: the eight has three pairs and two in the middle
    // column, the ten four pairs and two. Courts and aces have already returned, so the default is
    // not reached for a valid index.
    switch (value) {
    case 2:
        pips = {{C, 0.2f}, {C, 0.8f}};
        break;
    case 3:
        pips = {{C, 0.2f}, {C, 0.5f}, {C, 0.8f}};
        break;
    case 4:
        pair(0.2f);
        pair(0.8f);
        break;
    case 5:
        pair(0.2f);
        pair(0.8f);
        pips.push_back({C, 0.5f});
        break;
    case 6:
        pair(0.2f);
        pair(0.5f);
        pair(0.8f);
        break;
    case 7:
        pair(0.2f);
        pair(0.5f);
        pair(0.8f);
        pips.push_back({C, 0.35f});
        break;
    case 8:
        pair(0.2f);
        pair(0.5f);
        pair(0.8f);
        pips.push_back({C, 0.35f});
        pips.push_back({C, 0.65f});
        break;
    case 9:
        pair(0.2f);
        pair(0.4f);
        pair(0.6f);
        pair(0.8f);
        pips.push_back({C, 0.5f});
        break;
    case 10:
        pair(0.2f);
        pair(0.4f);
        pair(0.6f);
        pair(0.8f);
        pips.push_back({C, 0.3f});
        pips.push_back({C, 0.7f});
        break;
    default:
        break;
    }
    // From nine up the side columns hold four rows 0.2 of the height apart instead of three rows
    // 0.3 apart, so the pips must be smaller.
    const float pipInk = h * (value >= 9 ? 0.112f : 0.122f);
    for (const Pip& p : pips)
        DrawInk(c, m_fonts, Face::Sans, pip, pipInk, {w * p.x, h * p.y}, ink, p.y > 0.5f);
}

// The panel takes the middle half of the width and leaves the sides to the corner indices. It is
// centred on the card, which lets one set of positions serve both heads.
void CardArt::PaintCourt(Canvas& c, int suit, int value, const Rgba& ink) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float x0 = w * 0.25f, x1 = w * 0.75f, y0 = h * 0.1f, y1 = h * 0.9f;
    const glm::vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, half{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
    const Rgba tint = (suit == 1 || suit == 2) ? Rgba::Hex(0xF7E3D8) : Rgba::Hex(0xE4E6EE);
    c.Fill(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1,
        [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, w * 0.03f); },
        [&](glm::vec2 p) {
            // Fine diagonal hatching, as an engraver would fill the panel.
            const float hatch = 0.5f + 0.5f * std::sin((p.x + p.y) * (kPi * 2.f) / std::max(3.f, w * 0.035f));
            // hatch runs from 0 to 1, so the tint's share runs from 0.55 to 0.8. The stripes
            // repeat no more often than each 3 pixels along a row, as finer ones would break up on
            // a small card.
            return Mix(Rgba::Hex(0xFFFBF1), tint, 0.55f + hatch * 0.25f);
        });
    c.StrokeRoundRect(x0, y0, x1 - x0, y1 - y0, w * 0.03f, std::max(1.2f, w * 0.012f), ink);
    c.StrokeRoundRect(x0 + w * 0.025f, y0 + w * 0.025f, x1 - x0 - w * 0.05f, y1 - y0 - w * 0.05f, w * 0.02f,
                      std::max(1.f, w * 0.008f), kGoldDeep);
    // The panel is double-headed: each half mirrors the other across a gold rule.
    c.Line({x0 + w * 0.05f, h * 0.5f}, {x1 - w * 0.05f, h * 0.5f}, std::max(1.f, w * 0.007f),
           kGoldDeep.WithAlpha(0.8f));
    const std::string letter = value == 11 ? "J" : value == 12 ? "Q" : "K";
    for (bool flip : {false, true}) {
        auto at = [&](glm::vec2 p) { return flip ? glm::vec2(w - p.x, h - p.y) : p; };
        // Mirrors the height alone: the headwear is symmetrical about the card's middle, so x
        // needs no change.
        auto sy = [&](float y) { return flip ? h - y : y; };
        DrawInk(c, m_fonts, Face::SerifBold, letter, h * 0.15f, at({w * 0.5f, h * 0.37f}), ink, flip);
        DrawInk(c, m_fonts, Face::Sans, kSuitGlyph[suit], h * 0.06f, at({w * 0.34f, h * 0.165f}), ink, flip);
        // Headwear above the letter: a crown for the king, a coronet for the queen, a cap's plume for the
        // jack.
        const float cy = h * 0.215f, cw = w * 0.13f, ch = h * 0.045f;
        // d points from the head's base towards its top, up for the first head and down for the
        // second. With h = 200, base is 47.5 and then 152.5, and a king's middle point stands at
        // 38.5 and 161.5.
        const float d = flip ? -1.f : 1.f;
        const float base = sy(cy + ch * 0.5f);
        if (value == 13) {
            // The turned crown has its points in the opposite winding, which FillPolygon accepts
            // because it decides by parity.
            std::vector<glm::vec2> crown = {{w * 0.5f - cw, base},
                                            {w * 0.5f - cw, base - d * ch * 0.55f},
                                            {w * 0.5f - cw * 0.55f, base - d * ch * 0.25f},
                                            {w * 0.5f, base - d * ch},
                                            {w * 0.5f + cw * 0.55f, base - d * ch * 0.25f},
                                            {w * 0.5f + cw, base - d * ch * 0.55f},
                                            {w * 0.5f + cw, base}};
            c.FillPolygon(crown, kGold);
            for (float fx : {-1.f, 0.f, 1.f})
                c.FillCircle({w * 0.5f + fx * cw * (fx == 0.f ? 0.f : 1.f),
                              base - d * ch * (fx == 0.f ? 1.05f : 0.6f)},
                             w * 0.014f, kGoldDeep);
        } else if (value == 12) {
            // FillRoundRect wants the upper edge and a positive height. For the turned head the
            // band extends downwards from base, so base is then the smaller of the two.
            c.FillRoundRect(w * 0.5f - cw * 0.85f, std::min(base, base - d * ch * 0.35f), cw * 1.7f,
                            ch * 0.35f, ch * 0.1f, kGold);
            for (float fx : {-0.7f, 0.f, 0.7f})
                c.FillCircle({w * 0.5f + fx * cw, base - d * ch * (fx == 0.f ? 0.85f : 0.6f)}, w * 0.018f,
                             kGold);
        } else {
            // The last point is pulled in towards the tip, which notches the lower side.
            std::vector<glm::vec2> plume = {{w * 0.5f - cw * 0.7f, base},
                                            {w * 0.5f, base - d * ch * 1.1f},
                                            {w * 0.5f + cw * 0.7f, base},
                                            {w * 0.5f, base - d * ch * 0.35f}};
            c.FillPolygon(plume, kGold);
        }
    }
}

// `index` counts from 0 and is shown from 1, so challenge 0 carries "1" in the star and "I" as its
// numeral.
void CardArt::PaintChallenge(Canvas& c, int index) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 ctr{w * 0.5f, h * 0.5f};
    // A sheriff's star with the challenge's number, roman numerals in the corners.
    std::vector<glm::vec2> star = Star(ctr, w * 0.34f, w * 0.19f, 6);
    // The shadow is the same star, shifted right and down; it must be painted before the star that
    // covers most of it.
    c.FillPolygon(Star(ctr + glm::vec2(w * 0.012f, w * 0.02f), w * 0.34f, w * 0.19f, 6),
                  Rgba::Hex(0x5A3E0E, 0.35f));
    c.FillPolygon(star, Rgba::Hex(0xC8962F));
    c.FillPolygon(Star(ctr, w * 0.28f, w * 0.16f, 6), Rgba::Hex(0xE7BE55));
    // The length test picks the points at the outer radius, 0.34 of the width, and passes over the
    // inner ones at 0.19, so the balls sit on the tips.
    for (const glm::vec2& tip : Star(ctr, w * 0.34f, w * 0.19f, 6))
        if (glm::length(tip - ctr) > w * 0.3f)
            c.FillCircle(tip, w * 0.035f, Rgba::Hex(0xC8962F));
    c.FillCircle(ctr, w * 0.12f, Rgba::Hex(0xFFF4D2));
    c.StrokeCircle(ctr, w * 0.12f, std::max(1.f, w * 0.01f), kGoldDeep);
    DrawInk(c, m_fonts, Face::SerifCondensedBold, std::to_string(index + 1), w * 0.13f, ctr, kBurgundy);
    const std::string numeral = Roman(index + 1);
    // The numeral stands at the middle of the top and again at the bottom, turned, so the card
    // reads the same from either end.
    DrawInk(c, m_fonts, Face::SerifBold, numeral, h * 0.07f, {w * 0.5f, h * 0.12f}, kGoldDeep);
    DrawInk(c, m_fonts, Face::SerifBold, numeral, h * 0.07f, {w * 0.5f, h * 0.88f}, kGoldDeep, true);
}

// Paints the casino and tarot backs when named, and the burgundy one for any other name. The
// margin colour fills the card first, the patterned field covers its inside, and then come the
// frame lines, the medallion and the rim.
void CardArt::PaintBack(Canvas& c, const std::string& back) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float r = w * 0.075f;
    const glm::vec2 centre{w * 0.5f, h * 0.5f}, half{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    const bool casino = back == art::kCasinoCardBacker;
    const bool tarot = back == art::kTarotBacker;
    const Rgba field = casino ? Rgba::Hex(0x17171C) : tarot ? Rgba::Hex(0x141B3F) : kBurgundy;
    const Rgba lattice = casino ? Rgba::Hex(0xB3262E) : kGold;
    const Rgba margin = tarot ? Rgba::Hex(0x0E1330) : Rgba::Hex(0xF6EEDB);
    const float m = w * 0.06f;
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, r); },
        [&](glm::vec2) { return margin; });
    const glm::vec2 inner{w * 0.5f - m, h * 0.5f - m};
    const float step = w * 0.085f;
    c.Fill(
        m - 1, m - 1, w - m + 1, h - m + 1,
        [&](glm::vec2 p) { return sdf::RoundRect(p, centre, inner, r * 0.5f); },
        [&](glm::vec2 p) {
            const float d = glm::length((p - centre) / glm::vec2(w * 0.5f, h * 0.5f));
            // Darkens outwards from 1.08 at the centre; d * d would be 2 at the card's very
            // corner, for a factor of 0.58.
            Rgba base = field.Scaled(1.08f - 0.25f * d * d);
            if (tarot) {
                // A night sky: scattered gold stars over deep blue.
                const int cx = static_cast<int>(p.x / (w * 0.09f)), cy = static_cast<int>(p.y / (w * 0.09f));
                // Each square cell, 0.09 of the width, has its own hashed star position and size.
                // The position stays between 0.2 and 0.8 of the cell, because a pixel looks at the
                // star of its own cell and not at its neighbours'.
                const float hx = noise::Hash(cx, cy, 21u), hy = noise::Hash(cx, cy, 22u),
                            hs = noise::Hash(cx, cy, 23u);
                const glm::vec2 sp{(static_cast<float>(cx) + 0.2f + hx * 0.6f) * w * 0.09f,
                                   (static_cast<float>(cy) + 0.2f + hy * 0.6f) * w * 0.09f};
                const float dist = glm::length(p - sp);
                // Cells with a hash of 0.55 or less stay empty. In the others the radius grows
                // with the hash, from about 0.016 to 0.02 of the width, and the star fades towards
                // its rim.
                const float star =
                    hs > 0.55f ? artkit::Clamp01(1.f - dist / (w * 0.012f + hs * w * 0.008f)) : 0.f;
                return Mix(base, kGoldLight, star);
            }
            // A fine diamond lattice with a lighter inner line, as on a printed back.
            const float u = (p.x + p.y) / step, v = (p.x - p.y) / step;
            // Both are 0 in the middle of a lattice cell and 0.5 on its border lines.
            const float lu = std::fabs(Fract(u) - 0.5f), lv = std::fabs(Fract(v) - 0.5f);
            const float lineW = 0.06f;
            // The larger of the two tells how near the closest line is: the line fades in from
            // 0.404 to 0.476.
            const float line =
                std::max(SmoothStep(0.5f - lineW * 1.6f, 0.5f - lineW * 0.4f, std::max(lu, lv)), 0.f);
            const float dot =
                SmoothStep(0.12f, 0.05f, std::min(lu, lv) < 0.5f ? glm::length(glm::vec2(lu, lv)) : 1.f);
            base = Mix(base, lattice, line * 0.55f);
            return Mix(base, lattice.Scaled(1.15f), dot * 0.5f);
        });
    c.StrokeRoundRect(m, m, w - 2 * m, h - 2 * m, r * 0.5f, std::max(1.2f, w * 0.012f),
                      tarot    ? kGold
                      : casino ? kGold
                               : kGoldDeep);
    c.StrokeRoundRect(m + w * 0.025f, m + w * 0.025f, w - 2 * m - w * 0.05f, h - 2 * m - w * 0.05f, r * 0.4f,
                      std::max(0.8f, w * 0.006f), (tarot ? kGold : lattice).WithAlpha(0.8f));
    // The medallion: the saloon's moon, a casino chip, or the reader's sun.
    const float mr = w * 0.2f;
    if (casino) {
        c.FillCircle(centre, mr, Rgba::Hex(0xB3262E));
        // Eight edge marks, 45 degrees apart. They are upright squares centred at 0.82 of the
        // radius, and even on the diagonals their far corners reach about 0.96, inside the chip.
        for (int i = 0; i < 8; ++i) {
            const float a0 = kPi * 2.f * static_cast<float>(i) / 8.f;
            const glm::vec2 dir{std::cos(a0), std::sin(a0)};
            c.FillRoundRect(centre.x + dir.x * mr * 0.82f - mr * 0.1f,
                            centre.y + dir.y * mr * 0.82f - mr * 0.1f, mr * 0.2f, mr * 0.2f, mr * 0.04f,
                            Rgba::Hex(0xF6EEDB));
        }
        c.StrokeCircle(centre, mr * 0.62f, std::max(1.f, w * 0.01f), Rgba::Hex(0xF6EEDB));
        c.FillCircle(centre, mr * 0.5f, Rgba::Hex(0x17171C));
        DrawInk(c, m_fonts, Face::Sans, "\u2666", mr * 0.55f, centre, kGold);
        c.StrokeCircle(centre, mr, std::max(1.f, w * 0.012f), kGold);
    } else if (tarot) {
        TarotArt::Sun(c, centre, mr * 1.05f);
        c.StrokeCircle(centre, mr * 1.25f, std::max(1.f, w * 0.008f), kGold.WithAlpha(0.8f));
    } else {
        c.FillCircle(centre, mr * 1.08f, kGold);
        c.FillCircle(centre, mr, Rgba::Hex(0xF6EEDB));
        // A crescent: the larger of the disc's distance and the negated distance of a second,
        // shifted disc is negative where a point lies in the first and outside the second.
        c.Fill(
            centre.x - mr, centre.y - mr, centre.x + mr, centre.y + mr,
            [&](glm::vec2 p) {
                return std::max(sdf::Circle(p, centre, mr * 0.7f),
                                -sdf::Circle(p, centre + glm::vec2(mr * 0.32f, -mr * 0.16f), mr * 0.6f));
            },
            [&](glm::vec2) { return kBurgundy; });
        c.FillPolygon(Star(centre + glm::vec2(mr * 0.38f, mr * 0.2f), mr * 0.2f, mr * 0.08f, 5), kGoldDeep);
        c.StrokeCircle(centre, mr * 0.9f, std::max(0.8f, w * 0.005f), kGoldDeep.WithAlpha(0.8f));
    }
    c.StrokeRoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, r, 1.f, Rgba::Hex(0x2A1E12, 0.5f));
}

// Paints the base for a default CardLook, so the caller's gold or casino flags do not show on a
// blank card.
void CardArt::PaintBlank(Canvas& c) {
    CardLook plain;
    PaintFaceBase(c, plain);
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    TarotArt::Moon(c, {w * 0.5f, h * 0.5f}, w * 0.22f);
}

// Sizes below 8 are raised to 8, so the result may be larger than asked for. Tarot fronts and
// backs paint their own stock; the other kinds start from PaintFaceBase.
Canvas CardArt::Paint(const CardLook& look, int width, int height) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    switch (look.kind) {
    case CardLook::Kind::Standard:
        PaintFaceBase(c, look);
        // Guards the suit and rank tables, since FromTexture accepts any non-negative number. An
        // index outside 0 to 51 gets the stock with the same moon as a blank card.
        if (look.index >= 0 && look.index < 52)
            PaintStandard(c, look.index, look);
        else
            TarotArt::Moon(c, {c.Width() * 0.5f, c.Height() * 0.5f}, c.Width() * 0.22f);
        break;
    case CardLook::Kind::Challenge: {
        // Works on a copy because the look is const and the gold is wanted for the base alone.
        CardLook base = look;
        // Challenge fronts lie on the gold backer whether or not the material names it.
        base.gold = true;
        PaintFaceBase(c, base);
        PaintChallenge(c, look.index);
        break;
    }
    case CardLook::Kind::Tarot:
        TarotArt::PaintFace(c, m_fonts, look.index);
        break;
    case CardLook::Kind::Back:
        PaintBack(c, look.back);
        break;
    case CardLook::Kind::Blank:
        PaintBlank(c);
        break;
    }
    return c;
}

// Makes a picture two tiles wide and two high, so a window of one tile can be moved by up to a
// tile each way and still be filled. Each tile repeats exactly.
Canvas CardArt::Shimmer(int width, int height) {
    const int w = std::max(width, 4), h = std::max(height, 4);
    Canvas c(w * 2, h * 2);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                const float u = p.x / fw, v = p.y / fh;
                // Whole numbers of waves per tile keep every window seamless.
                const float bands = std::pow(0.5f + 0.5f * std::sin(2.f * kPi * (u + v) * 2.f), 5.f);
                // Moving one tile across changes the value by 1 and one tile down by -2, with the
                // sine back where it was; Fract drops whole numbers, so the hue meets itself at
                // the seams.
                const float hue = Fract(u - v * 2.f + 0.15f * std::sin(2.f * kPi * v));
                // Saturated moonstone colours laid over the face, brightest along the bands.
                const Rgba a = Rgba::Hex(0x2FB8E0), b = Rgba::Hex(0xA24FD8), g = Rgba::Hex(0xE0A92A);
                // Each third of the hue blends one colour into the next, and the last leads back
                // to the first, so there is no jump where hue wraps. A hue of 0.5 gives 0.5 * 3 -
                // 1 = 0.5, halfway between the second and third.
                Rgba col = hue < 1.f / 3   ? Mix(a, b, hue * 3.f)
                           : hue < 2.f / 3 ? Mix(b, g, hue * 3.f - 1.f)
                                           : Mix(g, a, hue * 3.f - 2.f);
                col = Mix(col, Rgba{1.f, 1.f, 1.f, 1.f}, bands * 0.35f);
                // Opacity runs from 0.1 between the bands to 0.4 at their crests, so the face
                // beneath stays visible.
                col.a = 0.1f + 0.3f * bands;
                return col;
            });
    return c;
}

// Returns a new picture and leaves `card` as it was. The pattern depends on the position and seed
// but not on progress, so a caller must keep the seed for one burn; otherwise the holes would jump
// between frames.
Canvas CardArt::Burn(const Canvas& card, float progress, uint32_t seed) {
    Canvas out(card.Width(), card.Height());
    const float w = static_cast<float>(card.Width()), h = static_cast<float>(card.Height());
    // t runs from -0.1 to 1.15 as progress goes from 0 to 1. As n is never negative, nothing is
    // aflame or gone at the start.
    const float t = progress * 1.25f - 0.1f;
    for (int y = 0; y < card.Height(); ++y)
        for (int x = 0; x < card.Width(); ++x) {
            Rgba src = card.Get(x, y);
            if (src.a <= 0.f)
                continue;
            // Flames eat in from the edges, unevenly.
            const float edge = std::min({x / w, (w - x) / w, y / h * 1.4f, (h - y) / h * 1.4f}) * 2.f;
            // The edge term is 0 at the border and at most 1 inside, so low values, which burn
            // first, gather at the border; the noise makes the front ragged. n lies between 0 and
            // 1.2.
            const float n = noise::Fbm(x / w * 5.f, y / h * 7.f, seed, 3) * 0.65f + edge * 0.55f;
            if (n < t - 0.05f)
                continue;
            // Three zones follow the front. At progress 0.5, t is 0.525: pixels below 0.475 are
            // gone, those up to 0.525 glow from yellow to orange, those up to 0.685 are scorched,
            // and the rest are untouched.
            if (n < t) {
                const float k = (n - (t - 0.05f)) / 0.05f;
                out.Blend(x, y, Mix(Rgba::Hex(0xFFE27A), Rgba::Hex(0xFF6A1A), k), src.a);
            } else if (n < t + 0.16f) {
                const float k = (n - t) / 0.16f;
                // Squaring k holds the char dark near the flame and lets the card's own colour
                // return mostly at the far end: halfway through the zone a quarter of it shows.
                out.Blend(x, y, Mix(Rgba::Hex(0x2A140A), src, k * k), src.a);
            } else {
                out.Blend(x, y, src, src.a);
            }
        }
    return out;
}

} // namespace ms
