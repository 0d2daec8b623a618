/*
 * Paints the dialogue box's pictures from signed distances, where a shape is whatever lies at or
 * below zero and each colour is worked out per pixel. Portrait lays down a blurred shadow, then
 * Frame, then Barkeep or Monster, and later shapes cover earlier ones, so the order of calls is
 * the order of depth. The sitters are written in design units: the small ...At helpers turn those
 * into canvas distances and InFrame cuts them to the oval window. The slab, the arrow and the
 * shade work straight in pixels instead. Each picture is built on a fresh canvas and returned,
 * with nothing kept between calls.
 */
#include "backend/sdl/PortraitArt.h"

#include "backend/sdl/ArtKit.h"
#include "game/ArtNames.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace ms {

namespace {

using artkit::Clamp01;
using artkit::SmoothStep;

// The portrait is drawn in a 200 x 220 design space stretched over the canvas.
using Space = artkit::DesignSpace;

// The centre of the 200 x 220 design space. With radii of 97 and 107 the oval stays 3 units clear
// of every edge, and taking off kRim leaves a window of 88 x 98.
constexpr glm::vec2 kFrameCentre{100.f, 110.f};
constexpr glm::vec2 kFrameRadii{97.f, 107.f};
constexpr float kRim = 9.f;

// Paints `paint` wherever `dist` is inside, and inside the oval window of the frame as well.
template <class Dist, class Paint> void InFrame(Canvas& c, const Space& s, Dist dist, Paint paint) {
    // The larger of two distances is inside only where both are, so the sitter's shoulders and
    // horns can run past the window without painting over the brass. The window must be worked out
    // just as in Frame, or a gap or an overlap would show along the rim.
    const glm::vec2 centre = s.P(kFrameCentre.x, kFrameCentre.y);
    const glm::vec2 window = s.R(kFrameRadii.x - kRim, kFrameRadii.y - kRim);
    c.Fill(
        0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height()),
        [&](glm::vec2 p) { return std::max(dist(p), sdf::Ellipse(p, centre, window)); }, paint);
}

// A plain colour fits both overloads; this one is chosen as the more specialised, and it hands the
// other a paint that ignores the position.
template <class Dist> void InFrame(Canvas& c, const Space& s, Dist dist, const Rgba& colour) {
    InFrame(c, s, dist, [&](glm::vec2) { return colour; });
}

// Position and radii are converted once, here, rather than for each pixel. They are captured by
// value because the closure outlives this call.
auto EllipseAt(const Space& s, float x, float y, float rx, float ry) {
    const glm::vec2 centre = s.P(x, y), radii = s.R(rx, ry);
    return [centre, radii](glm::vec2 p) { return sdf::Ellipse(p, centre, radii); };
}

auto SegmentAt(const Space& s, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = s.P(a.x, a.y), pb = s.P(b.x, b.y);
    const float hw = s.L(halfWidth);
    return [pa, pb, hw](glm::vec2 p) { return sdf::Segment(p, pa, pb, hw); };
}

// The points come in by value, so they can be converted in place and the closure can keep its own
// copy.
auto PolygonAt(const Space& s, std::vector<glm::vec2> points) {
    for (auto& q : points)
        q = s.P(q.x, q.y);
    return [points](glm::vec2 p) { return sdf::Polygon(p, points); };
}

// Reflects about the middle line x = 100, so 57 becomes 143 and 100 stays put. The corners then
// run round the other way, which matters to anything that depends on their order.
std::vector<glm::vec2> Mirrored(std::vector<glm::vec2> points) {
    for (auto& q : points)
        q.x = 200.f - q.x;
    return points;
}

