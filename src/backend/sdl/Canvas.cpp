/*
 * Paints shapes, glyph masks and other canvases in software on a float buffer, for art that ends
 * as ARGB pixels or an SDL surface. The shape methods share one path: each hands Fill a box and a
 * signed distance from sdf, Fill turns the distance into coverage, and Blend composites the colour
 * over what is there. Pixels stay premultiplied while they are painted, blurred and tinted; Get
 * and ToARGB divide the alpha out again. The noise functions keep no state, so the same
 * coordinates and seed give the same grain each time.
 */
#include "backend/sdl/Canvas.h"

#include <glm/geometric.hpp>

namespace ms {

namespace sdf {

// The radius is cut to the shorter half side, so a large one gives a pill shape. Outside, the
// first term measures to the rounded corner; inside, the second gives the depth below the nearest
// side. With h = (10, 5) and r = 8, r becomes 5, and the centre gives q = (-5, 0) and a distance
// of -5.
float RoundRect(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
    r = std::min({r, h.x, h.y});
    const glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// Finds the nearest point of the segment, with t clamped to its ends, so the shape has round caps.
// When a and b coincide, t stays 0 instead of dividing by zero, and the shape is a circle of
// radius hw.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float hw) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float t = len2 > 0.f ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
    return glm::length(pa - ba * t) - hw;
}

// Keeps the smallest squared distance to an edge and flips the sign at each edge crossed by a ray
// from p. The parity makes the winding direction irrelevant; the root is taken once, at the end.
// Fewer than three points count as far outside.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    const size_t n = v.size();
    if (n < 3)
        return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    // j trails i by one, so the first round takes the closing edge from the last point back to the
    // first.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const float len2 = glm::dot(e, e);
        // Two equal neighbouring points make an edge of length zero; the test avoids the division
        // and measures to the point itself.
        const glm::vec2 b = w - e * (len2 > 0.f ? std::clamp(glm::dot(w, e) / len2, 0.f, 1.f) : 0.f);
        d = std::min(d, glm::dot(b, b));
        // The lower end of an edge counts and the upper does not, so a ray passing exactly through
        // a vertex is not counted twice where two edges meet.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

// Scales the ellipse to a unit circle, then divides by the gradient to get back to pixels; both
// radii must be non-zero. With r = (10, 5) and p 12 to the right of the centre, k is 1.2, the
// gradient 0.1 and the distance 2. At the centre itself the gradient is undefined, so the smaller
// radius is returned as the depth.
float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 r) {
    const glm::vec2 q = (p - c) / r;
    const float k = glm::length(q);
    if (k < 1e-6f)
        return -std::min(r.x, r.y);
    // First-order distance: exact on the axes, close elsewhere, plenty for anti-aliasing.
    const glm::vec2 grad = q / (r * k);
    return (k - 1.f) / glm::length(grad);
}

} // namespace sdf

namespace noise {

// The arithmetic is unsigned, so negative coordinates and overflow wrap in a defined way. The low
// 24 bits are divided by their largest value, so both 0 and 1 can occur.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / 16777215.f;
}

// The slope is zero at 0 and at 1, so neighbouring noise cells join without a visible crease.
static float Smooth(float t) {
    return t * t * (3.f - 2.f * t);
}

