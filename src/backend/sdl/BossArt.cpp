/*
 * Builds the boss fight's pictures out of distance shapes, noise and soft gradients. Apart from
 * Halo, which hands its work to artkit::Glow, the functions raise a too small size to a minimum,
 * make a fresh canvas, paint it from back to front and return it, so the order of the fills
 * decides what covers what. No state is kept between calls, and the noise seeds are fixed or
 * depend on the layer number, so the same arguments give the same picture. Pictures meant to lie
 * over one another, such as Figure with FigureEyes, share their proportions and have to be changed
 * together.
 */
#include "backend/sdl/BossArt.h"

#include "backend/sdl/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace ms {

namespace {

using artkit::Clamp01;
using artkit::SmoothStep;

// The figure is drawn in a 620 x 500 design space stretched over the canvas.
using Space = artkit::DesignSpace;
// The figure's axis is at x = 310, half this width. The body, head and sockets are placed around
// it, and Mirrored reflects about it.
constexpr float kFigureW = 620.f, kFigureH = 500.f;

const Rgba kStone = Rgba::Hex(0x3A3550);
const Rgba kStoneDark = Rgba::Hex(0x15121F);
const Rgba kCrack = Rgba::Hex(0x8E7BD6);

// Takes the list by value, so the caller's points stay in design units and can be reused, as the
// horn is for both sides.
std::vector<glm::vec2> Scaled(const Space& s, std::vector<glm::vec2> points) {
    for (auto& p : points)
        p = s.P(p.x, p.y);
    return points;
}

// Works in design units, so it has to run before Scaled: x = 258 becomes 620 - 258 = 362. The
// reflection also reverses the direction in which the outline is walked.
std::vector<glm::vec2> Mirrored(std::vector<glm::vec2> points) {
    for (auto& p : points)
        p.x = kFigureW - p.x;
    return points;
}

// Old stone: crags of light and dark, with violet seams where it has split.
Rgba Crag(glm::vec2 p, const Space& s, float shade, uint32_t seed) {
    // Dividing by the scale brings the pixel back to design units, so the crags keep their size
    // relative to the figure whatever size the canvas has.
    const float crag = noise::Fbm(p.x / s.sx * 0.018f, p.y / s.sy * 0.018f, seed, 4);
    // The edges are given high to low, so the seam is strongest where the noise is exactly 0.5 and
    // gone once it is 0.016 away. That traces thin lines along one contour of the same noise that
    // makes the crags.
    const float seam = SmoothStep(0.016f, 0.f, std::fabs(crag - 0.5f)) * 0.4f;
    // Noise moves the shade either way around the value asked for: shade 0.45 with crag 0.7 gives
    // 0.45 + 0.2 * 0.7 = 0.59. The clamp matters because callers pass shades below 0 and above 1.
    const Rgba base = Mix(kStone, kStoneDark, Clamp01(shade + (crag - 0.5f) * 0.7f));
    return Mix(base, kCrack, seam);
}

// A plain colour picks this overload over the one below because its parameter is the more
// specialised. Without it an Rgba would be taken for a paint function and fail to compile.
template <class Dist> void FillAll(Canvas& c, Dist dist, const Rgba& colour) {
    c.Fill(0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height()), dist,
           [&](glm::vec2) { return colour; });
}

// Passes the whole canvas as the bounds, so callers need not work out a box around their shape.
template <class Dist, class Paint> void FillAll(Canvas& c, Dist dist, Paint paint) {
    c.Fill(0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height()), dist, paint);
}

// Soft light (or dark) falling off from a centre over `radius` pixels.
void Glow(Canvas& c, glm::vec2 centre, glm::vec2 radius, const Rgba& colour) {
    // Dividing by the radius on each axis makes the falloff an ellipse, so neither radius may be
    // zero. The square makes it fade quickly: halfway out the strength is 0.5 * 0.5 = 0.25, and it
    // reaches 0 at the rim without a visible edge.
    c.Shade(
        [&](glm::vec2 p) {
            const float d = glm::length((p - centre) / radius);
            return d >= 1.f ? 0.f : (1.f - d) * (1.f - d);
        },
        [&](glm::vec2) { return colour; });
}

