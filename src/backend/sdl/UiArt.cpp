/*
 * Paints the interface's pictures in code: score sheets, banner, buttons, panels, cursor, pencil
 * strokes and the small symbols set into text. SpriteFor turns a sprite name into a kind, and the
 * painters return a new Canvas of the requested pixel size, raised to a small minimum. Most shapes
 * are a Fill with two functions, one giving the signed distance to the outline (negative inside)
 * and one giving the colour at a point. Layers are laid from back to front, so the order of calls
 * matters. Noise uses fixed or passed seeds, so the same arguments give the same picture again.
 */
#include "backend/sdl/UiArt.h"

#include "backend/sdl/ArtKit.h"
#include "game/ArtNames.h"

#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace ms {

namespace {

constexpr float kPi = 3.14159265f;
using artkit::Clamp01;
using artkit::SmoothStep;

// A white tint stands for "no tint" in Button and Panel, which then use their own colours. The
// margin lets nearly white values count too, and alpha is not looked at.
bool IsWhite(const Rgba& c) {
    return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast to unsigned char.
    for (char& ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

} // namespace

// Exact names are tried first, then parts of the lower-cased name. The health and cursor sprites
// are found by exact name only, so a new name in those families ends up elsewhere or as Unknown.
UiArt::Sprite UiArt::SpriteFor(const std::string& name) {
    if (name == art::kSheetPaper)
        return Sprite::Paper;
    if (name == art::kSheetPaperCasino)
        return Sprite::PaperCasino;
    if (name == art::kChipIcon)
        return Sprite::Chip;
    if (name == art::kBanner)
        return Sprite::Banner;
    if (name == art::kSheetRow)
        return Sprite::Row;
    if (name == art::kButton)
        return Sprite::Button;
    if (name == art::kPanel)
        return Sprite::Panel;
    if (name == art::kHealthFrame)
        return Sprite::HealthFrame;
    if (name == art::kHealthBar)
        return Sprite::HealthBar;
    if (name == art::kCursorSprite)
        return Sprite::Cursor;
    if (name == art::kCursorActivatedSprite)
        return Sprite::CursorActivated;
    // Names the scene may grow into: follow the family in the name.
    const std::string n = Lower(name);
    // The order of these tests decides names that fit several families: one with both "paper" and
    // "button" in it is Paper, and one with "sheet" and "row" is Row.
    if (n.find("paper") != std::string::npos || n.find("sheet") != std::string::npos) {
        if (n.find("row") != std::string::npos)
            return Sprite::Row;
        return n.find("casino") != std::string::npos ? Sprite::PaperCasino : Sprite::Paper;
    }
    if (n.find("chip") != std::string::npos || n.find("coin") != std::string::npos)
        return Sprite::Chip;
    if (n.find("banner") != std::string::npos || n.find("ribbon") != std::string::npos)
        return Sprite::Banner;
    if (n.find("button") != std::string::npos)
        return Sprite::Button;
    if (n.find("panel") != std::string::npos || n.find("box") != std::string::npos)
        return Sprite::Panel;
    return Sprite::Unknown;
}

// The seed only moves the stain. Fibres and blotches have fixed seeds, so two sheets of one size
// and scale share the same grain.
Canvas UiArt::Paper(int width, int height, float scale, uint32_t seed) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float r = 6.f * scale;
    // Half a pixel is held back on each side so that the soft edge of the outline falls inside the
    // canvas.
    const glm::vec2 centre{w * 0.5f, h * 0.5f}, half{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    // A stain ring where a glass once stood, somewhere near a lower corner.
    const glm::vec2 stain{w * (0.18f + noise::Hash(1, 2, seed) * 0.15f),
                          h * (0.8f + noise::Hash(3, 4, seed) * 0.1f)};
    const float stainR = std::min(w, h) * 0.09f;
    const float stainReach = stainR + 2.f * scale; // beyond it the ring adds nothing
    // The blotches change over tens of pixels: worked out every few pixels and blended in between.
    constexpr int kStep = 4;
    // The two extra columns and rows give the last pixels a right and lower neighbour to blend
    // with. At a width of 102 there are 27 columns, and the last pixel centre, 101.5, lies between
    // columns 25 and 26.
    const int gw = c.Width() / kStep + 2, gh = c.Height() / kStep + 2;
    std::vector<float> blotches(static_cast<size_t>(gw) * gh);
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx)
            blotches[static_cast<size_t>(gy) * gw + gx] =
                noise::Fbm(static_cast<float>(gx * kStep) / scale * 0.012f,
                           static_cast<float>(gy * kStep) / scale * 0.012f, 52u, 3);
    auto blotchAt = [&](glm::vec2 p) {
        const float fx = p.x / kStep, fy = p.y / kStep;
        // Stopping at the last column but one keeps the reads of `g[1]` and `g[gw + 1]` inside the
        // grid.
        const int x0 = std::min(static_cast<int>(fx), gw - 2), y0 = std::min(static_cast<int>(fy), gh - 2);
        const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        const float* g = &blotches[static_cast<size_t>(y0) * gw + x0];
        const float top = g[0] + (g[1] - g[0]) * tx, bottom = g[gw] + (g[gw + 1] - g[gw]) * tx;
        return top + (bottom - top) * ty;
    };
    const Rgba light = Rgba::Hex(0xF6EDD6), dark = Rgba::Hex(0xE7D6AE), aged = Rgba::Hex(0xC9A871);
    const Rgba stained = Rgba::Hex(0xA07C45);
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, r); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - centre) / half;
            // The larger of the two relative distances is 0 at the centre and 1 at the border, so
            // browning follows the rectangle. On a sheet 400 pixels wide it starts about 20 pixels
            // from the left and right sides.
            const float edge = std::max(std::fabs(q.x), std::fabs(q.y));
            // The noise changes about eight times faster across the sheet than down it, which
            // draws it out into upright fibres.
            const float fibres = noise::Fbm(p.x / scale * 0.5f, p.y / scale * 0.06f, 51u, 3);
            const float blotch = blotchAt(p);
            Rgba base = Mix(light, dark, Clamp01(blotch * 0.9f - 0.15f));
            base = base.Scaled(0.985f + (fibres - 0.5f) * 0.06f);
            // Aged, slightly browned edges.
            base = Mix(base, aged, SmoothStep(0.9f, 1.f, edge) * 0.55f);
            const glm::vec2 sd = p - stain;
            const float d = glm::length(sd);
            // Both terms of `ringK` are zero from here on, so leaving early changes no pixel and
            // spares most of the sheet the arctangent and sine.
            if (d >= stainReach)
                return base;
            // The ring fades in and out around its circle, as a glass's foot leaves it.
            const float around = 0.5f + 0.5f * std::sin(std::atan2(sd.y, sd.x) * 2.f + 1.3f);
            const float ring = std::fabs(d - stainR);
            // The first term is the ring, `2 * scale` pixels to either side of the circle. The
            // second is a much fainter tint that grows towards the middle of the stain.
            const float ringK = Clamp01(1.f - ring / (2.f * scale)) * 0.07f * around * around +
                                Clamp01(1.f - d / stainR) * 0.015f;
            return Mix(base, stained, ringK);
        });
    c.StrokeRoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, r, std::max(1.f, scale), Rgba::Hex(0x8C6E43, 0.55f));
    return c;
}

