/*
 * Paints a tarot card face on a canvas from plain shapes, with no image files. PaintFace lays down
 * parchment, frames, numeral, medallion, emblem, ribbon and outline in that order, each layer
 * covering the one before. It hands the emblem to Picture, which picks a drawing function by face
 * index and gives it a Pen that scales emblem units to canvas pixels. Sizes in the layout are
 * mostly shares of the canvas width or height, with minimum widths for thin lines. Sun and Moon
 * are separate because they take a plain centre and radius and so work without a Pen.
 */
#include "backend/sdl/TarotArt.h"

#include "backend/sdl/ArtKit.h"
#include "backend/sdl/CardPalette.h"
#include "rules/TarotReadings.h"
#include "scene/CardValues.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <initializer_list>
#include <vector>

namespace ms {

using artkit::DrawInk;
using artkit::Star;
using Face = FontLibrary::Face;
using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;

// Colours for the emblems beyond those in the palette namespace, which the using directive above
// brings in (kGold, kNavy and so on).
const Rgba kBone = Rgba::Hex(0xF3EAD2);
const Rgba kInk = Rgba::Hex(0x2A2218);
const Rgba kWood = Rgba::Hex(0x7A5230);
const Rgba kStone = Rgba::Hex(0x8A7A66);
const Rgba kSky = Rgba::Hex(0x3E6FA8);
const Rgba kWater = Rgba::Hex(0x7FB6E6);
const Rgba kLeaf = Rgba::Hex(0x4F7F3A);
const Rgba kLeafLight = Rgba::Hex(0x78A552);
const Rgba kSilver = Rgba::Hex(0xC8D2E8);
const Rgba kSkin = Rgba::Hex(0xE8C89A);
const Rgba kNight = Rgba::Hex(0x24305E);
const Rgba kDimSilver = Rgba::Hex(0x8E9BC0);

// Shapes are written in the emblem's own units: its centre at 0, its radius 1, y down.
struct Pen {
    // Held by reference, so the const methods below can still draw on it; the canvas must outlive
    // the pen.
    Canvas& c;
    glm::vec2 o;
    float r;

