/*
 * Paints the pieces of a card table into canvases: cloth, light and shade, wooden rails, card
 * places, the deal button, a cube and tokens. The methods share no state and can be called in any
 * order; each takes its sizes in pixels and returns a finished picture. Shapes are mostly
 * described by a signed distance, negative inside, paired with a function giving the colour at a
 * point. Where a piece casts a shadow, it is painted and blurred on a canvas of its own first,
 * then drawn beneath the body. Noise uses fixed seeds, so equal arguments give equal pictures.
 */
#include "backend/sdl/TableArt.h"

#include "backend/sdl/ArtKit.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace ms {

namespace {

constexpr float kPi = 3.14159265f;
using artkit::Clamp01;
using artkit::SmoothStep;

const Rgba kFelt = Rgba::Hex(0x1F5D3D);

} // namespace

Canvas TableArt::FeltTile(int size) {
    size = std::max(size, 16);
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                // Woven cloth: fine crossing threads, a little fuzz, broad gentle mottling. All
                // periods divide the tile so it repeats without seams.
                const float u = p.x / s, v = p.y / s;
                // Both sines run through 96 whole cycles across the tile, so their values meet at
                // opposite edges. On a 512 pixel tile a cycle is about 5.3 pixels.
                const float weave =
                    0.5f + 0.25f * std::sin(2.f * kPi * u * 96.f) * std::sin(2.f * kPi * v * 96.f);
                // The coordinate runs from 0 to 64 and the noise repeats after 64; scale and
                // period must be changed together.
                const float fuzz = noise::ValueTiled(u * 64.f, v * 64.f, 64, 31u);
                const float fibre = noise::ValueTiled(u * 128.f, v * 16.f, 128, 32u) * 0.5f +
                                    noise::ValueTiled(u * 16.f, v * 128.f, 16, 33u) * 0.5f;
                const float mottle = noise::ValueTiled(u * 4.f, v * 4.f, 4, 34u) * 0.6f +
                                     noise::ValueTiled(u * 8.f, v * 8.f, 8, 35u) * 0.4f;
                // Each layer is centred on zero before it is weighted, so it varies the cloth
                // around 0.9 brightness without shifting the average much. The weave lies between
                // 0.25 and 0.75 and so moves it by at most 0.0125 either way.
                const float k = 0.9f + (weave - 0.5f) * 0.05f + (fuzz - 0.5f) * 0.08f +
                                (fibre - 0.5f) * 0.07f + (mottle - 0.5f) * 0.1f;
                return kFelt.Scaled(k);
            });
    return c;
}

Canvas TableArt::FeltShade(int width, int height) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                // Coordinates run from about -1 to 1 on both axes, with the centre slightly above
                // the middle. Shrinking x by 0.78 makes the clear area wider in proportion. A
                // bottom corner is at a distance of about 1.32, still short of the ramp's end at
                // 1.45.
                const glm::vec2 q{(p.x / w - 0.5f) * 2.f, (p.y / h - 0.47f) * 2.f};
                const float d = glm::length(q * glm::vec2(0.78f, 1.f));
                // A little noise keeps the gradient from banding.
                const float dither =
                    (noise::Hash(static_cast<int>(p.x), static_cast<int>(p.y), 91u) - 0.5f) * 0.012f;
                // The clamp is needed because the dither can push the alpha below zero in the
                // middle, where the ramp is still flat.
                return Rgba{0.01f, 0.025f, 0.015f, Clamp01(SmoothStep(0.35f, 1.45f, d) * 0.7f + dither)};
            });
    return c;
}

Canvas TableArt::LampLight(int width, int height) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                const glm::vec2 q{(p.x / w - 0.5f) * 2.f, (p.y / h - 0.45f) * 2.f};
                const float d = glm::length(q * glm::vec2(0.8f, 1.f));
                // A bell curve with no hard edge: the alpha is 0.16 at the centre and about 0.018
                // at distance 1, where exp(-2.2) is 0.11.
                const float light = std::exp(-d * d * 2.2f);
                const float dither =
                    (noise::Hash(static_cast<int>(p.x), static_cast<int>(p.y), 92u) - 0.5f) * 0.01f;
                return Rgba{1.f, 0.85f, 0.55f, Clamp01(light * 0.16f + dither)};
            });
    return c;
}

