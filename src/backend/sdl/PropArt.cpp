/*
 * Paints the small things on the table, from coins and lenses to a pencil, tally marks, a badge
 * and a key. The functions that return a canvas raise tiny sizes to a minimum, derive every
 * measure from the canvas they really got, and either paint on it directly or pass proportions to
 * a Draw function that can place the same object on any canvas. Light, Brass and Silver give the
 * objects a common lamp and common metals. Painting runs from back to front, with a cast shadow
 * first where there is one. Nothing is kept between calls.
 */
#include "backend/sdl/PropArt.h"

#include "backend/sdl/ArtKit.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

namespace ms {

namespace {

constexpr float kPi = 3.14159265f;
using artkit::Clamp01;
using artkit::SmoothStep;

// The lamp hangs up and to the left: surfaces facing it are lighter.
float Light(glm::vec2 unit) {
    // `unit` is an offset from the centre in radii, with y downwards. Straight towards the lamp,
    // (-0.6, -0.8), gives 0.55 + 0.45 = 1; the centre gives 0.55 and the far side 0.1. The clamp
    // matters for offsets longer than 1.
    return Clamp01(0.55f - 0.45f * (unit.x * 0.6f + unit.y * 0.8f));
}

Canvas Square(int size) {
    // The floor keeps the radii taken from the size well above zero, as they are used as divisors:
    // at 8 pixels a coin still has a radius of 3. Callers must read the width back from the
    // canvas, not from their own argument.
    size = std::max(size, 8);
    return Canvas(size, size);
}

// A ramp from shadow at 0 to highlight at 1. Parts without a curved surface to light pass a fixed
// value, such as 0.55 for a collar.
Rgba Brass(float light) {
    return Mix(Rgba::Hex(0x7A5518), Rgba::Hex(0xF3D488), light);
}

Rgba Silver(float light) {
    return Mix(Rgba::Hex(0x5E636B), Rgba::Hex(0xF1F3F6), light);
}

} // namespace

// Call this before painting the object itself, or the shadow lands on top of it. The silhouette is
// painted on a blank canvas, moved, blackened and blurred, and only then laid on `c`. All canvases
// have the size of `c`, so a shadow pushed past the edge is cut off there.
void PropArt::DrawShadowOf(Canvas& c, const std::function<void(Canvas&)>& shape, glm::vec2 offset, int blur,
                           float opacity) {
    Canvas s(c.Width(), c.Height());
    shape(s);
    Canvas moved(c.Width(), c.Height());
    // The offset is rounded to whole pixels, so on very small pictures, below half a pixel, the
    // shadow does not move at all.
    moved.Draw(s, static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)));
    moved.Tint({0.f, 0.f, 0.f, 1.f});
    moved.Blur(std::max(1, blur));
    c.Draw(moved, 0, 0, opacity);
}

void PropArt::DrawChipSpots(Canvas& c, glm::vec2 ctr, float R, int count, float phase, const Rgba& color) {
    // With a count of zero the loop never runs, so the divisions by it are not reached.
    for (int i = 0; i < count; ++i) {
        const float a = kPi * 2.f * static_cast<float>(i) / static_cast<float>(count) + phase;
        const glm::vec2 d{std::cos(a), std::sin(a)};
        const glm::vec2 side{-d.y, d.x};
        // Half widths at the inner and outer end of a spot. With six spots they are 0.15 R and
        // 0.195 R, so each spot widens towards the edge like a wedge. The outer end stops at 0.99
        // R to stay on the chip.
        const float narrow = R * 0.9f / static_cast<float>(count), wide = narrow * 1.3f;
        c.FillPolygon({ctr + d * R * 0.73f + side * narrow, ctr + d * R * 0.99f + side * wide,
                       ctr + d * R * 0.99f - side * wide, ctr + d * R * 0.73f - side * narrow},
                      color);
    }
}

// Only these lower-case names match; any other text gives Gold.
PropArt::Suit PropArt::SuitFromName(const std::string& name) {
    if (name == "clubs")
        return Suit::Clubs;
    if (name == "diamonds")
        return Suit::Diamonds;
    if (name == "hearts")
        return Suit::Hearts;
    if (name == "spades")
        return Suit::Spades;
    return Suit::Gold;
}

