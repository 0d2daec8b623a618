/*
 * Paints the slot machine piece by piece, each on a canvas of its own that is returned to the
 * caller. The pieces share the fractions and helpers at the top so that they line up when laid
 * over each other: Cabinet and Bulbs both take the bulbs' places from BulbPositions, and Strip and
 * PayTable both draw through DrawSymbol. FaceAtRow and StripCentre are a pair, one saying which
 * face a strip row holds, the other which point of the strip belongs to a wheel's angle. Within a
 * piece later shapes cover earlier ones, so the order of drawing matters.
 */
#include "backend/sdl/SlotArt.h"

#include "backend/sdl/ArtKit.h"
#include "backend/sdl/PropArt.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace ms {

namespace {

constexpr float kPi = 3.14159265f;
using artkit::Clamp01;
using artkit::SmoothStep;

// The cabinet's parts, as fractions of its box. The windows and the table of payouts are the scene's
// own objects lying over it; the panel and the marquee are painted to frame them.
constexpr float kSide = 0.055f;                           // the walnut sides' width
// Measured from the body's top edge, inside the shadow margin, while the marquee is measured from
// the canvas edge. At 200 by 400 the cap ends at 6 + 14 = 20 and the marquee starts at 18, so the
// marquee must be painted after the cap.
constexpr float kTopCap = 0.035f;                         // the chrome cap along the top
// The last two numbers, read as .z and .w, are the right and bottom edges, not a width and a
// height.
constexpr glm::vec4 kMarquee{0.1f, 0.045f, 0.9f, 0.175f}; // x0, y0, x1, y1
constexpr glm::vec4 kReelPanel{0.06f, 0.185f, 0.94f, 0.525f};
constexpr glm::vec4 kTray{0.27f, 0.915f, 0.73f, 0.985f};
constexpr int kBulbsAlong = 9; // on each long edge of the marquee

const Rgba kEnamel = Rgba::Hex(0x9E1420);
const Rgba kEnamelDeep = Rgba::Hex(0x4E070D);
const Rgba kGoldLine = Rgba::Hex(0xE2B45A);

// The clamp lets callers pass a plain sum of slopes: WheelGlass reaches 1.3 in its upper left
// corner and -0.1 in its lower right, which become full light and full dark.
Rgba Chrome(float light) {
    return Mix(Rgba::Hex(0x4B5058), Rgba::Hex(0xF4F6F8), Clamp01(light));
}

Rgba Brass(float light) {
    return Mix(Rgba::Hex(0x7A5518), Rgba::Hex(0xF3D488), Clamp01(light));
}

// Dividing by `scale` ties the grain to the cabinet's width instead of to pixels. The noise
// changes much faster across (9) than down (1.4), which draws it out into upright grain, and the
// sine turns it into alternating light and dark streaks.
Rgba Walnut(glm::vec2 p, float scale) {
    const float grain = noise::Fbm(p.x / scale * 9.f, p.y / scale * 1.4f, 611u, 3);
    const float streak = 0.5f + 0.5f * std::sin((grain * 7.f + p.x / scale * 3.f) * kPi);
    return Mix(Rgba::Hex(0x3A1E0E), Rgba::Hex(0x6A3A1C), streak * 0.5f + grain * 0.4f);
}

// The bulbs round the marquee, in pixels of a box `w` by `h`, with the radius they are drawn at.
std::vector<glm::vec2> BulbPositions(float w, float h, float& radius) {
    const float x0 = kMarquee.x * w, x1 = kMarquee.z * w, y0 = kMarquee.y * h, y1 = kMarquee.w * h;
    // The radius goes back to the caller because bulbs, sockets and glow are all sized from it. A
    // marquee 52 pixels high gives 4.68; the floor of 1.2 keeps the bulbs visible on a tiny
    // cabinet.
    radius = std::max(1.2f, (y1 - y0) * 0.09f);
    std::vector<glm::vec2> out;
    for (int i = 0; i < kBulbsAlong; ++i) {
        const float x = x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(kBulbsAlong);
        out.push_back({x, y0 + radius * 1.5f});
    }
    // The lower row runs right to left so that the list goes once round the marquee. Neighbours in
    // the list then stay neighbours on the frame, also at both ends, and odd and even bulbs
    // alternate all the way round, which Bulbs relies on.
    for (int i = kBulbsAlong - 1; i >= 0; --i) {
        const float x = x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(kBulbsAlong);
        out.push_back({x, y1 - radius * 1.5f});
    }
    return out;
}

void Seven(Canvas& c, glm::vec2 o, float s, const Rgba& body, const Rgba& edge) {
    // The bar across the top and the stroke falling to the lower left, drawn twice: the dark edge a
    // little wider, the colour over it.
    auto shape = [&](float grow, const Rgba& col) {
        // Growing moves the corner out by `grow` and adds twice that to the size, so the wider
        // shape stays centred on the plain one. The stroke starts at -0.3, inside the bar's -0.38
        // to -0.21, which leaves no gap between them.
        c.FillRoundRect(o.x - s * 0.3f - grow, o.y - s * 0.38f - grow, s * 0.62f + grow * 2.f,
                        s * 0.17f + grow * 2.f, s * 0.03f + grow, col);
        c.FillPolygon({o + glm::vec2(s * 0.32f + grow, -s * 0.3f - grow),
                       o + glm::vec2(s * 0.12f + grow, -s * 0.3f),
                       o + glm::vec2(-s * 0.13f - grow * 0.7f, s * 0.4f + grow),
                       o + glm::vec2(-s * 0.33f - grow, s * 0.4f + grow)},
                      col);
    };
    // The edge must come first: the body then covers all but a rim of a twentieth of the size, 5
    // pixels on a symbol of 100.
    shape(s * 0.05f, edge);
    shape(0.f, body);
    c.Line(o + glm::vec2(-s * 0.25f, -s * 0.335f), o + glm::vec2(s * 0.22f, -s * 0.335f),
           std::max(1.f, s * 0.035f), Rgba{1.f, 1.f, 1.f, 0.45f});
}

void Bell(Canvas& c, glm::vec2 o, float s, const Rgba& light, const Rgba& dark) {
    const glm::vec2 top = o + glm::vec2(0.f, -s * 0.14f);
    // The knob goes down before the body, whose dome then hides its foot.
    c.FillCircle(o + glm::vec2(0.f, -s * 0.4f), s * 0.055f, dark);
    // The body: a dome flaring to a lip, shaded from the upper left.
    c.Fill(
        o.x - s * 0.5f, o.y - s * 0.5f, o.x + s * 0.5f, o.y + s * 0.5f,
        [&](glm::vec2 p) {
            // Work in units of the bell's size, with the centre at 0; both branches below multiply
            // by `s` again, since the fill wants its distance in pixels.
            const glm::vec2 q = (p - o) / s;
            if (q.y < -0.14f)
                return (glm::length(p - top) - s * 0.23f);
            // `t` runs from 0 where the dome ends (-0.14) to 1 at the lip (0.26). The half width
            // starts at 0.23, the dome's own radius, so the two parts meet without a step.
            // Squaring `t` keeps the flare for the bottom: 0.2675 halfway down, 0.38 at the lip.
            const float t = Clamp01((q.y + 0.14f) / 0.4f);
            const float half = 0.23f + 0.15f * t * t;
            return std::max(std::fabs(q.x) - half, q.y - 0.26f) * s;
        },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - o) / s;
            return Mix(dark, light, Clamp01(0.75f - q.x * 1.3f - q.y * 0.4f));
        });
    // The lip overlaps the body's flat lower end, and the clapper drawn after it hangs out below.
    c.FillRoundRect(o.x - s * 0.41f, o.y + s * 0.21f, s * 0.82f, s * 0.09f, s * 0.045f, dark);
    c.FillCircle(o + glm::vec2(0.f, s * 0.35f), s * 0.075f, dark);
    c.Line(top + glm::vec2(-s * 0.1f, -s * 0.08f), top + glm::vec2(-s * 0.14f, s * 0.2f),
           std::max(1.f, s * 0.04f), Rgba{1.f, 1.f, 1.f, 0.5f});
}