    glm::vec2 At(float x, float y) const { return o + glm::vec2(x, y) * r; }
    // Returns pixel positions, ready for FillPolygon. Callers that build points by hand must apply
    // the same o + p * r themselves, once only.
    std::vector<glm::vec2> Shape(std::initializer_list<glm::vec2> points) const {
        std::vector<glm::vec2> v;
        for (glm::vec2 p : points)
            v.push_back(o + p * r);
        return v;
    }
    // Line widths scale with the emblem but never fall below one pixel, so thin details survive on
    // small cards. With r = 30, a width of 0.025 would be 0.75 pixels and becomes 1.
    float W(float width) const { return std::max(1.f, width * r); }
    void Poly(std::initializer_list<glm::vec2> points, const Rgba& col) const {
        c.FillPolygon(Shape(points), col);
    }
    void Disc(float x, float y, float radius, const Rgba& col) const {
        c.FillCircle(At(x, y), radius * r, col);
    }
    void Ring(float x, float y, float radius, float width, const Rgba& col) const {
        c.StrokeCircle(At(x, y), radius * r, W(width), col);
    }
    void Stroke(float x0, float y0, float x1, float y1, float width, const Rgba& col) const {
        c.Line(At(x0, y0), At(x1, y1), W(width), col);
    }
    void Box(float x, float y, float w, float h, float round, const Rgba& col) const {
        c.FillRoundRect(o.x + x * r, o.y + y * r, w * r, h * r, round * r, col);
    }
    void Sparkle(float x, float y, float size, const Rgba& col) const {
        // The inner radius of 0.35 of the size gives four thin points.
        c.FillPolygon(Star(At(x, y), size * r, size * r * 0.35f, 4), col);
    }
    // A polyline through `points`, for curves.
    void Curve(const std::vector<glm::vec2>& points, float width, const Rgba& col) const {
        // The points are already in canvas pixels, unlike the arguments of the other methods; only
        // the width is in emblem units. Starting at 1 means that an empty or one-point list draws
        // nothing. The curve isn't closed, so a loop must repeat its first point.
        for (size_t i = 1; i < points.size(); ++i)
            c.Line(points[i - 1], points[i], W(width), col);
    }
    // A heart whose lobes' tops lie at y - size.
    void Heart(float x, float y, float size, const Rgba& col) const {
        // The lobes' centres are 0.5 size to either side and their radius is 0.56, so they overlap
        // in the middle and leave no gap there.
        Disc(x - size * 0.5f, y - size * 0.3f, size * 0.56f, col);
        Disc(x + size * 0.5f, y - size * 0.3f, size * 0.56f, col);
        // The triangle closes the heart below the lobes. Its upper corners at 1.04 size sit just
        // within the lobes' outer reach of 0.5 + 0.56 = 1.06, and its tip lies 1.1 size below y.
        Poly({{x - size * 1.04f, y - size * 0.12f},
              {x + size * 1.04f, y - size * 0.12f},
              {x, y + size * 1.1f}},
             col);
    }
};

// ---- The pictures ---------------------------------------------------------------------------------

void Magician(const Pen& p) {
    // The sign of the infinite over a raised wand.
    std::vector<glm::vec2> loop;
    // Running to 64 inclusive gives 65 points, the last on top of the first, which closes the
    // loop.
    for (int i = 0; i <= 64; ++i) {
        const float t = 2.f * kPi * static_cast<float>(i) / 64.f;
        // This divisor turns the circle into a figure of eight lying on its side. At t = 0 it is 1
        // and the point is the right end, x = 0.62; at t = pi / 2 it is 2 and the cosine is 0, so
        // the curve crosses the middle at y = -0.55.
        const float d = 1.f + std::sin(t) * std::sin(t);
        loop.push_back(p.At(0.62f * std::cos(t) / d, -0.55f + 0.62f * std::sin(t) * std::cos(t) / d));
    }
    p.Curve(loop, 0.1f, kGold);
    p.Stroke(0.f, -0.12f, 0.f, 0.86f, 0.13f, kNavy);
    p.Disc(0.f, -0.14f, 0.1f, kBone);
    p.Ring(0.f, -0.14f, 0.1f, 0.03f, kGoldDeep);
    p.Disc(0.f, 0.86f, 0.08f, kBone);
    p.Sparkle(-0.55f, 0.2f, 0.16f, kGold);
    p.Sparkle(0.55f, 0.28f, 0.12f, kGold);
    p.Sparkle(0.38f, -0.02f, 0.08f, kGoldLight);
}

void Strength(const Pen& p) {
    // A lion's head in its mane.
    p.c.FillPolygon(Star(p.o, p.r * 0.95f, p.r * 0.7f, 14), Rgba::Hex(0xB8662A));
    // The mane is two stars, the smaller and lighter one on top. The added pi / 14 is half the 2
    // pi / 14 between neighbouring tips.
    p.c.FillPolygon(Star(p.o, p.r * 0.8f, p.r * 0.6f, 14, -kPi / 2 + kPi / 14), Rgba::Hex(0xDB8E36));
    p.Disc(-0.4f, -0.4f, 0.15f, Rgba::Hex(0xE3A448));
    p.Disc(0.4f, -0.4f, 0.15f, Rgba::Hex(0xE3A448));
    p.Disc(0.f, 0.04f, 0.55f, Rgba::Hex(0xF0C060));
    p.Disc(-0.21f, -0.1f, 0.075f, kNavy);
    p.Disc(0.21f, -0.1f, 0.075f, kNavy);
    p.Disc(0.f, 0.26f, 0.24f, Rgba::Hex(0xF8E2B0));
    p.Poly({{-0.11f, 0.1f}, {0.11f, 0.1f}, {0.f, 0.22f}}, kNavy);
    p.Stroke(0.f, 0.22f, 0.f, 0.32f, 0.04f, kNavy);
    p.Stroke(0.f, 0.32f, -0.12f, 0.4f, 0.04f, kNavy);
    p.Stroke(0.f, 0.32f, 0.12f, 0.4f, 0.04f, kNavy);
}

void Chariot(const Pen& p) {
    // The car under its starry canopy, on two wheels.
    p.Stroke(-0.6f, -0.55f, -0.6f, 0.1f, 0.06f, kGoldDeep);
    p.Stroke(0.6f, -0.55f, 0.6f, 0.1f, 0.06f, kGoldDeep);
    // Drawn after the posts, which start at y = -0.55, so the canopy's lower edge at -0.52 hides
    // their tops. The car body drawn next hides their feet in the same way.
    p.Box(-0.75f, -0.82f, 1.5f, 0.3f, 0.12f, kNavy);
    for (float x : {-0.45f, 0.f, 0.45f})
        p.Sparkle(x, -0.67f, 0.09f, kGoldLight);
    p.Box(-0.72f, 0.02f, 1.44f, 0.48f, 0.08f, palette::kRedInk);
    // Pen has no outlined box, so this goes straight to the canvas and repeats the scaling by
    // hand. The numbers must match the filled box above.
    p.c.StrokeRoundRect(p.o.x - 0.72f * p.r, p.o.y + 0.02f * p.r, 1.44f * p.r, 0.48f * p.r, 0.08f * p.r,
                        p.W(0.04f), kGold);
    p.c.FillPolygon(Star(p.At(0.f, 0.26f), p.r * 0.15f, p.r * 0.06f, 5), kGold);
    for (float side : {-1.f, 1.f}) {
        const glm::vec2 hub = p.At(side * 0.6f, 0.62f);
        p.c.FillCircle(hub, p.r * 0.27f, kWood);
        p.c.StrokeCircle(hub, p.r * 0.27f, p.W(0.05f), kGold);
        for (int i = 0; i < 6; ++i) {
            // Six spokes, 60 degrees apart. They stop at 0.25, short of the wheel's radius of
            // 0.27, and the hub drawn afterwards covers where they meet.
            const float a = kPi * static_cast<float>(i) / 3.f;
            p.c.Line(hub, hub + glm::vec2(std::cos(a), std::sin(a)) * p.r * 0.25f, p.W(0.03f), kGoldDeep);
        }
        p.c.FillCircle(hub, p.r * 0.06f, kGold);
    }
}

void Tower(const Pen& p) {
    // A stone tower struck by lightning, its crown knocked off.
    p.Box(-0.25f, -0.55f, 0.5f, 1.4f, 0.02f, kStone);
    // Battlements 0.12 wide at a step of 0.19: the last runs from 0.13 to 0.25, flush with the
    // wall's right edge. They reach down to -0.52, past the wall's top at -0.55, so no gap shows.
    for (int i = 0; i < 3; ++i)
        p.Box(-0.25f + static_cast<float>(i) * 0.19f, -0.72f, 0.12f, 0.2f, 0.01f, kStone);
    for (float y : {-0.2f, 0.2f, 0.55f})
        p.Stroke(-0.25f, y, 0.25f, y, 0.02f, Rgba::Hex(0x5E5244));
    p.Box(-0.06f, 0.62f, 0.12f, 0.23f, 0.06f, kNavy);
    p.Box(-0.07f, -0.2f, 0.14f, 0.16f, 0.04f, Rgba::Hex(0xFFB347));
    p.Poly(
        {{0.7f, -0.98f}, {0.16f, -0.36f}, {0.38f, -0.34f}, {0.02f, 0.1f}, {0.58f, -0.46f}, {0.36f, -0.48f}},
        kGold);
    p.Poly({{-0.62f, -0.72f}, {-0.34f, -0.82f}, {-0.3f, -0.62f}, {-0.58f, -0.55f}}, kGoldDeep);
    // Naming std::pair in the first element fixes the list's type; the bare braces after it can
    // then convert to it.
    for (auto [x, y] : {std::pair{-0.6f, 0.2f}, {0.55f, 0.35f}, {-0.45f, 0.55f}})
        p.Box(x, y, 0.1f, 0.07f, 0.01f, kStone);
}

void Death(const Pen& p) {
    // A skull.
    p.Box(-0.36f, 0.18f, 0.72f, 0.46f, 0.14f, kBone);
    // The cranium goes over the jaw and reaches down to -0.16 + 0.62 = 0.46. The line between the
    // teeth lies at that same height, so moving one calls for moving the other.
    p.Disc(0.f, -0.16f, 0.62f, kBone);
    p.Ring(0.f, -0.16f, 0.62f, 0.035f, kInk);
    p.Disc(-0.24f, -0.1f, 0.17f, kNavy);
    p.Disc(0.24f, -0.1f, 0.17f, kNavy);
    p.Poly({{0.f, 0.06f}, {-0.09f, 0.24f}, {0.09f, 0.24f}}, kNavy);
    p.Stroke(-0.3f, 0.46f, 0.3f, 0.46f, 0.03f, kInk);
    for (float x : {-0.2f, -0.07f, 0.07f, 0.2f})
        p.Stroke(x, 0.36f, x, 0.58f, 0.03f, kInk);
}

void Empress(const Pen& p) {
    // Venus' sign over the green of a good season, under a crown of stars.
    for (int i = 0; i < 7; ++i) {
        // With y down, angles between pi and 2 pi lie above the centre. The seven stars run from
        // 1.15 pi to 1.85 pi, so the fourth, i = 3, falls at 1.5 pi, right at the top.
        const float a = kPi * (1.15f + 0.7f * static_cast<float>(i) / 6.f);
        p.Sparkle(std::cos(a) * 0.82f, 0.05f + std::sin(a) * 0.82f, 0.09f, kGoldLight);
    }
    p.Disc(0.f, -0.2f, 0.32f, kLeafLight.WithAlpha(0.7f));
    p.Ring(0.f, -0.2f, 0.36f, 0.12f, kGold);
    p.Stroke(0.f, 0.16f, 0.f, 0.84f, 0.12f, kGold);
    p.Stroke(-0.27f, 0.5f, 0.27f, 0.5f, 0.12f, kGold);
}

// `y` is the middle of the crown's body and `size` scales its width and height. The band and the
// jewels are placed from the same w and h, so they follow when either changes.
void Crown(const Pen& p, float y, float size) {
    const float w = 0.95f * size, h = 0.8f * size;
    p.Poly({{-w, y + h * 0.5f},
            {-w, y - h * 0.3f},
            {-w * 0.5f, y + h * 0.05f},
            {0.f, y - h * 0.65f},
            {w * 0.5f, y + h * 0.05f},
            {w, y - h * 0.3f},
            {w, y + h * 0.5f}},
           kGold);
    p.Box(-w, y + h * 0.35f, w * 2.f, h * 0.3f, h * 0.05f, kGoldDeep);
    // The middle point is taller than the outer two, so its jewel sits higher: 0.72 h above y
    // against a point at 0.65 h, and 0.38 h against 0.3 h at the sides.
    for (float fx : {-1.f, 0.f, 1.f})
        p.Disc(fx * w, y - h * (fx == 0.f ? 0.72f : 0.38f), 0.1f * size, palette::kRedInk);
}

void Emperor(const Pen& p) {
    // His crown over the orb he holds.
    Crown(p, -0.42f, 0.62f);
    p.Disc(0.f, 0.4f, 0.32f, kGold);
    p.Ring(0.f, 0.4f, 0.32f, 0.04f, kGoldDeep);
    p.Stroke(-0.32f, 0.4f, 0.32f, 0.4f, 0.05f, kGoldDeep);
    // The orb's top is at 0.4 - 0.32 = 0.08, where the small cross on it starts.
    p.Stroke(0.f, 0.08f, 0.f, -0.06f, 0.06f, kGoldDeep);
    p.Stroke(-0.08f, 0.f, 0.08f, 0.f, 0.06f, kGoldDeep);
}

// A cup tipped by `angle` radians about (x, y).
void Cup(const Pen& p, float x, float y, float angle) {
    // Turns a point from the cup's own axes into emblem units. As y runs down, a positive angle
    // tips the cup clockwise on screen, its mouth to the right. The results still have to go
    // through Shape to become pixels.
    auto at = [&](float u, float v) {
        const float s = std::sin(angle), co = std::cos(angle);
        return glm::vec2(x + u * co - v * s, y + u * s + v * co);
    };
    p.c.FillPolygon(p.Shape({at(-0.24f, -0.2f), at(0.24f, -0.2f), at(0.14f, 0.14f), at(-0.14f, 0.14f)}),
                    kGold);
    p.c.FillPolygon(p.Shape({at(-0.04f, 0.14f), at(0.04f, 0.14f), at(0.05f, 0.3f), at(-0.05f, 0.3f)}),
                    kGoldDeep);
    p.c.FillPolygon(p.Shape({at(-0.16f, 0.3f), at(0.16f, 0.3f), at(0.16f, 0.36f), at(-0.16f, 0.36f)}),
                    kGoldDeep);
}

void Temperance(const Pen& p) {
    // Water poured from one cup into the other.
    Cup(p, -0.45f, -0.35f, 0.6f);
    Cup(p, 0.42f, 0.4f, -0.15f);
    std::vector<glm::vec2> stream;
    // The stream is a quadratic curve from the upper cup's mouth to the lower one's, with ctrl
    // pulling it up and to the right. At t = 0.5 it passes a / 4 + ctrl / 2 + b / 4 = (0.16,
    // -0.425). The ends are set by hand, so they don't follow if a cup is moved or tipped
    // differently.
    const glm::vec2 a{-0.28f, -0.5f}, b{0.42f, 0.2f}, ctrl{0.25f, -0.7f};
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.f;
        stream.push_back(p.o + ((1 - t) * (1 - t) * a + 2 * (1 - t) * t * ctrl + t * t * b) * p.r);
    }
    p.Curve(stream, 0.11f, kWater);
    // The same points again, thinner and paler, make a highlight down the middle of the water.
    p.Curve(stream, 0.04f, Rgba::Hex(0xDDF0FF));
    p.Sparkle(-0.6f, 0.35f, 0.1f, kGoldLight);
}