// Flat white with a heavy black outline and no noise, so nothing but the size and scale affects
// the result.
Canvas UiArt::PlainPaper(int width, int height, float scale) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float r = 6.f * scale;
    c.FillRoundRect(0.f, 0.f, w, h, r, Rgba::Hex(0xFFFFFF));
    c.StrokeRoundRect(1.f, 1.f, w - 2.f, h - 2.f, r, std::max(2.f, 3.f * scale), Rgba::Hex(0x000000));
    return c;
}

Canvas UiArt::CasinoPaper(int width, int height, float scale) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float r = 8.f * scale;
    const glm::vec2 centre{w * 0.5f, h * 0.5f}, half{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    const float step = 46.f * scale;
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, r); },
        [&](glm::vec2 p) {
            // Ivory card with a faint diamond watermark.
            const float u = (p.x + p.y) / step, v = (p.x - p.y) / step;
            // Each value peaks at 0.5 where u or v is a whole number, which gives two sets of
            // slanting lines. At scale 1 the point (46, 0) has u = v = 1 and lies on a crossing,
            // while (23, 0) has 0.5 for both and is the middle of a diamond. Using floor keeps the
            // pattern even where v is negative, below the diagonal.
            const float lu = std::fabs(u - std::floor(u) - 0.5f), lv = std::fabs(v - std::floor(v) - 0.5f);
            const float mark = SmoothStep(0.47f, 0.5f, std::max(lu, lv));
            const float grain = noise::Fbm(p.x / scale * 0.4f, p.y / scale * 0.4f, 57u, 2) - 0.5f;
            return Mix(Rgba::Hex(0xF7F2E4), Rgba::Hex(0xE9DDC2), mark * 0.5f).Scaled(1.f + grain * 0.03f);
        });
    // Two frames inside the card, red at 7 units and gold at 12, both scaled. StrokeRoundRect
    // takes a width and height, so the margin comes off twice.
    const float a = 7.f * scale, b = 12.f * scale;
    c.StrokeRoundRect(a, a, w - 2 * a, h - 2 * a, r, std::max(1.5f, 3.f * scale), Rgba::Hex(0x8E1B22));
    c.StrokeRoundRect(b, b, w - 2 * b, h - 2 * b, r * 0.7f, std::max(1.f, 1.2f * scale), Rgba::Hex(0xB8892F));
    c.StrokeRoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, r, std::max(1.f, scale), Rgba::Hex(0x6B4A2A, 0.5f));
    return c;
}

