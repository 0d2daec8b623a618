/*
 * Paints the pieces of a saloon scene, mostly seen from above, each on a Canvas of its own that is
 * returned by value. Every painter first raises its size to a small minimum, then lays its picture
 * down from back to front: shadow, body, highlights, details. The order of the calls is therefore
 * the stacking order. Shapes are given as signed distances, negative inside, and measured mostly
 * as fractions of the piece, so they scale with it. Noise is drawn with fixed seeds and nothing is
 * kept between calls. Floor, felt and leather repeat their noise a whole number of times so that
 * opposite edges meet.
 */
#include "backend/sdl/SaloonArt.h"

#include "backend/sdl/ArtKit.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace ms {

namespace {

constexpr float kPi = 3.14159265f;
using artkit::Clamp01;
using artkit::SmoothStep;

const Rgba kBrassDark = Rgba::Hex(0x8A621F);
const Rgba kBrassLight = Rgba::Hex(0xF2D38A);
const Rgba kBrassLine = Rgba::Hex(0x5E4012);

// Polished brass lit from the top left: `t` runs 0..1 across the piece.
Rgba Brass(glm::vec2 q) {
    // `q` is the position from the piece's centre in half-sizes, -1 to 1 each way. The top-left
    // corner comes to 0.62 + 0.65 and is clamped to full light, the centre is 0.62, and the
    // bottom-right corner falls just below 0 and is clamped to dark.
    return Mix(kBrassDark, kBrassLight, Clamp01(0.62f - 0.5f * (q.x * 0.5f + q.y * 0.8f)));
}

// Walnut with grain running along x; `u`, `v` in units of the board's width.
Rgba Walnut(float u, float v, uint32_t seed) {
    // The noise changes about eleven times faster across the board (18) than along it (1.6), which
    // draws it out into fibres; the sine bends them a little.
    const float grain = noise::Fbm(u * 1.6f, v * 18.f + std::sin(u * 2.3f) * 0.5f, seed, 3);
    // Folding grain and position through a sine turns smooth noise into repeating bands, like
    // growth rings. The weights below add up to 1, so the blend stays between the two browns.
    const float rings = 0.5f + 0.5f * std::sin((grain * 8.f + v * 5.f) * kPi);
    return Mix(Rgba::Hex(0x4A2814), Rgba::Hex(0x6E3F20), rings * 0.55f + grain * 0.45f);
}

// The shadow is blurred on a canvas of its own, since blurring `c` would smear what is already
// painted there. Call it before the piece itself, which has to cover the shadow's middle.
void SoftShadowUnder(Canvas& c, float x, float y, float w, float h, float radius, float blur, float opacity) {
    Canvas shadow(c.Width(), c.Height());
    shadow.FillRoundRect(x, y, w, h, radius, {0.f, 0.f, 0.f, opacity});
    shadow.Blur(std::max(1, static_cast<int>(blur)));
    c.Draw(shadow, 0, 0);
}

// Works like the shadow above, but the blur is passed on as given, so the caller keeps it at 1 or
// more.
void DiscShadowUnder(Canvas& c, glm::vec2 centre, float radius, int blur, float opacity) {
    Canvas shadow(c.Width(), c.Height());
    shadow.FillCircle(centre, radius, {0.f, 0.f, 0.f, opacity});
    shadow.Blur(blur);
    c.Draw(shadow, 0, 0);
}

// The engraved pictures of the signs, in a box of side `s` centred on `o`.
void Engrave(Canvas& c, SaloonArt::Picture picture, glm::vec2 o, float s, const Rgba& ink) {
    // Strokes are 5.5% of the box but no thinner than 1.2 pixels: a side of 100 gives 5.5, a side
    // of 20 gives 1.2. Lighter and darker parts are made by scaling `ink`, so a pass in black
    // stays black throughout and can serve as the picture's shadow.
    const float lw = std::max(1.2f, s * 0.055f);
    switch (picture) {
    case SaloonArt::Picture::Bar: {
        // A bottle and a short glass.
        const glm::vec2 b = o + glm::vec2(-s * 0.16f, s * 0.05f);
        c.FillRoundRect(b.x - s * 0.14f, b.y - s * 0.12f, s * 0.28f, s * 0.5f, s * 0.07f, ink);
        // The neck reaches 0.04 of the side down into the body, and the lip overlaps the neck, so
        // no gap shows between the three.
        c.FillRoundRect(b.x - s * 0.05f, b.y - s * 0.38f, s * 0.1f, s * 0.3f, s * 0.03f, ink);
        c.FillRoundRect(b.x - s * 0.07f, b.y - s * 0.42f, s * 0.14f, s * 0.06f, s * 0.02f, ink);
        const glm::vec2 g = o + glm::vec2(s * 0.22f, s * 0.2f);
        c.FillPolygon({g + glm::vec2(-s * 0.14f, -s * 0.16f), g + glm::vec2(s * 0.14f, -s * 0.16f),
                       g + glm::vec2(s * 0.11f, s * 0.22f), g + glm::vec2(-s * 0.11f, s * 0.22f)},
                      ink);
        break;
    }
    case SaloonArt::Picture::Table: {
        // A fan of three cards.
        for (int i = -1; i <= 1; ++i) {
            // The cards turn by -0.32, 0 and 0.32 radians about one point below the centre. `d`
            // points along the card, straight up for the middle one, and `side` across it. Later
            // cards cover earlier ones.
            const float a = static_cast<float>(i) * 0.32f;
            const glm::vec2 d{std::sin(a), -std::cos(a)};
            const glm::vec2 side{-d.y, d.x};
            const glm::vec2 base = o + glm::vec2(0.f, s * 0.32f);
            const float len = s * 0.62f, half = s * 0.17f;
            std::vector<glm::vec2> card{base + side * half, base + side * half + d * len,
                                        base - side * half + d * len, base - side * half};
            c.FillPolygon(card, ink);
            // The same card drawn in by one line width on each side, so the first fill remains as
            // its border.
            std::vector<glm::vec2> inner{
                base + side * (half - lw) + d * lw, base + side * (half - lw) + d * (len - lw),
                base - side * (half - lw) + d * (len - lw), base - side * (half - lw) + d * lw};
            c.FillPolygon(inner, ink.Scaled(1.35f));
        }
        break;
    }
    case SaloonArt::Picture::Tarot: {
        // A crystal ball on its stand, with a star.
        c.StrokeCircle(o + glm::vec2(0.f, -s * 0.05f), s * 0.27f, lw, ink);
        c.FillCircle(o + glm::vec2(-s * 0.09f, -s * 0.14f), s * 0.06f, ink);
        c.FillPolygon({o + glm::vec2(-s * 0.22f, s * 0.36f), o + glm::vec2(s * 0.22f, s * 0.36f),
                       o + glm::vec2(s * 0.13f, s * 0.22f), o + glm::vec2(-s * 0.13f, s * 0.22f)},
                      ink);
        std::vector<glm::vec2> star;
        const glm::vec2 sc = o + glm::vec2(s * 0.3f, -s * 0.34f);
        for (int i = 0; i < 8; ++i) {
            const float a = kPi * static_cast<float>(i) / 4.f;
            // Eight points 45 degrees apart, long and short in turn, make a star with four arms.
            const float r = (i % 2 == 0) ? s * 0.12f : s * 0.035f;
            star.push_back(sc + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
        c.FillPolygon(star, ink);
        break;
    }
    case SaloonArt::Picture::Casino: {
        // A die and a chip.
        const glm::vec2 d = o + glm::vec2(-s * 0.12f, -s * 0.08f);
        c.StrokeRoundRect(d.x - s * 0.22f, d.y - s * 0.22f, s * 0.44f, s * 0.44f, s * 0.08f, lw, ink);
        // Three pips on the diagonal, as offsets in fractions of the side.
        for (glm::vec2 pip : {glm::vec2(-0.1f, -0.1f), glm::vec2(0.f, 0.f), glm::vec2(0.1f, 0.1f)})
            c.FillCircle(d + pip * s, s * 0.045f, ink);
        const glm::vec2 ch = o + glm::vec2(s * 0.2f, s * 0.22f);
        c.FillCircle(ch, s * 0.17f, ink);
        c.StrokeCircle(ch, s * 0.1f, lw * 0.7f, ink.Scaled(1.5f));
        break;
    }
    case SaloonArt::Picture::Settings: {
        // A gear.
        std::vector<glm::vec2> gear;
        const int teeth = 8;
        for (int i = 0; i < teeth * 4; ++i) {
            const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(teeth * 4);
            // Each tooth takes four points, two on the outer radius and two on the inner, which
            // makes flat tips and flat gaps.
            const float r = (i % 4 < 2) ? s * 0.36f : s * 0.27f;
            gear.push_back(o + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
        c.FillPolygon(gear, ink);
        c.FillCircle(o, s * 0.12f, ink.Scaled(1.6f));
        break;
    }
    case SaloonArt::Picture::Back: {
        // An arrow turning back.
        c.Line(o + glm::vec2(s * 0.3f, s * 0.05f), o + glm::vec2(-s * 0.12f, s * 0.05f), lw * 1.4f, ink);
        c.FillPolygon({o + glm::vec2(-s * 0.36f, s * 0.05f), o + glm::vec2(-s * 0.08f, -s * 0.2f),
                       o + glm::vec2(-s * 0.08f, s * 0.3f)},
                      ink);
        c.Line(o + glm::vec2(s * 0.3f, s * 0.05f), o + glm::vec2(s * 0.3f, -s * 0.25f), lw * 1.4f, ink);
        break;
    }
    }
}

void Padlock(Canvas& c, glm::vec2 o, float s) {
    const Rgba dark = Rgba::Hex(0x1A120A);
    // The shackle is a full ring; the body, painted next, hides its lower part. The brass plate is
    // 0.04 of the size smaller on each side, which leaves a dark rim.
    c.StrokeCircle(o + glm::vec2(0.f, -s * 0.12f), s * 0.17f, s * 0.07f, dark);
    c.FillRoundRect(o.x - s * 0.27f, o.y - s * 0.08f, s * 0.54f, s * 0.42f, s * 0.06f, dark);
    c.FillRoundRect(o.x - s * 0.23f, o.y - s * 0.04f, s * 0.46f, s * 0.34f, s * 0.05f, Brass({-0.3f, -0.3f}));
    c.FillCircle(o + glm::vec2(0.f, s * 0.09f), s * 0.06f, dark);
    c.Line(o + glm::vec2(0.f, s * 0.1f), o + glm::vec2(0.f, s * 0.2f), s * 0.04f, dark);
}

} // namespace

Canvas SaloonArt::FloorTile(int size) {
    size = std::max(size, 16);
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    constexpr int kPlanks = 6;
    const float plank = s / kPlanks;
    // Where each plank's end joint falls along the tile, so neighbours never line up.
    constexpr float kJoints[kPlanks] = {0.12f, 0.61f, 0.33f, 0.86f, 0.47f, 0.02f};
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                // The clamp holds the row inside kJoints should the division round up to kPlanks
                // at the bottom edge.
                const int row = std::min(kPlanks - 1, static_cast<int>(p.y / plank));
                const float v = (p.y - static_cast<float>(row) * plank) / plank;
                const float joint = s * kJoints[row];
                // Distance from this row's joint, wrapping round the tile. Adding `s` keeps the
                // fmod argument from going negative: at size 600, row 0 has its joint at 72, so x
                // = 50 gives 578, the far end of the same board.
                const float along = std::fmod(p.x - joint + s, s);
                const float u = along / s;
                // The repeat counts, 6 and 48, match the span that `u` covers, so the grain meets
                // itself at the joint. The row offset gives each plank its own stretch of noise.
                const float grain =
                    noise::ValueTiled(u * 6.f, v * 2.f + static_cast<float>(row) * 2.f, 6, 71u) * 0.5f +
                    noise::ValueTiled(u * 48.f, v * 6.f + static_cast<float>(row) * 6.f, 48, 72u) * 0.5f;
                // A board runs from one joint to the next, across the tile's edge.
                const float tone = 0.78f + 0.3f * noise::Hash(row, 0, 73u);
                Rgba col = Mix(Rgba::Hex(0x2A190D), Rgba::Hex(0x4A311B), grain).Scaled(tone);
                // Fine seams between the boards, a little light on each board's upper edge.
                const float seam = std::min(v, 1.f - v) * plank;
                // Pixels to the nearest edge of the board, long seam or end joint. Below 1.2
                // pixels the board's colour is mixed with near black: a quarter of it remains at
                // the seam itself, 55% at 0.6 pixels. The width is in pixels, so seams stay fine
                // at larger sizes.
                const float gap = std::min(seam, std::min(along, s - along));
                if (gap < 1.2f)
                    col = Mix(Rgba::Hex(0x140C06), col, Clamp01(gap / 1.2f) * 0.6f + 0.25f);
                else if (v < 0.08f)
                    col = col.Scaled(1.06f);
                return col;
            });
    for (int row = 0; row < kPlanks; ++row)
        for (float k : {0.3f, 0.7f}) {
            // Two nails per board, a tenth of a plank's width past its joint. At size 600 the
            // first row has them at x = 72 + 10 = 82, y = 30 and 70.
            const glm::vec2 n{std::fmod(s * kJoints[row] + plank * 0.1f, s),
                              (static_cast<float>(row) + k) * plank};
            c.FillCircle(n, std::max(1.f, s * 0.0035f), Rgba::Hex(0x100904, 0.7f));
        }
    return c;
}

Canvas SaloonArt::BackBar(int width, int height, float ppu) {
    Canvas c(std::max(width, 16), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The tile's width in units of `ppu` pixels, rounded because the tiled noise repeats over
    // whole cells: 512 pixels at 100 gives 5. `ppu` is a divisor here and must be above zero.
    const int period = std::max(1, static_cast<int>(std::lround(w / ppu)));
    // The wall behind in two panels, then two shelves running the length of the tile.
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                const float panel = std::fmod(p.x / (w * 0.5f), 1.f);
                // Distance to the nearer side of the panel; the outer 1.5% is darkened as its
                // frame. Panels begin at the tile's edge, so the frame also falls where two tiles
                // meet.
                const float frame = std::min(panel, 1.f - panel);
                Rgba col = Rgba::Hex(0x1E120A).Scaled(
                    0.85f + 0.25f * noise::ValueTiled(p.x / w * static_cast<float>(period) * 3.f, p.y / ppu,
                                                      period * 3, 81u));
                if (frame < 0.015f)
                    col = col.Scaled(0.6f);
                return col;
            });
    const float shelfH = h * 0.36f;
    // The radius is at most 36% of the shelf's height. With the jitter below, at most 9% either
    // way, a bottle reaches 45% from the middle and stays on its shelf.
    const float r = std::min(shelfH * 0.36f, ppu * 0.24f);
    const uint32_t colours[] = {0x6B3B12, 0x2F5A2A, 0x8C6A2C, 0x4A1F2A, 0x9AA7A0, 0x3A2A16};
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float y0 = h * (0.1f + 0.46f * static_cast<float>(shelf));
        // The larger of the distances past the top and the bottom edge is negative only between
        // them, which makes a band.
        c.Fill(
            0, y0, w, y0 + shelfH, [&](glm::vec2 p) { return std::max(y0 - p.y, p.y - (y0 + shelfH)); },
            [&](glm::vec2 p) {
                const float v = (p.y - y0) / shelfH;
                const float grain =
                    noise::ValueTiled(p.x / w * static_cast<float>(period) * 1.5f, v * 6.f,
                                      std::max(1, period * 3 / 2), 82u + static_cast<uint32_t>(shelf));
                // The sine peaks halfway down, so brightness runs from 0.75 at the edges to 1.1 in
                // the middle and the shelf looks slightly rounded.
                return Mix(Rgba::Hex(0x4A2814), Rgba::Hex(0x6E3F20), grain)
                    .Scaled(0.75f + 0.35f * std::sin(v * kPi));
            });
        // Bottles seen from above, a glass shoulder and a cork or cap, spaced to fill the tile evenly.
        const int count = std::max(1, static_cast<int>(w / (r * 2.7f)));
        // The count is rounded down and the step stretched to fill the width exactly: 800 pixels
        // with radius 20 gives 14 bottles 57.1 apart. The first and last stand half a step from
        // the edges, so the spacing carries on in the next tile.
        const float step = w / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float jitter = (noise::Hash(i, shelf, 83u) - 0.5f) * shelfH * 0.18f;
            const glm::vec2 ctr{step * (static_cast<float>(i) + 0.5f), y0 + shelfH * 0.5f + jitter};
            // A low hash puts a pair of glasses in the place of a bottle, and the `continue` below
            // skips the bottle. The same place gives the same choice each time.
            if (noise::Hash(i, shelf, 84u) < 0.16f) {
                for (float dx : {-r * 0.55f, r * 0.55f}) {
                    c.FillCircle(ctr + glm::vec2(dx, 0.f), r * 0.5f, Rgba{0.85f, 0.9f, 0.92f, 0.25f});
                    c.StrokeCircle(ctr + glm::vec2(dx, 0.f), r * 0.5f, std::max(1.f, r * 0.08f),
                                   Rgba{0.9f, 0.95f, 1.f, 0.6f});
                }
                continue;
            }
            // As 7 leaves 1 when divided by 6, neighbours step through the palette in order; the
            // second shelf starts three colours further on.
            const Rgba glass = Rgba::Hex(colours[static_cast<size_t>(i * 7 + shelf * 3) % 6]);
            // Goes down before the bottle, shifted to the lower right, so only a crescent of
            // shadow is left showing.
            c.FillCircle(ctr + glm::vec2(r * 0.12f, r * 0.18f), r * 1.05f, {0.f, 0.f, 0.f, 0.45f});
            c.Fill(
                ctr.x - r, ctr.y - r, ctr.x + r, ctr.y + r,
                [&](glm::vec2 p) { return sdf::Circle(p, ctr, r); },
                [&](glm::vec2 p) {
                    // Lit from the top left like the brass, but between a darker and a brighter
                    // version of the glass's own colour.
                    const glm::vec2 q = (p - ctr) / r;
                    return Mix(glass.Scaled(0.6f), glass.Scaled(1.5f),
                               Clamp01(0.6f - 0.6f * (q.x * 0.5f + q.y * 0.8f)));
                });
            c.FillCircle(ctr + glm::vec2(-r * 0.35f, -r * 0.35f), r * 0.16f, Rgba{1.f, 1.f, 1.f, 0.45f});
            c.FillCircle(ctr, r * 0.32f,
                         noise::Hash(i, shelf, 85u) < 0.5f ? Rgba::Hex(0xB88B55) : Rgba::Hex(0xD9B35C));
        }
    }
    // The shelves' shadow falls on the counter below them.
    c.Fill(
        0, h * 0.9f, w, h, [&](glm::vec2 p) { return h * 0.9f - p.y; },
        [&](glm::vec2 p) {
            // The black deepens evenly from nothing at 90% of the height to half opaque at the
            // bottom: with a height of 200, y = 190 gets 0.25.
            return Rgba{0.f, 0.f, 0.f, 0.5f * (p.y - h * 0.9f) / (h * 0.1f)};
        });
    return c;
}