void HangedMan(const Pen& p) {
    // Hung by one foot from the beam, calm, his head haloed.
    p.Stroke(-0.78f, -0.78f, 0.78f, -0.78f, 0.13f, kWood);
    p.Stroke(-0.66f, -0.78f, -0.66f, 0.9f, 0.11f, kWood);
    p.Stroke(0.66f, -0.78f, 0.66f, 0.9f, 0.11f, kWood);
    p.Stroke(0.f, -0.72f, 0.f, -0.52f, 0.035f, Rgba::Hex(0xC9B27A));
    // The figure is upside down, so a larger y is nearer the head: tied foot at -0.52, hips near
    // 0, shoulders at 0.34, head at 0.54. The other leg bends out to a knee at (-0.24, -0.14) and
    // back.
    p.Stroke(0.f, -0.52f, 0.f, 0.02f, 0.09f, kNavy);
    p.Stroke(0.f, -0.3f, -0.24f, -0.14f, 0.09f, kNavy);
    p.Stroke(-0.24f, -0.14f, 0.f, -0.02f, 0.09f, kNavy);
    p.Stroke(0.f, 0.f, 0.f, 0.36f, 0.17f, palette::kRedInk);
    p.Stroke(-0.02f, 0.34f, -0.22f, 0.16f, 0.06f, palette::kRedInk);
    p.Stroke(0.02f, 0.34f, 0.22f, 0.16f, 0.06f, palette::kRedInk);
    // The halo comes before the head and is wider, 0.24 against 0.14, so it shows all round.
    p.Ring(0.f, 0.54f, 0.24f, 0.05f, kGold);
    p.Disc(0.f, 0.54f, 0.14f, kSkin);
}