// A soft shadow of the rounded rectangle `box` (x, y, width, height), blurred `blur` pixels.
void ShadowUnder(Canvas& c, glm::vec4 box, float radius, float blur) {
    // The shadow gets a canvas of its own so that the blur softens the shadow alone and not what
    // is already painted on `c`.
    Canvas shade(c.Width(), c.Height());
    shade.FillRoundRect(box.x, box.y, box.z, box.w, radius, {0.f, 0.f, 0.f, 0.6f});
    // The cast drops fractions, so a small picture would ask for a blur of 0 pixels; at least 1 is
    // kept.
    shade.Blur(std::max(1, static_cast<int>(blur)));
    c.Draw(shade, 0, 0);
}

// Jagged lines across a plate, the same for a given seed.
void Cracks(Canvas& c, int count, uint32_t seed, const Rgba& colour, float width) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Each line takes its numbers from its own index and the seed, not from `count`. Asking for
    // more lines therefore keeps the earlier ones where they were and adds new ones.
    for (int i = 0; i < count; ++i) {
        glm::vec2 at{w * (0.12f + 0.76f * noise::Hash(i, 1, seed)),
                     h * (0.1f + 0.2f * noise::Hash(i, 2, seed))};
        const float lean = (noise::Hash(i, 3, seed) - 0.5f) * w * 0.18f;
        // Five steps of 0.16 of the height cover 0.8 of it, so a line that starts at 0.1 ends at
        // 0.9, and one that starts lower may run off the bottom. The second number given to Hash
        // starts at 10 here to stay clear of the 1 to 3 used above.
        for (int step = 0; step < 5; ++step) {
            const glm::vec2 next =
                at +
                glm::vec2(lean * 0.25f + (noise::Hash(i, 10 + step, seed) - 0.5f) * w * 0.06f, h * 0.16f);
            // Each piece is thinner than the last, from the full width down to 1 - 0.15 * 4 = 0.4
            // of it.
            c.Line(at, next, width * (1.f - 0.15f * static_cast<float>(step)), colour);
            at = next;
        }
    }
}

} // namespace