Canvas SaloonArt::Counter(int width, int height, float ppu) {
    Canvas c(std::max(width, 16), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const int period = std::max(1, static_cast<int>(std::lround(w / ppu)));
    const float front = h * 0.2f; // the rounded front edge and the brass rail below it
    // A dark band along the back that lightens from 0.62 to 0.82 of the wood's colour, closed off
    // by a gold line two pixels wide.
    const float inlay = h * 0.12f;
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                if (p.y > h - front) {
                    // Runs 0 to 1 down the front strip. Up to 0.55 it is the wood rounding away,
                    // from 1.3 times its colour down to 0.55. The rest is the rail, dark at both
                    // edges and bright along the middle, so it reads as a rod.
                    const float t = (p.y - (h - front)) / front;
                    if (t < 0.55f)
                        return Rgba::Hex(0x4A1C10).Scaled(0.55f +
                                                          0.75f * std::sin((0.55f - t) / 0.55f * kPi * 0.5f));
                    return Mix(kBrassDark, kBrassLight, std::sin((t - 0.55f) / 0.45f * kPi)).Scaled(0.9f);
                }
                // `v` covers only the flat top, since the front strip has already returned.
                const float u = p.x / w, v = p.y / (h - front);
                // Mahogany polished to a shine: long grain, and one of the lamps reflected in each tile.
                const float grain = noise::ValueTiled(u * static_cast<float>(period) * 0.8f, p.y / ppu * 7.f,
                                                      std::max(1, period * 4 / 5), 87u) *
                                        0.6f +
                                    noise::ValueTiled(u * static_cast<float>(period) * 4.f, p.y / ppu * 20.f,
                                                      period * 4, 89u) *
                                        0.4f;
                Rgba col = Mix(Rgba::Hex(0x4E1F12), Rgba::Hex(0x7A3620), grain);
                // A bell curve centred on the tile, with its width set in units of `ppu` pixels.
                // Being symmetric, it has the same strength at the left and right edges, so
                // neighbouring tiles agree. With a period of 8 it has dropped to about 0.002
                // there.
                const float lamp = std::exp(-std::pow((u - 0.5f) * static_cast<float>(period) / 1.6f, 2.f));
                col =
                    Mix(col, Rgba::Hex(0xD8A070), lamp * 0.2f * std::exp(-std::pow((v - 0.45f) * 2.2f, 2.f)));
                // A darker inlaid band along the back edge.
                if (p.y < inlay)
                    col = col.Scaled(0.62f + 0.2f * (p.y / inlay));
                else if (p.y < inlay + 2.f)
                    col = Mix(col, Rgba::Hex(0xCFA650), 0.5f);
                return col;
            });
    // A ring left by a glass.
    c.StrokeCircle({w * 0.3f, h * 0.45f}, ppu * 0.17f, std::max(1.f, ppu * 0.015f),
                   Rgba{0.12f, 0.04f, 0.02f, 0.22f});
    return c;
}