void PropArt::DrawStar(Canvas& c, glm::vec2 centre, float r) {
    std::vector<glm::vec2> star;
    // Ten corners 36 degrees apart, alternately far and near, make five points. Starting at -90
    // degrees puts the first one at the top, as y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
        const float rr = (i % 2 == 0) ? r : r * 0.42f;
        star.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * rr);
    }
    c.FillPolygon(star, Rgba::Hex(0xF1CF6E));
}

void PropArt::DrawSuit(Canvas& c, Suit suit, glm::vec2 ctr, float size, const Rgba& color) {
    // Each figure is built round `ctr` from parts measured in half the size, so it fills a box
    // about `size` across. The parts overlap to join up, and with a see-through colour the
    // overlaps would be painted twice.
    const float r = size * 0.5f;
    switch (suit) {
    case Suit::Hearts:
        c.FillCircle(ctr + glm::vec2(-r * 0.45f, -r * 0.25f), r * 0.52f, color);
        c.FillCircle(ctr + glm::vec2(r * 0.45f, -r * 0.25f), r * 0.52f, color);
        c.FillPolygon({{ctr.x - r * 0.95f, ctr.y - r * 0.1f},
                       {ctr.x + r * 0.95f, ctr.y - r * 0.1f},
                       {ctr.x, ctr.y + r * 0.95f}},
                      color);
        return;
    case Suit::Diamonds:
        c.FillPolygon(
            {{ctr.x, ctr.y - r}, {ctr.x + r * 0.72f, ctr.y}, {ctr.x, ctr.y + r}, {ctr.x - r * 0.72f, ctr.y}},
            color);
        return;
    case Suit::Spades:
        c.FillCircle(ctr + glm::vec2(-r * 0.45f, r * 0.2f), r * 0.5f, color);
        c.FillCircle(ctr + glm::vec2(r * 0.45f, r * 0.2f), r * 0.5f, color);
        c.FillPolygon({{ctr.x - r * 0.93f, ctr.y + r * 0.12f},
                       {ctr.x + r * 0.93f, ctr.y + r * 0.12f},
                       {ctr.x, ctr.y - r * 0.95f}},
                      color);
        // The stem starts inside the body, at 0.3 r, so no gap opens between them.
        c.FillPolygon(
            {{ctr.x, ctr.y + r * 0.3f}, {ctr.x + r * 0.32f, ctr.y + r}, {ctr.x - r * 0.32f, ctr.y + r}},
            color);
        return;
    case Suit::Clubs:
        c.FillCircle(ctr + glm::vec2(0.f, -r * 0.48f), r * 0.42f, color);
        c.FillCircle(ctr + glm::vec2(-r * 0.48f, r * 0.12f), r * 0.42f, color);
        c.FillCircle(ctr + glm::vec2(r * 0.48f, r * 0.12f), r * 0.42f, color);
        c.FillPolygon(
            {{ctr.x, ctr.y - r * 0.1f}, {ctr.x + r * 0.3f, ctr.y + r}, {ctr.x - r * 0.3f, ctr.y + r}}, color);
        return;
    case Suit::Gold:
        // The star brings its own gold; `color` has no effect for this suit.
        DrawStar(c, ctr, r);
        return;
    }
}