// All four sides share one painting routine, which works with the distance `d` from the outer edge
// and the position `a` along the rail. `ppu` must be above zero, since the grain is divided by it
// and the tacks are spaced by it.
Canvas TableArt::Rail(Side side, int length, int thickness, float ppu) {
    const bool horizontal = side == Side::Top || side == Side::Bottom;
    const int w = horizontal ? length : thickness;
    const int h = horizontal ? thickness : length;
    Canvas c(std::max(w, 1), std::max(h, 1));
    const float T = static_cast<float>(thickness);
    const float L = static_cast<float>(length);
    // Profile across the rail, from the outer edge (0) inwards: polished wood, a brass line, the
    // leather bumper, then the bumper's shadow on the cloth.
    const float wood = T * 0.5f, brass = T * 0.54f, pad = T * 0.86f;
    // Painted pixel by pixel: shading needs the profile position, grain the position along.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Measuring from the outer edge turns the profile to suit each side: on the top rail
            // `d` grows downwards, on the bottom rail upwards. Pixel centres, half a pixel in,
            // keep opposite sides symmetrical.
            float d, a;
            switch (side) {
            case Side::Top:
                d = py;
                a = px;
                break;
            case Side::Bottom:
                d = static_cast<float>(h) - py;
                a = px;
                break;
            case Side::Left:
                d = px;
                a = py;
                break;
            default:
                d = static_cast<float>(w) - px;
                a = py;
                break;
            }
            // Cuts both ends at 45 degrees so that neighbouring rails meet on a diagonal. At d =
            // 10, a = 6 gives -3.5 and the pixel is skipped, a = 10 lies on the cut and gives 0.5,
            // and a = 11 is fully covered.
            const float mitre = Clamp01(std::min(a - d, (L - a) - d) + 0.5f);
            if (mitre <= 0.f)
                continue;
            Rgba col;
            // For a thickness of 100 the wood reaches to 50, the brass to 54, the leather to 86
            // and the shadow to 100. The tests run outwards in, so each band needs only its far
            // limit.
            if (d < wood) {
                // Walnut with long grain; a rounded edge catches the light.
                const float t = d / wood;
                // Dividing by `ppu` ties the grain to the table's scale rather than to pixels. The
                // frequency is ten times higher across the rail than along it, which stretches the
                // grain lengthwise.
                const float grain =
                    noise::Fbm(a / ppu * 1.4f, d / ppu * 14.f + std::sin(a / ppu * 2.1f) * 0.6f, 41u, 4);
                const float rings = 0.5f + 0.5f * std::sin((grain * 9.f + d / ppu * 3.f) * kPi);
                Rgba base = Mix(Rgba::Hex(0x5A321A), Rgba::Hex(0x7A4724), rings * 0.6f + grain * 0.4f);
                // The half sine is 0 at both edges of the band and 1 in its middle, so brightness
                // goes from 0.62 up to 1.17 and back, which makes a flat strip look round.
                const float round = std::sin(t * kPi);
                base = base.Scaled(0.62f + 0.55f * round);
                const float gloss = std::exp(-std::pow((t - 0.32f) * 7.f, 2.f));
                col = Mix(base, Rgba::Hex(0xE8B87A), gloss * 0.28f);
                if (t > 0.93f)
                    col = col.Scaled(0.55f);
            } else if (d < brass) {
                const float t = (d - wood) / (brass - wood);
                col = Mix(Rgba::Hex(0xB88A35), Rgba::Hex(0xF2D38A), std::sin(t * kPi));
            } else if (d < pad) {
                // Oxblood leather, stuffed round, with a row of brass tacks.
                const float t = (d - brass) / (pad - brass);
                const float round = std::sin(t * kPi);
                const float crease = noise::Fbm(a / ppu * 6.f, d / ppu * 6.f, 43u, 3);
                Rgba base = Rgba::Hex(0x5B1C18).Scaled(0.45f + 0.85f * round + (crease - 0.5f) * 0.16f);
                const float hl = std::exp(-std::pow((t - 0.35f) * 5.f, 2.f));
                col = Mix(base, Rgba::Hex(0xC06A52), hl * 0.3f);
                // Subtracting half the spacing puts each tack in the middle of its stretch. With
                // `ppu` at 100 the spacing is 55 and the tacks sit at 27.5, 82.5 and so on.
                const float tackSpacing = ppu * 0.55f;
                const float ta = std::fmod(a, tackSpacing) - tackSpacing * 0.5f;
                const float td = d - (brass + (pad - brass) * 0.5f);
                const float tr = std::sqrt(ta * ta + td * td);
                const float tackR = std::max(1.5f, (pad - brass) * 0.09f);
                // The test reaches half a pixel beyond where `k` falls to zero, so the tack's soft
                // edge is never cut off.
                if (tr < tackR + 1.f) {
                    const float k = Clamp01(tackR + 0.5f - tr);
                    const Rgba tack =
                        Mix(Rgba::Hex(0x9C742C), Rgba::Hex(0xFFE3A0), Clamp01(1.f - tr / tackR) * 0.8f);
                    col = Mix(col, tack, k);
                }
            } else {
                // The bumper's shadow falling on the cloth.
                const float t = (d - pad) / (T - pad);
                // Strongest against the bumper, at 0.55 alpha, and a quarter of that halfway to
                // the inner edge. It is blended here and the loop moves on, since the blend below
                // would lay down an opaque colour.
                const float shade = (1.f - t) * (1.f - t);
                c.Blend(x, y, Rgba{0.f, 0.02f, 0.f, 1.f}, shade * 0.55f * mitre);
                continue;
            }
            c.Blend(x, y, col, mitre);
        }
    return c;
}

