/*
 * Draws a shop's pictures in code: the bar counter, goods by name, a price tag, a glass, a tip jar
 * and a strongbox. Each public function raises its requested size to a minimum, makes one canvas
 * of that size, paints it from back to front and returns it, so the order of the calls is the
 * stacking order. The private helpers paint onto a canvas their caller owns, and no state is kept
 * between calls. Shapes are mostly given to Fill as a signed distance function, negative inside,
 * paired with a colour function. Sizes are largely fractions of the canvas or of a radius, so that
 * a picture scales as a whole; y grows downwards and the light comes from the upper left.
 */
#include "backend/sdl/ShopArt.h"

#include "backend/sdl/ArtKit.h"
#include "backend/sdl/PropArt.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

namespace ms {

namespace {

constexpr float kPi = 3.14159265f;
using artkit::Clamp01;
using artkit::SmoothStep;
using Suit = PropArt::Suit;

// Brightness at a point of a unit disc. (0.6, 0.8) has length 1, so the side facing the lamp,
// (-0.6, -0.8), gives 1.0, the centre 0.55 and the opposite rim 0.1. The clamp covers points that
// lie a little outside the disc.
float Light(glm::vec2 unit) {
    return Clamp01(0.55f - 0.45f * (unit.x * 0.6f + unit.y * 0.8f));
}

Rgba Brass(float light) {
    return Mix(Rgba::Hex(0x7A5518), Rgba::Hex(0xF3D488), light);
}

// A soft shadow under whatever `shape` draws, down and to the right of it.
void ShadowOf(Canvas& c, const std::function<void(Canvas&)>& shape, float offset, float opacity = 0.5f) {
    // `shape` must draw on the canvas it is handed, not on `c`. The whole-number argument is the
    // offset cut down, so an offset of 1.2 passes 1 and one below 1 passes 0.
    PropArt::DrawShadowOf(c, shape, {offset * 0.6f, offset}, static_cast<int>(offset), opacity);
}

// Mahogany: long grain along x, planks `plank` pixels wide, a varnish that catches the lamp.
Rgba Mahogany(glm::vec2 p, float scale, float plank, float light) {
    // The row number both shifts the grain and changes its noise seed, so that the grain does not
    // run on from one plank into the next. With planks 55 pixels wide, y = 120 falls in row 2,
    // which uses seed 94.
    const int row = static_cast<int>(std::floor(p.y / plank));
    const float shift = noise::Hash(row, 3, 91u) * 400.f;
    // The noise is sampled ten times as densely across the plank as along it (9 against 0.9),
    // which stretches its features into long fibres along x.
    const float grain =
        noise::Fbm((p.x + shift) / scale * 0.9f, p.y / scale * 9.f, 92u + static_cast<uint32_t>(row), 3);
    // Without the noise this is one light and dark band per `scale` pixels of y; the grain term
    // bends the bands. The result stays within 0 to 1.
    const float streak = 0.5f + 0.5f * std::sin((grain * 7.f + p.y / scale * 2.f) * kPi);
    Rgba base = Mix(Rgba::Hex(0x4A1E10), Rgba::Hex(0x7E3A1E), streak * 0.55f + grain * 0.35f);
    // 0 in the middle of a plank and 1 at its two edges. Above 0.96 the wood is darkened: for a
    // 55-pixel plank that is the outer 1.1 pixels on either side, a seam of about 2 pixels where
    // two planks meet.
    const float seam = std::fabs(std::fmod(p.y, plank) - plank * 0.5f) / (plank * 0.5f);
    base = base.Scaled(seam > 0.96f ? 0.55f : 1.f);
    return base.Scaled(0.75f + 0.5f * light);
}

// A small card back, lying at `ctr` turned by `angle` radians.
void CardBack(Canvas& c, glm::vec2 ctr, glm::vec2 half, float angle) {
    // The card's own axes. Projecting onto them undoes the turn, so the outline, border and
    // pattern below can all be written for an upright card centred on the origin. As y points
    // down, a positive angle turns the card clockwise.
    const glm::vec2 ax{std::cos(angle), std::sin(angle)}, ay{-ax.y, ax.x};
    auto local = [&](glm::vec2 p) {
        const glm::vec2 d = p - ctr;
        return glm::vec2(glm::dot(d, ax), glm::dot(d, ay));
    };
    const float r = half.x * 0.14f;
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The whole canvas is offered to Fill because the bounds of the turned card are not worked
    // out; the distance function alone limits what is painted.
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(local(p), {0.f, 0.f}, half, r);
        },
        [&](glm::vec2 p) {
            const glm::vec2 q = local(p);
            // The two fractions differ so that the border comes out about equally wide on all
            // sides of a tall card: for half sizes 0.16 and 0.23, 0.22 * 0.16 = 0.035 and 0.16 *
            // 0.23 = 0.037.
            const bool border = std::fabs(q.x) > half.x * 0.78f || std::fabs(q.y) > half.y * 0.84f;
            if (border)
                return Rgba::Hex(0xF4ECD8);
            // The product changes sign across both sets of diagonals, which makes a slanted
            // checkerboard. It is measured in pixels, so the squares keep their size when the card
            // grows.
            const float lattice = std::sin((q.x + q.y) * 0.9f) * std::sin((q.x - q.y) * 0.9f);
            return Rgba::Hex(0x7A1C22).Scaled(lattice > 0.f ? 1.f : 0.82f);
        });
}