Canvas UiArt::Chip(int width, int height) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    // The chip stays round by using the shorter side and centring it: a 100x60 canvas gets a 60
    // pixel chip starting at x = 20.
    const float size = static_cast<float>(std::min(c.Width(), c.Height()));
    InlineSprite(c, "chip", (static_cast<float>(c.Width()) - size) * 0.5f,
                 (static_cast<float>(c.Height()) - size) * 0.5f, size);
    return c;
}

Canvas UiArt::Banner(int width, int height, float scale) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Limited by the height too, so a long, low banner does not get overlong tails. At 600x80 the
    // choice is between 48 and 64, and 48 is used.
    const float tail = std::min(w * 0.08f, h * 0.8f); // the swallowtail ends, tucked behind the band
    const float inset = h * 0.12f;                    // the tails are a little narrower than the band
    const Rgba cloth = Rgba::Hex(0x7A1C22), deep = Rgba::Hex(0x4E0F14);
    for (int side = 0; side < 2; ++side) {
        const float outer = side == 0 ? 0.f : w;
        // The tail runs on to 1.8 times its length, well past the band's end at `tail`, so no gap
        // can open between them. The band is painted later and covers the overlap.
        const float innerX = side == 0 ? tail * 1.8f : w - tail * 1.8f;
        const float notch = side == 0 ? tail * 0.55f : w - tail * 0.55f;
        c.FillPolygon(
            {{outer, inset}, {innerX, inset}, {innerX, h - inset}, {outer, h - inset}, {notch, h * 0.5f}},
            deep);
        // Where the band turns under: a dark crease.
        const float x = side == 0 ? tail : w - tail;
        const float d = side == 0 ? 1.f : -1.f;
        // This too lies partly under the band. With a height of 80 the triangle reaches from 70.4
        // to 80 and the band ends at 74.24, so only the lower tip shows.
        c.FillPolygon({{x, h - inset}, {x + d * tail * 0.5f, h - inset}, {x, h}}, Rgba::Hex(0x2E080B));
    }
    const float bx0 = tail, bx1 = w - tail, top = 0.f, bottom = h - inset * 0.6f;
    c.Fill(
        bx0 - 1, top - 1, bx1 + 1, bottom + 1,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, {w * 0.5f, (top + bottom) * 0.5f},
                                  {(bx1 - bx0) * 0.5f, (bottom - top) * 0.5f}, 2.f * scale);
        },
        [&](glm::vec2 p) {
            const float t = (p.y - top) / (bottom - top);
            // A bell curve centred a quarter of the way down. It adds 22% of the lighter red there
            // and about 8% at the top edge and at half height, where the exponent is -1.
            const float sheen = std::exp(-std::pow((t - 0.25f) * 4.f, 2.f)) * 0.22f;
            // Noise twenty times slower along the band than across it reads as threads running
            // lengthwise.
            const float weave = (noise::Fbm(p.x / scale * 0.02f, p.y / scale * 0.4f, 97u, 3) - 0.5f) * 0.1f;
            return Mix(cloth.Scaled(1.05f - 0.28f * t + weave), Rgba::Hex(0xD26A60), sheen);
        });
    const float lw = std::max(1.5f, 2.5f * scale), m = 4.f * scale;
    c.Line({bx0 + m, top + m}, {bx1 - m, top + m}, lw, Rgba::Hex(0xE2B54E));
    c.Line({bx0 + m, bottom - m}, {bx1 - m, bottom - m}, lw, Rgba::Hex(0xE2B54E));
    return c;
}