Canvas TableArt::Slot(int width, int height, float radius) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.FillRoundRect(1.f, 1.f, w - 2.f, h - 2.f, radius, Rgba{0.f, 0.05f, 0.02f, 0.16f});
    // Stitching: a dashed line a little inside the edge.
    const float inset = std::max(3.f, w * 0.045f);
    // The stitching follows the outline moved in by `inset`; the corner radius shrinks by the same
    // amount, but not below 1, to keep the two lines parallel.
    const glm::vec2 centre{w * 0.5f, h * 0.5f}, half{w * 0.5f - inset, h * 0.5f - inset};
    const float dash = std::max(4.f, w * 0.05f);
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            // Taking the absolute distance and subtracting half a line's width turns the filled
            // shape into a thin outline.
            return std::fabs(sdf::RoundRect(p, centre, half, std::max(1.f, radius - inset))) -
                   std::max(0.6f, w * 0.005f);
        },
        [&](glm::vec2 p) {
            // On straight sides x + y changes by one a pixel whether the side runs across or down,
            // so dashes are equally long on both. At width 200 the pattern repeats every 20
            // pixels, and the -0.2 threshold leaves the thread showing for about 56% of it.
            const float along = (p.x + p.y) / dash;
            const float on = std::sin(along * kPi) > -0.2f ? 1.f : 0.f;
            return Rgba{0.93f, 0.88f, 0.7f, 0.3f * on};
        });
    return c;
}

Canvas TableArt::DeckBase(int width, int height) {
    // The margin is an eighth of the width, so it stays at 6 until the deck is 56 pixels wide.
    const int pad = std::max(6, width / 8);
    Canvas c = artkit::SoftShadow(width, height, static_cast<float>(width) * 0.08f, pad, 0.55f);
    return c;
}

