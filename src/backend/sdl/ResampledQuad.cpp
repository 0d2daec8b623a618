#include "backend/sdl/ResampledQuad.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ms {

namespace {

constexpr float kEighth = 0.125f;
constexpr float kLimit = 1 << 24; // eighths; far beyond any output

int Eighths(float v) {
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v * 8.f, -kLimit, kLimit)));
}

struct Frame {
    float cx, cy;   // the centre, relative to the origin pixel's corner
    float sx, sy;   // the quad's size
    float cos, sin; // of the angle
};

Frame FrameOf(const ResampledQuad::Placement& p) {
    const double a = static_cast<double>(p.angle) / 8.0 * 3.14159265358979 / 180.0;
    // Quarter turns come out exact, so their box has no stray row or column.
    auto snap = [](double v) { return static_cast<float>(std::fabs(v) < 1e-9 ? 0.0 : v); };
    return {static_cast<float>(p.fracX) * kEighth,
            static_cast<float>(p.fracY) * kEighth,
            static_cast<float>(p.sizeX) * kEighth,
            static_cast<float>(p.sizeY) * kEighth,
            snap(std::cos(a)),
            snap(std::sin(a))};
}

} // namespace

ResampledQuad::Placement ResampledQuad::Place(glm::vec2 centre, glm::vec2 size, float angleDegrees,
                                              bool flipH, SDL_Rect src, SDL_Color tint) {
    Placement p;
    p.sizeX = std::max(0, Eighths(size.x));
    p.sizeY = std::max(0, Eighths(size.y));
    p.angle = Eighths(angleDegrees);
    const float ox = std::isfinite(centre.x) ? std::clamp(std::floor(centre.x), -kLimit, kLimit) : 0.f;
    const float oy = std::isfinite(centre.y) ? std::clamp(std::floor(centre.y), -kLimit, kLimit) : 0.f;
    p.originX = static_cast<int>(ox);
    p.originY = static_cast<int>(oy);
    p.fracX = std::clamp(Eighths(centre.x - ox), 0, 8);
    p.fracY = std::clamp(Eighths(centre.y - oy), 0, 8);
    p.flipH = flipH;
    p.src = src;
    p.tint = tint;
    return p;
}

