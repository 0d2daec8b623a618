#include "IconArt.h"

#include "backend/sdl/ArtKit.h"
#include "backend/sdl/CardArt.h"
#include "backend/sdl/OnceLog.h"
#include "engine/Log.h"
#include "game/ArtNames.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace ms {

namespace {

constexpr float kPi = 3.14159265f;
using artkit::Clamp01;

// The table's own colours.
const Rgba kFelt = Rgba::Hex(0x1F5D3D);
const Rgba kCream = Rgba::Hex(0xFBF6E8);
const Rgba kCreamEdge = Rgba::Hex(0xEFE4CB);
const Rgba kBlackInk = Rgba::Hex(0x1B1B22);
// Spades are suit 3: its ace is card 3 * 13 + (14 - 2).
constexpr const char* kAceOfSpades = "card/front/51";

// The cream face every card of the game has, with its thin darker edge.
void PaintCardFace(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const glm::vec2 centre{w * 0.5f, h * 0.5f}, half{w * 0.5f - 0.5f, h * 0.5f - 0.5f};
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, w * 0.075f); },
        [&](glm::vec2 p) {
            const float d = glm::length((p - centre) / glm::vec2(w * 0.62f, h * 0.62f));
            return Mix(kCream, kCreamEdge, Clamp01(d * d));
        });
    c.StrokeRoundRect(0.5f, 0.5f, w - 1.f, h - 1.f, w * 0.075f, std::max(0.8f, w * 0.012f),
                      Rgba::Hex(0x8C7A55, 0.8f));
}

} // namespace

Canvas IconArt::Paint(int size) {
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    PaintFrame(c, s);
    if (size < 32) {
        // One upright card reads best in a handful of pixels.
        const int ch = static_cast<int>(std::lround(s * 0.62f));
        Place(c, PaintSmallAce(static_cast<int>(std::lround(ch * 0.72f)), ch), 1, {s * 0.5f, s * 0.5f}, 0.f,
              0.f);
        return c;
    }
    // The game's own ace of spades fanned over the table's deck back, painted four times larger and
    // resampled, and fanned wide enough that the back's moon shows beside the ace.
    constexpr int kDetail = 4;
    const int ch = static_cast<int>(std::lround(s * 0.45f));
    const int cw = static_cast<int>(std::lround(ch * 0.7f));
    // The icon keeps the game's own faces, the same on every machine.
    Log quiet;
    OnceLog log(quiet);
    CardArt cards(m_fonts, log);
    Place(c, cards.Paint(CardLook::FromTexture(art::kTableBack), cw * kDetail, ch * kDetail), kDetail,
          {s * 0.385f, s * 0.47f}, -14.f, 0.5f);
    // Below 64 pixels the game's ace shows its pip too small; the big spade stands in.
    const Canvas ace = size >= 64
                           ? cards.Paint(CardLook::FromTexture(kAceOfSpades), cw * kDetail, ch * kDetail)
                           : PaintSmallAce(cw * kDetail, ch * kDetail);
    Place(c, ace, kDetail, {s * 0.615f, s * 0.53f}, 9.f, 0.6f);
    return c;
}