Canvas PropArt::WoodenCoin(int size) {
    Canvas c = Square(size);
    const float s = static_cast<float>(c.Width());
    const glm::vec2 ctr{s * 0.5f, s * 0.5f};
    // One pixel is left free all round so that the edge is not cut by the canvas.
    const float R = s * 0.5f - 1.f;
    c.Fill(
        0, 0, s, s, [&](glm::vec2 p) { return sdf::Circle(p, ctr, R); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / R;
            const float r = glm::length(q);
            // Turned on a lathe: rings round the centre, a little figure in the wood.
            const float figure = noise::Fbm(p.x / s * 5.f, p.y / s * 5.f, 61u, 3);
            // 26 radians from centre to edge is about four rings. The noise shifts the wave by its
            // own amount at each spot, which bends the rings out of perfect circles.
            const float rings = 0.5f + 0.5f * std::sin(r * 26.f + figure * 5.f);
            Rgba base = Mix(Rgba::Hex(0x8A5A2B), Rgba::Hex(0xC08A4E), rings * 0.55f + figure * 0.3f);
            base = base.Scaled(0.82f + 0.32f * Light(q));
            if (r > 0.84f) {
                // The bevelled edge: lit on the lamp's side, shaded on the other.
                const float t = (r - 0.84f) / 0.16f;
                // `t` grows from 0 at 0.84 of the radius to 1 at the edge, so the bevel starts
                // without a step. Dividing by `r` leaves the direction alone: at the very edge the
                // lamp's side is scaled by about 1.31 and the far side by about 0.80.
                base = base.Scaled(1.f + 0.28f * t * (Light(q / std::max(r, 1e-3f)) - 0.45f) * 2.f);
            }
            return base;
        });
    // A dark line with a pale one just outside it reads as a groove. The minimum widths keep both
    // from vanishing on small coins.
    c.StrokeCircle(ctr, R * 0.7f, std::max(1.f, s * 0.025f), Rgba::Hex(0x4A2A12, 0.55f));
    c.StrokeCircle(ctr, R * 0.7f + std::max(1.f, s * 0.02f), std::max(0.8f, s * 0.012f),
                   Rgba::Hex(0xE8C28A, 0.35f));
    // A star burnt into the middle.
    std::vector<glm::vec2> star;
    // The same figure as DrawStar but in a dark, slightly see-through brown, so that the wood's
    // rings still show in it.
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
        const float rr = (i % 2 == 0) ? R * 0.4f : R * 0.17f;
        star.push_back(ctr + glm::vec2(std::cos(a), std::sin(a)) * rr);
    }
    c.FillPolygon(star, Rgba::Hex(0x4A2812, 0.8f));
    return c;
}

Canvas PropArt::CasinoChip(int size) {
    Canvas c = Square(size);
    const float s = static_cast<float>(c.Width());
    const glm::vec2 ctr{s * 0.5f, s * 0.5f};
    const float R = s * 0.5f - 1.f;
    const Rgba body = Rgba::Hex(0x2F4FA8);
    c.Fill(
        0, 0, s, s, [&](glm::vec2 p) { return sdf::Circle(p, ctr, R); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / R;
            return body.Scaled(0.78f + 0.42f * Light(q));
        });
    const Rgba cream = Rgba::Hex(0xF4ECD8);
    // A phase of 30 degrees puts spots at 30, 90, 150 and so on, one of them at the bottom and one
    // at the top. They begin at 0.73 R, clear of the ring at 0.64 R.
    DrawChipSpots(c, ctr, R, 6, kPi / 6.f, cream);
    c.StrokeCircle(ctr, R * 0.64f, std::max(1.f, s * 0.022f), cream.WithAlpha(0.9f));
    c.FillCircle(ctr, R * 0.56f, cream);
    c.StrokeCircle(ctr, R * 0.56f, std::max(1.f, s * 0.018f), Rgba::Hex(0xC9A44E));
    // Four pips: this chip is worth four.
    const float k = R * 0.2f;
    for (glm::vec2 o : {glm::vec2(-k, -k), glm::vec2(k, -k), glm::vec2(-k, k), glm::vec2(k, k)})
        DrawSuit(c, Suit::Diamonds, ctr + o, R * 0.26f, Rgba::Hex(0xB3262E));
    return c;
}

Canvas PropArt::CoinEdge(bool casinoChip) {
    // A fixed strip, whatever size the coin is drawn at. The chip's pattern repeats every 8
    // pixels, 3 cream and 5 blue, and 32 holds four whole repeats, so the strip's ends meet
    // without a seam. The wood varies along x only, giving straight lines across the edge.
    Canvas c(32, 8);
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                if (!casinoChip)
                    return Rgba::Hex(0x8A5A2B).Scaled(0.85f + 0.3f * noise::Value(p.x * 0.4f, 0.f, 62u));
                // The chip's edge carries its spots round it as stripes.
                return std::fmod(p.x, 8.f) < 3.f ? Rgba::Hex(0xF4ECD8) : Rgba::Hex(0x2F4FA8);
            });
    return c;
}

