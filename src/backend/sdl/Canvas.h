#pragma once
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace ms {

// A colour with straight alpha, components 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    static Rgba Hex(uint32_t rgb, float alpha = 1.f) {
        return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
    }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Rgba Scaled(float k) const { return {r * k, g * k, b * k, a}; }
};
inline Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distances in pixels (negative inside) for the shapes the art is made of.
namespace sdf {
float RoundRect(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points); // any simple polygon
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);    // close approximation
} // namespace sdf

// Deterministic noise for grain and wood.
namespace noise {
float Hash(int x, int y, uint32_t seed);
float Value(float x, float y, uint32_t seed);                  // smooth, 0..1
float Fbm(float x, float y, uint32_t seed, int octaves = 4);   // 0..1
float ValueTiled(float x, float y, int period, uint32_t seed); // repeats every `period` cells
} // namespace noise

// A software picture with anti-aliased drawing. The procedural art (cards, felt, sheet, buttons,
// text blocks) is painted here once and uploaded as a texture.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return m_w; }
    int Height() const { return m_h; }
    bool Empty() const { return m_w == 0 || m_h == 0; }

    // Composites `c` over a pixel with the given coverage.
    void Blend(int x, int y, const Rgba& c, float coverage) {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return;
        const float a = c.a * coverage;
        if (a <= 0.f)
            return;
        float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
        // Premultiplied "over".
        const float k = 1.f - a;
        p[0] = c.r * a + p[0] * k;
        p[1] = c.g * a + p[1] * k;
        p[2] = c.b * a + p[2] * k;
        p[3] = a + p[3] * k;
    }
    Rgba Get(int x, int y) const;
    void Clear(const Rgba& c);

    // Fills where `dist(p)` < 0 inside the box [x0,x1)x[y0,y1), coloured by `paint(p)`.
    template <class Dist, class Paint>
    void Fill(float x0, float y0, float x1, float y1, Dist dist, Paint paint) {
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        const int ix1 = std::min(m_w, static_cast<int>(std::ceil(x1)));
        const int iy1 = std::min(m_h, static_cast<int>(std::ceil(y1)));
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                const glm::vec2 p{x + 0.5f, y + 0.5f};
                const float cov = std::clamp(0.5f - dist(p), 0.f, 1.f);
                if (cov > 0.f)
                    Blend(x, y, paint(p), cov);
            }
    }
    // Paints every pixel, with coverage from `cover(p)` in 0..1.
    template <class Cover, class Paint> void Shade(Cover cover, Paint paint) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                const glm::vec2 p{x + 0.5f, y + 0.5f};
                const float cov = cover(p);
                if (cov > 0.f)
                    Blend(x, y, paint(p), cov);
            }
    }

    void FillRoundRect(float x, float y, float w, float h, float radius, const Rgba& c);
    void StrokeRoundRect(float x, float y, float w, float h, float radius, float width, const Rgba& c);
    void FillCircle(glm::vec2 centre, float radius, const Rgba& c);
    void StrokeCircle(glm::vec2 centre, float radius, float width, const Rgba& c);
    void Line(glm::vec2 a, glm::vec2 b, float width, const Rgba& c);
    void FillPolygon(const std::vector<glm::vec2>& points, const Rgba& c);

    // Uses a glyph surface's alpha as a mask, painted with `c`; `flip` turns it half a turn.
    void DrawMask(SDL_Surface* mask, int x, int y, const Rgba& c, bool flip = false);
    // The inked box of a mask surface (its non-transparent pixels): x, y, w, h.
    static SDL_Rect InkBounds(SDL_Surface* mask);
    // Composites another canvas at (x, y), with an opacity.
    void Draw(const Canvas& other, int x, int y, float opacity = 1.f);
    // Blurs alpha and colour with three box passes (close to a gaussian of that radius).
    void Blur(int radius);
    // Multiplies every pixel's colour (not alpha) by a colour.
    void Tint(const Rgba& c);
    // Replaces the colour of each pixel in [x0,x1)x[y0,y1) by `map` of it (straight colour in, its
    // alpha kept).
    template <class Map> void Remap(int x0, int y0, int x1, int y1, Map map) {
        for (int y = std::max(0, y0); y < std::min(m_h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(m_w, x1); ++x) {
                float* p = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
                const float a = p[3];
                if (a <= 0.f)
                    continue;
                const Rgba m = map(Rgba{p[0] / a, p[1] / a, p[2] / a, a});
                p[0] = m.r * a;
                p[1] = m.g * a;
                p[2] = m.b * a;
            }
    }

    // Straight-alpha ARGB8888 pixels, rows top to bottom.
    std::vector<uint32_t> ToARGB() const;
    SDL_Surface* ToSurface() const; // caller frees

private:
    int m_w = 0, m_h = 0;
    std::vector<float> m_px; // premultiplied RGBA
};

} // namespace ms