// Paint order matters: the pool lies under everything, the claws go over the body, the head covers
// the roots of the horns, and the face goes on last.
Canvas BossArt::Figure(int width, int height) {
    Canvas c(std::max(width, 16), std::max(height, 16));
    const Space s(c, kFigureW, kFigureH);
    // The pool of shadow it rises from.
    const glm::vec2 pool = s.P(310.f, 440.f), poolR = s.R(300.f, 62.f);
    // The first function gives the strength and the second the colour. The pool is at full
    // strength out to 0.55 of its radius and fades to nothing at the rim.
    c.Shade(
        [&](glm::vec2 p) {
            const float d = glm::length((p - pool) / poolR);
            return 1.f - SmoothStep(0.55f, 1.f, d);
        },
        [](glm::vec2) {
            return Rgba{0.01f, 0.005f, 0.02f, 0.85f};
        });
    // Shoulders falling into the dark, and the claws it rests on the cloth.
    const glm::vec2 body = s.P(310.f, 400.f), bodyR = s.R(245.f, 118.f);
    // The ellipse reaches down to 400 + 118 = 518, past the design height of 500, so the canvas
    // cuts it off and the body seems to go on below. Its stone darkens from y = 300 to y = 490.
    FillAll(
        c, [&](glm::vec2 p) { return sdf::Ellipse(p, body, bodyR); },
        [&](glm::vec2 p) {
            const float down = Clamp01((p.y / s.sy - 300.f) / 190.f);
            return Crag(p, s, 0.45f + down * 0.6f, 211u);
        });
    // The sign of `side` mirrors the whole hand. On the left the fingers stand at x = 175, 153,
    // 131 and 109, on the right at 445, 467, 489 and 511.
    for (float side : {-1.f, 1.f}) {
        const float x0 = 310.f + side * 165.f;
        for (int f = 0; f < 4; ++f) {
            const float fx = x0 + side * (static_cast<float>(f) * 22.f - 30.f);
            const glm::vec2 a = s.P(fx, 405.f), b = s.P(fx + side * 8.f, 470.f);
            FillAll(
                c, [&](glm::vec2 p) { return sdf::Segment(p, a, b, s.L(9.f)); },
                [&](glm::vec2 p) { return Crag(p, s, 0.55f, 223u); });
            // The pale nail covers the last 10 units of the finger just painted, so it has to
            // follow it.
            FillAll(
                c, [&](glm::vec2 p) { return sdf::Segment(p, b - s.R(side * 2.f, 10.f), b, s.L(4.f)); },
                Rgba::Hex(0xC9BFA6));
        }
    }
    // Horns, pale at the tips.
    const std::vector<glm::vec2> horn = {{258.f, 150.f}, {222.f, 118.f}, {184.f, 78.f},
                                         {152.f, 40.f},  {126.f, 6.f},   {164.f, 28.f},
                                         {204.f, 58.f},  {246.f, 92.f},  {282.f, 118.f}};
    // Both horns are coloured by height alone, pale at the tip (y = 6) and dark from y = 146 down,
    // so the mirrored one needs no paint of its own.
    for (const auto& side : {horn, Mirrored(horn)}) {
        const auto pts = Scaled(s, side);
        FillAll(
            c, [&](glm::vec2 p) { return sdf::Polygon(p, pts); },
            [&](glm::vec2 p) {
                return Mix(Rgba::Hex(0xD8CDB2), Rgba::Hex(0x4E4436), Clamp01((p.y / s.sy - 6.f) / 140.f));
            });
    }
    // The head.
    const glm::vec2 head = s.P(310.f, 232.f), headR = s.R(118.f, 146.f);
    // Shade grows from -0.1 in the middle to 0.75 at the rim, which makes the flat ellipse look
    // round.
    FillAll(
        c, [&](glm::vec2 p) { return sdf::Ellipse(p, head, headR); },
        [&](glm::vec2 p) {
            const float d = glm::length((p - head) / headR);
            return Crag(p, s, d * 0.85f - 0.1f, 131u);
        });
    // The brow and the sockets, deep under it.
    FillAll(
        c, [&](glm::vec2 p) { return sdf::Ellipse(p, s.P(310.f, 200.f), s.R(104.f, 20.f)); },
        Rgba::Hex(0x100D18, 0.8f));
    // FigureEyes paints its eyes at these same centres, 44 units either side of the axis. Move
    // them in both places or the eyes leave their sockets.
    for (float x : {266.f, 354.f})
        FillAll(
            c, [&](glm::vec2 p) { return sdf::Ellipse(p, s.P(x, 224.f), s.R(34.f, 16.f)); },
            Rgba::Hex(0x05040A));
    // A jagged mouth with a little cold light behind it.
    const auto mouth = Scaled(s, {{250.f, 300.f},
                                  {266.f, 310.f},
                                  {280.f, 298.f},
                                  {296.f, 312.f},
                                  {310.f, 298.f},
                                  {324.f, 312.f},
                                  {340.f, 298.f},
                                  {354.f, 310.f},
                                  {370.f, 300.f},
                                  {356.f, 326.f},
                                  {264.f, 326.f}});
    // The upper lip zigzags between y = 298 and 312 while the lower one is a straight line at 326.
    FillAll(
        c, [&](glm::vec2 p) { return sdf::Polygon(p, mouth); }, Rgba::Hex(0x0A0812));
    // Goes over the dark mouth, because painted before it the light would be covered.
    Glow(c, s.P(310.f, 316.f), s.R(70.f, 16.f), Rgba::Hex(0x7FD3F0, 0.5f));
    return c;
}

// Uses the same minimum size and design space as Figure, so the two pictures line up when drawn
// over the same rectangle.
Canvas BossArt::FigureEyes(int width, int height) {
    Canvas c(std::max(width, 16), std::max(height, 16));
    const Space s(c, kFigureW, kFigureH);
    for (float x : {266.f, 354.f}) {
        // The halo is wider than the socket, 56 by 40 units against 34 by 16, so the light spills
        // onto the stone around it.
        Glow(c, s.P(x, 224.f), s.R(56.f, 40.f), Rgba::Hex(0x9FE6FF, 0.6f));
        FillAll(
            c, [&](glm::vec2 p) { return sdf::Ellipse(p, s.P(x, 224.f), s.R(22.f, 6.f)); },
            Rgba::Hex(0xE8FBFF));
    }
    return c;
}