Canvas UiArt::Row(int width, int height, float scale) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // A ruled line in faded blue ink along the bottom, as on a score pad.
    const float lw = std::max(1.f, 1.6f * scale);
    // The distance depends on y alone, so the line spans the full width. Its centre is one line
    // width above the bottom, and filling starts just above it to skip the empty part of the row.
    c.Fill(
        0, h - lw * 2.f - 1.f, w, h, [&](glm::vec2 p) { return std::fabs(p.y - (h - lw)) - lw * 0.5f; },
        [&](glm::vec2 p) {
            const float fade = 0.5f + 0.15f * noise::Value(p.x / scale * 0.05f, 0.f, 61u);
            return Rgba{0.36f, 0.47f, 0.6f, fade};
        });
    return c;
}

Canvas UiArt::Button(int width, int height, float scale, const Rgba& tint, bool lightFace) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Corners grow with the height up to a limit: at scale 1 a button 40 pixels high gets 12.8,
    // and from about 56 pixels on it stays at 18.
    const float r = std::min(h * 0.32f, 18.f * scale);
    const float rim = std::max(2.f, 3.f * scale);
    // A tint other than white replaces the leather colour and its alpha is dropped. `lightFace`
    // then still decides the rim and the stitching.
    const Rgba leather = !IsWhite(tint) ? Rgba{tint.r, tint.g, tint.b, 1.f}
                         : lightFace    ? Rgba::Hex(0xE2BE6A)
                                        : Rgba::Hex(0x7E2219);
    const glm::vec2 centre{w * 0.5f, h * 0.5f};
    // Brass rim, then the leather face with a soft gloss along its top.
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, centre, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}, r);
        },
        [&](glm::vec2 p) {
            const float t = p.y / h;
            return lightFace ? Mix(Rgba::Hex(0xA27A2C), Rgba::Hex(0x5C3F12), t)
                             : Mix(Rgba::Hex(0xF1D58C), Rgba::Hex(0x8E6720), t * 0.9f);
        });
    const glm::vec2 inner{w * 0.5f - rim, h * 0.5f - rim};
    c.Fill(
        rim - 1, rim - 1, w - rim + 1, h - rim + 1,
        [&](glm::vec2 p) { return sdf::RoundRect(p, centre, inner, r - rim); },
        [&](glm::vec2 p) {
            const float t = (p.y - rim) / (h - 2 * rim);
            const float grain = noise::Fbm(p.x / scale * 0.15f, p.y / scale * 0.15f, 71u, 3) - 0.5f;
            Rgba base = leather.Scaled(1.18f - 0.42f * t + grain * 0.08f);
            // The edges are given from high to low, so the gloss is strongest near the top and
            // gone by half height.
            const float gloss = SmoothStep(0.5f, 0.05f, t) * 0.22f;
            return Mix(base, Rgba{1.f, 0.95f, 0.85f, 1.f}, gloss);
        });
    // Stitching just inside the rim.
    const float s = rim + std::max(2.f, 3.5f * scale);
    const float dash = std::max(4.f, 7.f * scale);
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            // The absolute distance to an inset outline, less half a thread's width, turns the
            // filled shape into a thin line along it.
            return std::fabs(sdf::RoundRect(p, centre, {w * 0.5f - s, h * 0.5f - s}, std::max(1.f, r - s))) -
                   std::max(0.5f, 0.6f * scale);
        },
        [&](glm::vec2 p) {
            // The sine changes sign every `dash` units of x + y. At scale 1 the thread shows for
            // sums from 0 to 7 and has zero alpha from 7 to 14. Using the sum makes one formula
            // serve the horizontal and the vertical sides.
            const float on = std::sin((p.x + p.y) / dash * kPi) > 0.f ? 1.f : 0.f;
            return lightFace ? Rgba{0.35f, 0.22f, 0.05f, 0.35f * on} : Rgba{1.f, 0.9f, 0.7f, 0.35f * on};
        });
    return c;
}