void Orange(Canvas& c, glm::vec2 o, float s, const Rgba& peel, const Rgba& leaf) {
    // The fruit sits a little below the centre to leave room in the symbol's box for the leaf.
    const glm::vec2 ctr = o + glm::vec2(0.f, s * 0.05f);
    const float r = s * 0.33f;
    c.Fill(
        ctr.x - r - 1.f, ctr.y - r - 1.f, ctr.x + r + 1.f, ctr.y + r + 1.f,
        [&](glm::vec2 p) { return sdf::Circle(p, ctr, r); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / r;
            // Sampled at the canvas position, not relative to the fruit, so oranges at different
            // places get different dimples. Dividing by `s` keeps the dimples in proportion to the
            // fruit.
            const float dimple = noise::Value(p.x / s * 22.f, p.y / s * 22.f, 617u);
            const float light = Clamp01(0.7f - q.x * 0.45f - q.y * 0.55f);
            return peel.Scaled(0.62f + 0.5f * light + 0.06f * (dimple - 0.5f));
        });
    c.FillCircle(ctr + glm::vec2(-r * 0.35f, -r * 0.38f), r * 0.16f, Rgba{1.f, 1.f, 1.f, 0.4f});
    // A leaf on a short stem at the top.
    c.Line(ctr + glm::vec2(0.f, -r * 0.92f), ctr + glm::vec2(s * 0.02f, -r * 1.15f),
           std::max(1.f, s * 0.035f), leaf.Scaled(0.6f));
    c.Fill(
        o.x - s * 0.5f, o.y - s * 0.5f, o.x + s * 0.5f, o.y + s * 0.5f,
        [&](glm::vec2 p) {
            // The leaf's middle line lies 1.12 radii above the fruit's centre. The colour below
            // splits at that same height, lighter above and darker beneath, so the two must be
            // changed together.
            return sdf::Ellipse(p, ctr + glm::vec2(s * 0.14f, -r * 1.12f), {s * 0.14f, s * 0.06f});
        },
        [&](glm::vec2 p) { return leaf.Scaled(p.y < ctr.y - r * 1.12f ? 1.15f : 0.85f); });
}

} // namespace