Canvas BossArt::Plate(int width, int height, int cracks) {
    Canvas c(std::max(width, 16), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 centre{w * 0.5f, h * 0.5f};
    // Corners and most margins follow the height, so a longer tablet keeps the same look at its
    // ends.
    const float r = h * 0.16f;
    // Its shadow on the cloth.
    ShadowUnder(c, {w * 0.04f, h * 0.1f, w * 0.94f, h * 0.88f}, r, h * 0.05f);
    // The slab stops 3% short of the sides and 7% short of the top and bottom. The shadow's box
    // sits a little further right and down, so it shows mostly below the slab.
    const glm::vec2 half{w * 0.47f, h * 0.43f};
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, r); },
        [&](glm::vec2 p) {
            // Both axes are divided by the height, which keeps the grain from being stretched
            // along a wide tablet.
            const float n = noise::Fbm(p.x / h * 3.f, p.y / h * 3.f, 307u, 4);
            // Lit from the far side: the top edge catches the light, the near edge falls away.
            const float edge = Clamp01((p.y - (centre.y - half.y)) / (half.y * 2.f));
            return Mix(Rgba::Hex(0x3B3748), Rgba::Hex(0x16141D), Clamp01(edge * 0.8f + (n - 0.5f) * 0.8f));
        });
    // A chiselled border inside the edge.
    const float inset = h * 0.05f;
    // Moved in by `inset` on all four sides, hence twice that off the width and height, with
    // tighter corners to suit the smaller rectangle.
    c.StrokeRoundRect(centre.x - half.x + inset, centre.y - half.y + inset, half.x * 2.f - inset * 2.f,
                      half.y * 2.f - inset * 2.f, r * 0.6f, std::max(1.f, h * 0.02f),
                      Rgba::Hex(0x8B82A8, 0.55f));
    // One step of corruption adds two lines, so 4 gives 8. The seed is fixed, so a worse tablet
    // keeps the cracks it had and gains more.
    if (cracks > 0)
        Cracks(c, cracks * 2, 911u, Rgba::Hex(0xC0392B, 0.85f), std::max(1.f, h * 0.025f));
    return c;
}

// The corner radius uses the same 0.16 share as Plate, so the glow follows the tablet's corners as
// long as it is wider than tall.
Canvas BossArt::Halo(int width, int height, int pad, const Rgba& color) {
    return artkit::Glow(width, height, static_cast<float>(std::min(width, height)) * 0.16f, pad, color);
}

Canvas BossArt::CardFace(int width, int height) {
    Canvas c(std::max(width, 16), std::max(height, 16));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 centre{w * 0.5f, h * 0.5f};
    const float r = w * 0.07f;
    ShadowUnder(c, {w * 0.03f, h * 0.04f, w * 0.97f, h * 0.97f}, r, w * 0.03f);
    // The face fills the canvas but for half a pixel on each side, which keeps its outline inside
    // the picture.
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, centre, centre - glm::vec2(0.5f), r); },
        [&](glm::vec2 p) {
            const float d = glm::length((p - centre) / centre);
            const float n = noise::Fbm(p.x / w * 4.f, p.y / w * 4.f, 401u, 3);
            return Mix(Rgba::Hex(0x2B1F4A), Rgba::Hex(0x0B0814), Clamp01(d * 0.9f + (n - 0.5f) * 0.4f));
        });
    // The sleeper's sign, faint behind the words: a closed eye under a crescent.
    const Rgba sign = Rgba::Hex(0x8E7BD6, 0.35f);
    const glm::vec2 eye{w * 0.5f, h * 0.74f};
    // Taking the larger of one distance and the negated other cuts the second shape out of the
    // first. The inner ellipse sits higher and ends 0.02 of the height below the eye's centre, the
    // outer one at 0.05, so a curved lid 0.03 thick is left.
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            const float outer = sdf::Ellipse(p, eye, {w * 0.2f, h * 0.05f});
            const float inner = sdf::Ellipse(p, eye - glm::vec2(0.f, h * 0.025f), {w * 0.19f, h * 0.045f});
            return std::max(outer, -inner);
        },
        [&](glm::vec2) { return sign; });
    // Five lashes hang from the lid, the middle one straight down and the others leaning further
    // out the further they stand from it.
    for (int i = -2; i <= 2; ++i) {
        const glm::vec2 a = eye + glm::vec2(static_cast<float>(i) * w * 0.07f, h * 0.04f);
        c.Line(a, a + glm::vec2(static_cast<float>(i) * w * 0.012f, h * 0.035f), std::max(1.f, w * 0.01f),
               sign);
    }
    // The same cut with two circles: the one taken away is shifted right and up, which leaves the
    // crescent thickest at its lower left. Both are measured by the width so that they stay round.
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            const glm::vec2 moon{w * 0.5f, h * 0.2f};
            return std::max(sdf::Circle(p, moon, w * 0.1f),
                            -sdf::Circle(p, moon + glm::vec2(w * 0.045f, -w * 0.02f), w * 0.085f));
        },
        [&](glm::vec2) { return Rgba::Hex(0xD9CFB8, 0.45f); });
    return c;
}