Canvas UiArt::Panel(int width, int height, float scale, const Rgba& tint) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float r = 12.f * scale;
    const float rim = std::max(3.f, 5.f * scale);
    const glm::vec2 centre{w * 0.5f, h * 0.5f};
    const bool own = IsWhite(tint);
    // A tinted panel keeps its wood look by using the tint and a version of it at 80% brightness
    // as the two wood tones.
    const Rgba woodA = own ? Rgba::Hex(0x3B2414) : Rgba{tint.r, tint.g, tint.b, 1.f}.Scaled(0.8f);
    const Rgba woodB = own ? Rgba::Hex(0x553520) : Rgba{tint.r, tint.g, tint.b, 1.f};
    // Unlike Button, a tinted panel takes its opacity from the tint. Rim and wood must use the
    // same value to fade together.
    const float alpha = own ? 0.96f : std::max(tint.a, 0.f);
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, centre, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}, r);
        },
        [&](glm::vec2 p) { return Mix(Rgba::Hex(0xE9C773), Rgba::Hex(0x8C6420), p.y / h).WithAlpha(alpha); });
    const glm::vec2 inner{w * 0.5f - rim, h * 0.5f - rim};
    c.Fill(
        rim - 1, rim - 1, w - rim + 1, h - rim + 1,
        [&](glm::vec2 p) { return sdf::RoundRect(p, centre, inner, r - rim); },
        [&](glm::vec2 p) {
            // Stretched twelve times further across than down, so the grain runs sideways.
            const float grain = noise::Fbm(p.x / scale * 0.01f, p.y / scale * 0.12f, 81u, 4);
            // A change of 0.2 in the noise is one full light and dark ring, as 0.2 * 10 * pi is a
            // whole turn of the sine. The small y term adds another ring about every 100 units
            // down.
            const float rings = 0.5f + 0.5f * std::sin((grain * 10.f + p.y / scale * 0.02f) * kPi);
            Rgba base = Mix(woodA, woodB, rings * 0.7f);
            const glm::vec2 q = (p - centre) / inner;
            // Darkens the wood towards the rim, from full brightness at 60% of the way out to 75%
            // at the edge.
            base = base.Scaled(1.f - 0.25f * SmoothStep(0.6f, 1.f, std::max(std::fabs(q.x), std::fabs(q.y))));
            return base.WithAlpha(alpha);
        });
    // Brass studs in the corners.
    const float sr = std::max(2.f, 4.f * scale), so = rim + sr * 2.2f;
    for (glm::vec2 p :
         {glm::vec2{so, so}, glm::vec2{w - so, so}, glm::vec2{so, h - so}, glm::vec2{w - so, h - so}}) {
        // The shadow goes first and slightly down and to the right, so the stud covers all but a
        // sliver of it.
        c.FillCircle(p + glm::vec2(0.5f, 1.f) * scale, sr, {0.f, 0.f, 0.f, 0.4f});
        c.Fill(
            p.x - sr - 1, p.y - sr - 1, p.x + sr + 1, p.y + sr + 1,
            [&](glm::vec2 q) { return sdf::Circle(q, p, sr); },
            [&](glm::vec2 q) {
                // Runs from 0 at the stud's top to 1 at its bottom. The clamp is for the extra
                // pixel of margin around it.
                return Mix(Rgba::Hex(0xFFEDB0), Rgba::Hex(0x9A7227), Clamp01((q.y - p.y + sr) / (2 * sr)));
            });
    }
    return c;
}

Canvas UiArt::Generic(int width, int height, float scale, const Rgba& tint) {
    Canvas c(std::max(width, 2), std::max(height, 2));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The quarter limits keep the corners from meeting on small sprites: 20x10 at scale 1 gets a
    // radius of 2.5, not 8.
    const float r = std::min({8.f * scale, w * 0.25f, h * 0.25f});
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - 0.5f, h * 0.5f - 0.5f}, r);
        },
        [&](glm::vec2 p) {
            // The tint's alpha is ignored, and brightness falls from 108% at the top to 92% at the
            // bottom.
            return Rgba{tint.r, tint.g, tint.b, 1.f}.Scaled(1.08f - 0.16f * p.y / h);
        });
    return c;
}