Canvas PropArt::CoinShadow(int size) {
    Canvas c = Square(size);
    const float s = static_cast<float>(c.Width());
    // The disc is kept to 0.32 of the size so that the blur has room to spread: at 100 pixels
    // there are 18 free on each side for a blur of 12.
    c.FillCircle({s * 0.5f, s * 0.5f}, s * 0.32f, {0.f, 0.f, 0.f, 0.6f});
    c.Blur(std::max(2, static_cast<int>(s * 0.12f)));
    return c;
}

void PropArt::DrawLens(Canvas& c, glm::vec2 ctr, float r, glm::vec2 handleEnd, Suit suit) {
    const bool gold = suit == Suit::Gold;
    // `handleEnd` must differ from `ctr`, since a zero vector has no direction to normalise.
    // Everything on the handle is placed along this direction, so the lens can be held at any
    // angle.
    const glm::vec2 dir = glm::normalize(handleEnd - ctr);
    const glm::vec2 neck = ctr + dir * r * 1.05f;
    const float thick = r * 0.3f;
    PropArt::DrawShadowOf(
        c,
        [&](Canvas& s) {
            s.FillCircle(ctr, r * 1.08f, {0.f, 0.f, 0.f, 0.7f});
            s.Line(neck, handleEnd - dir * thick * 0.5f, thick, {0.f, 0.f, 0.f, 0.7f});
        },
        glm::vec2(r * 0.1f, r * 0.16f), static_cast<int>(r * 0.2f), 0.55f);
    // The handle: turned dark wood with a brass collar at the rim.
    const glm::vec2 across{-dir.y, dir.x};
    c.Fill(
        0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height()),
        [&](glm::vec2 p) {
            return sdf::Segment(p, neck + dir * thick * 0.6f, handleEnd - dir * thick * 0.5f, thick * 0.5f);
        },
        [&](glm::vec2 p) {
            // -1 on one side of the handle, 1 on the other. The brightness falls from 1.3 to 0.76
            // across it, which makes the flat stroke look round.
            const float t = glm::dot(p - neck, across) / (thick * 0.5f);
            const Rgba wood = gold ? Rgba::Hex(0x2A1A10) : Rgba::Hex(0x4A2614);
            return wood.Scaled(0.7f + 0.6f * Clamp01(0.6f - t * 0.5f));
        });
    // The collar is wider than the handle and painted after it, hiding where the wood begins. The
    // glass and the rim come later still and close the joint from the other side.
    c.Line(neck, neck + dir * thick * 0.9f, thick * 1.1f, Brass(0.55f));
    c.Line(neck + dir * thick * 0.28f, neck + dir * thick * 0.36f, thick * 1.15f, Brass(0.2f));
    // The glass: faintly tinted, the cloth seen through it, a highlight where the lamp catches it.
    c.FillCircle(ctr, r, gold ? Rgba{1.f, 0.86f, 0.45f, 0.2f} : Rgba{0.82f, 0.93f, 1.f, 0.16f});
    c.Fill(
        ctr.x - r, ctr.y - r, ctr.x + r, ctr.y + r,
        [&](glm::vec2 p) { return sdf::Circle(p, ctr, r * 0.97f); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / r;
            // A soft ring of radius 0.42 about a point up and to the left, brightest on the ring
            // itself and fading quickly to both sides.
            const float sheen =
                std::exp(-std::pow((glm::length(q + glm::vec2(0.38f, 0.38f)) - 0.42f) * 6.f, 2.f));
            // The last factor drops to zero towards the lower right, so only an arc of that ring
            // on the lamp's side is left.
            return Rgba{1.f, 1.f, 1.f, 0.42f * sheen * Clamp01(-(q.x + q.y) * 1.2f + 0.2f)};
        });
    // The rim: a bevelled brass (or gold) ring.
    const float rim = r * 0.15f;
    // The ring lies from r - 0.2 rim to r + 0.8 rim, so it overlaps the glass's edge; for r = 100
    // that is 97 to 112. The box is a little larger than the ring so as not to cut it.
    c.Fill(
        ctr.x - r - rim, ctr.y - r - rim, ctr.x + r + rim, ctr.y + r + rim,
        [&](glm::vec2 p) { return std::fabs(sdf::Circle(p, ctr, r + rim * 0.3f)) - rim * 0.5f; },
        [&](glm::vec2 p) {
            const glm::vec2 q = glm::normalize(p - ctr);
            const float l = Light(q);
            return gold ? Mix(Rgba::Hex(0x8C6A12), Rgba::Hex(0xFFF0A8), l) : Brass(l);
        });
    // The suit's badge on the rim, away from the handle.
    const glm::vec2 badge = ctr + glm::vec2(-0.72f, 0.7f) * (r + rim * 0.3f);
    const float br = r * 0.4f;
    c.FillCircle(badge + glm::vec2(br * 0.1f, br * 0.14f), br, {0.f, 0.f, 0.f, 0.35f});
    c.FillCircle(badge, br, gold ? Rgba::Hex(0xF6E7B2) : Rgba::Hex(0xF4ECD8));
    c.StrokeCircle(badge, br, std::max(1.f, rim * 0.35f), gold ? Rgba::Hex(0xB8901E) : Brass(0.4f));
    const bool red = suit == Suit::Hearts || suit == Suit::Diamonds;
    DrawSuit(c, suit, badge, br * 1.15f, red ? Rgba::Hex(0xC62A34) : Rgba::Hex(0x1E1E24));
}