// Paints one ring on a canvas of the whole card's size, so rings and face line up when drawn over
// the same rectangle. On a card 200 pixels wide a ring is 10 wide, and layer 2 lies 20 to 30
// pixels in from the edge.
Canvas BossArt::CardLayer(int width, int height, int layer) {
    Canvas c(std::max(width, 16), std::max(height, 16));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 centre{w * 0.5f, h * 0.5f};
    const float ring = w * kLayerRing;
    const float outer = ring * static_cast<float>(layer), inner = outer + ring;
    const float r = w * 0.07f;
    struct Look {
        uint32_t light, dark, mark;
    };
    // Bone, blood, dusk and moonlight, from the outside in.
    const Look looks[] = {
        {0xE6DCC3, 0x9C8F72, 0x4A3F2C},
        {0xC0333A, 0x6A1016, 0xF2C2A0},
        {0x8A6AD8, 0x3E2A78, 0xE8DEFF},
        {0xC8DDF5, 0x6F8DB8, 0x1E2A44},
    };
    // A layer outside 0 to 3 borrows the nearest look instead of reading past the array.
    const Look& look = looks[std::clamp(layer, 0, 3)];
    // The ring is the outer rounded rectangle with the inner one cut out. Corner radii shrink by
    // half the inset and stop at 1, since a deep ring would otherwise get a negative radius: at
    // width 200, layer 2's inner edge gives 14 - 15 = -1.
    auto band = [&](glm::vec2 p) {
        const float o =
            sdf::RoundRect(p, centre, centre - glm::vec2(outer + 0.5f), std::max(1.f, r - outer * 0.5f));
        const float i = sdf::RoundRect(p, centre, centre - glm::vec2(inner), std::max(1.f, r - inner * 0.5f));
        return std::max(o, -i);
    };
    c.Fill(0, 0, w, h, band, [&](glm::vec2 p) {
        // Lit on its outer edge, shaded towards the inner one.
        const float across = Clamp01(-sdf::RoundRect(p, centre, centre - glm::vec2(outer + 0.5f), r) / ring);
        // The seed takes in the layer number, so neighbouring rings do not share the same grain.
        const float n = noise::Fbm(p.x / w * 6.f, p.y / w * 6.f, 500u + static_cast<uint32_t>(layer), 3);
        return Mix(Rgba::Hex(look.light), Rgba::Hex(look.dark), Clamp01(across * 0.8f + (n - 0.5f) * 0.5f));
    });
    // Notches along the ring, a count of its own on each, so the layers read apart.
    const float mid = outer + ring * 0.5f;
    // This is the count along one side: 6 on the outermost ring, then 8, 10 and 12.
    const int marks = 6 + layer * 2;
    const Rgba mark = Rgba::Hex(look.mark, 0.8f);
    for (int k = 0; k < marks; ++k) {
        // The half step centres each notch in its share of the side, so none lands on a corner,
        // where two sides would draw it twice.
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(marks);
        // One pass marks the top and left sides, the other the bottom and right.
        for (float side : {0.f, 1.f}) {
            const float x = mid + t * (w - 2.f * mid);
            const float y = side < 0.5f ? mid : h - mid;
            c.FillCircle({x, y}, std::max(1.f, ring * 0.18f), mark);
            const float yy = mid + t * (h - 2.f * mid);
            const float xx = side < 0.5f ? mid : w - mid;
            c.FillCircle({xx, yy}, std::max(1.f, ring * 0.18f), mark);
        }
    }
    return c;
}