// `moon` changes only the two colours handed on, never the shape. Unknown draws nothing, leaving
// whatever is already on the canvas.
void SlotArt::DrawSymbol(Canvas& c, Symbol symbol, glm::vec2 centre, float size, bool moon) {
    switch (symbol) {
    case Symbol::Seven:
        Seven(c, centre, size, moon ? Rgba::Hex(0x9CCBFF) : Rgba::Hex(0xD01A2A),
              moon ? Rgba::Hex(0x0E1630) : Rgba::Hex(0x4A0A10));
        break;
    case Symbol::Bell:
        Bell(c, centre, size, moon ? Rgba::Hex(0xF2F4F8) : Rgba::Hex(0xFFE28A),
             moon ? Rgba::Hex(0x6A7284) : Rgba::Hex(0x9A6A14));
        break;
    case Symbol::Orange:
        Orange(c, centre, size, moon ? Rgba::Hex(0xE8C27A) : Rgba::Hex(0xF08A1C),
               moon ? Rgba::Hex(0x7FA8B8) : Rgba::Hex(0x3E8A2E));
        break;
    case Symbol::Unknown:
        break;
    }
}

int SlotArt::FaceAtRow(int row) {
    // Row 1 is face 0; the faces run backwards down the strip, so a wheel turning on shows the next
    // face coming down from above.
    return ((11 - row) % 10 + 10) % 10;
}

float SlotArt::StripCentre(float degrees) {
    // The answer is counted in rows from the strip's top, with .5 for the middle of a row. 0
    // degrees gives 11.5, the middle of row 11 and so face 0; 36 degrees gives 10.5, which is face
    // 1. A full turn ends at 1.5, face 0 again, so jumping from 360 back to 0 shows no change. The
    // angle is not wrapped here.
    return 11.5f - degrees / 36.f;
}