Canvas SaloonArt::Stool(int size) {
    size = std::max(size, 12);
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    // The seat sits up and to the left of the middle to leave room for the shadow, whose disc
    // reaches about 0.93 of the width and 0.95 of the height before it is blurred.
    const glm::vec2 ctr{s * 0.46f, s * 0.45f};
    const float R = s * 0.36f;
    // The stool's shadow and its brass foot ring show around the seat.
    DiscShadowUnder(c, ctr + glm::vec2(s * 0.06f, s * 0.09f), R * 1.15f, std::max(1, size / 12), 0.55f);
    c.StrokeCircle(ctr + glm::vec2(s * 0.03f, s * 0.05f), R * 1.08f, std::max(1.f, s * 0.025f),
                   Brass({0.3f, 0.6f}));
    c.Fill(
        0, 0, s, s, [&](glm::vec2 p) { return sdf::Circle(p, ctr, R); },
        [&](glm::vec2 p) { return Brass((p - ctr) / R); });
    // Smaller than the brass disc under it, so a rim of 12% of the radius stays visible.
    const float seat = R * 0.88f;
    c.Fill(
        0, 0, s, s, [&](glm::vec2 p) { return sdf::Circle(p, ctr, seat); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / seat;
            // 1 in the middle and 0 at the rim; its square root is the height of a dome, which
            // makes the cushion look padded.
            const float round = Clamp01(1.f - glm::dot(q, q));
            const float light = Clamp01(0.5f - 0.5f * (q.x * 0.6f + q.y * 0.8f));
            // At the centre the factor is 0.45 + 0.45 + 0.225 = 1.125; on the rim facing the light
            // it is 0.9.
            Rgba col = Rgba::Hex(0x5B1C18).Scaled(0.45f + 0.45f * std::sqrt(round) + 0.45f * light);
            // The fourth power keeps the sheen to the lit side: at a light of 0.5 it adds only
            // about 2%, at full light 35%.
            return Mix(col, Rgba::Hex(0xD08870), std::pow(light, 4.f) * 0.35f);
        });
    // Buttoned leather: a ring of tufts round the middle one.
    for (int i = 0; i < 6; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / 6.f;
        const glm::vec2 t = ctr + glm::vec2(std::cos(a), std::sin(a)) * seat * 0.5f;
        c.FillCircle(t, s * 0.018f, Rgba::Hex(0x2A0C0A, 0.8f));
    }
    c.FillCircle(ctr, s * 0.02f, Rgba::Hex(0x2A0C0A, 0.9f));
    return c;
}