Canvas PropArt::Lens(int width, int height, Suit suit) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // At 100 x 100 the glass is centred at 38.2 with radius 29 and the handle ends at 93, which
    // leaves room for the rim, the badge and the shadow. The radius follows the width alone, so
    // the canvas should be roughly square.
    DrawLens(c, {w * 0.382f, h * 0.382f}, w * 0.29f, {w * 0.93f, h * 0.93f}, suit);
    return c;
}

Canvas PropArt::Loupe(int size) {
    Canvas c = Square(size);
    const float s = static_cast<float>(c.Width());
    const glm::vec2 ctr{s * 0.5f, s * 0.5f};
    // The margin of 0.1 is for the shadow, which shifts down by 0.08 of the size.
    const float R = s * 0.4f;
    PropArt::DrawShadowOf(
        c,
        [&](Canvas& sh) {
            sh.FillCircle(ctr, R, {0.f, 0.f, 0.f, 0.8f});
        },
        {s * 0.05f, s * 0.08f}, static_cast<int>(s * 0.06f), 0.5f);
    // A black horn barrel, a knurled brass ring, the lens inside.
    c.Fill(
        0, 0, s, s, [&](glm::vec2 p) { return sdf::Circle(p, ctr, R); },
        [&](glm::vec2 p) { return Rgba::Hex(0x1C1A1A).Scaled(0.8f + 0.7f * Light((p - ctr) / R)); });
    // The brass covers 0.73 R to 0.87 R and the lens stops at 0.66 R, so a thin line of black horn
    // stays between them.
    c.Fill(
        0, 0, s, s, [&](glm::vec2 p) { return std::fabs(sdf::Circle(p, ctr, R * 0.8f)) - R * 0.07f; },
        [&](glm::vec2 p) {
            const glm::vec2 q = p - ctr;
            // Forty ridges round the ring. The factor has to be a whole number, or the pattern
            // would break where atan2 jumps from pi to -pi.
            const float knurl = 0.5f + 0.5f * std::sin(std::atan2(q.y, q.x) * 40.f);
            return Brass(Light(glm::normalize(q)) * (0.75f + 0.25f * knurl));
        });
    c.FillCircle(ctr, R * 0.66f, Rgba{0.7f, 0.86f, 1.f, 0.55f});
    c.FillCircle(ctr + glm::vec2(-R * 0.22f, -R * 0.24f), R * 0.2f, Rgba{1.f, 1.f, 1.f, 0.55f});
    return c;
}