Canvas UiArt::Cursor(int width, int height, float scale, bool activated, bool highContrast) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float thick = std::max(3.f, 6.f * scale);
    const float edge = std::max(1.f, 1.6f * scale); // the dark rim that keeps it clear on paper and felt
    // Half the stroke plus the dark rim must fit between a corner and the canvas border. At scale
    // 1 that makes 5.6 pixels, or 9.6 when activated, which draws the brackets inwards.
    const float inset = thick * 0.5f + edge + (activated ? 5.f * scale : 1.f);
    // Arms are 30% of the shorter side within limits: at scale 1 a side of 100 gives 30 and a side
    // of 200 gives 44.
    const float arm = std::clamp(std::min(w, h) * 0.3f, 10.f * scale, 44.f * scale);
    // High contrast: a bright yellow frame on a black rim.
    const Rgba brass = highContrast ? Rgba::Hex(activated ? 0xFFFFFF : 0xFFE600)
                       : activated  ? Rgba::Hex(0xFFE08A)
                                    : Rgba::Hex(0xE2B54E);
    const Rgba rim = highContrast ? Rgba::Hex(0x000000) : Rgba::Hex(0x2E1A08, 0.9f);
    if (activated)
        c.FillRoundRect(inset, inset, w - 2.f * inset, h - 2.f * inset, 10.f * scale,
                        Rgba::Hex(0xFFD978, 0.16f));
    const glm::vec2 corners[4] = {
        {inset, inset}, {w - inset, inset}, {inset, h - inset}, {w - inset, h - inset}};
    // All the dark strokes go down before any bright one. Finishing one arm at a time would lay
    // the second arm's rim over the bright end of the first.
    for (int pass = 0; pass < 2; ++pass) {
        const float lw = pass == 0 ? thick + 2.f * edge : thick;
        const Rgba& colour = pass == 0 ? rim : brass;
        for (const glm::vec2 corner : corners) {
            // The signs point both arms from their corner towards the middle of the frame.
            const float dx = corner.x < w * 0.5f ? 1.f : -1.f, dy = corner.y < h * 0.5f ? 1.f : -1.f;
            c.Line(corner, corner + glm::vec2(dx * arm, 0.f), lw, colour);
            c.Line(corner, corner + glm::vec2(0.f, dy * arm), lw, colour);
            if (pass == 1)
                c.FillCircle(corner, thick * 0.42f, Rgba::Hex(0x8C6420));
        }
    }
    return c;
}