Canvas SaloonArt::TarotCloth(int size) {
    size = std::max(size, 32);
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const glm::vec2 ctr{s * 0.5f, s * 0.5f};
    const float R = s * 0.46f;
    // The cloth hangs in soft folds towards its scalloped gold fringe.
    c.Fill(
        0, 0, s, s,
        [&](glm::vec2 p) {
            const glm::vec2 q = p - ctr;
            const float d = glm::length(q);
            // A shortcut that spares the angle calculation. The scallops move the edge by 0.004 of
            // the size at most, while this branch stops 0.023 short of it, so the outline is
            // unaffected.
            if (d < R * 0.95f)
                return d - R; // well inside: the scallops do not matter
            return d - (R + std::cos(std::atan2(q.y, q.x) * 44.f) * s * 0.004f);
        },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / R;
            const float r = glm::length(q);
            const float light = Clamp01(0.75f - 0.55f * r - 0.2f * (q.x * 0.4f + q.y * 0.6f));
            Rgba col = Mix(Rgba::Hex(0x1E0E2C), Rgba::Hex(0x5A2E78), light);
            // The folds start from zero strength at 0.55, so leaving early here makes no visible
            // step.
            if (r < 0.55f)
                return col;
            const float a = std::atan2(q.y, q.x);
            // Fourteen folds, made uneven by the inner sine. Both factors of `a` are whole
            // numbers, so the pattern closes where atan2 jumps from pi to -pi; the 44 scallops of
            // the outline rely on the same thing.
            const float folds = 0.5f + 0.5f * std::sin(a * 14.f + std::sin(a * 5.f) * 1.5f);
            col = col.Scaled(1.f - 0.18f * folds * SmoothStep(0.55f, 1.f, r));
            // The outermost strip becomes the fringe, its gold light or dark with the same folds.
            if (r > 0.955f)
                col = Mix(col, Mix(Rgba::Hex(0x9A7020), Rgba::Hex(0xE8C060), folds), 0.85f);
            return col;
        });
    c.StrokeCircle(ctr, R * 0.88f, std::max(1.f, s * 0.004f), Rgba::Hex(0xD9B35C, 0.7f));
    c.StrokeCircle(ctr, R * 0.52f, std::max(1.f, s * 0.003f), Rgba::Hex(0xD9B35C, 0.45f));
    // Embroidered stars and moons in the ring between the two gold lines.
    const glm::vec2 ball = ctr + glm::vec2(0.f, -R * 0.7f);
    // The ball and candle positions are fixed before the embroidery, because the loop below leaves
    // room for them.
    const glm::vec2 candles[2] = {ctr + glm::vec2(-R * 0.62f, -R * 0.5f),
                                  ctr + glm::vec2(R * 0.62f, -R * 0.5f)};
    for (int i = 0; i < 12; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / 12.f + 0.13f;
        // Twelve places 30 degrees apart, turned by 0.13 radians, at 0.7 of the radius and so
        // between the lines at 0.52 and 0.88. Number 9 lands about 0.09 of the radius from the
        // ball's centre, inside the 0.2 limit, and is left out.
        const glm::vec2 at = ctr + glm::vec2(std::cos(a), std::sin(a)) * R * 0.7f;
        // None under the ball or the candles.
        if (glm::length(at - ball) < R * 0.2f || glm::length(at - candles[0]) < R * 0.22f ||
            glm::length(at - candles[1]) < R * 0.22f)
            continue;
        if (i % 3 == 0) {
            c.FillCircle(at, s * 0.022f, Rgba::Hex(0xE8C770, 0.85f));
            // A purple disc set off to the upper right covers part of the gold one and leaves a
            // crescent. Its shift plus its radius exceeds the gold radius, so it cuts through the
            // edge.
            c.FillCircle(at + glm::vec2(s * 0.009f, -s * 0.006f), s * 0.019f, Rgba::Hex(0x35194A));
        } else {
            std::vector<glm::vec2> star;
            for (int k = 0; k < 10; ++k) {
                // Ten points, long and short in turn, make a star with five arms; adding `a` turns
                // each star with its place on the ring.
                const float b = -kPi / 2 + kPi * static_cast<float>(k) / 5.f + a;
                const float rr = (k % 2 == 0) ? s * 0.018f : s * 0.007f;
                star.push_back(at + glm::vec2(std::cos(b), std::sin(b)) * rr);
            }
            c.FillPolygon(star, Rgba::Hex(0xE8C770, 0.8f));
        }
    }
    // The crystal ball at the reader's side of the table, and two candles.
    const float br = s * 0.055f;
    c.FillCircle(ball + glm::vec2(br * 0.2f, br * 0.35f), br * 1.15f, {0.f, 0.f, 0.f, 0.5f});
    // The stand, a tenth wider than the ball, shows as a thin ring once the ball is painted over
    // it.
    c.FillCircle(ball, br * 1.1f, Rgba::Hex(0x6B4A1A));
    c.Fill(
        ball.x - br, ball.y - br, ball.x + br, ball.y + br,
        [&](glm::vec2 p) { return sdf::Circle(p, ball, br); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ball) / br;
            // Brightest a little up and to the left of the centre, fading to nothing one radius
            // from there.
            const float glow = Clamp01(1.f - glm::length(q + glm::vec2(0.2f, 0.2f)));
            return Mix(Rgba::Hex(0x5C7FA8), Rgba::Hex(0xE6F2FF), glow);
        });
    c.FillCircle(ball + glm::vec2(-br * 0.35f, -br * 0.4f), br * 0.18f, Rgba{1.f, 1.f, 1.f, 0.8f});
    for (const glm::vec2& cd : candles) {
        const float cr = s * 0.024f;
        // Glow, holder, wax and flame go from widest to narrowest, so each leaves a ring of the
        // one before.
        c.FillCircle(cd, cr * 2.6f, Rgba{1.f, 0.8f, 0.45f, 0.12f});
        c.FillCircle(cd, cr * 1.4f, Rgba::Hex(0xB08A3A));
        c.FillCircle(cd, cr, Rgba::Hex(0xF1E6CC));
        c.FillCircle(cd, cr * 0.35f, Rgba::Hex(0xFFD27A));
    }
    return c;
}