void PropArt::DrawPencil(Canvas& c, glm::vec2 tip, glm::vec2 end, float t) {
    // `tip` and `end` must be different points. From here on a pixel is described by its distance
    // along the pencil from the tip and by its place across it, -1 to 1, so the pencil can lie at
    // any angle.
    const glm::vec2 dir = glm::normalize(end - tip);
    const glm::vec2 across{-dir.y, dir.x};
    const float length = glm::length(end - tip);
    // The sharpened part is limited by both measures, so a short pencil is not all point and a
    // long one not a needle. At 200 long and 10 thick it is min(32, 24) = 24.
    const float cone = std::min(length * 0.16f, t * 2.4f);
    const float ferrule = t * 1.1f, eraser = t * 1.2f;
    auto along = [&](glm::vec2 p) { return glm::dot(p - tip, dir); };
    auto side = [&](glm::vec2 p) { return glm::dot(p - tip, across) / (t * 0.5f); };
    PropArt::DrawShadowOf(
        c,
        [&](Canvas& s) {
            s.Line(tip + dir * cone * 0.5f, end, t, {0.f, 0.f, 0.f, 0.8f});
        },
        {t * 0.25f, t * 0.45f}, static_cast<int>(t * 0.4f), 0.5f);
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            const float a = along(p);
            // The half width grows from nothing at the tip to t / 2 at the end of the cone: 12
            // along a cone of 24 it is a quarter of `t`. The largest of the three terms below is
            // inside only between both ends and within that width.
            const float half = a < cone ? t * 0.5f * Clamp01(a / cone) : t * 0.5f;
            const float outside = std::max({-a, a - length, std::fabs(glm::dot(p - tip, across)) - half});
            return outside;
        },
        [&](glm::vec2 p) {
            const float a = along(p), sd = side(p);
            // Three facets of the hexagon show: the middle one catches the light.
            const float facet = sd < -0.33f ? 1.08f : (sd < 0.33f ? 1.f : 0.78f);
            // The tests run from the tip to the end, each relying on the ones before having
            // failed, so their order matters. For the pencil of 200 x 10: lead to about 9, bare
            // wood to 24, paint to 177, brass to 188, then the rubber.
            if (a < cone * 0.38f)
                return Rgba::Hex(0x2E2E33).Scaled(facet);
            if (a < cone)
                return Rgba::Hex(0xD9B37C).Scaled(facet);
            if (a < length - ferrule - eraser)
                return Rgba::Hex(0xE8B423).Scaled(facet);
            if (a < length - eraser) {
                const float ridge =
                    0.85f + 0.15f * std::sin((a - (length - ferrule - eraser)) / ferrule * kPi * 6.f);
                return Brass(0.55f * facet).Scaled(ridge);
            }
            return Rgba::Hex(0xE08A8A).Scaled(facet);
        });
}

Canvas PropArt::Pencil(int width, int height) {
    Canvas c(std::max(width, 16), std::max(height, 6));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float t = h * 0.62f;
    // The pencil lies slightly above the middle to leave room for its shadow: at a height of 20
    // there are 2.8 pixels over it and 4.8 under it.
    DrawPencil(c, {t * 0.3f, h * 0.45f}, {w - t * 0.6f, h * 0.45f}, t);
    return c;
}