// The name must match exactly, letter case included. One that matches none of the three gets the
// neutral diamond of buttons.
void UiArt::PadGlyph(Canvas& c, const std::string& name, float x, float y, float size) {
    const glm::vec2 ctr{x + size * 0.5f, y + size * 0.5f};
    const float r = size * 0.46f;
    const float stroke = std::max(1.2f, size * 0.11f);
    // Every pad's button is a dark round cap with a light rim.
    c.FillCircle(ctr, r, Rgba::Hex(0x2A2622));
    c.StrokeCircle(ctr, r - stroke * 0.3f, std::max(0.8f, size * 0.05f), Rgba::Hex(0x8A8378));
    const float g = r * 0.5f; // the half size of the mark on the cap
    if (name == art::kPadConfirmXbox) {
        // A green A.
        const Rgba green = Rgba::Hex(0x6BCB3C);
        c.Line({ctr.x - g * 0.8f, ctr.y + g}, {ctr.x, ctr.y - g}, stroke, green);
        c.Line({ctr.x, ctr.y - g}, {ctr.x + g * 0.8f, ctr.y + g}, stroke, green);
        // At this height the legs are 0.48 g from the middle, so a bar reaching 0.42 g ends within
        // their strokes and does not stick out.
        c.Line({ctr.x - g * 0.42f, ctr.y + g * 0.2f}, {ctr.x + g * 0.42f, ctr.y + g * 0.2f}, stroke * 0.85f,
               green);
    } else if (name == art::kPadConfirmPlayStation) {
        // A blue cross.
        const Rgba blue = Rgba::Hex(0x7EA8E8);
        c.Line({ctr.x - g, ctr.y - g}, {ctr.x + g, ctr.y + g}, stroke, blue);
        c.Line({ctr.x - g, ctr.y + g}, {ctr.x + g, ctr.y - g}, stroke, blue);
    } else if (name == art::kPadConfirmNintendo) {
        // A B: the stem and two bowls, each drawn as a run of short strokes.
        const Rgba ink = Rgba::Hex(0xF2EEE6);
        const float left = ctr.x - g * 0.6f, top = ctr.y - g, mid = ctr.y, bottom = ctr.y + g;
        c.Line({left, top}, {left, bottom}, stroke, ink);
        // The points follow the right half of an ellipse, from straight up to straight down. At
        // its widest the bowl is exactly `reach` from the stem, since 0.45 + 0.55 = 1. Starting at
        // the stem and closing back to it joins the curve at both ends.
        const auto bowl = [&](float y0, float y1, float reach) {
            const float cy = (y0 + y1) * 0.5f, ry = (y1 - y0) * 0.5f;
            glm::vec2 prev{left, y0};
            constexpr int kSteps = 10;
            for (int i = 1; i <= kSteps; ++i) {
                const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / kSteps;
                const glm::vec2 p{left + reach * 0.45f + reach * 0.55f * std::cos(a), cy + ry * std::sin(a)};
                c.Line(prev, p, stroke, ink);
                prev = p;
            }
            c.Line(prev, {left, y1}, stroke, ink);
        };
        bowl(top, mid, g * 1.15f);
        // The lower bowl reaches further out than the upper one, as in a printed B.
        bowl(mid, bottom, g * 1.35f);
    } else {
        // Four buttons in a diamond, the lowest one lit: the bottom face button, whatever its label.
        const float d = r * 0.5f, dot = r * 0.2f;
        const Rgba off = Rgba::Hex(0x8A8378), on = Rgba::Hex(0xF2EEE6);
        c.StrokeCircle({ctr.x, ctr.y - d}, dot, std::max(0.8f, size * 0.04f), off);
        c.StrokeCircle({ctr.x - d, ctr.y}, dot, std::max(0.8f, size * 0.04f), off);
        c.StrokeCircle({ctr.x + d, ctr.y}, dot, std::max(0.8f, size * 0.04f), off);
        c.FillCircle({ctr.x, ctr.y + d}, dot * 1.15f, on);
    }
}