// An envelope with a wax seal; `emblem` draws on the seal.
void Envelope(Canvas& c, glm::vec2 ctr, glm::vec2 half, float angle, Rgba wax,
              const std::function<void(Canvas&, glm::vec2, float)>& emblem) {
    // The same turned frame as in CardBack: `local` takes canvas points into the envelope's
    // upright coordinates for the distance functions.
    const glm::vec2 ax{std::cos(angle), std::sin(angle)}, ay{-ax.y, ax.x};
    auto local = [&](glm::vec2 p) {
        const glm::vec2 d = p - ctr;
        return glm::vec2(glm::dot(d, ax), glm::dot(d, ay));
    };
    // The inverse of `local`, for the fold lines, which have to be given in canvas coordinates.
    auto world = [&](glm::vec2 q) { return ctr + ax * q.x + ay * q.y; };
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    ShadowOf(
        c,
        [&](Canvas& s) {
            s.Fill(
                0, 0, w, h,
                [&](glm::vec2 p) {
                    return sdf::RoundRect(local(p), {0.f, 0.f}, half, 2.f);
                },
                [](glm::vec2) {
                    return Rgba{0, 0, 0, 1};
                });
        },
        half.y * 0.12f);
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(local(p), {0.f, 0.f}, half, half.y * 0.05f);
        },
        [&](glm::vec2 p) {
            const float grain = noise::Value(p.x * 0.2f, p.y * 0.2f, 101u);
            return Mix(Rgba::Hex(0xE9DDBD), Rgba::Hex(0xF6EEDA), grain);
        });
    // The flap's folds meet under the seal.
    const glm::vec2 tip = world({0.f, half.y * 0.12f});
    const float fold = std::max(1.f, half.y * 0.03f);
    // The folds run from the two upper corners to `tip`, a little below the envelope's centre.
    // They must be drawn before the seal, which hides where they join.
    c.Line(world({-half.x, -half.y}), tip, fold, Rgba::Hex(0xB9A57A, 0.8f));
    c.Line(world({half.x, -half.y}), tip, fold, Rgba::Hex(0xB9A57A, 0.8f));
    const float sr = half.y * 0.34f;
    c.FillCircle(tip + glm::vec2(sr * 0.1f, sr * 0.15f), sr * 1.05f, {0.f, 0.f, 0.f, 0.3f});
    // The box reaches 1.2 radii from the seal's centre, enough for the wavy edge below, which goes
    // out to 1.06 radii at most.
    c.Fill(
        tip.x - sr * 1.2f, tip.y - sr * 1.2f, tip.x + sr * 1.2f, tip.y + sr * 1.2f,
        [&](glm::vec2 p) {
            const glm::vec2 d = p - tip;
            // Seven shallow bulges round the rim, 6% of the radius in or out. The factor must stay
            // a whole number: atan2 jumps by a full turn on the left side, and only whole waves
            // per turn meet there without a notch.
            const float wobble = std::sin(std::atan2(d.y, d.x) * 7.f) * sr * 0.06f;
            return glm::length(d) - sr - wobble;
        },
        [&](glm::vec2 p) {
            // Only the direction from the centre counts, so the wax is lit by side: its colour is
            // scaled from 0.8 at the lower right to 1.25 at the upper left. The tiny offset keeps
            // normalize from dividing by zero at the centre itself.
            return wax.Scaled(0.75f + 0.5f * Light(glm::normalize(p - tip + glm::vec2(1e-3f))));
        });
    // Called last so that the emblem lies on the wax. It gets a centre and a radius but no angle,
    // so it stays upright on a tilted envelope.
    emblem(c, tip, sr * 0.62f);
}

