#include "backend/sdl/RuneArt.h"

#include "backend/sdl/ArtKit.h"
#include "engine/Animator.h"
#include "game/ArtNames.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace ms {

namespace {

constexpr float kPi = 3.14159265f;
using artkit::Clamp01;
using artkit::SmoothStep;

const Rgba kSlate = Rgba::Hex(0x59606A);
const Rgba kGroove = Rgba::Hex(0x1E2228);
const Rgba kGrooveLight = Rgba::Hex(0xC9CED6, 0.35f);
const Rgba kAmber = Rgba::Hex(0xFFB84A);
const Rgba kAmberCore = Rgba::Hex(0xFFF0C8);
const Rgba kRed = Rgba::Hex(0xFF3B30);
const Rgba kRedCore = Rgba::Hex(0xFFD2CB);
const Rgba kPaleHalo = Rgba::Hex(0xD8DCE2, 0.75f);

// A glyph is a few strokes in a unit box (-1..1, y down), drawn as one shape so joints do not darken.
using Stroke = std::vector<glm::vec2>;
using Glyph = std::vector<Stroke>;

Stroke Arc(glm::vec2 centre, float radius, float fromDegrees, float toDegrees, int steps) {
    Stroke s;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps) * kPi / 180.f;
        s.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return s;
}

Glyph GlyphOf(int kind) {
    switch (kind) {
    case 0: { // redraw: a loop that comes round again, its arrowhead along the way it turns
        const float radius = 0.56f;
        const float endDegrees = 300.f;
        const float a = endDegrees * kPi / 180.f;
        const glm::vec2 tip = radius * glm::vec2(std::cos(a), std::sin(a));
        const glm::vec2 ahead{-std::sin(a), std::cos(a)};
        const glm::vec2 side{-ahead.y, ahead.x};
        const float head = 0.32f;
        return {Arc({0.f, 0.f}, radius, 10.f, endDegrees, 28),
                {tip - ahead * head + side * head * 0.8f, tip + ahead * 0.06f,
                 tip - ahead * head - side * head * 0.8f}};
    }
    case 1: // raise: an arrow up with a bar under it
        return {{{0.f, 0.62f}, {0.f, -0.62f}},
                {{-0.4f, -0.2f}, {0.f, -0.62f}, {0.4f, -0.2f}},
                {{-0.3f, 0.62f}, {0.3f, 0.62f}}};
    case 2: // lower: the same arrow pointing down
        return {{{0.f, -0.62f}, {0.f, 0.62f}},
                {{-0.4f, 0.2f}, {0.f, 0.62f}, {0.4f, 0.2f}},
                {{-0.3f, -0.62f}, {0.3f, -0.62f}}};
    case 3: // join: two strokes meeting in one
        return {{{-0.48f, -0.62f}, {0.f, 0.f}, {0.48f, -0.62f}}, {{0.f, 0.f}, {0.f, 0.64f}}};
    case 4: // split: one stroke parting in two
        return {{{0.f, -0.64f}, {0.f, 0.f}}, {{-0.48f, 0.62f}, {0.f, 0.f}, {0.48f, 0.62f}}};
    default: { // change suit: one suit's diamond handed on to the next
        auto diamond = [](glm::vec2 c) {
            return Stroke{c + glm::vec2(0.f, -0.5f), c + glm::vec2(0.33f, 0.f), c + glm::vec2(0.f, 0.5f),
                          c + glm::vec2(-0.33f, 0.f), c + glm::vec2(0.f, -0.5f)};
        };
        return {diamond({-0.29f, -0.2f}), diamond({0.29f, 0.2f})};
    }
    }
}

float GlyphDistance(glm::vec2 p, const Glyph& glyph, glm::vec2 centre, float scale, float halfWidth) {
    float d = 1e9f;
    for (const Stroke& s : glyph)
        for (size_t i = 1; i < s.size(); ++i)
            d = std::min(d, sdf::Segment(p, centre + s[i - 1] * scale, centre + s[i] * scale, halfWidth));
    return d;
}

void DrawGlyph(Canvas& c, const Glyph& glyph, glm::vec2 centre, float scale, float width, const Rgba& color) {
    const float e = scale + width;
    c.Fill(
        centre.x - e - 1, centre.y - e - 1, centre.x + e + 1, centre.y + e + 1,
        [&](glm::vec2 p) { return GlyphDistance(p, glyph, centre, scale, width * 0.5f); },
        [&](glm::vec2) { return color; });
}

struct Frame {
    int size, pad;
    float s, p0;
    glm::vec2 centre;
    float glyphScale, stroke, radius;
};

Frame FrameOf(int size) {
    size = std::max(size, 12);
    const int pad = RuneArt::Padding(size);
    const float s = static_cast<float>(size);
    const float p0 = static_cast<float>(pad);
    return {size,     pad, s, p0, {p0 + s * 0.5f, p0 + s * 0.5f}, s * 0.3f, std::max(1.6f, s * 0.085f),
            s * 0.24f};
}

// The stone's outline: a rounded slab whose edge wanders a little, as hewn stone does.
float StoneDistance(glm::vec2 p, const Frame& f) {
    const glm::vec2 q = p - f.centre;
    const float a = std::atan2(q.y, q.x);
    const float wobble = (std::sin(a * 3.f + 0.7f) * 0.5f + std::sin(a * 5.f + 2.1f) * 0.3f) * f.s * 0.018f;
    return sdf::RoundRect(p, f.centre, glm::vec2(f.s * 0.46f), f.radius) - wobble;
}

} // namespace