Canvas SaloonArt::CasinoFeltTile(int size) {
    size = std::max(size, 16);
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const Rgba felt = Rgba::Hex(0x6E1422);
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                const float u = p.x / s, v = p.y / s;
                // Product of two waves with 96 whole cycles across the tile, so the threads
                // continue into the next one. The value stays between 0.25 and 0.75.
                const float weave =
                    0.5f + 0.25f * std::sin(2.f * kPi * u * 96.f) * std::sin(2.f * kPi * v * 96.f);
                const float fuzz = noise::ValueTiled(u * 64.f, v * 64.f, 64, 131u);
                const float mottle = noise::ValueTiled(u * 4.f, v * 4.f, 4, 134u);
                // Each layer is centred on zero before it is weighted, so the felt keeps an
                // average of about 0.9 of its colour and a weight can change without shifting the
                // overall brightness.
                return felt.Scaled(0.9f + (weave - 0.5f) * 0.05f + (fuzz - 0.5f) * 0.09f +
                                   (mottle - 0.5f) * 0.12f);
            });
    return c;
}

Canvas SaloonArt::LeatherTile(int size) {
    size = std::max(size, 16);
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                const float u = p.x / s, v = p.y / s;
                // Fine and coarse noise with 48 and 12 whole cells across the tile; the weights
                // add up to 1, so the 0.5 taken off below centres the sum.
                const float grain = noise::ValueTiled(u * 48.f, v * 48.f, 48, 97u) * 0.6f +
                                    noise::ValueTiled(u * 12.f, v * 12.f, 12, 98u) * 0.4f;
                return Rgba::Hex(0x1D3E2C).Scaled(0.86f + (grain - 0.5f) * 0.16f);
            });
    return c;
}