// The brass oval with its lit window behind the sitter.
void Frame(Canvas& c, const Space& s, const Rgba& lampNear, const Rgba& lampFar) {
    // The brass is filled as a whole oval and the window is painted over its middle, which leaves
    // the rim. Frame therefore has to run before the sitter is drawn.
    const glm::vec2 centre = s.P(kFrameCentre.x, kFrameCentre.y);
    const glm::vec2 outer = s.R(kFrameRadii.x, kFrameRadii.y);
    const glm::vec2 window = s.R(kFrameRadii.x - kRim, kFrameRadii.y - kRim);
    const float h = static_cast<float>(c.Height());
    c.Fill(
        0, 0, static_cast<float>(c.Width()), h, [&](glm::vec2 p) { return sdf::Ellipse(p, centre, outer); },
        [&](glm::vec2 p) {
            // Polished brass, lit from above.
            const float t = p.y / h;
            // Nine radians from top to bottom is a little under one and a half waves, enough for a
            // soft gleam or two; it adds at most 18% of the pale tone.
            const float band = 0.5f + 0.5f * std::sin(t * 9.f);
            return Mix(Mix(Rgba::Hex(0xF4D88E), Rgba::Hex(0x8E6720), t), Rgba::Hex(0xFFF1C4), band * 0.18f);
        });
    // The glow sits above the middle, behind the sitter's head. At an even scale the window's
    // lowest point is 138 units from it, so the far colour gets to 138 / 150, about 92%, and the
    // gradient never flattens out inside the window.
    const glm::vec2 lamp = s.P(100.f, 70.f);
    const float reach = s.L(150.f);
    c.Fill(
        0, 0, static_cast<float>(c.Width()), h, [&](glm::vec2 p) { return sdf::Ellipse(p, centre, window); },
        [&](glm::vec2 p) { return Mix(lampNear, lampFar, Clamp01(glm::length(p - lamp) / reach)); });
    // A fine dark line where the window meets the brass.
    c.Fill(
        0, 0, static_cast<float>(c.Width()), h,
        [&](glm::vec2 p) { return std::fabs(sdf::Ellipse(p, centre, window)) - std::max(0.6f, s.L(1.2f)); },
        [&](glm::vec2) { return Rgba::Hex(0x3A2810, 0.8f); });
}