Canvas PropArt::TallyStrip(int width, int height) {
    Canvas c(std::max(width, 16), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float inset = std::max(2.f, h * 0.08f);
    // The strip's torn ends wander; its long edges are cut straight.
    auto dist = [&](glm::vec2 p) {
        // The noise depends on y only, which moves the end of each row in or out as a whole. The
        // right end uses another seed, so the two tears differ.
        const float tear = (noise::Value(p.y * 0.35f, 1.f, 71u) - 0.5f) * h * 0.18f;
        const float tearR = (noise::Value(p.y * 0.35f, 7.f, 72u) - 0.5f) * h * 0.18f;
        // One term for each side; a pixel is on the strip only when all four are negative.
        return std::max({inset + tear - p.x, p.x - (w - inset + tearR), inset - p.y, p.y - (h - inset)});
    };
    PropArt::DrawShadowOf(
        c, [&](Canvas& s) { s.Fill(0, 0, w, h, dist, [](glm::vec2) {
                                return Rgba{0.f, 0.f, 0.f, 0.7f};
                            }); },
        {h * 0.04f, h * 0.1f}, static_cast<int>(h * 0.12f), 0.55f);
    c.Fill(0, 0, w, h, dist, [&](glm::vec2 p) {
        const float grain = noise::Fbm(p.x * 0.08f, p.y * 0.08f, 73u, 3);
        return Mix(Rgba::Hex(0xEFE3C4), Rgba::Hex(0xF8F0DB), grain);
    });
    c.Line({inset * 2.f, h * 0.78f}, {w - inset * 2.f, h * 0.78f}, std::max(0.8f, h * 0.02f),
           Rgba::Hex(0x7A9CC2, 0.35f));
    return c;
}

Canvas PropArt::TallyMark(int width, int height, bool cross, uint32_t seed) {
    Canvas c(std::max(width, 3), std::max(height, 6));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Drawn from the seed alone, so a given seed always leans the same way and a mark does not
    // wobble when it is painted again. It moves the two ends in opposite directions, so the stroke
    // tilts about its middle.
    const float j = (noise::Hash(3, 5, seed) - 0.5f);
    glm::vec2 a, b;
    float thick;
    if (cross) {
        a = {w * 0.03f, h * (0.78f + j * 0.1f)};
        b = {w * 0.97f, h * (0.24f - j * 0.1f)};
        // The slash runs along the width, so its thickness comes from the height; an upright
        // stroke takes it from the width. Both keep at least 1.4 pixels to stay readable.
        thick = std::max(1.4f, h * 0.1f);
    } else {
        a = {w * (0.5f + j * 0.25f), h * 0.06f};
        b = {w * (0.5f - j * 0.25f), h * 0.94f};
        thick = std::max(1.4f, w * 0.42f);
    }
    // Graphite: a little grainy, heavier in the middle of the stroke.
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::Segment(p, a, b, thick * 0.5f); },
        [&](glm::vec2 p) {
            // How far along the stroke the pixel lies, 0 at `a` and 1 at `b`. The pressure made
            // from it is 0.65 at both ends and 1 in the middle.
            const float u = Clamp01(glm::dot(p - a, b - a) / std::max(1e-3f, glm::dot(b - a, b - a)));
            const float press = 0.65f + 0.35f * std::sin(u * kPi);
            const float grain =
                0.75f + 0.25f * noise::Hash(static_cast<int>(p.x), static_cast<int>(p.y), seed);
            return Rgba{0.22f, 0.22f, 0.26f, 0.9f * press * grain};
        });
    return c;
}

Canvas PropArt::FavorBadge(int size) {
    Canvas c = Square(size);
    const float s = static_cast<float>(c.Width());
    const glm::vec2 ctr{s * 0.5f, s * 0.52f};
    const float R = s * 0.4f;
    std::vector<glm::vec2> star;
    // Twelve corners 30 degrees apart, alternately at R and 0.55 R, make a star of six points.
    for (int i = 0; i < 12; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 6.f;
        star.push_back(ctr + glm::vec2(std::cos(a), std::sin(a)) * ((i % 2 == 0) ? R : R * 0.55f));
    }
    PropArt::DrawShadowOf(
        c,
        [&](Canvas& sh) {
            sh.FillPolygon(star, {0.f, 0.f, 0.f, 0.8f});
        },
        {s * 0.04f, s * 0.06f}, static_cast<int>(s * 0.05f), 0.5f);
    // Pressed tin: the star, a ball at each point, a raised ring with a smaller star inside.
    c.Fill(
        0, 0, s, s, [&](glm::vec2 p) { return sdf::Polygon(p, star); },
        [&](glm::vec2 p) { return Silver(0.3f + 0.6f * Light((p - ctr) / R)); });
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees, two of the star's own, so each ball lands on an outer point.
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 3.f;
        const glm::vec2 tip = ctr + glm::vec2(std::cos(a), std::sin(a)) * R;
        c.FillCircle(tip, R * 0.11f, Silver(0.75f));
    }
    // The edges of the big star come no nearer to the centre than about 0.46 R, so a ring at 0.42
    // R lies wholly on the metal. The red star inside reaches 0.28 R, clear of the dark line at
    // 0.36 R.
    c.StrokeCircle(ctr, R * 0.42f, std::max(1.f, s * 0.03f), Silver(0.95f));
    c.StrokeCircle(ctr, R * 0.36f, std::max(0.8f, s * 0.012f), Rgba::Hex(0x3A3F47, 0.6f));
    std::vector<glm::vec2> inner;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5.f;
        inner.push_back(ctr + glm::vec2(std::cos(a), std::sin(a)) * ((i % 2 == 0) ? R * 0.28f : R * 0.12f));
    }
    c.FillPolygon(inner, Rgba::Hex(0xB3262E));
    return c;
}