void UiArt::InlineSprite(Canvas& c, const std::string& name, float x, float y, float size) {
    // Tested before the name is lower-cased, because PadGlyph compares whole names. Searching
    // backwards from position 0 can only match at the start.
    if (name.rfind("pad/", 0) == 0) {
        PadGlyph(c, name, x, y, size);
        return;
    }
    const std::string n = Lower(name);
    const glm::vec2 ctr{x + size * 0.5f, y + size * 0.5f};
    const float r = size * 0.45f;
    // Parts of names are enough here, so "hearts" works as well as "heart". A name with both suits
    // in it is drawn as a heart.
    if (n.find("heart") != std::string::npos || n.find("diamond") != std::string::npos) {
        const Rgba red = Rgba::Hex(0xD0303A);
        if (n.find("heart") != std::string::npos) {
            // The two lobes overlap by a tenth of r in the middle, and the triangle's top corners
            // lie near their outer sides, so the three pieces join into one outline.
            c.FillCircle(ctr + glm::vec2(-r * 0.45f, -r * 0.2f), r * 0.5f, red);
            c.FillCircle(ctr + glm::vec2(r * 0.45f, -r * 0.2f), r * 0.5f, red);
            c.FillPolygon({{ctr.x - r * 0.93f, ctr.y - r * 0.05f},
                           {ctr.x + r * 0.93f, ctr.y - r * 0.05f},
                           {ctr.x, ctr.y + r}},
                          red);
        } else {
            c.FillPolygon({{ctr.x, ctr.y - r},
                           {ctr.x + r * 0.7f, ctr.y},
                           {ctr.x, ctr.y + r},
                           {ctr.x - r * 0.7f, ctr.y}},
                          red);
        }
        return;
    }
    // "default" is the game's own glyph: the chip that prices are given in.
    if (n.find("chip") != std::string::npos || n.find("coin") != std::string::npos ||
        n.find("bank") != std::string::npos || n == "default") {
        // A gaming chip: red disc, cream notches, gold centre.
        c.FillCircle(ctr, r, Rgba::Hex(0xB3262E));
        for (int i = 0; i < 6; ++i) {
            const float a = kPi * 2.f * static_cast<float>(i) / 6.f;
            // The notches end at 0.96 r, just inside the disc, and begin at 0.64 r, which leaves a
            // red ring around the gold centre.
            c.FillCircle(ctr + glm::vec2(std::cos(a), std::sin(a)) * r * 0.8f, r * 0.16f,
                         Rgba::Hex(0xF6EEDB));
        }
        c.FillCircle(ctr, r * 0.5f, Rgba::Hex(0xE2B54E));
        c.StrokeCircle(ctr, r * 0.5f, std::max(0.8f, r * 0.06f), Rgba::Hex(0x8C6420));
        return;
    }
    // Anything else: a faceted gold gem.
    c.FillPolygon({{ctr.x, ctr.y - r},
                   {ctr.x + r * 0.85f, ctr.y - r * 0.2f},
                   {ctr.x, ctr.y + r},
                   {ctr.x - r * 0.85f, ctr.y - r * 0.2f}},
                  Rgba::Hex(0xE2B54E));
    // A paler, narrower facet from the same top point, ending above the bottom tip, gives the gem
    // its shine.
    c.FillPolygon({{ctr.x, ctr.y - r},
                   {ctr.x + r * 0.35f, ctr.y - r * 0.2f},
                   {ctr.x, ctr.y + r * 0.6f},
                   {ctr.x - r * 0.35f, ctr.y - r * 0.2f}},
                  Rgba::Hex(0xFFF0B8));
}

Canvas UiArt::PencilLine(int width, int height, float scale, uint32_t seed) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // A quick stroke: starts a little low on the left, rises slightly, wobbles, tapers at both ends.
    const float y0 = h * (0.56f + (noise::Hash(1, 1, seed) - 0.5f) * 0.12f);
    const float y1 = h * (0.44f + (noise::Hash(2, 2, seed) - 0.5f) * 0.12f);
    const float thick = std::max(1.5f, 2.6f * scale);
    for (int x = 0; x < c.Width(); ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / w;
        // The wobble is about one and a half waves over the whole length, and the seed picks one
        // of seven starting phases.
        const float cy = y0 + (y1 - y0) * u + std::sin(u * 9.f + static_cast<float>(seed % 7)) * h * 0.025f;
        // Full strength is reached after 4% of the length and fades from 93% on: for a stroke 200
        // pixels long, the first 8 and the last 14 pixels.
        const float taper = SmoothStep(0.f, 0.04f, u) * SmoothStep(1.f, 0.93f, u);
        // This is half the stroke's height, so at scale 1 the line is 5.2 pixels thick in the
        // middle and 55% of that at its very ends.
        const float half = thick * (0.55f + 0.45f * taper);
        for (int y = static_cast<int>(cy - half - 2.f); y <= static_cast<int>(cy + half + 2.f); ++y) {
            const float d = std::fabs(static_cast<float>(y) + 0.5f - cy) - half;
            // A pixel centre right on the edge is half covered, and one half a pixel inside is
            // fully covered, which smooths the outline.
            const float cov = Clamp01(0.5f - d);
            if (cov <= 0.f)
                continue;
            // Graphite leaves grain on paper.
            const float grain = 0.7f + 0.3f * noise::Hash(x, y, seed + 5u);
            c.Blend(x, y, Rgba{0.2f, 0.2f, 0.23f, 0.85f * grain * (0.6f + 0.4f * taper)}, cov);
        }
    }
    return c;
}

Canvas UiArt::DropShadow(int width, int height, float scale) {
    // The margin for the blur is a whole number of pixels and at least 4: scale 1 gives 14, while
    // scale 0.25 would give 3 and is raised.
    const int pad = std::max(4, static_cast<int>(14.f * scale));
    return artkit::SoftShadow(width, height, 8.f * scale, pad, 0.5f);
}

} // namespace ms