Canvas BossArt::Moonstone(int size, bool awake) {
    Canvas c(std::max(size, 8), std::max(size, 8));
    const float n = static_cast<float>(c.Width());
    const glm::vec2 centre{n * 0.5f, n * 0.54f};
    // The glow below reaches 1.45 times these radii, 0.493 of the canvas to either side, so it
    // just fits. A wider stone would have its glow cut off.
    const glm::vec2 radii{n * 0.34f, n * 0.28f};
    if (awake)
        Glow(c, centre, radii * 1.45f, Rgba::Hex(0xBFE0FF, 0.8f));
    c.FillCircle(centre + glm::vec2(n * 0.03f, n * 0.06f), n * 0.28f, {0.f, 0.f, 0.f, 0.35f});
    c.Fill(
        0, 0, n, n, [&](glm::vec2 p) { return sdf::Ellipse(p, centre, radii); },
        [&](glm::vec2 p) {
            // The brightest point is moved up and left of the middle by 0.06 of the size, in
            // keeping with the highlight above it and the shadow below.
            const float d = glm::length((p - centre + glm::vec2(n * 0.06f, n * 0.06f)) / radii);
            return awake ? Mix(Rgba::Hex(0xF4F9FF), Rgba::Hex(0x8FB0E6), Clamp01(d * 0.8f))
                         : Mix(Rgba::Hex(0x9098A8), Rgba::Hex(0x3A404E), Clamp01(d * 0.8f));
        });
    c.FillCircle(centre - glm::vec2(n * 0.1f, n * 0.08f), n * 0.06f, {1.f, 1.f, 1.f, awake ? 0.9f : 0.35f});
    return c;
}

Canvas BossArt::CellarDoor(int width, int height) {
    Canvas c(std::max(width, 16), std::max(height, 16));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 centre{w * 0.5f, h * 0.5f};
    const glm::vec2 half{w * 0.44f, h * 0.44f};
    // Cold light from below, leaking round the frame.
    Glow(c, centre, half * 1.25f, Rgba::Hex(0x7FB4FF, 0.35f));
    // The dark frame is 3% larger than the door on each side and covers most of the glow, so light
    // is left only in the strip outside it.
    c.FillRoundRect(centre.x - half.x - w * 0.03f, centre.y - half.y - h * 0.03f, (half.x + w * 0.03f) * 2.f,
                    (half.y + h * 0.03f) * 2.f, w * 0.05f, Rgba::Hex(0x0B0D12));
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, w * 0.03f); },
        [&](glm::vec2 p) {
            const float n = noise::Fbm(p.x / w * 5.f, p.y / h * 5.f, 613u, 4);
            // Rust appears only where this second noise rises above 0.58, which gives separate
            // patches, and it hides at most 0.7 of the iron.
            const float rust = SmoothStep(0.58f, 0.75f, noise::Fbm(p.x / w * 3.f, p.y / h * 3.f, 617u, 3));
            const Rgba iron = Mix(Rgba::Hex(0x4A4E57), Rgba::Hex(0x23262C), Clamp01(n));
            return Mix(iron, Rgba::Hex(0x6B3A1E), rust * 0.7f);
        });
    // Two straps across it, riveted.
    const Rgba strap = Rgba::Hex(0x1A1C21);
    for (float y : {centre.y - half.y * 0.55f, centre.y + half.y * 0.55f}) {
        c.FillRoundRect(centre.x - half.x, y - h * 0.045f, half.x * 2.f, h * 0.09f, 1.f, strap);
        for (float x : {centre.x - half.x * 0.82f, centre.x, centre.x + half.x * 0.82f}) {
            // The small bright dot goes on after the rivet, up and to the left, so that the head
            // looks raised.
            c.FillCircle({x, y}, h * 0.025f, Rgba::Hex(0x7A7F89));
            c.FillCircle({x - h * 0.006f, y - h * 0.006f}, h * 0.01f, Rgba::Hex(0xB9BEC8));
        }
    }
    // The iron ring that lifts it.
    c.StrokeCircle(centre + glm::vec2(0.f, h * 0.06f), w * 0.09f, std::max(1.5f, w * 0.022f),
                   Rgba::Hex(0x8C919B));
    // Painted after the ring to cover its top. On a square door the ring's top is at 0.06 - 0.09 =
    // -0.03 from the middle, exactly where this knob is centred.
    c.FillCircle(centre - glm::vec2(0.f, w * 0.03f), w * 0.03f, Rgba::Hex(0x2A2D33));
    return c;
}