Canvas SaloonArt::Plaque(int width, int height, bool danger) {
    Canvas c(std::max(width, 16), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // A margin on all sides that leaves room for the blurred shadow, which is shifted mostly
    // downwards.
    const float pad = std::max(2.f, h * 0.12f);
    SoftShadowUnder(c, pad + h * 0.03f, pad + h * 0.08f, w - 2 * pad, h - 2 * pad, h * 0.18f, pad * 0.6f,
                    0.6f);
    const glm::vec2 ctr{w * 0.5f, h * 0.5f};
    const glm::vec2 half{w * 0.5f - pad, h * 0.5f - pad};
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, ctr, half, h * 0.18f); },
        [&](glm::vec2 p) { return Brass((p - ctr) / half); });
    // The face inside a bevel: brushed brass, or oxblood enamel.
    const float bevel = std::max(1.5f, h * 0.09f);
    // The face is drawn in by the bevel, so the brass beneath remains as a raised edge. Its
    // lighting still uses the full half-size.
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, ctr, half - bevel, h * 0.12f); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / half;
            if (danger)
                return Rgba::Hex(0x6A1A16).Scaled(0.85f + 0.3f * Clamp01(0.5f - q.y * 0.5f));
            // The sine runs on the pixel row, giving streaks about 3.7 pixels apart at any size;
            // the noise shifts them so that they look uneven. They change the brightness by no
            // more than 5%.
            const float brushed =
                0.5f + 0.5f * std::sin(p.y * 1.7f + noise::Value(p.x * 0.05f, p.y * 0.4f, 99u) * 3.f);
            return Mix(Rgba::Hex(0xB8903E), Rgba::Hex(0xEACB7E), Clamp01(0.6f - 0.45f * q.y))
                .Scaled(0.96f + 0.05f * brushed);
        });
    // One screw at each end: a dark disc, a smaller light one moved up and to the left so that a
    // dark edge remains, then the slot. At a height of 100 they sit 12 + 9 + 16 = 37 pixels in.
    for (float x : {pad + bevel + h * 0.16f, w - pad - bevel - h * 0.16f}) {
        c.FillCircle({x, ctr.y}, h * 0.07f, kBrassLine);
        c.FillCircle({x - h * 0.015f, ctr.y - h * 0.015f}, h * 0.05f, kBrassLight);
        c.Line({x - h * 0.04f, ctr.y}, {x + h * 0.04f, ctr.y}, std::max(1.f, h * 0.015f), kBrassLine);
    }
    return c;
}