// Painted from back to front: body, neck, collar, ears, head, hat, then the features. The face
// changes only the brows and the eyes, so the rest stays still when one portrait is swapped for
// another.
void Barkeep(Canvas& c, const Space& s, PortraitArt::Face face) {
    const Rgba skin = Rgba::Hex(0xE8B48C), skinShade = Rgba::Hex(0xC98A66);
    const Rgba silver = Rgba::Hex(0xD9D2C6), silverShade = Rgba::Hex(0x9C948A);
    const Rgba ink = Rgba::Hex(0x2B1A12);

    // Shoulders in a burgundy waistcoat over a white shirt, and a black bow tie.
    InFrame(c, s, EllipseAt(s, 100.f, 236.f, 88.f, 66.f), [&](glm::vec2 p) {
        // Dividing by s.sy turns the pixel back into design units. The darkening starts at y = 175
        // and would be complete at 235, but the window ends at 208, so it gets little more than
        // half way.
        return Mix(Rgba::Hex(0x7A2A22), Rgba::Hex(0x4A1712), Clamp01((p.y / s.sy - 175.f) / 60.f));
    });
    InFrame(c, s, PolygonAt(s, {{74.f, 176.f}, {126.f, 176.f}, {112.f, 222.f}, {88.f, 222.f}}),
            Rgba::Hex(0xF2EEE4));
    InFrame(c, s, SegmentAt(s, {100.f, 196.f}, {100.f, 222.f}, 0.9f), Rgba::Hex(0xC9C2B4));
    for (float y : {203.f, 214.f})
        InFrame(c, s, EllipseAt(s, 100.f, y, 1.8f, 1.8f), Rgba::Hex(0x9A8E7A));
    // Neck.
    InFrame(
        c, s, [&](glm::vec2 p) { return sdf::RoundRect(p, s.P(100.f, 164.f), s.R(17.f, 16.f), s.L(6.f)); },
        skinShade);
    // The collar comes after the neck because the neck runs down to y = 180 and its square end has
    // to be covered.
    InFrame(c, s,
            PolygonAt(s, {{80.f, 170.f}, {100.f, 182.f}, {120.f, 170.f}, {122.f, 180.f}, {78.f, 180.f}}),
            Rgba::Hex(0xF7F4EC));
    InFrame(c, s, PolygonAt(s, {{82.f, 174.f}, {100.f, 182.f}, {82.f, 191.f}}), Rgba::Hex(0x17110E));
    InFrame(c, s, PolygonAt(s, {{118.f, 174.f}, {100.f, 182.f}, {118.f, 191.f}}), Rgba::Hex(0x17110E));
    // The knot goes on last, over the point (100, 182) where both wings of the tie meet.
    InFrame(c, s, EllipseAt(s, 100.f, 182.f, 4.5f, 4.f), Rgba::Hex(0x2A201B));

    // Ears and head.
    for (float x : {60.f, 140.f}) {
        // The ears go down before the head. The head reaches out to about x = 59 here, so of an
        // ear spanning 52 to 68 only the outer 7 units show.
        InFrame(c, s, EllipseAt(s, x, 116.f, 8.f, 12.f), skinShade);
        InFrame(c, s, EllipseAt(s, x, 116.f, 4.f, 7.f), Rgba::Hex(0xB9785A));
    }
    const glm::vec2 headCentre = s.P(100.f, 112.f), headRadii = s.R(41.f, 49.f);
    InFrame(c, s, EllipseAt(s, 100.f, 112.f, 41.f, 49.f), [&](glm::vec2 p) {
        // In units of the head's radii the outline lies at length 1 whatever the stretch. Shading
        // starts at 0.55 of the way out, and the lower half gets a little more: at the chin 0.7 +
        // 0.15 = 0.85 of the shade colour.
        const glm::vec2 q = (p - headCentre) / headRadii;
        const float edge = SmoothStep(0.55f, 1.f, glm::length(q));
        return Mix(skin, skinShade, edge * 0.7f + Clamp01(q.y) * 0.15f);
    });
    // Silver sideburns.
    for (float x : {63.f, 137.f})
        InFrame(c, s, EllipseAt(s, x, 110.f, 5.f, 15.f), silverShade);

    // Bowler hat: crown, band and brim.
    const float brimY = 76.f;
    const glm::vec2 crownCentre = s.P(100.f, 62.f), crownRadii = s.R(37.f, 29.f);
    InFrame(
        c, s,
        [&](glm::vec2 p) {
            // The crown's ellipse would reach down to y = 91, over the brow, so it is cut level at
            // 78. The brim, painted later across 67 to 85, hides the cut.
            return std::max(sdf::Ellipse(p, crownCentre, crownRadii), p.y - s.P(0.f, brimY + 2.f).y);
        },
        [&](glm::vec2 p) {
            const float lit = Clamp01(1.f - glm::length((p - s.P(86.f, 46.f)) / s.R(30.f, 22.f)));
            return Mix(Rgba::Hex(0x34241A), Rgba::Hex(0x6A5040), lit * 0.8f);
        });
    InFrame(
        c, s, [&](glm::vec2 p) { return sdf::RoundRect(p, s.P(100.f, 71.f), s.R(36.f, 4.5f), s.L(1.f)); },
        Rgba::Hex(0x7A5634));
    InFrame(c, s, EllipseAt(s, 100.f, brimY, 58.f, 9.f), [&](glm::vec2 p) {
        return Mix(Rgba::Hex(0x4A3527), Rgba::Hex(0x231811), Clamp01((p.y / s.sy - brimY + 6.f) / 12.f));
    });

    // Brows, which rise a little when he glances away.
    const float browLift = face == PortraitArt::Face::LookAway ? -3.f : 0.f;
    InFrame(c, s, SegmentAt(s, {75.f, 97.f + browLift}, {93.f, 93.f + browLift}, 3.6f), silverShade);
    InFrame(c, s, SegmentAt(s, {107.f, 93.f + browLift * 0.4f}, {125.f, 97.f + browLift * 0.4f}, 3.6f),
            silverShade);

    // Eyes.
    if (face == PortraitArt::Face::Blink) {
        // A closed eye is two strokes meeting at a low point, (77, 107) to (84, 109) to (91, 107)
        // for the left one, with no white or iris under them.
        for (float x : {84.f, 116.f}) {
            InFrame(c, s, SegmentAt(s, {x - 7.f, 107.f}, {x, 109.f}, 1.4f), ink);
            InFrame(c, s, SegmentAt(s, {x, 109.f}, {x + 7.f, 107.f}, 1.4f), ink);
        }
    } else {
        // The iris is not clipped to the white, so the shift has to stay small. For the left eye
        // its edge lands at 84 - 3.4 - 3.7 = 76.9, just within the white's edge at 76.8.
        const float look = face == PortraitArt::Face::LookAway ? -3.4f : 0.f;
        const float lookUp = face == PortraitArt::Face::LookAway ? -0.8f : 0.f;
        for (float x : {84.f, 116.f}) {
            InFrame(c, s, EllipseAt(s, x, 107.f, 7.2f, 5.6f), Rgba::Hex(0xFBF7EE));
            InFrame(c, s, EllipseAt(s, x + look, 107.6f + lookUp, 3.7f, 3.9f), Rgba::Hex(0x3D2A1C));
            InFrame(c, s, EllipseAt(s, x + look + 1.2f, 106.3f + lookUp, 1.2f, 1.2f), Rgba::Hex(0xFFFFFF));
            // The upper lid.
            InFrame(c, s, SegmentAt(s, {x - 7.f, 105.f}, {x + 7.f, 104.f}, 1.f), Rgba::Hex(0x8A5A40, 0.8f));
        }
    }

    // Nose and rosy cheeks.
    InFrame(c, s, EllipseAt(s, 100.f, 122.f, 8.f, 10.5f), [&](glm::vec2 p) {
        const float lit = Clamp01(1.f - glm::length((p - s.P(97.f, 118.f)) / s.R(5.f, 5.f)));
        return Mix(Rgba::Hex(0xD8946E), Rgba::Hex(0xF2C6A2), lit * 0.7f);
    });
    for (float x : {77.f, 123.f})
        InFrame(c, s, EllipseAt(s, x, 126.f, 9.f, 7.f), Rgba::Hex(0xE07A6A, 0.28f));

    // A smile under a grand silver handlebar moustache.
    InFrame(c, s, SegmentAt(s, {93.f, 146.f}, {100.f, 148.f}, 1.6f), Rgba::Hex(0x7A3B2E));
    InFrame(c, s, SegmentAt(s, {100.f, 148.f}, {107.f, 146.f}, 1.6f), Rgba::Hex(0x7A3B2E));
    // One half of the moustache, closed along x = 100 from y = 131 to 137 so that its mirror image
    // meets it without a gap. Its lower edge stops at 143, which leaves the mouth at 146 to 148 in
    // view.
    const std::vector<glm::vec2> left = {{100.f, 131.f}, {92.f, 129.f}, {80.f, 131.f}, {69.f, 135.f},
                                         {62.f, 131.f},  {59.f, 125.f}, {57.f, 133.f}, {64.f, 141.f},
                                         {78.f, 143.f},  {92.f, 140.f}, {100.f, 137.f}};
    for (const auto& side : {left, Mirrored(left)})
        InFrame(c, s, PolygonAt(s, side),
                [&](glm::vec2 p) { return Mix(silver, silverShade, Clamp01((p.y / s.sy - 130.f) / 13.f)); });
}