void PropArt::DrawKey(Canvas& c, glm::vec2 from, glm::vec2 to, float t) {
    // `from` and `to` must be different points. The key fills exactly the stretch between them:
    // the bow's centre is set one radius in, so its outer edge touches `from`.
    const glm::vec2 dir = glm::normalize(to - from);
    const glm::vec2 across{-dir.y, dir.x};
    const float bowR = t * 2.f;
    const glm::vec2 bow = from + dir * bowR;
    // The outline is kept apart from the paint so that the shadow and the metal use the same one.
    auto shape = [&](Canvas& s, const std::function<Rgba(glm::vec2)>& paint) {
        const float w = static_cast<float>(s.Width()), h = static_cast<float>(s.Height());
        // A crescent moon for the bow: a disc less a disc, then the shaft and the bit's teeth.
        s.Fill(
            0, 0, w, h,
            [&](glm::vec2 p) {
                // The larger of one distance and the negative of another is the first disc with
                // the second taken out. The smaller disc is shifted towards the shaft and to one
                // side, so the crescent is thickest at the back.
                const float moon =
                    std::max(sdf::Circle(p, bow, bowR),
                             -sdf::Circle(p, bow + dir * bowR * 0.45f - across * bowR * 0.25f, bowR * 0.78f));
                const float shaft = sdf::Segment(p, bow + dir * bowR * 0.6f, to - dir * t * 0.3f, t * 0.32f);
                const glm::vec2 bit = to - dir * t * 1.6f;
                const float tooth1 =
                    sdf::RoundRect(p, bit + across * t * 0.75f, {t * 0.45f, t * 0.5f}, t * 0.1f);
                const glm::vec2 bit2 = to - dir * t * 0.55f;
                const float tooth2 =
                    sdf::RoundRect(p, bit2 + across * t * 0.55f, {t * 0.32f, t * 0.32f}, t * 0.08f);
                // The smallest distance joins the parts into one shape painted in a single pass,
                // so overlaps leave no marks.
                return std::min({moon, shaft, tooth1, tooth2});
            },
            paint);
    };
    DrawShadowOf(
        c, [&](Canvas& sh) { shape(sh, [](glm::vec2) {
                                 return Rgba{0.f, 0.f, 0.f, 0.8f};
                             }); },
        {t * 0.3f, t * 0.5f}, static_cast<int>(t * 0.4f), 0.5f);
    shape(c, [&](glm::vec2 p) {
        // The place across the key in units of its thickness. The bow spans -2 to 2: the first
        // would give 1.2 and is clamped to 1, the second gives 0.2.
        const float sd = glm::dot(p - from, across) / t;
        return Silver(Clamp01(0.7f - sd * 0.25f))
            .Scaled(0.85f + 0.15f * noise::Value(p.x * 0.4f, p.y * 0.4f, 81u));
    });
    c.StrokeCircle(bow + across * bowR * 0.05f, bowR * 0.16f, std::max(0.8f, t * 0.08f),
                   Rgba::Hex(0x3A3F47, 0.7f));
}

Canvas PropArt::MoonKey(int width, int height) {
    Canvas c(std::max(width, 16), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The bow is four thicknesses across, 0.8 of the height, which leaves a tenth above and below
    // it. At a height of 50 the thickness is 10 and the bow spans 5 to 45.
    const float t = h * 0.2f;
    DrawKey(c, {t * 0.6f, h * 0.5f}, {w - t * 0.8f, h * 0.5f}, t);
    return c;
}

} // namespace ms