void Justice(const Pen& p) {
    // The scales.
    p.Stroke(0.f, -0.72f, 0.f, 0.7f, 0.08f, kGold);
    p.Box(-0.34f, 0.66f, 0.68f, 0.15f, 0.05f, kGoldDeep);
    p.Stroke(-0.72f, -0.5f, 0.72f, -0.5f, 0.07f, kGold);
    p.Disc(0.f, -0.78f, 0.09f, kGold);
    for (float side : {-1.f, 1.f}) {
        const float x = side * 0.66f;
        // The cords end at y = 0.08, just below the pan's rim at 0.06, so the pan drawn over them
        // hides their ends.
        p.Stroke(x, -0.5f, x - 0.22f, 0.08f, 0.025f, kGoldDeep);
        p.Stroke(x, -0.5f, x + 0.22f, 0.08f, 0.025f, kGoldDeep);
        const glm::vec2 pan = p.At(x, 0.06f);
        const float pr = 0.28f * p.r;
        // The shape is where both distances are negative: inside the circle and below pan.y. That
        // leaves the lower half of the disc, a bowl with a flat rim. The box has a pixel to spare
        // on each side for the edge.
        p.c.Fill(
            pan.x - pr - 1, pan.y - 1, pan.x + pr + 1, pan.y + pr + 1,
            [&](glm::vec2 q) { return std::max(sdf::Circle(q, pan, pr), pan.y - q.y); },
            [](glm::vec2) { return kGold; });
    }
}

void StarCard(const Pen& p) {
    p.Disc(0.f, 0.f, 1.05f, kNight);
    p.c.FillPolygon(Star(p.At(0.f, -0.1f), p.r * 0.66f, p.r * 0.28f, 8), kGold);
    // A smaller, lighter star over the first; the added pi / 8 is half the 2 pi / 8 between its
    // tips.
    p.c.FillPolygon(Star(p.At(0.f, -0.1f), p.r * 0.36f, p.r * 0.16f, 8, -kPi / 2 + kPi / 8), kGoldLight);
    for (auto [x, y] : {std::pair{-0.7f, -0.6f},
                        {0.7f, -0.55f},
                        {-0.78f, 0.2f},
                        {0.76f, 0.25f},
                        {-0.4f, 0.7f},
                        {0.42f, 0.72f},
                        {0.f, 0.8f}})
        p.c.FillPolygon(Star(p.At(x, y), p.r * 0.12f, p.r * 0.05f, 8), kGoldLight);
}

void MoonCard(const Pen& p) {
    p.Disc(0.f, 0.f, 1.05f, kNight);
    // The dark disc behind comes first, since the silver moon would stand out poorly against the
    // parchment.
    TarotArt::Moon(p.c, p.At(0.f, -0.12f), p.r * 0.95f);
    // Drops of dew falling from her.
    for (auto [x, y] : {std::pair{-0.35f, 0.62f}, {0.f, 0.78f}, {0.35f, 0.62f}}) {
        p.Disc(x, y, 0.06f, kWater);
        // The triangle tapers to a point 0.14 above the disc's centre and makes the circle a
        // falling drop.
        p.Poly({{x - 0.05f, y - 0.02f}, {x + 0.05f, y - 0.02f}, {x, y - 0.14f}}, kWater);
    }
}