void Monster(Canvas& c, const Space& s) {
    // Something old and stony, with horns and eyes like cold lamps.
    const glm::vec2 head = s.P(100.f, 122.f), headRadii = s.R(47.f, 56.f);
    const Rgba stone = Rgba::Hex(0x3A3550), stoneDark = Rgba::Hex(0x1A1726);
    const std::vector<glm::vec2> horn = {{70.f, 84.f}, {58.f, 62.f}, {48.f, 40.f}, {46.f, 22.f},
                                         {58.f, 38.f}, {74.f, 58.f}, {84.f, 78.f}};
    // Horns first: their roots, at (70, 84) and (84, 78), lie inside the head's ellipse and are
    // hidden when it is painted.
    for (const auto& side : {horn, Mirrored(horn)})
        InFrame(c, s, PolygonAt(s, side), [&](glm::vec2 p) {
            return Mix(Rgba::Hex(0xC9BFA6), Rgba::Hex(0x5E5444), Clamp01((p.y / s.sy - 22.f) / 60.f));
        });
    InFrame(c, s, EllipseAt(s, 100.f, 122.f, 47.f, 56.f), [&](glm::vec2 p) {
        const glm::vec2 q = (p - head) / headRadii;
        // The noise is sampled in design units, so the pattern keeps its place on the face at any
        // canvas size.
        const float crag = noise::Fbm(p.x / s.sx * 0.08f, p.y / s.sy * 0.08f, 131u, 4);
        // The edges are given high to low, so the value rises as the noise nears 0.5. That draws
        // thin veins along one contour of the noise, at half strength at most.
        const float crack = SmoothStep(0.03f, 0.0f, std::fabs(crag - 0.5f)) * 0.5f;
        const Rgba base = Mix(stone, stoneDark, Clamp01(glm::length(q) * 0.9f + (crag - 0.5f) * 0.6f));
        return Mix(base, Rgba::Hex(0x8E7BD6), crack);
    });
    // Shoulders falling into the dark.
    InFrame(c, s, EllipseAt(s, 100.f, 238.f, 92.f, 60.f), stoneDark);
    // Glowing eyes, a halo first.
    for (float x : {81.f, 119.f}) {
        const glm::vec2 e = s.P(x, 112.f);
        const float glow = s.L(18.f);
        InFrame(
            c, s, [&](glm::vec2 p) { return glm::length(p - e) - glow; },
            [&](glm::vec2 p) {
                // The halo fades from 0.45 at its centre to nothing at its radius, 0.225 half way,
                // so its circle has no visible edge.
                return Rgba::Hex(0x9FE6FF, 0.45f * (1.f - Clamp01(glm::length(p - e) / glow)));
            });
        InFrame(c, s, EllipseAt(s, x, 112.f, 10.f, 3.6f), Rgba::Hex(0xE8FBFF));
    }
    // A jagged mouth with a little light behind it.
    InFrame(c, s,
            PolygonAt(s, {{76.f, 146.f},
                          {84.f, 152.f},
                          {90.f, 146.f},
                          {96.f, 153.f},
                          {102.f, 146.f},
                          {108.f, 153.f},
                          {114.f, 146.f},
                          {124.f, 150.f},
                          {116.f, 158.f},
                          {84.f, 158.f}}),
            Rgba::Hex(0x7FD3F0, 0.55f));
}

} // namespace