Canvas TableArt::DealTarget(int width, int height) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 ctr{w * 0.5f, h * 0.5f};
    const float R = std::min(w, h) * 0.5f - 1.f;
    // Shadow on the cloth, then the brass disc with a raised rim and an engraved fan of cards.
    Canvas shadow(c.Width(), c.Height());
    shadow.FillCircle(ctr + glm::vec2(R * 0.04f, R * 0.07f), R * 0.93f, {0.f, 0.f, 0.f, 0.6f});
    shadow.Blur(static_cast<int>(R * 0.12f));
    c.Draw(shadow, 0, 0);
    // The disc stops at 0.9 of the radius to leave its shadow room inside the canvas.
    const float rim = R * 0.9f;
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::Circle(p, ctr, rim); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / rim;
            const float r = glm::length(q);
            // The weights 0.6 and 0.8 form a unit vector, so light falls from the upper left: 1.0
            // at that edge of the disc, 0.55 at the centre and 0.1 opposite.
            const float light = Clamp01(0.55f - 0.45f * (q.x * 0.6f + q.y * 0.8f));
            Rgba base = Mix(Rgba::Hex(0x8A621F), Rgba::Hex(0xF5D98E), light);
            // Brushed rings and a bevelled rim.
            const float brushed = 0.5f + 0.5f * std::sin(r * 90.f);
            base = base.Scaled(0.95f + brushed * 0.06f);
            if (r > 0.86f) {
                const float t = (r - 0.86f) / 0.14f;
                // The cosine goes from 1 at the bevel's inner edge to -1 at the outer one. In the
                // upper half brightness therefore falls from 1.3 to 0.7, and the lower half
                // reverses it.
                base = base.Scaled(1.f + 0.3f * std::cos(t * kPi) * (q.y < 0 ? 1.f : -1.f));
            }
            return base;
        });
    c.StrokeCircle(ctr, rim * 0.86f, std::max(1.f, R * 0.02f), Rgba::Hex(0x6B4A14, 0.8f));
    c.StrokeCircle(ctr, rim * 0.8f, std::max(1.f, R * 0.012f), Rgba::Hex(0xFFF0C0, 0.7f));
    // Engine-turned face: a fine sunburst inside the inner ring.
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::Circle(p, ctr, rim * 0.78f); },
        [&](glm::vec2 p) {
            const glm::vec2 q = p - ctr;
            const float ang = std::atan2(q.y, q.x);
            // A whole number of rays makes the pattern join where atan2 jumps from pi to -pi.
            const float rays = 0.5f + 0.5f * std::sin(ang * 48.f);
            const float r = glm::length(q) / (rim * 0.78f);
            return Rgba{1.f, 0.96f, 0.8f, (0.06f + 0.06f * rays) * (0.4f + 0.6f * r)};
        });
    c.StrokeCircle(ctr, rim * 0.5f, std::max(1.f, R * 0.01f), Rgba::Hex(0x6B4A14, 0.35f));
    return c;
}

Canvas TableArt::DealRing(int width, int height) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 ctr{w * 0.5f, h * 0.5f};
    // The same radius as DealTarget's disc, so a ring painted at equal size lies over that disc's
    // bevel. The two formulas must change together.
    const float rim = (std::min(w, h) * 0.5f - 1.f) * 0.9f;
    c.StrokeCircle(ctr, rim * 0.92f, rim * 0.1f, Rgba::Hex(0xB3202A, 0.95f));
    c.StrokeCircle(ctr, rim * 0.97f, std::max(1.f, rim * 0.02f), Rgba::Hex(0xFFE2A0, 0.9f));
    c.StrokeCircle(ctr, rim * 0.87f, std::max(1.f, rim * 0.02f), Rgba::Hex(0x5A0E12, 0.9f));
    return c;
}

Canvas TableArt::Cube(int size) {
    size = std::max(size, 8);
    // The returned canvas is larger than `size` by the margin on every side, so whoever places it
    // must allow for that: a size of 30 gives a margin of 10 and a canvas 50 wide.
    const int pad = std::max(4, size / 3);
    Canvas c(size + pad * 2, size + pad * 2);
    const float s = static_cast<float>(size), p0 = static_cast<float>(pad);
    Canvas shadow(c.Width(), c.Height());
    shadow.FillRoundRect(p0 + s * 0.12f, p0 + s * 0.16f, s, s, s * 0.12f, {0.f, 0.f, 0.f, 0.65f});
    shadow.Blur(std::max(2, pad / 2));
    c.Draw(shadow, 0, 0);
    // The top face: pale maple with end grain rings; bevelled edges catch the lamp.
    const glm::vec2 ctr{p0 + s * 0.5f, p0 + s * 0.5f};
    c.Fill(
        p0 - 1, p0 - 1, p0 + s + 1, p0 + s + 1,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, ctr, {s * 0.5f, s * 0.5f}, s * 0.1f);
        },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / (s * 0.5f);
            // The rings' centre lies beyond the lower left corner of the face, so only arcs of
            // them show, about six to a face's width. The noise bends them a little.
            const glm::vec2 core = p - (ctr + glm::vec2(-s * 0.7f, s * 0.9f));
            const float rings = 0.5f + 0.5f * std::sin(glm::length(core) / s * 38.f +
                                                       noise::Value(p.x * 0.3f, p.y * 0.3f, 95u) * 2.f);
            Rgba base = Mix(Rgba::Hex(0xC9955A), Rgba::Hex(0xE2B77E), rings * 0.6f);
            const float edge = std::max(std::fabs(q.x), std::fabs(q.y));
            if (edge > 0.8f) {
                const float t = (edge - 0.8f) / 0.2f;
                // The larger coordinate decides which side a point belongs to, which splits the
                // bevel along the diagonals. Left and top edges brighten up to 1.25, right and
                // bottom darken to 0.65.
                const bool lit = (std::fabs(q.x) > std::fabs(q.y)) ? q.x < 0.f : q.y < 0.f;
                base = base.Scaled(lit ? 1.f + 0.25f * t : 1.f - 0.35f * t);
            }
            return base;
        });
    // A pip on top, like a die's one.
    c.FillCircle(ctr, s * 0.09f, Rgba::Hex(0x5A3416, 0.85f));
    return c;
}