void Judgement(const Pen& p) {
    // The trumpet with its banner, sounding.
    const glm::vec2 mouth{-0.72f, -0.62f}, end{0.42f, 0.22f};
    // `dir` runs along the tube from mouthpiece to bell and `n` is square to it. The bell and the
    // rays are built from these two, so they turn with the tube when `mouth` or `end` changes.
    const glm::vec2 dir = glm::normalize(end - mouth), n{-dir.y, dir.x};
    p.Stroke(mouth.x, mouth.y, end.x, end.y, 0.08f, kGold);
    // The bell flares over the last 0.32 of the tube, from 0.06 to 0.34 on either side of its
    // axis.
    p.c.FillPolygon(p.Shape({end - dir * 0.32f + n * 0.06f, end + n * 0.34f, end - n * 0.34f,
                             end - dir * 0.32f - n * 0.06f}),
                    kGold);
    p.c.Line(p.o + (end + n * 0.34f) * p.r, p.o + (end - n * 0.34f) * p.r, p.W(0.05f), kGoldDeep);
    p.Disc(mouth.x, mouth.y, 0.07f, kGoldDeep);
    // The banner hangs from the tube: white with a red cross.
    const glm::vec2 mid = mouth + (end - mouth) * 0.42f;
    const glm::vec2 drop{0.f, 1.f};
    const glm::vec2 a = mid, b = mid + dir * 0.36f;
    // The top edge follows the slanting tube while the sides hang straight down, so the banner is
    // a parallelogram, not a rectangle. The cross below keeps to the same two directions.
    p.c.FillPolygon(p.Shape({a, b, b + drop * 0.42f, a + drop * 0.42f}), kBone);
    const glm::vec2 cx = (a + b) * 0.5f + drop * 0.21f;
    p.c.Line(p.o + (cx - dir * 0.15f) * p.r, p.o + (cx + dir * 0.15f) * p.r, p.W(0.05f), palette::kRedInk);
    p.c.Line(p.o + (cx - drop * 0.17f) * p.r, p.o + (cx + drop * 0.17f) * p.r, p.W(0.05f), palette::kRedInk);
    for (float k : {-0.5f, 0.f, 0.5f}) {
        // A k of 0.5 turns the ray by atan(0.5), about 27 degrees, off the axis. Normalizing keeps
        // the three rays equally long, from 0.42 to 0.62 beyond the bell.
        const glm::vec2 ray = glm::normalize(dir + n * k);
        p.c.Line(p.o + (end + ray * 0.42f) * p.r, p.o + (end + ray * 0.62f) * p.r, p.W(0.04f), kGoldLight);
    }
}

void World(const Pen& p) {
    // The globe in a wreath of laurel tied with red.
    const glm::vec2 radii{0.62f, 0.86f};
    for (int i = 0; i < 32; ++i) {
        const float t = 2.f * kPi * static_cast<float>(i) / 32.f;
        const glm::vec2 at{std::cos(t) * radii.x, std::sin(t) * radii.y};
        // The derivative of the ellipse point, so each leaf lies along the wreath even where the
        // curve isn't a circle.
        const glm::vec2 tangent = glm::normalize(glm::vec2(-std::sin(t) * radii.x, std::cos(t) * radii.y));
        const glm::vec2 normal{-tangent.y, tangent.x};
        // Leaves alternate between the two sides of the ellipse. At t = 0 the tangent is (0, 1)
        // and the normal (-1, 0), so even leaves sit inside, in the darker green, and odd ones
        // outside.
        const glm::vec2 leaf = at + normal * (i % 2 == 0 ? 0.07f : -0.07f);
        p.c.FillPolygon(p.Shape({leaf - tangent * 0.14f, leaf + normal * 0.06f, leaf + tangent * 0.14f,
                                 leaf - normal * 0.06f}),
                        i % 2 == 0 ? kLeaf : kLeafLight);
    }
    // The corner order is meant to cross over itself: the two diagonals meet at (0, y) and leave
    // two triangles tip to tip, a bow.
    for (float y : {-0.86f, 0.86f})
        p.Poly({{-0.16f, y - 0.1f}, {0.16f, y + 0.1f}, {0.16f, y - 0.1f}, {-0.16f, y + 0.1f}},
               palette::kRedInk);
    p.Disc(0.f, 0.f, 0.36f, kSky);
    const glm::vec2 g = p.o;
    const float gr = 0.36f * p.r;
    p.c.Fill(
        g.x - gr - 1, g.y - gr - 1, g.x + gr + 1, g.y + gr + 1,
        [&](glm::vec2 q) {
            const float inside = sdf::Circle(q, g, gr);
            // The absolute value turns the filled ellipse into its outline, and subtracting
            // W(0.02) gives that a thickness on both sides. The maximum with `inside` then cuts
            // off whatever would stick out past the globe at the poles.
            const float meridian = std::fabs(sdf::Ellipse(q, g, {gr * 0.45f, gr})) - p.W(0.02f);
            return std::max(inside, meridian);
        },
        [](glm::vec2) { return kLeafLight; });
    p.Stroke(-0.36f, 0.f, 0.36f, 0.f, 0.03f, kLeafLight);
    p.Ring(0.f, 0.f, 0.36f, 0.03f, kNavy);
}

void Fool(const Pen& p) {
    // The jester's cap and its bells.
    p.Poly({{-0.62f, 0.36f}, {-0.1f, 0.36f}, {-0.5f, -0.1f}, {-0.88f, -0.42f}}, palette::kRedInk);
    p.Poly({{0.62f, 0.36f}, {0.1f, 0.36f}, {0.5f, -0.1f}, {0.88f, -0.42f}}, palette::kRedInk);
    // The middle point overlaps the inner corners of the side ones, and the gold band drawn next
    // covers the lower edge of all three at y = 0.36.
    p.Poly({{-0.3f, 0.36f}, {0.3f, 0.36f}, {0.12f, -0.3f}, {0.f, -0.86f}, {-0.12f, -0.3f}}, kNavy);
    p.Box(-0.66f, 0.32f, 1.32f, 0.28f, 0.1f, kGold);
    for (float x : {-0.4f, 0.f, 0.4f})
        p.Disc(x, 0.46f, 0.05f, palette::kRedInk);
    // These are the tips of the three points above; a changed tip needs its bell moved too.
    for (auto [x, y] : {std::pair{-0.88f, -0.42f}, {0.f, -0.86f}, {0.88f, -0.42f}}) {
        p.Disc(x, y, 0.12f, kGold);
        p.Ring(x, y, 0.12f, 0.03f, kGoldDeep);
    }
    p.Sparkle(0.f, 0.8f, 0.12f, kGoldLight);
}