// The names are compared exactly, case included. A new portrait name needs its own test here, or
// it quietly shows the resting face.
PortraitArt::Face PortraitArt::FaceFor(const std::string& sprite) {
    if (sprite == art::kPortraitBlink)
        return Face::Blink;
    if (sprite == art::kPortraitLookAway)
        return Face::LookAway;
    if (sprite == art::kPortraitMonster)
        return Face::Monster;
    return Face::Idle;
}

// Sizes under 8 are raised, so the canvas can be larger than asked for. The picture stretches with
// width and height, while `scale` sets only the shadow's softness.
Canvas PortraitArt::Portrait(Face face, int width, int height, float scale) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    const Space s(c, 200.f, 220.f);
    // A soft shadow under the oval, on the box behind it.
    {
        // The shadow has a canvas of its own so that the blur touches nothing else. The oval
        // covers nearly all of it: what shows is the blurred fringe, mostly low and to the right.
        Canvas shade(c.Width(), c.Height());
        const glm::vec2 centre = s.P(kFrameCentre.x + 2.f, kFrameCentre.y + 4.f);
        const glm::vec2 outer = s.R(kFrameRadii.x - 3.f, kFrameRadii.y - 3.f);
        shade.Fill(
            0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height()),
            [&](glm::vec2 p) { return sdf::Ellipse(p, centre, outer); },
            [](glm::vec2) {
                return Rgba{0.f, 0.f, 0.f, 0.55f};
            });
        shade.Blur(std::max(1, static_cast<int>(4.f * scale)));
        c.Draw(shade, 0, 0);
    }
    if (face == Face::Monster) {
        Frame(c, s, Rgba::Hex(0x3B2E66), Rgba::Hex(0x0B0914));
        Monster(c, s);
    } else {
        Frame(c, s, Rgba::Hex(0xE9A65A), Rgba::Hex(0x4A2614));
        Barkeep(c, s, face);
    }
    return c;
}