Canvas SaloonArt::Sign(int width, int height, const SignLook& look) {
    Canvas c(std::max(width, 16), std::max(height, 16));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float pad = std::max(3.f, w * 0.07f);
    const float radius = w * 0.1f;
    SoftShadowUnder(c, pad + w * 0.03f, pad + w * 0.05f, w - 2 * pad, h - 2 * pad, radius, pad * 0.6f, 0.65f);
    const glm::vec2 ctr{w * 0.5f, h * 0.5f};
    const glm::vec2 half{w * 0.5f - pad, h * 0.5f - pad};
    // Darkens the board and the gold line of a locked sign; the brass edge has its own, milder
    // factor.
    const float dim = look.locked ? 0.45f : 1.f;
    // Brass edge, then a walnut board.
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, ctr, half, radius); },
        [&](glm::vec2 p) { return Brass((p - ctr) / half).Scaled(look.locked ? 0.55f : 1.f); });
    const float edge = std::max(2.f, w * 0.05f);
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, ctr, half - edge, radius * 0.7f); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / half;
            return Walnut(p.x / w * 1.3f, p.y / h * 0.7f, 101u)
                .Scaled((0.9f + 0.3f * Clamp01(0.4f - q.y * 0.5f)) * dim);
        });
    // The line lies 1.9 edge widths in from the plate's border, so it falls on the walnut and
    // clear of the brass.
    c.StrokeRoundRect(pad + edge * 1.9f, pad + edge * 1.9f, w - 2 * (pad + edge * 1.9f),
                      h - 2 * (pad + edge * 1.9f), radius * 0.5f, std::max(1.f, w * 0.012f),
                      Rgba::Hex(0xD9B35C, 0.55f * dim));
    // The picture in the upper part; the caption lies over the lower third.
    const float side = std::min(w - 2 * pad, h * 0.55f) * 0.72f;
    const glm::vec2 at{ctr.x, pad + (h - 2 * pad) * 0.36f};
    const Rgba ink = look.locked ? Rgba::Hex(0x7A6A50) : Rgba::Hex(0xE9C776);
    // The same picture first in half-transparent black, shifted down and to the right, then in ink
    // on top: the offset makes it look cut into the board.
    Engrave(c, look.picture, at + glm::vec2(side * 0.02f, side * 0.03f), side, Rgba{0.f, 0.f, 0.f, 0.55f});
    Engrave(c, look.picture, at, side, ink);
    // After the picture, because the lock has to cover its lower right part.
    if (look.locked)
        Padlock(c, at + glm::vec2(side * 0.28f, side * 0.3f), side * 0.55f);
    // A locked sign shows no star even when a notice is set.
    if (look.notice && !look.locked) {
        // A gold star in the corner: something waits there.
        const glm::vec2 sc{w - pad - edge * 0.5f, pad + edge * 0.5f};
        std::vector<glm::vec2> star;
        for (int i = 0; i < 10; ++i) {
            // Starts at -90 degrees, which is up since y grows downwards, so one arm points
            // straight up.
            const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
            const float r = (i % 2 == 0) ? w * 0.13f : w * 0.055f;
            star.push_back(sc + glm::vec2(std::cos(a), std::sin(a)) * r);
        }
        c.FillPolygon(star, Rgba::Hex(0xFFD35C));
    }
    return c;
}

} // namespace ms