void Lovers(const Pen& p) {
    // Two hearts, one arrow through both.
    p.Heart(-0.24f, -0.05f, 0.42f, palette::kRedInk);
    p.Heart(0.26f, 0.12f, 0.38f, Rgba::Hex(0xE86A7C));
    // Drawn after the hearts so the arrow lies across both. The two short strokes at its lower
    // left end are the feathers.
    p.Stroke(-0.82f, 0.5f, 0.78f, -0.5f, 0.05f, kGold);
    p.Poly({{0.86f, -0.55f}, {0.62f, -0.52f}, {0.78f, -0.36f}}, kGold);
    p.Stroke(-0.82f, 0.5f, -0.7f, 0.6f, 0.05f, kGoldDeep);
    p.Stroke(-0.82f, 0.5f, -0.92f, 0.38f, 0.05f, kGoldDeep);
}

void Hermit(const Pen& p) {
    // His lantern, a star alight in it, hung from his staff.
    p.Disc(0.1f, 0.1f, 0.66f, Rgba::Hex(0xFFD27A, 0.22f));
    p.Stroke(-0.6f, -0.86f, -0.6f, 0.9f, 0.08f, kWood);
    p.Stroke(-0.6f, -0.74f, 0.1f, -0.74f, 0.06f, kWood);
    p.Stroke(0.1f, -0.74f, 0.1f, -0.5f, 0.035f, kGoldDeep);
    p.Poly({{-0.18f, -0.4f},
            {0.38f, -0.4f},
            {0.48f, -0.24f},
            {0.48f, 0.46f},
            {0.38f, 0.56f},
            {-0.18f, 0.56f},
            {-0.28f, 0.46f},
            {-0.28f, -0.24f}},
           Rgba::Hex(0xFFE08A));
    // The lid, bars and base come after the bright pane and frame its edges. The lantern is
    // centred on x = 0.1, where the cord from the staff's arm comes down.
    p.Poly({{-0.22f, -0.5f}, {0.42f, -0.5f}, {0.5f, -0.36f}, {-0.3f, -0.36f}}, kGoldDeep);
    for (float x : {-0.28f, 0.48f})
        p.Stroke(x, -0.3f, x, 0.5f, 0.05f, kGoldDeep);
    p.Stroke(-0.3f, 0.56f, 0.5f, 0.56f, 0.07f, kGoldDeep);
    p.c.FillPolygon(Star(p.At(0.1f, 0.08f), p.r * 0.24f, p.r * 0.1f, 6), Rgba::Hex(0xFFF8E0));
}

void Wheel(const Pen& p) {
    p.Ring(0.f, 0.f, 0.85f, 0.12f, kGold);
    p.Ring(0.f, 0.f, 0.85f, 0.03f, kGoldDeep);
    p.Ring(0.f, 0.f, 0.5f, 0.04f, kGoldDeep);
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 2.f * static_cast<float>(i) / 8.f;
        p.Stroke(0.f, 0.f, std::cos(a) * 0.8f, std::sin(a) * 0.8f, 0.07f, kGold);
    }
    for (int i = 0; i < 4; ++i) {
        // The spokes are 45 degrees apart, and pi / 8 is half of that, so each stud falls midway
        // between two spokes. At 0.66 from the centre they lie between the inner ring and the rim.
        const float a = kPi * 0.5f * static_cast<float>(i) + kPi / 8.f;
        p.Disc(std::cos(a) * 0.66f, std::sin(a) * 0.66f, 0.07f, palette::kRedInk);
    }
    // Painted last to cover the point where all the spokes meet.
    p.Disc(0.f, 0.f, 0.18f, kGoldDeep);
}

void Devil(const Pen& p) {
    // A horned face with burning eyes.
    p.Poly({{-0.36f, -0.28f}, {-0.6f, -0.52f}, {-0.66f, -0.94f}, {-0.42f, -0.62f}, {-0.14f, -0.42f}},
           Rgba::Hex(0xE8DCC0));
    p.Poly({{0.36f, -0.28f}, {0.6f, -0.52f}, {0.66f, -0.94f}, {0.42f, -0.62f}, {0.14f, -0.42f}},
           Rgba::Hex(0xE8DCC0));
    // The face covers the roots of the horns. The chin's triangle has the same red and at y = 0.16
    // is narrower than the disc, so the two merge without a corner showing.
    p.Disc(0.f, -0.02f, 0.48f, Rgba::Hex(0x8E1B1B));
    p.Poly({{-0.4f, 0.16f}, {0.4f, 0.16f}, {0.f, 0.76f}}, Rgba::Hex(0x8E1B1B));
    p.Poly({{-0.34f, -0.14f}, {-0.07f, -0.02f}, {-0.3f, 0.03f}}, kGoldLight);
    p.Poly({{0.34f, -0.14f}, {0.07f, -0.02f}, {0.3f, 0.03f}}, kGoldLight);
    p.Stroke(-0.38f, -0.26f, -0.08f, -0.14f, 0.05f, kInk);
    p.Stroke(0.38f, -0.26f, 0.08f, -0.14f, 0.05f, kInk);
    p.Stroke(-0.18f, 0.3f, 0.18f, 0.3f, 0.04f, kInk);
    p.Poly({{-0.14f, 0.3f}, {-0.08f, 0.3f}, {-0.11f, 0.4f}}, kBone);
    p.Poly({{0.14f, 0.3f}, {0.08f, 0.3f}, {0.11f, 0.4f}}, kBone);
}