// Draws a stone with a carved rune; `broken` adds a crack and `glowing` a halo and a brighter
// rune, independently of each other. One outline function serves both shadow and stone, so the two
// match.
void RuneStone(Canvas& c, glm::vec2 ctr, float r, bool broken, bool glowing) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    auto stone = [&](glm::vec2 p) {
        const glm::vec2 d = p - ctr;
        // Noise read by angle pushes the edge in or out for an uneven outline. Stretching y by
        // 1.18 in the next line flattens the stone: before the bumps it reaches r at the sides but
        // only r / 1.18, about 0.85 r, at top and bottom.
        const float bump = (noise::Value(std::atan2(d.y, d.x) * 2.f + 3.f, 1.f, 111u) - 0.5f) * r * 0.2f;
        return glm::length(d * glm::vec2(1.f, 1.18f)) - r - bump;
    };
    ShadowOf(
        c, [&](Canvas& s) { s.Fill(0, 0, w, h, stone, [](glm::vec2) {
                                return Rgba{0, 0, 0, 1};
                            }); },
        r * 0.14f);
    c.Fill(0, 0, w, h, stone, [&](glm::vec2 p) {
        const glm::vec2 q = (p - ctr) / r;
        const float speck = noise::Fbm(p.x * 0.15f, p.y * 0.15f, 112u, 3);
        return Mix(Rgba::Hex(0x55585E), Rgba::Hex(0x9A9CA0), speck * 0.6f + Light(q) * 0.4f);
    });
    // The rune: a carved staff with two branches, lit from within.
    const Rgba glow = glowing ? Rgba::Hex(0x9FE7FF) : Rgba::Hex(0x6FB8D8);
    const float t = std::max(1.5f, r * 0.1f);
    if (glowing) {
        // The halo gets a canvas of its own because Blur works on a whole canvas and would
        // otherwise smear the stone too. It goes down before the sharp staff, which is then drawn
        // over it.
        Canvas halo(c.Width(), c.Height());
        halo.Line(ctr + glm::vec2(0.f, -r * 0.55f), ctr + glm::vec2(0.f, r * 0.55f), t * 3.f, glow);
        halo.Blur(static_cast<int>(t * 2.f));
        c.Draw(halo, 0, 0, 0.8f);
    }
    c.Line(ctr + glm::vec2(0.f, -r * 0.55f), ctr + glm::vec2(0.f, r * 0.55f), t, glow);
    // Both branches climb away from the staff, as a smaller y is higher up: the right one starts
    // above the centre, the left one just below it. Their ends stay well inside the flattened
    // outline.
    c.Line(ctr + glm::vec2(0.f, -r * 0.2f), ctr + glm::vec2(r * 0.35f, -r * 0.5f), t, glow);
    c.Line(ctr + glm::vec2(0.f, r * 0.05f), ctr + glm::vec2(-r * 0.35f, -r * 0.25f), t, glow);
    if (broken) {
        const glm::vec2 a = ctr + glm::vec2(-r * 0.95f, -r * 0.15f), b = ctr + glm::vec2(-r * 0.2f, r * 0.1f),
                        d = ctr + glm::vec2(r * 0.15f, -r * 0.1f), e = ctr + glm::vec2(r * 0.9f, r * 0.3f);
        const Rgba crack = Rgba::Hex(0x1E1F22);
        // A zigzag in three pieces, drawn after the rune so that it cuts across it. Lines are not
        // clipped to the stone, so the end points have to stay within about a radius of the
        // centre.
        c.Line(a, b, t * 0.7f, crack);
        c.Line(b, d, t * 0.7f, crack);
        c.Line(d, e, t * 0.7f, crack);
    }
}

// Draws a bottle lying from `base` to `mouth` with body radius `r`. The two points must differ,
// since their difference is normalized and its length is divided by.
void Bottle(Canvas& c, glm::vec2 base, glm::vec2 mouth, float r) {
    const glm::vec2 dir = glm::normalize(mouth - base);
    const glm::vec2 across{-dir.y, dir.x};
    const float length = glm::length(mouth - base);
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Lying on its side: the body, the shoulder, the neck, the cork.
    auto profile = [&](float a) {
        // Half the bottle's width at distance `a` from the base. The body keeps r up to 58% of the
        // length, the shoulder narrows to 72%, and the neck has 0.38 r, which is where the
        // shoulder ends (1 - 0.62), so there is no step. Halfway down the shoulder it is 0.69 r.
        const float u = a / length;
        if (u < 0.58f)
            return r;
        if (u < 0.72f)
            return r * (1.f - 0.62f * SmoothStep(0.58f, 0.72f, u));
        return r * 0.38f;
    };
    auto dist = [&](glm::vec2 p) {
        const float a = glm::dot(p - base, dir);
        const float s = std::fabs(glm::dot(p - base, across));
        // The largest of three distances is negative only where all three are: past the base,
        // short of the mouth and within the profile's width. The clamp keeps the profile's
        // argument on the bottle for points beyond its ends.
        return std::max({-a, a - length, s - profile(std::clamp(a, 0.f, length))});
    };
    ShadowOf(
        c, [&](Canvas& s) { s.Fill(0, 0, w, h, dist, [](glm::vec2) {
                                return Rgba{0, 0, 0, 1};
                            }); },
        r * 0.3f);
    c.Fill(0, 0, w, h, dist, [&](glm::vec2 p) {
        const float a = glm::dot(p - base, dir) / length;
        // Position across the bottle, -1 to 1 between its edges whatever the width there. The
        // divisor is held at 1 pixel or more for the thin neck of a tiny bottle.
        const float s =
            glm::dot(p - base, across) / std::max(1.f, profile(std::clamp(a * length, 0.f, length)));
        // The last tenth of the length is the cork, which shares the neck's outline and differs
        // only in colour.
        if (a > 0.9f)
            return Rgba::Hex(0xB98A5A).Scaled(0.8f + 0.3f * (1.f - std::fabs(s)));
        // Amber glass: darker at the edges, a bright streak along the top.
        const float edge = 1.f - s * s;
        Rgba glass = Mix(Rgba::Hex(0x3A1A06), Rgba::Hex(0xB8661C), edge);
        // Negative `s` is the upper side only while the bottle points to the right, as ShopItem
        // places it. With the mouth to the left of the base, `across` flips and the streak would
        // land on the underside.
        if (s < -0.35f && s > -0.6f)
            glass = Mix(glass, Rgba::Hex(0xFFE2B0), 0.55f);
        return glass;
    });
    // The label.
    const glm::vec2 lc = base + dir * length * 0.3f;
    // The label spans 16% to 44% of the length, so it stays on the straight body, which ends at
    // 58%. At 0.86 r it leaves a strip of glass on both sides.
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            const glm::vec2 d = p - lc;
            return sdf::RoundRect({glm::dot(d, dir), glm::dot(d, across)}, {0.f, 0.f},
                                  {length * 0.14f, r * 0.86f}, 2.f);
        },
        [&](glm::vec2 p) {
            const float s = glm::dot(p - lc, across) / r;
            return Rgba::Hex(0xE9DDBD).Scaled(0.85f + 0.2f * (1.f - s * s));
        });
    c.Line(lc - dir * length * 0.1f, lc + dir * length * 0.1f, std::max(1.f, r * 0.18f), Rgba::Hex(0x7A1C22));
}