SDL_Rect ResampledQuad::Box(const Placement& p) {
    const Frame f = FrameOf(p);
    const float hx = (f.sx * std::fabs(f.cos) + f.sy * std::fabs(f.sin)) * 0.5f;
    const float hy = (f.sx * std::fabs(f.sin) + f.sy * std::fabs(f.cos)) * 0.5f;
    const int x0 = static_cast<int>(std::floor(f.cx - hx)), y0 = static_cast<int>(std::floor(f.cy - hy));
    const int x1 = static_cast<int>(std::ceil(f.cx + hx)), y1 = static_cast<int>(std::ceil(f.cy + hy));
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string ResampledQuad::Key(const std::string& key, const Placement& p) {
    return key + "@turned:" + std::to_string(p.sizeX) + "," + std::to_string(p.sizeY) + "," +
           std::to_string(p.angle) + "," + std::to_string(p.fracX) + "," + std::to_string(p.fracY) + "," +
           (p.flipH ? "m" : "n") + "," + std::to_string(p.src.x) + "," + std::to_string(p.src.y) + "," +
           std::to_string(p.src.w) + "," + std::to_string(p.src.h) + "," + std::to_string(p.tint.r) + "," +
           std::to_string(p.tint.g) + "," + std::to_string(p.tint.b) + "," + std::to_string(p.tint.a);
}

ResampledQuad::Image ResampledQuad::Make(const uint32_t* source, int width, int height, const Placement& p) {
    Image out;
    const SDL_Rect box = Box(p);
    if (!source || width <= 0 || height <= 0 || box.w <= 0 || box.h <= 0 || p.sizeX <= 0 || p.sizeY <= 0)
        return out;
    const Frame f = FrameOf(p);
    const bool whole = p.src.w <= 0 || p.src.h <= 0;
    const float srcX = whole ? 0.f : static_cast<float>(p.src.x),
                srcY = whole ? 0.f : static_cast<float>(p.src.y);
    const float srcW = whole ? static_cast<float>(width) : static_cast<float>(p.src.w);
    const float srcH = whole ? static_cast<float>(height) : static_cast<float>(p.src.h);
    out.width = box.w;
    out.height = box.h;
    out.pixels.assign(static_cast<size_t>(box.w) * box.h, 0u);
    // Coordinates in 1/65536 of a pixel: the map from output to quad and texture is affine, so a row
    // is walked by adding fixed steps, and the same placement always gives the same pixels.
    auto fixed = [](float v) { return static_cast<int64_t>(std::llround(static_cast<double>(v) * 65536.0)); };
    const float flip = p.flipH ? -1.f : 1.f;
    const int64_t stepLx = fixed(f.cos), stepLy = fixed(-f.sin);
    const int64_t stepTx = fixed(f.cos * srcW / f.sx * flip), stepTy = fixed(-f.sin * srcH / f.sy);
    const int64_t sizeX = fixed(f.sx), sizeY = fixed(f.sy);
    const bool tinted = p.tint.r != 255 || p.tint.g != 255 || p.tint.b != 255 || p.tint.a != 255;
    // a + (b - a) * w / 256 for weights 0..255, two channels at a time (red and blue, alpha and green);
    // a lane that goes below zero borrows only from bits the mask clears.
    auto lerp = [](uint32_t a, uint32_t b, uint32_t w) {
        const uint32_t a1 = a & 0x00ff00ffu, b1 = b & 0x00ff00ffu;
        const uint32_t a2 = (a >> 8) & 0x00ff00ffu, b2 = (b >> 8) & 0x00ff00ffu;
        const uint32_t rb = (a1 + (((b1 - a1) * w) >> 8)) & 0x00ff00ffu;
        const uint32_t ag = (a2 + (((b2 - a2) * w) >> 8)) & 0x00ff00ffu;
        return rb | ag << 8;
    };
    // x * t / 255 rounded, exactly, for bytes.
    auto scale = [](uint32_t x, uint32_t t) {
        const uint32_t v = x * t + 128;
        return (v + (v >> 8)) >> 8;
    };
#if defined(__SSE2__)
    // Blue, green, red, alpha: the order of the channels in a widened pixel.
    const __m128i tints =
        _mm_setr_epi16(static_cast<short>(p.tint.b), static_cast<short>(p.tint.g),
                       static_cast<short>(p.tint.r), static_cast<short>(p.tint.a), 0, 0, 0, 0);
    (void)lerp;
    (void)scale;
#endif
    // The source with its edge pixels repeated once around it, so a sample never needs clamping.
    const int pw = width + 2;
    std::vector<uint32_t> padded(static_cast<size_t>(pw) * (height + 2));
    for (int y = -1; y <= height; ++y)
        for (int x = -1; x <= width; ++x)
            padded[static_cast<size_t>(y + 1) * pw + (x + 1)] =
                source[static_cast<size_t>(std::clamp(y, 0, height - 1)) * width +
                       std::clamp(x, 0, width - 1)];
    for (int j = 0; j < box.h; ++j) {
        // The row's first pixel centre in the quad's own frame, from its top-left corner.
        const float dx = static_cast<float>(box.x) + 0.5f - f.cx;
        const float dy = static_cast<float>(box.y + j) + 0.5f - f.cy;
        const float lx0 = dx * f.cos + dy * f.sin + f.sx * 0.5f;
        const float ly0 = -dx * f.sin + dy * f.cos + f.sy * 0.5f;
        const float u0 = p.flipH ? f.sx - lx0 : lx0;
        const int64_t lx = fixed(lx0), ly = fixed(ly0);
        // Texture coordinates from the padded source's corner.
        const int64_t tx = fixed(srcX + u0 * srcW / f.sx + 0.5f), ty = fixed(srcY + ly0 * srcH / f.sy + 0.5f);
        // The pixels inside the quad are one stretch of the row (the quad is convex).
        auto inside = [&](int i) {
            const int64_t x = lx + stepLx * i, y = ly + stepLy * i;
            return x >= 0 && y >= 0 && x < sizeX && y < sizeY;
        };
        int first = 0, last = box.w - 1;
        while (first <= last && !inside(first))
            ++first;
        while (last >= first && !inside(last))
            --last;
        uint32_t* row = out.pixels.data() + static_cast<size_t>(j) * box.w;
        int64_t x = tx + stepTx * first, y = ty + stepTy * first;
        for (int i = first; i <= last; ++i, x += stepTx, y += stepTy) {
            const uint32_t wx = static_cast<uint32_t>((x >> 8) & 0xff),
                           wy = static_cast<uint32_t>((y >> 8) & 0xff);
            const uint32_t* at =
                padded.data() + static_cast<size_t>(y >> 16) * pw + static_cast<size_t>(x >> 16);
#if defined(__SSE2__)
            // The same sums four channels at a time, in 16-bit lanes (no sum exceeds 65535).
            const __m128i zero = _mm_setzero_si128();
            auto widen = [&](uint32_t v) {
                return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), zero);
            };
            auto mix = [](__m128i a, __m128i b, uint32_t w) {
                const __m128i wb = _mm_set1_epi16(static_cast<short>(w));
                const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - w));
                return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wa), _mm_mullo_epi16(b, wb)), 8);
            };
            __m128i v =
                mix(mix(widen(at[0]), widen(at[1]), wx), mix(widen(at[pw]), widen(at[pw + 1]), wx), wy);
            if (tinted) {
                v = _mm_add_epi16(_mm_mullo_epi16(v, tints), _mm_set1_epi16(128));
                v = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
            }
            row[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, zero)));
#else
            uint32_t px = lerp(lerp(at[0], at[1], wx), lerp(at[pw], at[pw + 1], wx), wy);
            if (tinted)
                px = scale(px >> 24, p.tint.a) << 24 | scale((px >> 16) & 0xffu, p.tint.r) << 16 |
                     scale((px >> 8) & 0xffu, p.tint.g) << 8 | scale(px & 0xffu, p.tint.b);
            row[i] = px;
#endif
        }
    }
    return out;
}

} // namespace ms