Canvas SlotArt::Strip(int width, int faceHeight, bool moon, bool blurred) {
    // A face is at least 4 pixels high, and the canvas grows from this corrected height, so its
    // real height can differ from rows times the argument.
    const int fh = std::max(faceHeight, 4);
    Canvas c(std::max(width, 4), fh * kStripRows);
    const float w = static_cast<float>(c.Width()), f = static_cast<float>(fh);
    const Rgba ground = moon ? Rgba::Hex(0x1A2342) : Rgba::Hex(0xF6EEDA);
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                // The drum's faces are slightly curved panels: a touch lighter across their middles.
                const float v = std::fmod(p.y, f) / f;
                // The sine is 0 at a face's two edges and 1 in its middle, so the ground goes from
                // 93% to full brightness and back on each face.
                return ground.Scaled(0.93f + 0.07f * std::sin(v * kPi));
            });
    for (int row = 0; row < kStripRows; ++row) {
        const float y = static_cast<float>(row) * f;
        c.Line({0.f, y}, {w, y}, std::max(1.f, f * 0.02f),
               moon ? Rgba::Hex(0x8090B8, 0.5f) : Rgba::Hex(0xB9A98A, 0.6f));
        const Symbol symbol = SlotMachine::FaceSymbol(FaceAtRow(row));
        // The tighter side sets the size: a face 100 wide and 60 high gives the smaller of 78 and
        // 48.
        DrawSymbol(c, symbol, {w * 0.5f, y + f * 0.5f}, std::min(w * 0.78f, f * 0.8f), moon);
    }
    if (blurred) {
        // At speed the faces smear into streaks along the wheel's turn.
        Canvas smear(c.Width(), c.Height());
        // Six copies are laid down, each a twelfth of a face lower: 0, 5, 10, 15, 20 and 25 pixels
        // for a face of 60. The weights 1, 1/2, 1/3 and so on make a running average, so the
        // copies count equally where they overlap. They go to a second canvas because the strip
        // must stay unsmeared while it is being copied.
        const int steps = 6;
        for (int i = 0; i < steps; ++i)
            smear.Draw(c, 0, static_cast<int>(std::lround(f * 0.5f * static_cast<float>(i) / steps)),
                       1.f / static_cast<float>(i + 1));
        smear.Blur(std::max(1, fh / 14));
        return smear;
    }
    return c;
}

Canvas SlotArt::WheelGlass(int width, int height) {
    Canvas c(std::max(width, 8), std::max(height, 8));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float t = std::max(2.f, w * 0.075f);
    const glm::vec2 ctr{w * 0.5f, h * 0.5f}, inner{w * 0.5f - t, h * 0.5f - t};
    // The drum turns away top and bottom: shade towards both edges, and the lamp's gleam on the glass.
    c.Shade([](glm::vec2) { return 1.f; },
            [&](glm::vec2 p) {
                // `v` is -1 at the top, 0 in the middle and 1 at the bottom. The high power leaves
                // the middle almost clear: the shade is about 0.15 at half way and 0.8 at the
                // edge.
                const float v = p.y / h * 2.f - 1.f;
                const float dark = std::pow(std::fabs(v), 2.4f) * 0.8f;
                const float gleam = std::exp(-std::pow((p.y / h - 0.28f) * 9.f, 2.f)) * 0.16f;
                // One pixel holds either shade or gleam, whichever is stronger. At the gleam's
                // centre, 28% down, 0.16 of white beats about 0.11 of black.
                return dark > gleam ? Rgba{0.f, 0.f, 0.f, dark} : Rgba{1.f, 1.f, 1.f, gleam};
            });
    // The chrome bezel, everything outside the window's rounded opening.
    c.Fill(
        0, 0, w, h, [&](glm::vec2 p) { return -sdf::RoundRect(p, ctr, inner, t * 0.8f); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ctr) / glm::vec2(w * 0.5f, h * 0.5f);
            return Chrome(0.6f - q.x * 0.25f - q.y * 0.45f);
        });
    c.StrokeRoundRect(t, t, w - t * 2.f, h - t * 2.f, t * 0.8f, std::max(1.f, t * 0.25f),
                      Rgba::Hex(0x1A1C20, 0.8f));
    // The pay line's marks at either side of the window's middle.
    const float m = t * 1.1f;
    // The tips reach 1.21 bezel widths inwards, just past the chrome, so they point into the
    // window. They have to follow the bezel or it would cover them.
    c.FillPolygon({{0.f, h * 0.5f - m}, {m * 1.1f, h * 0.5f}, {0.f, h * 0.5f + m}}, Rgba::Hex(0xD8202E));
    c.FillPolygon({{w, h * 0.5f - m}, {w - m * 1.1f, h * 0.5f}, {w, h * 0.5f + m}}, Rgba::Hex(0xD8202E));
    return c;
}