// Blends the hashes of the cell's four corners, first along x, then along y. Floor, unlike a cast,
// keeps the fraction within 0..1 for negative coordinates too.
float Value(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Works as Value does, but wraps the corner indices, so the right side of the last cell uses the
// corners of column 0. `period` must be positive.
float ValueTiled(float x, float y, int period, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // The remainder of a negative number is negative in C++, hence the second step: with period 4,
    // -1 gives -1, then 3.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = Hash(wrap(ix), wrap(iy), seed), b = Hash(wrap(ix + 1), wrap(iy), seed);
    const float c = Hash(wrap(ix), wrap(iy + 1), seed), d = Hash(wrap(ix + 1), wrap(iy + 1), seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Sums octaves of halving weight, each with its own seed, and divides by the total weight to stay
// in 0..1; three octaves weigh 0.875. `octaves` must be at least 1, or the result is 0 / 0.
float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

} // namespace noise

// Negative sizes become 0, giving an empty canvas. m_px is sized from m_w and m_h, so they must
// stay declared before it. The picture starts fully transparent.
Canvas::Canvas(int width, int height)
    : m_w(std::max(width, 0)), m_h(std::max(height, 0)), m_px(static_cast<size_t>(m_w) * m_h * 4, 0.f) {}

// Gives back straight colour by dividing out the alpha. A position off the canvas, or a pixel with
// no alpha, reads as transparent black.
Rgba Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h)
        return {0, 0, 0, 0};
    const float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
    if (p[3] <= 0.f)
        return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Replaces the pixels instead of compositing over them, so a translucent `c` leaves nothing of the
// old picture.
void Canvas::Clear(const Rgba& c) {
    for (size_t i = 0; i < m_px.size(); i += 4) {
        m_px[i] = c.r * c.a;
        m_px[i + 1] = c.g * c.a;
        m_px[i + 2] = c.b * c.a;
        m_px[i + 3] = c.a;
    }
}

// The box is a pixel wider than the shape on each side, since Fill gives coverage up to half a
// pixel beyond the edge; a tighter box would cut the smooth rim.
void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, const Rgba& c) {
    const glm::vec2 centre{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f, h * 0.5f};
    Fill(
        x - 1, y - 1, x + w + 1, y + h + 1,
        [&](glm::vec2 p) { return sdf::RoundRect(p, centre, half, radius); }, [&](glm::vec2) { return c; });
}

// The absolute distance makes a line centred on the outline, half its width falling outside. A
// caller that wants the line within a box must inset the rectangle by half the width.
void Canvas::StrokeRoundRect(float x, float y, float w, float h, float radius, float width, const Rgba& c) {
    const glm::vec2 centre{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f, h * 0.5f};
    const float hw = width * 0.5f;
    Fill(
        x - hw - 1, y - hw - 1, x + w + hw + 1, y + h + hw + 1,
        [&](glm::vec2 p) { return std::fabs(sdf::RoundRect(p, centre, half, radius)) - hw; },
        [&](glm::vec2) { return c; });
}

void Canvas::FillCircle(glm::vec2 centre, float radius, const Rgba& c) {
    Fill(
        centre.x - radius - 1, centre.y - radius - 1, centre.x + radius + 1, centre.y + radius + 1,
        [&](glm::vec2 p) { return sdf::Circle(p, centre, radius); }, [&](glm::vec2) { return c; });
}

void Canvas::StrokeCircle(glm::vec2 centre, float radius, float width, const Rgba& c) {
    const float e = radius + width;
    Fill(
        centre.x - e - 1, centre.y - e - 1, centre.x + e + 1, centre.y + e + 1,
        [&](glm::vec2 p) { return std::fabs(sdf::Circle(p, centre, radius)) - width * 0.5f; },
        [&](glm::vec2) { return c; });
}

void Canvas::Line(glm::vec2 a, glm::vec2 b, float width, const Rgba& c) {
    const float hw = width * 0.5f;
    Fill(
        std::min(a.x, b.x) - hw - 1, std::min(a.y, b.y) - hw - 1, std::max(a.x, b.x) + hw + 1,
        std::max(a.y, b.y) + hw + 1, [&](glm::vec2 p) { return sdf::Segment(p, a, b, hw); },
        [&](glm::vec2) { return c; });
}

// The closing edge is implied, so the first point need not be repeated. The bounds of the points
// limit how many pixels are tested against each edge.
void Canvas::FillPolygon(const std::vector<glm::vec2>& pts, const Rgba& c) {
    if (pts.size() < 3)
        return;
    glm::vec2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Fill(
        lo.x - 1, lo.y - 1, hi.x + 1, hi.y + 1, [&](glm::vec2 p) { return sdf::Polygon(p, pts); },
        [&](glm::vec2) { return c; });
}

namespace {

// Rows are stepped by pitch, which may exceed the width in bytes. The pixel is read as 32 bits, so
// callers must first check for four bytes a pixel, and lock the surface.
uint8_t MaskAlpha(SDL_Surface* s, int x, int y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    const uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return a;
}

} // namespace