// A glass seen from above. The liquid stops at 0.8 r, so a ring of clear glass shows round it, and
// the rim and glint go on last to lie over the liquid.
void ShotGlass(Canvas& c, glm::vec2 ctr, float r, bool full) {
    c.FillCircle(ctr + glm::vec2(r * 0.12f, r * 0.2f), r * 1.05f, {0.f, 0.f, 0.f, 0.35f});
    c.FillCircle(ctr, r, Rgba{0.86f, 0.93f, 0.96f, 0.55f});
    if (full)
        c.FillCircle(ctr, r * 0.8f, Rgba::Hex(0xB8661C, 0.9f));
    c.StrokeCircle(ctr, r * 0.92f, std::max(1.f, r * 0.12f), Rgba{1.f, 1.f, 1.f, 0.7f});
    c.FillCircle(ctr + glm::vec2(-r * 0.35f, -r * 0.38f), r * 0.16f, Rgba{1.f, 1.f, 1.f, 0.8f});
}

void GoldChip(Canvas& c, glm::vec2 ctr, float R, Rgba body) {
    c.FillCircle(ctr + glm::vec2(R * 0.1f, R * 0.16f), R, {0.f, 0.f, 0.f, 0.4f});
    // Only the chip's own square is visited, with a pixel to spare round the rim. Dividing by R
    // below turns the offset into the unit disc that Light expects.
    c.Fill(
        ctr.x - R - 1, ctr.y - R - 1, ctr.x + R + 1, ctr.y + R + 1,
        [&](glm::vec2 p) { return sdf::Circle(p, ctr, R); },
        [&](glm::vec2 p) { return body.Scaled(0.75f + 0.5f * Light((p - ctr) / R)); });
    PropArt::DrawChipSpots(c, ctr, R, 8, 0.f, Rgba::Hex(0xFFF6D8));
    c.StrokeCircle(ctr, R * 0.6f, std::max(1.f, R * 0.05f), Rgba::Hex(0xFFF6D8, 0.9f));
    PropArt::DrawStar(c, ctr, R * 0.4f);
    // A thinner, darker line on the same radius as the pale ring above, which leaves the ring
    // looking like two fine lines with a groove between them.
    c.StrokeCircle(ctr, R * 0.6f, std::max(0.8f, R * 0.02f), Rgba::Hex(0x6B4A14, 0.5f));
}

} // namespace