Canvas BossArt::Gloom(int width, int height) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 centre{w * 0.5f, h * 0.5f};
    const glm::vec2 radii{w * 0.56f, h * 0.62f};
    // The strength is 1 everywhere, so the darkness comes wholly from the colour's alpha: 0.28 in
    // the middle and 0.94 in the corners, where the distance is about 1.2.
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                const float d = glm::length((p - centre) / radii);
                // The lamps are out: even the middle is dim, and the edges are gone.
                const float a = 0.28f + 0.66f * SmoothStep(0.45f, 1.15f, d);
                return Rgba{0.015f, 0.01f, 0.035f, a};
            });
    return c;
}

Canvas BossArt::HealthFrame(int width, int height, float scale) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float r = h * 0.3f;
    ShadowUnder(c, {2.f * scale, 3.f * scale, w - 4.f * scale, h - 4.f * scale}, r, 3.f * scale);
    // The pale shape is filled whole and the dark one laid over it `rim` pixels smaller on each
    // side, so what stays visible is the rim. The bottom 2 * scale pixels are left to the shadow.
    c.FillRoundRect(0.f, 0.f, w, h - 2.f * scale, r, Rgba::Hex(0xB9AED6));
    const float rim = std::max(1.5f, 2.5f * scale);
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, {w * 0.5f, (h - 2.f * scale) * 0.5f},
                                  {w * 0.5f - rim, (h - 2.f * scale) * 0.5f - rim}, r - rim);
        },
        [&](glm::vec2 p) { return Mix(Rgba::Hex(0x07060C), Rgba::Hex(0x1E1A2C), p.y / h); });
    // Notches every tenth of the way, so a blow reads as a share of the whole.
    for (int k = 1; k < 10; ++k) {
        // Tenths are taken of the full width, rim included, so a fill has to be measured the same
        // way to meet the notches.
        const float x = w * static_cast<float>(k) / 10.f;
        c.Line({x, rim}, {x, rim + h * 0.18f}, std::max(1.f, scale), Rgba::Hex(0xB9AED6, 0.7f));
    }
    return c;
}

Canvas BossArt::HealthBar(int height) {
    // Eight pixels of width are enough because the picture changes only from top to bottom and can
    // be stretched sideways.
    Canvas c(8, std::max(height, 4));
    const float h = static_cast<float>(c.Height());
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                const float t = p.y / h;
                // Values above 1 are cut to 1 below, so the top 35% is plain white; from there it
                // falls to 1 - 0.65 * 0.7 = 0.545 at the bottom.
                const float light = t < 0.35f ? 1.f + (0.35f - t) * 0.9f : 1.f - (t - 0.35f) * 0.7f;
                return Rgba{std::min(1.f, light), std::min(1.f, light), std::min(1.f, light), 1.f};
            });
    return c;
}

Canvas BossArt::Eyelid(int width, int height) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                const float x = (p.x - w * 0.5f) / (w * 0.5f);
                // The lid's edge sags in the middle.
                const float edge = h * (0.72f + 0.22f * (1.f - x * x));
                // Solid black ends 0.08 of the height above the edge, so at the sides it reaches
                // 0.72 - 0.08 = 0.64. BossPass::DrawEyelids shuts the lids with 0.62 of their
                // height at the middle of the window, so a smaller figure here would leave a gap
                // at the sides.
                const float a = 1.f - SmoothStep(edge - h * 0.08f, edge, p.y);
                return Rgba{0.f, 0.f, 0.f, a};
            });
    return c;
}

} // namespace ms