// Two nested rounded rectangles, the outer one showing as a border. Taking the border's width off
// the corner radius as well keeps it even round the corners: at scale 1, 14 - 3 = 11. The scale is
// also a divisor below, so it must be above zero.
Canvas PortraitArt::MonsterSlab(int width, int height, float scale) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 centre{w * 0.5f, h * 0.5f};
    const float r = 14.f * scale;
    const float rim = std::max(2.f, 3.f * scale);
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, centre, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}, r);
        },
        [&](glm::vec2 p) { return Mix(Rgba::Hex(0xA58CFF), Rgba::Hex(0x4B3A8C), p.y / h); });
    c.Fill(
        rim, rim, w - rim, h - rim,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, centre, {w * 0.5f - rim, h * 0.5f - rim}, r - rim);
        },
        [&](glm::vec2 p) {
            // The steps are finer down than across, 0.03 against 0.012, so the grain is drawn out
            // sideways by two and a half times.
            const float crag = noise::Fbm(p.x / scale * 0.012f, p.y / scale * 0.03f, 137u, 4);
            // Runs from -1 to 1 between the inner edges. Taking the larger of the two sides makes
            // the darkening follow the rectangle, starting half way out from the centre.
            const glm::vec2 q = (p - centre) / (centre - glm::vec2(rim));
            const float edge = SmoothStep(0.5f, 1.f, std::max(std::fabs(q.x), std::fabs(q.y)));
            return Mix(Mix(Rgba::Hex(0x191527), Rgba::Hex(0x2A2440), crag), Rgba::Hex(0x0A0812), edge * 0.6f)
                .WithAlpha(0.97f);
        });
    return c;
}

Canvas PortraitArt::ContinueArrow(int size) {
    Canvas c(std::max(size, 4), std::max(size, 4));
    const float n = static_cast<float>(c.Width());
    // Fractions of the canvas: at 50 pixels the corners are (9, 15), (41, 15) and (25, 39). The
    // shadow drops another 3 and still ends at 42, inside the canvas.
    const std::vector<glm::vec2> tri = {{n * 0.18f, n * 0.3f}, {n * 0.82f, n * 0.3f}, {n * 0.5f, n * 0.78f}};
    std::vector<glm::vec2> shadow = tri;
    for (auto& q : shadow)
        q += glm::vec2(0.f, n * 0.06f);
    c.FillPolygon(shadow, {0.f, 0.f, 0.f, 0.45f});
    c.Fill(
        0, 0, n, n, [&](glm::vec2 p) { return sdf::Polygon(p, tri); },
        [&](glm::vec2 p) {
            return Mix(Rgba::Hex(0xFFE7A0), Rgba::Hex(0xB8892F), Clamp01((p.y - n * 0.3f) / (n * 0.48f)));
        });
    return c;
}

Canvas PortraitArt::BottomShade(int height) {
    // The colour depends on y alone, so four columns are enough for a strip that is stretched
    // sideways.
    Canvas c(4, std::max(height, 2));
    const float h = static_cast<float>(c.Height());
    c.Shade([](glm::vec2) { return 1.f; },
            [h](glm::vec2 p) {
                // Squaring keeps the upper part faint: half way down the opacity is 0.25 * 0.55,
                // about 0.14, against nearly 0.55 at the bottom.
                const float t = p.y / h;
                return Rgba{0.02f, 0.015f, 0.01f, t * t * 0.55f};
            });
    return c;
}

} // namespace ms