SDL_Rect Canvas::InkBounds(SDL_Surface* mask) {
    SDL_Rect r{0, 0, 0, 0};
    if (!mask || mask->format->BytesPerPixel != 4)
        return r;
    // The box starts inside out, so the first inked pixel sets all four sides; x1 still at -1
    // afterwards means no ink was found.
    int x0 = mask->w, y0 = mask->h, x1 = -1, y1 = -1;
    SDL_LockSurface(mask);
    for (int y = 0; y < mask->h; ++y)
        for (int x = 0; x < mask->w; ++x)
            if (MaskAlpha(mask, x, y) > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    SDL_UnlockSurface(mask);
    if (x1 < 0)
        return r;
    // Both ends are inclusive, hence the + 1: columns 3 to 7 make a width of 5.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A flip reverses both axes, which turns a glyph half a turn instead of mirroring it. Parts off
// the canvas are dropped by Blend.
void Canvas::DrawMask(SDL_Surface* mask, int x, int y, const Rgba& c, bool flip) {
    if (!mask || mask->format->BytesPerPixel != 4)
        return;
    SDL_LockSurface(mask);
    for (int my = 0; my < mask->h; ++my)
        for (int mx = 0; mx < mask->w; ++mx) {
            const int sx = flip ? mask->w - 1 - mx : mx;
            const int sy = flip ? mask->h - 1 - my : my;
            const uint8_t a = MaskAlpha(mask, sx, sy);
            if (a)
                Blend(x + mx, y + my, c, a / 255.f);
        }
    SDL_UnlockSurface(mask);
}

void Canvas::Draw(const Canvas& o, int x, int y, float opacity) {
    for (int oy = 0; oy < o.m_h; ++oy) {
        const int ty = y + oy;
        if (ty < 0 || ty >= m_h)
            continue;
        for (int ox = 0; ox < o.m_w; ++ox) {
            const int tx = x + ox;
            if (tx < 0 || tx >= m_w)
                continue;
            const float* s = &o.m_px[(static_cast<size_t>(oy) * o.m_w + ox) * 4];
            const float a = s[3] * opacity;
            if (a <= 0.f)
                continue;
            float* d = &m_px[(static_cast<size_t>(ty) * m_w + tx) * 4];
            // The source colour already carries its alpha, so it is scaled by opacity alone. A
            // pixel of alpha 0.5 drawn at opacity 0.5 adds a = 0.25 and keeps 0.75 of what lay
            // below.
            const float k = 1.f - a;
            d[0] = s[0] * opacity + d[0] * k;
            d[1] = s[1] * opacity + d[1] * k;
            d[2] = s[2] * opacity + d[2] * k;
            d[3] = a + d[3] * k;
        }
    }
}

namespace {

// Three box passes along rows, then columns, of `channels` floats a pixel, of which the blur reads
// `count` from `first`: a running sum over 2r+1 pixels, zero beyond the edges.
void BoxBlur(std::vector<float>& px, int w, int h, int channels, int first, int count, int r) {
    std::vector<float> tmp(px.size(), 0.f);
    const float norm = 1.f / static_cast<float>(2 * r + 1);
    auto pass = [&](bool horizontal) {
        const int len = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        // Floats between neighbours along a line: one pixel across a row, one whole row down a
        // column.
        const size_t step = horizontal ? static_cast<size_t>(channels) : static_cast<size_t>(w) * channels;
        for (int l = 0; l < lines; ++l) {
            const size_t base =
                horizontal ? static_cast<size_t>(l) * w * channels : static_cast<size_t>(l) * channels;
            for (int c = first; c < first + count; ++c) {
                const float* src = px.data() + base + c;
                float* dst = tmp.data() + base + c;
                float acc = 0.f;
                // Loads the window for pixel 0, whose left half lies beyond the edge and adds
                // nothing.
                for (int i = 0; i <= r && i < len; ++i)
                    acc += src[static_cast<size_t>(i) * step];
                for (int i = 0; i < len; ++i) {
                    dst[static_cast<size_t>(i) * step] = acc * norm;
                    // Slides the window to i + 1. With r = 1, the values 3, 6, 9 give sums 9, 18,
                    // 15 and results 3, 6, 5.
                    const int add = i + r + 1, sub = i - r;
                    if (add < len)
                        acc += src[static_cast<size_t>(add) * step];
                    if (sub >= 0)
                        acc -= src[static_cast<size_t>(sub) * step];
                }
            }
        }
        // The output becomes the next pass's input. Channels outside the chosen range are not
        // written; they return to px because the number of swaps is even.
        px.swap(tmp);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

} // namespace

// Works on premultiplied colour, so transparent pixels don't bleed a colour into their neighbours.
// The canvas does not grow: whatever spreads past its edge is lost, so a soft shadow needs a
// margin.
void Canvas::Blur(int radius) {
    if (radius <= 0 || Empty())
        return;
    // Three passes of r reach 3r pixels, so each takes half the radius: a radius of 8 gives r = 4
    // and a reach of 12. A radius of 1 still blurs.
    const int r = std::max(1, radius / 2);
    // A shadow holds black only: its colour stays zero under any blur, so only alpha need be blurred.
    bool black = true;
    for (size_t i = 0; i < m_px.size() && black; i += 4)
        black = m_px[i] == 0.f && m_px[i + 1] == 0.f && m_px[i + 2] == 0.f;
    if (!black) {
        BoxBlur(m_px, m_w, m_h, 4, 0, 4, r);
        return;
    }
    std::vector<float> alpha(static_cast<size_t>(m_w) * m_h);
    for (size_t i = 0; i < alpha.size(); ++i)
        alpha[i] = m_px[i * 4 + 3];
    BoxBlur(alpha, m_w, m_h, 1, 0, 1, r);
    for (size_t i = 0; i < alpha.size(); ++i)
        m_px[i * 4 + 3] = alpha[i];
}

// Scaling premultiplied colour needs no division, as alpha is left alone. Factors above 1
// brighten, and ToARGB clamps the result.
void Canvas::Tint(const Rgba& c) {
    for (size_t i = 0; i < m_px.size(); i += 4) {
        m_px[i] *= c.r;
        m_px[i + 1] *= c.g;
        m_px[i + 2] *= c.b;
    }
}

std::vector<uint32_t> Canvas::ToARGB() const {
    std::vector<uint32_t> out(static_cast<size_t>(m_w) * m_h);
    // lround(v * 255) for v in 0..1, without a call: the fraction of a non-negative float is exact.
    auto byte = [](float v) {
        // Clamping comes before the cast, as converting an out-of-range float to an integer is
        // undefined. For 0.5, y is 127.5, k is 127 and the half rounds up to 128.
        const float y = (v > 0.f ? (v < 1.f ? v : 1.f) : 0.f) * 255.f; // NaN reads as 0
        const uint32_t k = static_cast<uint32_t>(y);
        return k + (y - static_cast<float>(k) >= 0.5f ? 1u : 0u);
    };
    for (size_t i = 0; i < out.size(); ++i) {
        const float* p = &m_px[i * 4];
        const float a = p[3] > 0.f ? (p[3] < 1.f ? p[3] : 1.f) : 0.f;
        uint32_t rgb = 0;
        if (a == 1.f) // most pixels: opaque, nothing to divide
            rgb = byte(p[0]) << 16 | byte(p[1]) << 8 | byte(p[2]);
        else if (a > 0.f)
            rgb = byte(p[0] / a) << 16 | byte(p[1] / a) << 8 | byte(p[2] / a);
        out[i] = byte(a) << 24 | rgb;
    }
    return out;
}

// An empty canvas still gives a surface of at least 1 by 1. Returns null if SDL cannot create one.
// Rows are copied one at a time because the surface's pitch may be wider than the picture.
SDL_Surface* Canvas::ToSurface() const {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(m_w, 1), std::max(m_h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return nullptr;
    const auto px = ToARGB();
    SDL_LockSurface(s);
    for (int y = 0; y < m_h; ++y)
        std::copy(px.begin() + static_cast<std::ptrdiff_t>(y) * m_w,
                  px.begin() + static_cast<std::ptrdiff_t>(y + 1) * m_w,
                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                              static_cast<size_t>(y) * s->pitch));
    SDL_UnlockSurface(s);
    return s;
}

} // namespace ms