void HighPriestess(const Pen& p) {
    // The dark and the light pillar, the triple moon between them, her scroll.
    p.Box(-0.78f, -0.62f, 0.34f, 1.46f, 0.03f, kNavy);
    p.Box(0.44f, -0.62f, 0.34f, 1.46f, 0.03f, kBone);
    p.Box(-0.84f, -0.7f, 0.46f, 0.12f, 0.03f, kGoldDeep);
    p.Box(0.38f, -0.7f, 0.46f, 0.12f, 0.03f, kGoldDeep);
    p.Box(-0.84f, 0.8f, 0.46f, 0.1f, 0.03f, kGoldDeep);
    p.Box(0.38f, 0.8f, 0.46f, 0.1f, 0.03f, kGoldDeep);
    p.Disc(0.f, -0.5f, 0.15f, kDimSilver);
    for (float side : {-1.f, 1.f}) {
        const glm::vec2 at = p.At(side * 0.24f, -0.5f);
        const float mr = 0.13f * p.r;
        p.c.Fill(
            at.x - mr - 1, at.y - mr - 1, at.x + mr + 1, at.y + mr + 1,
            [&](glm::vec2 q) {
                // Each moon is a disc with a second disc cut away, its centre shifted outwards by
                // 0.55 of the radius. What remains is the side facing the full moon, so the horns
                // point away from it on both sides.
                return std::max(sdf::Circle(q, at, mr),
                                -sdf::Circle(q, at + glm::vec2(side * mr * 0.55f, 0.f), mr * 0.85f));
            },
            [](glm::vec2) { return kDimSilver; });
    }
    p.Box(-0.17f, -0.08f, 0.34f, 0.56f, 0.05f, kBone);
    p.Box(-0.21f, -0.12f, 0.42f, 0.08f, 0.04f, kGold);
    p.Box(-0.21f, 0.44f, 0.42f, 0.08f, 0.04f, kGold);
    for (float y : {0.06f, 0.18f, 0.3f})
        p.Stroke(-0.1f, y, 0.1f, y, 0.025f, kInk);
}

// A key, its bow at (x0, y0) and its bit at (x1, y1).
void Key(const Pen& p, glm::vec2 bow, glm::vec2 bit, const Rgba& col, const Rgba& edge) {
    // `n` is always on the same hand of the shaft seen from bow to bit, so the two crossed keys
    // aren't mirror images: one has its teeth inwards, the other outwards.
    const glm::vec2 dir = glm::normalize(bit - bow), n{-dir.y, dir.x};
    p.Stroke(bow.x, bow.y, bit.x, bit.y, 0.09f, col);
    p.Ring(bow.x, bow.y, 0.2f, 0.08f, col);
    p.Ring(bow.x, bow.y, 0.25f, 0.02f, edge);
    // Two teeth, one at the tip and one 0.16 back towards the bow, each 0.2 long.
    for (float k : {0.f, 0.16f}) {
        const glm::vec2 a = bit - dir * k, b = a + n * 0.2f;
        p.c.Line(p.o + a * p.r, p.o + b * p.r, p.W(0.08f), col);
    }
}

void Hierophant(const Pen& p) {
    // The crossed keys of the gold and the silver, under the triple cross.
    Key(p, {0.5f, -0.5f}, {-0.52f, 0.72f}, kDimSilver, Rgba::Hex(0x5F6A83));
    // Drawn second, so the gold key lies over the silver one where they cross.
    Key(p, {-0.5f, -0.5f}, {0.52f, 0.72f}, kGold, kGoldDeep);
    p.Stroke(0.f, -0.92f, 0.f, -0.38f, 0.06f, kGoldDeep);
    p.Stroke(-0.08f, -0.84f, 0.08f, -0.84f, 0.05f, kGoldDeep);
    p.Stroke(-0.12f, -0.74f, 0.12f, -0.74f, 0.05f, kGoldDeep);
    p.Stroke(-0.16f, -0.64f, 0.16f, -0.64f, 0.05f, kGoldDeep);
}

// `face` is an index into the faces, not the number printed on the card, which PaintFace looks up
// separately. Reordering the faces means reordering these cases. An index outside 0 to 21 gets the
// plain moon.
void Picture(const Pen& p, int face) {
    switch (face) {
    case 0:
        return Magician(p);
    case 1:
        return Strength(p);
    case 2:
        return Chariot(p);
    case 3:
        return Tower(p);
    case 4:
        return Death(p);
    case 5:
        return Empress(p);
    case 6:
        return Emperor(p);
    case 7:
        return Temperance(p);
    case 8:
        return HangedMan(p);
    case 9:
        return Justice(p);
    case 10:
        return StarCard(p);
    case 11:
        return MoonCard(p);
    case 12:
        return TarotArt::Sun(p.c, p.o, p.r * 0.9f);
    case 13:
        return Judgement(p);
    case 14:
        return World(p);
    case 15:
        return Fool(p);
    case 16:
        return Lovers(p);
    case 17:
        return Hermit(p);
    case 18:
        return Wheel(p);
    case 19:
        return Devil(p);
    case 20:
        return HighPriestess(p);
    case 21:
        return Hierophant(p);
    default:
        return TarotArt::Moon(p.c, p.o, p.r * 0.8f);
    }
}

} // namespace

// The upper bound is exclusive: kPlainReadingCount itself is a challenge face, kFaceCount is not.
bool TarotArt::IsChallengeFace(int face) {
    return face >= TarotReadings::kPlainReadingCount && face < TarotReadings::kFaceCount;
}

void TarotArt::Sun(Canvas& c, glm::vec2 ctr, float rad) {
    // The notches between the twelve rays reach in to 0.62 of the radius and the disc only to 0.5,
    // so a band of gold stays visible around it.
    c.FillPolygon(Star(ctr, rad, rad * 0.62f, 12), kGold);
    c.FillCircle(ctr, rad * 0.5f, Rgba::Hex(0xF3C552));
    c.StrokeCircle(ctr, rad * 0.5f, std::max(1.f, rad * 0.05f), kGoldDeep);
}