Canvas SlotArt::Cabinet(int width, int height) {
    Canvas c(std::max(width, 24), std::max(height, 24));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // The margin leaves room for the shadow, which falls to the right and down. The shadow's shape
    // repeats the body's rectangle and radius, so a change to one needs the same change in the
    // other.
    const float pad = std::max(2.f, w * 0.03f);
    const float r = w * 0.06f;
    const float bw = w - pad * 2.f, bh = h - pad * 2.f;
    PropArt::DrawShadowOf(
        c,
        [&](Canvas& s) {
            s.FillRoundRect(pad, pad, bw, bh, r, {0.f, 0.f, 0.f, 1.f});
        },
        {pad * 0.6f, pad}, static_cast<int>(pad), 0.55f);
    // Walnut sides round a red enamel front.
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, {w * 0.5f, h * 0.5f}, {bw * 0.5f, bh * 0.5f}, r);
        },
        [&](glm::vec2 p) { return Walnut(p, w); });
    const float side = kSide * w;
    const glm::vec2 front0{pad + side, pad + kTopCap * h}, front1{w - pad - side, h - pad - side * 0.6f};
    c.Fill(
        front0.x, front0.y, front1.x, front1.y,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, (front0 + front1) * 0.5f, (front1 - front0) * 0.5f, r * 0.6f);
        },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - front0) / (front1 - front0);
            // The lamp above the table lights the upper left of the enamel; a soft gleam runs across it.
            const float light = Clamp01(0.85f - q.x * 0.35f - q.y * 0.55f);
            // The gleam is a slanting band along q.x * 0.7 + q.y = 0.35, from a third of the way
            // down the left edge to the middle of the top edge. It brightens the enamel by at most
            // 18%.
            const float gleam = std::exp(-std::pow((q.x * 0.7f + q.y - 0.35f) * 6.f, 2.f)) * 0.18f;
            return Mix(kEnamelDeep, kEnamel, light).Scaled(1.f + gleam);
        });
    c.StrokeRoundRect(front0.x + side * 0.45f, front0.y + side * 0.45f, front1.x - front0.x - side * 0.9f,
                      front1.y - front0.y - side * 0.9f, r * 0.45f, std::max(1.f, w * 0.006f), kGoldLine);
    // The chrome cap along the top: the cabinet's upper face, catching the light.
    c.Fill(
        pad, pad, w - pad, pad + kTopCap * h + r,
        [&](glm::vec2 p) {
            // Taking the larger distance keeps only what is inside both shapes: the body's
            // outline, with its rounded corners, and the strip above the cap's lower line.
            return std::max(sdf::RoundRect(p, {w * 0.5f, h * 0.5f}, {bw * 0.5f, bh * 0.5f}, r),
                            p.y - (pad + kTopCap * h));
        },
        [&](glm::vec2 p) { return Chrome(0.95f - (p.y - pad) / (kTopCap * h) * 0.5f - p.x / w * 0.2f); });

    // The marquee: dark glass glowing warm from within, in a gold frame with its bulbs' sockets.
    const glm::vec2 m0{kMarquee.x * w, kMarquee.y * h}, m1{kMarquee.z * w, kMarquee.w * h};
    const float mr = (m1.y - m0.y) * 0.35f;
    c.FillRoundRect(m0.x - w * 0.012f, m0.y - w * 0.012f, m1.x - m0.x + w * 0.024f, m1.y - m0.y + w * 0.024f,
                    mr * 1.2f, Brass(0.65f));
    c.Fill(
        m0.x, m0.y, m1.x, m1.y,
        [&](glm::vec2 p) { return sdf::RoundRect(p, (m0 + m1) * 0.5f, (m1 - m0) * 0.5f, mr); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - (m0 + m1) * 0.5f) / ((m1 - m0) * 0.5f);
            // The glow is brightest in the middle, fades to 0.4 at the middle of the left and
            // right ends and dies out at the top and bottom edges.
            const float glow = Clamp01(1.f - (q.x * q.x * 0.6f + q.y * q.y));
            return Mix(Rgba::Hex(0x1E0507), Rgba::Hex(0x6A1A10), glow);
        });
    float bulb = 0.f;
    // These are unlit sockets. Lit bulbs come from Bulbs, which matches them only on a canvas of
    // the same size.
    for (const glm::vec2& b : BulbPositions(w, h, bulb)) {
        c.FillCircle(b, bulb * 1.25f, Brass(0.3f));
        c.FillCircle(b, bulb, Rgba::Hex(0x5A4A30));
    }

    // The black panel the windows are set in, with a chrome edge.
    const glm::vec2 p0{kReelPanel.x * w, kReelPanel.y * h}, p1{kReelPanel.z * w, kReelPanel.w * h};
    c.FillRoundRect(p0.x - w * 0.01f, p0.y - w * 0.01f, p1.x - p0.x + w * 0.02f, p1.y - p0.y + w * 0.02f,
                    r * 0.5f, Chrome(0.55f));
    c.Fill(
        p0.x, p0.y, p1.x, p1.y,
        [&](glm::vec2 p) { return sdf::RoundRect(p, (p0 + p1) * 0.5f, (p1 - p0) * 0.5f, r * 0.4f); },
        [&](glm::vec2 p) {
            const float v = (p.y - p0.y) / (p1.y - p0.y);
            return Mix(Rgba::Hex(0x121214), Rgba::Hex(0x2A2A30), 1.f - v);
        });

    // The coin tray: a chrome lip round a dark mouth.
    const glm::vec2 t0{kTray.x * w, kTray.y * h}, t1{kTray.z * w, kTray.w * h};
    c.FillRoundRect(t0.x, t0.y, t1.x - t0.x, t1.y - t0.y, (t1.y - t0.y) * 0.45f, Chrome(0.7f));
    // The mouth is inset by 2% of the cabinet's width at each end and takes the middle half of the
    // tray's height, which leaves the lip showing all round.
    c.FillRoundRect(t0.x + w * 0.02f, t0.y + (t1.y - t0.y) * 0.25f, t1.x - t0.x - w * 0.04f,
                    (t1.y - t0.y) * 0.5f, (t1.y - t0.y) * 0.25f, Rgba::Hex(0x15100C));
    return c;
}