Canvas ShopArt::BarCounter(int width, int height) {
    Canvas c(std::max(width, 32), std::max(height, 32));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // For a height of 1000 a unit is 100 pixels, the shelf ends at 300, the rail lies at 790 and
    // the bar's front at 840. Except for the lamp's place and spread across the width, detail is
    // sized by height, so a wider canvas shows more bottles and posts, not larger ones.
    const float unit = h / 10.f; // the counter's world units, in pixels
    const float shelfBottom = h * 0.3f, railY = h * 0.79f, barFront = h * 0.84f;
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                // Three bands from top to bottom, chosen by y alone: shelf, bar top, floor. The
                // edges painted afterwards cover the hard changes between the first two and
                // between the last two.
                if (p.y < shelfBottom) {
                    // The back shelf: darker planks in shadow behind the bar.
                    const float depth = SmoothStep(0.f, shelfBottom, p.y);
                    return Mahogany(p, unit, unit * 0.55f, 0.15f + 0.25f * depth).Scaled(0.7f);
                }
                if (p.y < barFront) {
                    // The bar top: broad polished planks under the lamp.
                    const glm::vec2 q{(p.x / w - 0.38f) * 1.6f,
                                      (p.y - (shelfBottom + barFront) * 0.5f) / h * 2.6f};
                    // A soft pool of light centred 38% across and halfway down the bar top. It
                    // fades from 1 there to about 0.62 at the left end and 0.28 at the right,
                    // along the middle line.
                    const float lamp = std::exp(-(q.x * q.x + q.y * q.y) * 1.3f);
                    Rgba top = Mahogany(p, unit, unit * 1.1f, 0.35f + 0.55f * lamp);
                    // The edge nearest the wall is in the shelf's shadow.
                    top = top.Scaled(0.7f + 0.3f * SmoothStep(shelfBottom, shelfBottom + unit * 0.6f, p.y));
                    return top;
                }
                // The saloon floor below the bar's front.
                const float boards = std::fmod(p.x, unit * 0.9f) < unit * 0.03f ? 0.6f : 1.f;
                const float grain = noise::Fbm(p.x / unit * 0.5f, p.y / unit * 4.f, 97u, 3);
                return Mix(Rgba::Hex(0x2B1A0E), Rgba::Hex(0x4A2E18), grain).Scaled(boards * 0.8f);
            });
    // The bar's front edge: a rounded lip casting its shadow on the floor.
    c.Fill(
        0, barFront - unit * 0.12f, w, barFront + unit * 0.5f,
        [&](glm::vec2 p) { return std::max(barFront - unit * 0.12f - p.y, p.y - (barFront + unit * 0.45f)); },
        [&](glm::vec2 p) {
            // The shadow is darkest at the bar's front and gone 0.45 units below it. The strip
            // reaches a little above the front as well, where the clamp keeps it at full strength;
            // the lip drawn next covers exactly that part.
            const float t = Clamp01((p.y - barFront) / (unit * 0.45f));
            return Rgba{0.f, 0.f, 0.f, 0.55f * (1.f - t)};
        });
    c.Line({0.f, barFront - unit * 0.06f}, {w, barFront - unit * 0.06f}, unit * 0.12f, Rgba::Hex(0x2E1208));
    // The brass rail along the bar, on its posts.
    for (float x = unit * 1.2f; x < w; x += unit * 2.6f)
        c.FillCircle({x, railY}, unit * 0.1f, Brass(0.35f));
    // Drawn after the posts, whose radius of 0.1 units is more than the rail's half thickness of
    // 0.07, so their caps show above and below it. The brass goes from 0.9 at the rail's top edge
    // down to 0 at the bottom.
    c.Fill(
        0, railY - unit * 0.12f, w, railY + unit * 0.12f,
        [&](glm::vec2 p) { return std::fabs(p.y - railY) - unit * 0.07f; },
        [&](glm::vec2 p) { return Brass(Clamp01(0.9f - (p.y - railY + unit * 0.07f) / (unit * 0.14f))); });
    // The shelf's front edge, and bottles standing on it, seen from above: shoulders, necks, corks.
    c.Line({0.f, shelfBottom}, {w, shelfBottom}, unit * 0.1f, Rgba::Hex(0x2A100A));
    const uint32_t kGlass[] = {0x2E5A2A, 0x6A3412, 0x2B3F5E, 0x7A5A1A, 0x4A1A2A, 0x1F3A2E};
    int n = 0;
    // Bottle number `n` seeds its own look and the gap after it, since x moves on before `n` does.
    // The second argument to Hash (1, 2, 3) keeps gap, height and radius independent. A hash of
    // 0.5 gives a gap of 0.725 units, a place 0.695 units above the shelf's edge and a radius of
    // 0.25 units.
    for (float x = unit * 0.6f; x < w - unit * 0.4f;
         x += unit * (0.55f + noise::Hash(n, 1, 98u) * 0.35f), ++n) {
        const float y = shelfBottom - unit * (0.42f + noise::Hash(n, 2, 98u) * 0.55f);
        const float r = unit * (0.2f + noise::Hash(n, 3, 98u) * 0.1f);
        // The 6 must match the number of colours in kGlass; a longer bottle row repeats them in
        // order.
        const Rgba glass = Rgba::Hex(kGlass[n % 6]);
        c.FillCircle({x + r * 0.25f, y + r * 0.35f}, r * 1.05f, {0.f, 0.f, 0.f, 0.45f});
        c.FillCircle({x, y}, r, glass.Scaled(0.8f));
        c.FillCircle({x - r * 0.12f, y - r * 0.12f}, r * 0.62f, glass.Scaled(1.2f));
        c.FillCircle({x - r * 0.4f, y - r * 0.42f}, r * 0.16f, Rgba{1.f, 1.f, 1.f, 0.5f});
        c.FillCircle({x, y}, r * 0.26f, Rgba::Hex(0xB98A5A));
    }
    return c;
}