void TarotArt::Moon(Canvas& c, glm::vec2 ctr, float rad) {
    c.Fill(
        ctr.x - rad - 1, ctr.y - rad - 1, ctr.x + rad + 1, ctr.y + rad + 1,
        [&](glm::vec2 p) {
            // A disc of 0.8 rad with a disc of 0.68 rad cut out towards the upper right leaves a
            // crescent on the lower left. The centres of both small stars drawn below fall within
            // the cut-out part.
            return std::max(sdf::Circle(p, ctr, rad * 0.8f),
                            -sdf::Circle(p, ctr + glm::vec2(rad * 0.38f, -rad * 0.18f), rad * 0.68f));
        },
        [&](glm::vec2) { return kSilver; });
    c.FillPolygon(Star(ctr + glm::vec2(rad * 0.45f, -rad * 0.45f), rad * 0.22f, rad * 0.09f, 4), kGold);
    c.FillPolygon(Star(ctr + glm::vec2(rad * 0.65f, rad * 0.2f), rad * 0.13f, rad * 0.05f, 4), kGold);
}

void TarotArt::PaintFace(Canvas& c, FontLibrary& fonts, int face) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float r = w * 0.075f;
    const bool challenge = IsChallengeFace(face);
    // Half a pixel is taken off each side so that the card's rounded edge lies within the canvas.
    const glm::vec2 centre{w * 0.5f, h * 0.5f}, half{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    // Old parchment, darker towards its edges.
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, r); },
        [&](glm::vec2 p) {
            // The noise is sampled by pixel, one unit per 20 pixels, so the mottling keeps its
            // grain in pixels and looks coarser on a smaller card.
            const float n = noise::Fbm(p.x * 0.05f, p.y * 0.05f, 11u, 3);
            const float d = glm::length((p - centre) / glm::vec2(w * 0.6f, h * 0.6f));
            // With the noise at its middle value of 0.5, the blend is 0 at the centre, about 0.56
            // halfway along an edge (0.833 squared, times 0.8) and past 1 in the corners, which
            // the clamp holds at the darker colour.
            return Mix(Rgba::Hex(0xF4E8C8), Rgba::Hex(0xDCC594),
                       artkit::Clamp01(d * d * 0.8f + (n - 0.5f) * 0.35f));
        });
    const float a = w * 0.06f;
    c.StrokeRoundRect(a, a, w - 2 * a, h - 2 * a, r * 0.6f, std::max(1.5f, w * 0.02f), kNavy);
    c.StrokeRoundRect(a + w * 0.03f, a + w * 0.03f, w - 2 * a - w * 0.06f, h - 2 * a - w * 0.06f, r * 0.45f,
                      std::max(1.f, w * 0.008f), kGoldDeep);

    // The card's number, in a reader's deck's numerals, at the top.
    const TarotReadings::Face* info = TarotReadings::FaceAt(face);
    // If there is no entry for this face, the numeral is made from 0 instead of reading through a
    // null pointer.
    DrawInk(c, fonts, Face::SerifBold, artkit::Roman(info ? info->number : 0), h * 0.06f,
            {w * 0.5f, h * 0.125f}, kNavy);

    // The picture in its medallion.
    const glm::vec2 at{w * 0.5f, h * 0.475f};
    // The medallion's radius is 0.36 w and the pen's is 0.3 w, so emblem units reach 1.2 before
    // touching the ring. Shapes a little beyond 1, such as the 1.05 night discs, still fit, even
    // within the second ring of a challenge card at 0.33 w.
    const float mr = w * 0.36f;
    c.FillCircle(at, mr, Rgba::Hex(0x1E2A5C, 0.12f));
    c.StrokeCircle(at, mr, std::max(1.f, w * (challenge ? 0.022f : 0.008f)),
                   challenge ? kGold : kGoldDeep.WithAlpha(0.7f));
    if (challenge)
        c.StrokeCircle(at, mr - w * 0.03f, std::max(1.f, w * 0.006f), kGoldDeep);
    Picture(Pen{c, at, w * 0.3f}, face);

    // The ribbon the name is printed on.
    const float by = h * cardvalues::kTarotRibbonCentreShare;
    // Halved because the shapes below are measured from the ribbon's centre. Only the ribbon is
    // painted here, not the name; its place and size come from shares in cardvalues.
    const float bw = w * cardvalues::kTarotRibbonWidthShare * 0.5f;
    const float bh = h * cardvalues::kTarotRibbonHeightShare * 0.5f;
    const Rgba ribbon = challenge ? kBurgundy : kNavy;
    // The two tails come before the ribbon, which covers their inner ends. They are darker and
    // hang slightly lower, so they seem to lie behind it. The notch is cut in at 0.4 bh, against
    // 0.9 bh for the tail's corners, and `side` mirrors the shape.
    for (float side : {-1.f, 1.f}) {
        const float x0 = w * 0.5f + side * bw;
        c.FillPolygon({{x0 - side * bh, by - bh * 0.8f},
                       {x0 + side * bh * 0.9f, by - bh * 0.8f},
                       {x0 + side * bh * 0.4f, by + bh * 0.15f},
                       {x0 + side * bh * 0.9f, by + bh * 1.1f},
                       {x0 - side * bh, by + bh * 1.1f}},
                      ribbon.Scaled(0.7f));
    }
    c.FillRoundRect(w * 0.5f - bw, by - bh, bw * 2.f, bh * 2.f, bh * 0.25f, ribbon);
    c.StrokeRoundRect(w * 0.5f - bw, by - bh, bw * 2.f, bh * 2.f, bh * 0.25f, std::max(1.f, w * 0.006f),
                      kGold);
    if (challenge) {
        // A tarot challenge: a star in each corner.
        for (glm::vec2 p : {glm::vec2{a * 1.9f, a * 1.9f}, glm::vec2{w - a * 1.9f, a * 1.9f},
                            glm::vec2{a * 1.9f, h - a * 1.9f}, glm::vec2{w - a * 1.9f, h - a * 1.9f}})
            c.FillPolygon(Star(p, w * 0.045f, w * 0.018f, 4), kGold);
    }
    // Comes last so nothing covers the card's edge; the half-pixel inset keeps the one-pixel line
    // on the canvas.
    c.StrokeRoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, r, 1.f, Rgba::Hex(0x3A2E1A, 0.5f));
}

} // namespace ms