Canvas TableArt::RoundShadow(int width, int height) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                // Each axis is scaled by its own size, so the shadow is an ellipse in a box that
                // is not square. It is gone at distance 1, which leaves the corners clear.
                const glm::vec2 q{(p.x / w - 0.5f) * 2.f, (p.y / h - 0.5f) * 2.f};
                const float d = glm::length(q);
                return Rgba{0.f, 0.f, 0.f, 0.55f * Clamp01(1.f - SmoothStep(0.2f, 1.f, d))};
            });
    return c;
}

Canvas TableArt::ChallengeToken(int size, int index) {
    size = std::max(size, 8);
    const int pad = std::max(3, size / 8);
    Canvas c(size + pad * 2, size + pad * 2);
    const float s = static_cast<float>(size), p0 = static_cast<float>(pad);
    const glm::vec2 ctr{p0 + s * 0.5f, p0 + s * 0.5f};
    const float R = s * 0.5f - 0.5f;
    static const uint32_t kColours[] = {0xB3262E, 0x1F5AA6, 0x2E7D3A, 0x222226, 0x6B3A9C, 0xC77A1A};
    // The second remainder brings negative indices into range, since C++ keeps the sign: -1
    // becomes 5, while 7 becomes 1.
    const Rgba body = Rgba::Hex(kColours[((index % 6) + 6) % 6]);
    Canvas shadow(c.Width(), c.Height());
    shadow.FillCircle(ctr + glm::vec2(s * 0.05f, s * 0.08f), R, {0.f, 0.f, 0.f, 0.6f});
    shadow.Blur(std::max(2, pad));
    c.Draw(shadow, 0, 0);
    c.Fill(
        0, 0, c.Width(), c.Height(), [&](glm::vec2 p) { return sdf::Circle(p, ctr, R); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / R;
            return body.Scaled(1.08f - 0.2f * (q.x * 0.4f + q.y * 0.6f));
        });
    // Edge spots, a dashed inner ring, and the challenge's star.
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 2.f * static_cast<float>(i) / 8.f;
        const glm::vec2 d{std::cos(a), std::sin(a)};
        // Perpendicular to the spoke, so each spot can be laid out by distance and half width. Its
        // outer corners are at about 0.996 of the radius, just within the token.
        const glm::vec2 side{-d.y, d.x};
        c.FillPolygon({ctr + d * R * 0.72f + side * R * 0.14f, ctr + d * R * 0.98f + side * R * 0.18f,
                       ctr + d * R * 0.98f - side * R * 0.18f, ctr + d * R * 0.72f - side * R * 0.14f},
                      Rgba::Hex(0xF4ECD8));
    }
    c.StrokeCircle(ctr, R * 0.6f, std::max(1.f, s * 0.025f), Rgba::Hex(0xF4ECD8, 0.85f));
    c.FillCircle(ctr, R * 0.52f, body.Scaled(0.85f));
    std::vector<glm::vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Starts a quarter turn back, which is straight up because y grows downwards. Ten points
        // 36 degrees apart alternate between tip and notch, and the 0.36 tips stay inside the 0.52
        // disc painted before them.
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
        const float r = (i % 2 == 0) ? R * 0.36f : R * 0.15f;
        star.push_back(ctr + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    c.FillPolygon(star, Rgba::Hex(0xF1CF6E));
    return c;
}

Canvas TableArt::Plain(int width, int height, float radius) {
    Canvas c(std::max(width, 2), std::max(height, 2));
    // The half pixel inset leaves the edge room to blend. Pure white multiplied by a colour gives
    // exactly that colour.
    c.FillRoundRect(0.5f, 0.5f, static_cast<float>(c.Width()) - 1.f, static_cast<float>(c.Height()) - 1.f,
                    radius, {1.f, 1.f, 1.f, 1.f});
    return c;
}

} // namespace ms