// Phase 0 lights the even bulbs, 1 the odd ones and 2 all of them; any other value lights none.
// Swapping 0 and 1 makes the lights appear to run round the marquee.
Canvas SlotArt::Bulbs(int width, int height, int phase) {
    Canvas c(std::max(width, 24), std::max(height, 24));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    float bulb = 0.f;
    const std::vector<glm::vec2> bulbs = BulbPositions(w, h, bulb);
    // The glow has its own canvas so that the blur softens it alone. The bulbs are drawn over it
    // afterwards and stay sharp.
    Canvas glow(c.Width(), c.Height());
    for (size_t i = 0; i < bulbs.size(); ++i)
        if (phase == 2 || static_cast<int>(i % 2) == phase)
            glow.FillCircle(bulbs[i], bulb * 2.4f, Rgba::Hex(0xFFB040, 0.7f));
    glow.Blur(std::max(1, static_cast<int>(bulb * 1.2f)));
    c.Draw(glow, 0, 0);
    for (size_t i = 0; i < bulbs.size(); ++i)
        if (phase == 2 || static_cast<int>(i % 2) == phase) {
            c.FillCircle(bulbs[i], bulb, Rgba::Hex(0xFFE9A8));
            c.FillCircle(bulbs[i] - glm::vec2(bulb * 0.3f), bulb * 0.45f, Rgba::Hex(0xFFFFF4));
        }
    return c;
}