// Picks the picture by an exact, case-sensitive match on `kind`. An unknown or empty name is not
// an error: it ends in the last branch and gets a wrapped parcel. Coordinates are fractions of the
// side `s`.
Canvas ShopArt::ShopItem(int size, const std::string& kind) {
    Canvas c(std::max(size, 16), std::max(size, 16));
    const float s = static_cast<float>(c.Width());
    const glm::vec2 ctr{s * 0.5f, s * 0.5f};
    // The five suit lenses share this placement and differ only in the suit.
    auto lens = [&](Suit suit) {
        PropArt::DrawLens(c, {s * 0.4f, s * 0.4f}, s * 0.23f, {s * 0.86f, s * 0.86f}, suit);
    };
    auto emblemStar = [](Canvas& cv, glm::vec2 at, float r) { PropArt::DrawStar(cv, at, r); };
    if (kind == "Drink") {
        Bottle(c, {s * 0.14f, s * 0.72f}, {s * 0.78f, s * 0.22f}, s * 0.13f);
        ShotGlass(c, {s * 0.74f, s * 0.72f}, s * 0.12f, false);
    } else if (kind == "GoldChallengeTable" || kind == "GoldChallengeCasino") {
        // Two cards tilted apart, the second overlapping the first, with the chip in front of
        // both. The two challenge kinds differ only in the chip's colour.
        CardBack(c, ctr + glm::vec2(-s * 0.1f, 0.f), {s * 0.16f, s * 0.23f}, -0.25f);
        CardBack(c, ctr + glm::vec2(s * 0.08f, -s * 0.02f), {s * 0.16f, s * 0.23f}, 0.22f);
        GoldChip(c, ctr + glm::vec2(0.f, s * 0.14f), s * 0.2f,
                 kind == "GoldChallengeTable" ? Rgba::Hex(0xD9A93A) : Rgba::Hex(0x2F4FA8));
    } else if (kind == "TarotInvite") {
        // The three invitations share one envelope size and are told apart by tilt, wax colour and
        // emblem.
        Envelope(c, ctr, {s * 0.36f, s * 0.24f}, -0.12f, Rgba::Hex(0x5B2A86), emblemStar);
    } else if (kind == "CasinoInvite") {
        Envelope(c, ctr, {s * 0.36f, s * 0.24f}, 0.1f, Rgba::Hex(0xA3222A),
                 [](Canvas& cv, glm::vec2 at, float r) {
                     PropArt::DrawSuit(cv, Suit::Diamonds, at, r * 1.5f, Rgba::Hex(0xF1CF6E));
                 });
    } else if (kind == "RuneInvite") {
        Envelope(c, ctr, {s * 0.36f, s * 0.24f}, -0.08f, Rgba::Hex(0x1F5AA6),
                 [](Canvas& cv, glm::vec2 at, float r) {
                     cv.Line(at + glm::vec2(0.f, -r), at + glm::vec2(0.f, r), std::max(1.f, r * 0.25f),
                             Rgba::Hex(0x9FE7FF));
                 });
    } else if (kind == "CardCounterPencil") {
        c.FillRoundRect(s * 0.2f, s * 0.26f, s * 0.56f, s * 0.44f, s * 0.02f, Rgba::Hex(0x000000, 0.3f));
        c.FillRoundRect(s * 0.18f, s * 0.22f, s * 0.56f, s * 0.44f, s * 0.02f, Rgba::Hex(0xF3E9CE));
        // Four upright strokes at 0.30, 0.35, 0.40 and 0.45 of the side; the slanted line after
        // the loop crosses them all and makes a tally of five.
        for (int i = 0; i < 4; ++i)
            c.Line({s * (0.3f + 0.05f * static_cast<float>(i)), s * 0.32f},
                   {s * (0.3f + 0.05f * static_cast<float>(i)), s * 0.48f}, std::max(1.f, s * 0.012f),
                   Rgba{0.22f, 0.22f, 0.26f, 0.85f});
        c.Line({s * 0.27f, s * 0.45f}, {s * 0.48f, s * 0.35f}, std::max(1.f, s * 0.012f),
               Rgba{0.22f, 0.22f, 0.26f, 0.85f});
        PropArt::DrawPencil(c, {s * 0.2f, s * 0.82f}, {s * 0.88f, s * 0.46f}, s * 0.075f);
    } else if (kind == "HeartLens") {
        lens(Suit::Hearts);
    } else if (kind == "DiamondLens") {
        lens(Suit::Diamonds);
    } else if (kind == "SpadeLens") {
        lens(Suit::Spades);
    } else if (kind == "ClubLens") {
        lens(Suit::Clubs);
    } else if (kind == "GoldLens") {
        lens(Suit::Gold);
    } else if (kind == "TopCardLens") {
        CardBack(c, ctr + glm::vec2(s * 0.04f, s * 0.02f), {s * 0.22f, s * 0.31f}, 0.12f);
        const Canvas loupe = PropArt::Loupe(static_cast<int>(s * 0.52f));
        // Placed by its top left corner: 0.32 plus half of 0.52 puts the loupe's centre at 0.58
        // across and 0.56 down, over the card just drawn.
        c.Draw(loupe, static_cast<int>(s * 0.32f), static_cast<int>(s * 0.3f));
    } else if (kind == "Eraser") {
        c.FillRoundRect(s * 0.3f, s * 0.4f, s * 0.44f, s * 0.24f, s * 0.04f, Rgba::Hex(0x000000, 0.3f));
        c.FillRoundRect(s * 0.28f, s * 0.36f, s * 0.44f, s * 0.24f, s * 0.04f, Rgba::Hex(0xE59A9A));
    } else if (kind == "BarkeepsFavor") {
        const Canvas badge = PropArt::FavorBadge(static_cast<int>(s * 0.8f));
        c.Draw(badge, static_cast<int>(s * 0.1f), static_cast<int>(s * 0.1f));
    } else if (kind == "BrokenRune") {
        RuneStone(c, ctr, s * 0.3f, true, false);
    } else if (kind == "RuneRecharge") {
        RuneStone(c, ctr, s * 0.3f, false, true);
    } else if (kind == "BossKey") {
        PropArt::DrawKey(c, {s * 0.14f, s * 0.7f}, {s * 0.88f, s * 0.32f}, s * 0.07f);
    } else {
        // Something the barkeep wrapped in brown paper.
        c.FillRoundRect(s * 0.26f, s * 0.3f, s * 0.5f, s * 0.44f, s * 0.03f, Rgba::Hex(0x000000, 0.3f));
        c.FillRoundRect(s * 0.24f, s * 0.26f, s * 0.5f, s * 0.44f, s * 0.03f, Rgba::Hex(0xB88C5A));
        c.Line({s * 0.49f, s * 0.26f}, {s * 0.49f, s * 0.7f}, std::max(1.f, s * 0.02f), Rgba::Hex(0x6B4A2A));
        c.Line({s * 0.24f, s * 0.48f}, {s * 0.74f, s * 0.48f}, std::max(1.f, s * 0.02f), Rgba::Hex(0x6B4A2A));
    }
    return c;
}