void IconArt::PaintFrame(Canvas& c, float s) {
    const bool small = s < 32.f, large = s >= 64.f;
    // A little room around the tile for its own shadow at sizes that can show one.
    const float margin = small ? 0.5f : s * 0.05f;
    const glm::vec2 centre{s * 0.5f, s * 0.5f - (small ? 0.f : s * 0.01f)};
    const glm::vec2 half{s * 0.5f - margin, s * 0.5f - margin};
    const float radius = s * 0.16f;
    if (!small) {
        Canvas shadow(c.Width(), c.Height());
        shadow.FillRoundRect(centre.x - half.x, centre.y - half.y + s * 0.02f, half.x * 2, half.y * 2, radius,
                             {0.f, 0.f, 0.f, 0.55f});
        shadow.Blur(std::max(1, static_cast<int>(s * 0.018f)));
        c.Draw(shadow, 0, 0);
    }
    // The rail's profile from the outer edge inwards, as on the table: polished walnut, a brass line,
    // the stuffed oxblood bumper (large sizes only), then the cloth.
    const float wood = small ? std::max(2.f, s * 0.12f) : s * (large ? 0.07f : 0.085f);
    const float brass = small ? wood : wood + std::max(1.f, s * 0.012f);
    const float pad = large ? brass + s * 0.045f : brass;
    const float ppu = s * 0.14f; // the grain's scale
    c.Fill(
        0, 0, s, s, [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, radius); },
        [&](glm::vec2 p) {
            const float d = -sdf::RoundRect(p, centre, half, radius);
            const glm::vec2 q = p - centre;
            // Along the side the pixel belongs to; the sides meet in mitred joints on the diagonals.
            const float a = std::fabs(q.y) > std::fabs(q.x) ? p.x : p.y;
            if (d < wood) {
                const float t = Clamp01(d / wood);
                const float grain = noise::Fbm(
                    a / ppu * 1.4f, d / ppu * 14.f + std::sin(a / ppu * 2.1f) * 0.6f, 41u, small ? 2 : 4);
                const float rings = 0.5f + 0.5f * std::sin((grain * 9.f + d / ppu * 3.f) * kPi);
                Rgba base = Mix(Rgba::Hex(0x5A321A), Rgba::Hex(0x7A4724), rings * 0.6f + grain * 0.4f);
                base = base.Scaled(0.7f + 0.5f * std::sin(t * kPi));
                const float gloss = std::exp(-std::pow((t - 0.32f) * 7.f, 2.f));
                return Mix(base, Rgba::Hex(0xE8B87A), gloss * 0.3f);
            }
            if (d < brass)
                return Mix(Rgba::Hex(0xB88A35), Rgba::Hex(0xF2D38A),
                           std::sin(Clamp01((d - wood) / (brass - wood)) * kPi));
            if (d < pad) {
                const float t = (d - brass) / (pad - brass);
                const float crease = noise::Fbm(a / ppu * 6.f, d / ppu * 6.f, 43u, 3);
                Rgba col =
                    Rgba::Hex(0x5B1C18).Scaled(0.45f + 0.85f * std::sin(t * kPi) + (crease - 0.5f) * 0.16f);
                col = Mix(col, Rgba::Hex(0xC06A52), std::exp(-std::pow((t - 0.35f) * 5.f, 2.f)) * 0.3f);
                if (s >= 128.f) {
                    // Brass tacks along the bumper.
                    const float spacing = s * 0.075f;
                    const float ta =
                        std::fmod(std::fabs(a - centre.x) + spacing * 0.5f, spacing) - spacing * 0.5f;
                    const float td = d - (brass + pad) * 0.5f;
                    const float tr = std::sqrt(ta * ta + td * td),
                                tackR = std::max(1.5f, (pad - brass) * 0.11f);
                    col = Mix(col,
                              Mix(Rgba::Hex(0x9C742C), Rgba::Hex(0xFFE3A0), Clamp01(1.f - tr / tackR) * 0.8f),
                              Clamp01(tackR + 0.5f - tr));
                }
                return col;
            }
            // The cloth: woven, lit warm in the middle by the lamp, darker towards the rail.
            const glm::vec2 u = q / (half - pad);
            const float lamp = std::exp(-glm::dot(u, u) * 1.6f);
            const float weave = noise::Value(p.x * 0.9f, p.y * 0.9f, 31u) - 0.5f;
            Rgba felt = kFelt.Scaled(0.78f + 0.3f * lamp + weave * (small ? 0.f : 0.06f));
            felt = Mix(felt, Rgba::Hex(0xFFD98C), lamp * 0.08f);
            const float shade = 1.f - Clamp01((d - pad) / (s * 0.06f));
            return felt.Scaled(1.f - 0.45f * shade * shade);
        });
}

Canvas IconArt::PaintSmallAce(int width, int height) {
    Canvas c(std::max(width, 4), std::max(height, 4));
    PaintCardFace(c);
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    artkit::DrawInk(c, m_fonts, FontLibrary::Face::Sans, "\u2660", h * 0.56f, {w * 0.5f, h * 0.52f},
                    kBlackInk);
    return c;
}

void IconArt::Place(Canvas& c, const Canvas& card, int detail, glm::vec2 centre, float degrees,
                    float shadowOpacity) {
    const float a = degrees * kPi / 180.f, cs = std::cos(a), sn = std::sin(a);
    const float k = static_cast<float>(detail);
    const glm::vec2 half{card.Width() * 0.5f, card.Height() * 0.5f};
    const float reach = glm::length(half) / k + 2.f;
    const int x0 = std::max(0, static_cast<int>(centre.x - reach)),
              x1 = std::min(c.Width(), static_cast<int>(centre.x + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(centre.y - reach)),
              y1 = std::min(c.Height(), static_cast<int>(centre.y + reach) + 1);
    // Resampled with 4x4 samples a pixel, colours averaged by their alpha.
    constexpr int kSamples = 4;
    Canvas turned(c.Width(), c.Height()), shadow(c.Width(), c.Height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float r = 0, g = 0, b = 0, alpha = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p{x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples};
                    const glm::vec2 d = p - centre;
                    const glm::vec2 local = glm::vec2{d.x * cs + d.y * sn, -d.x * sn + d.y * cs} * k + half;
                    const Rgba px = card.Get(static_cast<int>(std::floor(local.x)),
                                             static_cast<int>(std::floor(local.y)));
                    r += px.r * px.a;
                    g += px.g * px.a;
                    b += px.b * px.a;
                    alpha += px.a;
                }
            if (alpha <= 0.f)
                continue;
            turned.Blend(x, y, {r / alpha, g / alpha, b / alpha, 1.f}, alpha / (kSamples * kSamples));
            shadow.Blend(x, y, {0.f, 0.f, 0.f, 1.f}, alpha / (kSamples * kSamples));
        }
    if (shadowOpacity > 0.f) {
        const float height = static_cast<float>(card.Height()) / k;
        shadow.Blur(std::max(1, static_cast<int>(height * 0.05f)));
        c.Draw(shadow, static_cast<int>(std::lround(height * 0.02f)),
               static_cast<int>(std::lround(height * 0.045f)), shadowOpacity);
    }
    c.Draw(turned, 0, 0);
}

} // namespace ms