Canvas SlotArt::Lever(int width, int height, float pull) {
    Canvas c(std::max(width, 8), std::max(height, 16));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    pull = Clamp01(pull);
    // The hub on the cabinet's side, low down; the rod swings down towards the player, so it looks
    // shorter and the ball, nearer, looks bigger.
    const glm::vec2 hub{w * 0.42f, h * 0.8f};
    const float ballR = w * 0.3f * (1.f + 0.22f * pull);
    // The ball travels from 0.14 to 0.64 of the height and so stays above the hub at 0.8, while
    // its radius grows from 0.3 to 0.366 of the width.
    const glm::vec2 ball{w * 0.5f, h * (0.14f + 0.5f * pull)};
    c.FillRoundRect(w * 0.14f, h * 0.66f, w * 0.56f, h * 0.3f, w * 0.14f, Chrome(0.35f));
    c.FillRoundRect(w * 0.2f, h * 0.69f, w * 0.44f, h * 0.24f, w * 0.1f, Chrome(0.75f));
    // Cast after the hub's plate and before the rod and ball, so the shadow falls on the plate but
    // not on the lever itself.
    PropArt::DrawShadowOf(
        c,
        [&](Canvas& s) {
            s.Line(hub, ball, w * 0.14f, {0.f, 0.f, 0.f, 1.f});
            s.FillCircle(ball, ballR, {0.f, 0.f, 0.f, 1.f});
        },
        {w * 0.12f, w * 0.16f}, static_cast<int>(std::max(1.f, w * 0.08f)), 0.45f);
    const glm::vec2 along = glm::normalize(ball - hub + glm::vec2(1e-4f, 0.f));
    // A unit vector at right angles to the rod. It shifts the thin bright line to one side of the
    // dark rod, so the rod looks round however far it is pulled.
    const glm::vec2 across{-along.y, along.x};
    c.Line(hub, ball, w * 0.15f, Chrome(0.35f));
    c.Line(hub + across * w * 0.025f, ball + across * w * 0.025f, w * 0.06f, Chrome(0.95f));
    // Hub and ball come after the rod to cover its two ends.
    c.FillCircle(hub, w * 0.11f, Chrome(0.5f));
    c.Fill(
        ball.x - ballR - 1.f, ball.y - ballR - 1.f, ball.x + ballR + 1.f, ball.y + ballR + 1.f,
        [&](glm::vec2 p) { return sdf::Circle(p, ball, ballR); },
        [&](glm::vec2 p) {
            const glm::vec2 q = (p - ball) / ballR;
            const float light = Clamp01(0.8f - q.x * 0.5f - q.y * 0.6f);
            return Mix(Rgba::Hex(0x4A060C), Rgba::Hex(0xE0222E), light);
        });
    c.FillCircle(ball + glm::vec2(-ballR * 0.35f, -ballR * 0.38f), ballR * 0.22f, Rgba{1.f, 1.f, 1.f, 0.7f});
    return c;
}

Canvas SlotArt::PayTable(int width, int height) {
    Canvas c(std::max(width, 24), std::max(height, 12));
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float r = h * 0.1f;
    c.Fill(
        0, 0, w, h,
        [&](glm::vec2 p) {
            return sdf::RoundRect(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - 1.f, h * 0.5f - 1.f}, r);
        },
        [&](glm::vec2 p) {
            // Few noise cells across (3) and many down (40) stretch the noise into fine level
            // streaks, like brushed metal.
            const float brushed = noise::Value(p.x / w * 3.f, p.y / h * 40.f, 631u);
            return Brass(0.72f - p.x / w * 0.2f - p.y / h * 0.3f + brushed * 0.08f);
        });
    const Rgba engraving = Rgba::Hex(0x4A3210, 0.85f);
    c.StrokeRoundRect(h * 0.05f, h * 0.05f, w - h * 0.1f, h - h * 0.1f, r * 0.7f, std::max(1.f, h * 0.015f),
                      engraving);
    const float row = h / 3.f;
    // The rows' order from the top; lettering laid over the plate has to follow it.
    const Symbol rows[] = {Symbol::Seven, Symbol::Bell, Symbol::Orange};
    for (int i = 0; i < 3; ++i) {
        const float y = row * (static_cast<float>(i) + 0.5f);
        if (i > 0)
            c.Line({w * 0.06f, row * static_cast<float>(i)}, {w * 0.94f, row * static_cast<float>(i)},
                   std::max(1.f, h * 0.008f), engraving.WithAlpha(0.4f));
        // Three of a kind, centred at 0.12, 0.27 and 0.42 of the width, which ends them before the
        // dots begin at 0.58. The plate uses the plain colours, not the moon ones.
        for (int k = 0; k < 3; ++k)
            DrawSymbol(c, rows[i], {w * (0.12f + 0.15f * static_cast<float>(k)), y}, row * 0.78f, false);
        // A dotted leader to the chips, which the table's lettering prints at the plate's right.
        for (float x = w * 0.58f; x < w * 0.7f; x += std::max(3.f, h * 0.05f))
            c.FillCircle({x, y}, std::max(0.7f, h * 0.012f), engraving);
    }
    return c;
}

} // namespace ms