RuneArt::Look RuneArt::LookOf(int kind, const Animator* animator) {
    Look look;
    look.kind = std::clamp(kind, 0, kKinds - 1);
    if (!animator)
        return look;
    const bool plain = animator->GetBool(art::kChargedParam);
    const bool redNow = animator->GetBool(art::kChargeRedParam);
    look.charged = plain || redNow;
    // A spent rune's glow fades out in the colour it had: the look whose bool went off last.
    look.red = look.charged ? redNow
                            : animator->BoolChangedAt(art::kChargeRedParam) >
                                  animator->BoolChangedAt(art::kChargedParam);
    look.armed = animator->GetBool(art::kSelectedParam);
    look.chargeChangedAt =
        std::max(animator->BoolChangedAt(art::kChargedParam), animator->BoolChangedAt(art::kChargeRedParam));
    look.armedChangedAt = animator->BoolChangedAt(art::kSelectedParam);
    return look;
}

int RuneArt::Padding(int size) {
    return std::max(5, size / 4);
}

Canvas RuneArt::Stone(int kind, int size) {
    const Frame f = FrameOf(size);
    Canvas c(f.size + f.pad * 2, f.size + f.pad * 2);
    Canvas shadow(c.Width(), c.Height());
    shadow.Fill(
        0, 0, shadow.Width(), shadow.Height(),
        [&](glm::vec2 p) { return StoneDistance(p - glm::vec2(f.s * 0.04f, f.s * 0.07f), f); },
        [](glm::vec2) {
            return Rgba{0.f, 0.f, 0.f, 0.55f};
        });
    shadow.Blur(std::max(2, f.pad / 2));
    c.Draw(shadow, 0, 0);
    // Slate lit from the lamp above left: lighter towards the top-left edge, grain across it.
    c.Fill(
        0, 0, c.Width(), c.Height(), [&](glm::vec2 p) { return StoneDistance(p, f); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - f.centre) / (f.s * 0.5f);
            const float grain = noise::Fbm(p.x / f.s * 6.f, p.y / f.s * 6.f, 71u, 3);
            const float streak = noise::Value(p.x / f.s * 2.f + p.y / f.s * 9.f, 0.5f, 72u);
            const float edge = Clamp01(-StoneDistance(p, f) / (f.s * 0.09f));
            const float bevel = (1.f - edge) * (-(q.x + q.y) * 0.5f);
            const float k = 1.02f - 0.16f * (q.x * 0.4f + q.y * 0.6f) + (grain - 0.5f) * 0.22f +
                            (streak - 0.5f) * 0.08f + bevel * 0.35f;
            return kSlate.Scaled(k);
        });
    // The glyph cut into it: the far wall of the groove catches the light.
    const Glyph glyph = GlyphOf(kind);
    DrawGlyph(c, glyph, f.centre + glm::vec2(f.stroke * 0.28f), f.glyphScale, f.stroke, kGrooveLight);
    DrawGlyph(c, glyph, f.centre, f.glyphScale, f.stroke, kGroove);
    return c;
}

Canvas RuneArt::Glow(int kind, int size, bool red) {
    const Frame f = FrameOf(size);
    Canvas c(f.size + f.pad * 2, f.size + f.pad * 2);
    const Glyph glyph = GlyphOf(kind);
    const Rgba light = red ? kRed : kAmber;
    // A faint light in the stone itself, the bloom round the glyph, then its hot core.
    c.Fill(
        0, 0, c.Width(), c.Height(), [&](glm::vec2 p) { return StoneDistance(p, f) + f.s * 0.06f; },
        [&](glm::vec2 p) {
            const float d = glm::length(p - f.centre) / (f.s * 0.5f);
            return light.WithAlpha(0.16f * Clamp01(1.f - d * d));
        });
    Canvas bloom(c.Width(), c.Height());
    DrawGlyph(bloom, glyph, f.centre, f.glyphScale, f.stroke * 2.4f, light.WithAlpha(0.8f));
    bloom.Blur(std::max(2, static_cast<int>(f.stroke * 1.6f)));
    c.Draw(bloom, 0, 0);
    DrawGlyph(c, glyph, f.centre, f.glyphScale, f.stroke * 1.05f, light);
    DrawGlyph(c, glyph, f.centre, f.glyphScale, f.stroke * 0.45f, red ? kRedCore : kAmberCore);
    return c;
}

Canvas RuneArt::Halo(int size, bool charged, bool red) {
    const Frame f = FrameOf(size);
    const Rgba ring = !charged ? kPaleHalo : red ? kRed : kAmberCore.WithAlpha(0.95f);
    Canvas c(f.size + f.pad * 2, f.size + f.pad * 2);
    // The ring stands just off the stone's edge, inside the margin the stone's canvas leaves.
    const int body = static_cast<int>(f.s * 1.04f);
    const int glowPad = std::max(2, (c.Width() - body) / 2);
    const Canvas glow = artkit::Glow(body, body, f.radius * 1.2f, glowPad, ring);
    c.Draw(glow, (c.Width() - glow.Width()) / 2, (c.Height() - glow.Height()) / 2);
    return c;
}

} // namespace ms