Canvas ShopArt::PriceTag(int width, int height) {
    Canvas c(std::max(width, 16), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The margin round the tag also gives the shadow room, as its offset is only 0.6 of it.
    const float pad = std::max(2.f, h * 0.1f);
    auto dist = [&](glm::vec2 p) {
        // Taking the larger of the body's distance and the negated circle cuts the circle out. At
        // height 60 the margin is 6 and the hole lies at x = 20.4 with radius 4.8. The shadow uses
        // the same function, so it has the hole too.
        const float body =
            sdf::RoundRect(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - pad, h * 0.5f - pad}, h * 0.12f);
        // The punched hole for the string, at the tag's left end.
        return std::max(body, -sdf::Circle(p, {pad + h * 0.24f, h * 0.5f}, h * 0.08f));
    };
    ShadowOf(
        c, [&](Canvas& s) { s.Fill(0, 0, w, h, dist, [](glm::vec2) {
                                return Rgba{0, 0, 0, 1};
                            }); },
        pad * 0.6f, 0.45f);
    c.Fill(0, 0, w, h, dist, [&](glm::vec2 p) {
        const float grain = noise::Value(p.x * 0.3f, p.y * 0.3f, 121u);
        return Mix(Rgba::Hex(0xEDE0C0), Rgba::Hex(0xF8F1DE), grain);
    });
    c.StrokeRoundRect(pad * 1.8f, pad * 1.8f, w - pad * 3.6f, h - pad * 3.6f, h * 0.08f,
                      std::max(0.8f, h * 0.025f), Rgba::Hex(0x9C7A40, 0.6f));
    return c;
}

Canvas ShopArt::Drink(int size) {
    Canvas c(std::max(size, 16), std::max(size, 16));
    const float s = static_cast<float>(c.Width());
    const glm::vec2 ctr{s * 0.5f, s * 0.5f};
    const float r = s * 0.4f;
    c.FillCircle(ctr + glm::vec2(r * 0.12f, r * 0.2f), r * 1.02f, {0.f, 0.f, 0.f, 0.4f});
    c.FillCircle(ctr, r, Rgba{0.86f, 0.93f, 0.96f, 0.5f});
    c.Fill(
        0, 0, s, s, [&](glm::vec2 p) { return sdf::Circle(p, ctr, r * 0.84f); },
        [&](glm::vec2 p) {
            // 0 at the centre and 1 at the liquid's edge, so the drink darkens towards the glass.
            const float d = glm::length(p - ctr) / (r * 0.84f);
            return Mix(Rgba::Hex(0xD2842A), Rgba::Hex(0x8A4410), d).WithAlpha(0.92f);
        });
    // Two cubes of ice, and the lamp in the glass's rim.
    for (glm::vec2 o : {glm::vec2(-0.22f, -0.12f), glm::vec2(0.2f, 0.16f)}) {
        // Offsets are in units of the glass's radius. The cubes' farthest corners lie about 0.54 r
        // out, inside the liquid's 0.84 r, and a narrow gap of 0.02 r keeps the two apart.
        const glm::vec2 at = ctr + o * r;
        c.FillRoundRect(at.x - r * 0.2f, at.y - r * 0.2f, r * 0.4f, r * 0.4f, r * 0.08f,
                        Rgba{0.95f, 0.98f, 1.f, 0.6f});
        c.StrokeRoundRect(at.x - r * 0.2f, at.y - r * 0.2f, r * 0.4f, r * 0.4f, r * 0.08f,
                          std::max(0.8f, r * 0.03f), Rgba{1.f, 1.f, 1.f, 0.8f});
    }
    c.StrokeCircle(ctr, r * 0.93f, std::max(1.f, r * 0.1f), Rgba{1.f, 1.f, 1.f, 0.65f});
    c.FillCircle(ctr + glm::vec2(-r * 0.5f, -r * 0.52f), r * 0.1f, Rgba{1.f, 1.f, 1.f, 0.85f});
    return c;
}

Canvas ShopArt::TipJar(int size) {
    Canvas c(std::max(size, 16), std::max(size, 16));
    const float s = static_cast<float>(c.Width());
    const glm::vec2 ctr{s * 0.5f, s * 0.5f};
    const float r = s * 0.42f;
    c.FillCircle(ctr + glm::vec2(r * 0.1f, r * 0.16f), r * 1.02f, {0.f, 0.f, 0.f, 0.45f});
    c.FillCircle(ctr, r, Rgba{0.8f, 0.9f, 0.92f, 0.35f});
    // Coins on the jar's bottom, seen through its mouth.
    for (int i = 0; i < 9; ++i) {
        // Steps of 2.4 radians, close to the golden angle, with a radius growing by the square
        // root spread the coins evenly without lining them up. The first lies at the centre and
        // the ninth 0.52 r out; with a coin's half width of 0.31 r it still stays inside the jar's
        // rim.
        const float a = static_cast<float>(i) * 2.4f;
        const float d = r * 0.55f * std::sqrt(static_cast<float>(i) / 9.f);
        const glm::vec2 at = ctr + glm::vec2(std::cos(a), std::sin(a)) * d;
        const Canvas coin = PropArt::WoodenCoin(static_cast<int>(r * 0.62f));
        c.Draw(coin, static_cast<int>(at.x - r * 0.31f), static_cast<int>(at.y - r * 0.31f));
    }
    c.StrokeCircle(ctr, r * 0.95f, std::max(1.5f, r * 0.1f), Rgba{0.92f, 0.97f, 1.f, 0.75f});
    c.StrokeCircle(ctr, r * 0.8f, std::max(1.f, r * 0.04f), Rgba{1.f, 1.f, 1.f, 0.35f});
    c.FillCircle(ctr + glm::vec2(-r * 0.55f, -r * 0.5f), r * 0.09f, Rgba{1.f, 1.f, 1.f, 0.85f});
    return c;
}

Canvas ShopArt::StrongBox(int width, int height) {
    Canvas c(std::max(width, 16), std::max(height, 12));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The box keeps one margin above and at the sides but 1.8 below, for the shadow and the
    // hanging lock. At height 100 the margin is 8 and the box runs from 8 to 85.6. The shadow's
    // rectangle and the wood's centre and half size describe the same box, so they must be changed
    // together.
    const float pad = h * 0.08f;
    ShadowOf(
        c,
        [&](Canvas& s) {
            s.FillRoundRect(pad, pad, w - pad * 2.f, h - pad * 2.8f, h * 0.05f, {0, 0, 0, 1});
        },
        pad);
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, {w * 0.5f, (h - pad * 0.8f) * 0.5f},
                                  {w * 0.5f - pad, (h - pad * 2.8f) * 0.5f}, h * 0.05f);
        },
        [&](glm::vec2 p) { return Mahogany(p, h, h * 0.3f, 0.45f).Scaled(0.9f); });
    // Iron bands and corner plates with rivets.
    const Rgba iron = Rgba::Hex(0x2C2E33);
    for (float x : {w * 0.3f, w * 0.7f})
        c.FillRoundRect(x - h * 0.06f, pad, h * 0.12f, h - pad * 2.8f, 1.f, iron);
    for (float x : {pad * 1.2f, w - pad * 1.2f})
        for (float y : {pad * 1.2f, h - pad * 3.f}) {
            c.FillCircle({x, y}, h * 0.06f, iron);
            c.FillCircle({x - h * 0.015f, y - h * 0.015f}, h * 0.02f, Rgba::Hex(0x8A8E96));
        }
    // The padlock hanging over the front.
    const glm::vec2 lock{w * 0.5f, h - pad * 2.2f};
    // The shackle comes first so that the lock's body hides its lower part and only an arch shows.
    // At height 100 the body runs from 78.4 to 94.4, over the box's lower edge at 85.6 but still
    // on the canvas.
    c.StrokeCircle(lock - glm::vec2(0.f, h * 0.06f), h * 0.07f, std::max(1.f, h * 0.025f),
                   Rgba::Hex(0x6A6E76));
    c.FillRoundRect(lock.x - h * 0.1f, lock.y - h * 0.04f, h * 0.2f, h * 0.16f, h * 0.03f, Brass(0.5f));
    c.FillCircle(lock + glm::vec2(0.f, h * 0.03f), h * 0.02f, Rgba::Hex(0x2A1A08));
    return c;
}

} // namespace ms
