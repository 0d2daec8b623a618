/*
 * Painting helpers for text set to a wanted inked height, blurred shadows and glows, star outlines
 * and Roman numerals. Text takes one path: RenderString makes a white mask, Ensure32 brings it to
 * a known pixel format and RenderAtInkHeight corrects the font size until the ink fits. DrawInk
 * then paints that mask, while MeasureInk only reports its size. Surfaces are handed on as raw
 * pointers, and whoever receives one must free it.
 */
#include "backend/sdl/ArtKit.h"

#include "backend/sdl/RichText.h"

#include <cmath>

namespace ms::artkit {

namespace {

// The glyphs of `utf8` painted white into one mask surface, with extra spacing between letters.
SDL_Surface* RenderString(TTF_Font* font, const std::string& utf8, float spacing) {
    // Here the font library lays out the whole string, kerning included; the path below places
    // each code point by its own surface width.
    if (spacing == 0.f)
        return TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    std::vector<SDL_Surface*> parts;
    int w = 0, h = 0;
    const int gap = static_cast<int>(std::lround(spacing));
    for (uint32_t cp : DecodeUtf8(utf8)) {
        std::string one;
        AppendUtf8(one, cp);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, one.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s)
            continue;
        // The gap counts only between letters that rendered: widths 10 and 12 with a gap of 2 make
        // 24. A negative gap can bring the sum to zero or less, hence the minimum size below.
        w += s->w + (parts.empty() ? 0 : gap);
        h = std::max(h, s->h);
        parts.push_back(s);
    }
    if (parts.empty())
        return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, 0);
        int x = 0;
        for (SDL_Surface* s : parts) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, 0, s->w, s->h};
            // Overlapping letters keep the stronger coverage.
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (conv) {
                SDL_LockSurface(conv);
                SDL_LockSurface(out);
                for (int yy = 0; yy < conv->h && yy < out->h; ++yy)
                    for (int xx = 0; xx < conv->w && dst.x + xx < out->w; ++xx) {
                        // A negative gap can push a letter past the left edge; those columns are
                        // skipped rather than written outside the row.
                        if (dst.x + xx < 0)
                            continue;
                        auto* src = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(conv->pixels) +
                                                                yy * conv->pitch) +
                                    xx;
                        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                              yy * out->pitch) +
                                  dst.x + xx;
                        // Alpha is the top byte in ARGB8888 and holds the glyph's coverage, so the
                        // shift compares coverage alone.
                        if ((*src >> 24) > (*d >> 24))
                            *d = *src;
                    }
                SDL_UnlockSurface(out);
                SDL_UnlockSurface(conv);
                SDL_FreeSurface(conv);
            }
            x += s->w + gap;
            SDL_FreeSurface(s);
        }
    } else {
        // The loop that frees the letters as it copies them did not run on this branch.
        for (SDL_Surface* s : parts)
            SDL_FreeSurface(s);
    }
    return out;
}

// Takes over `s`: it comes back unchanged or is freed and replaced by a converted copy, so callers
// may use only the result, which can be null.
SDL_Surface* Ensure32(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888)
        return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// Renders at a size whose inked height comes out at `inkHeight`.
SDL_Surface* RenderAtInkHeight(FontLibrary& fonts, FontLibrary::Face face, const std::string& utf8,
                               float inkHeight, float spacing, SDL_Rect& ink) {
    // The first guess takes ink as 0.72 of the font size, so a wanted height of 36 starts at 50
    // px.
    int px = std::max(4, static_cast<int>(std::lround(inkHeight / 0.72f)));
    for (int attempt = 0; attempt < 3; ++attempt) {
        TTF_Font* f = fonts.Get(face, px);
        if (!f)
            return nullptr;
        // Spacing is a fraction of the font size and is scaled anew on each attempt: 0.05 at 40 px
        // is a gap of 2 pixels.
        SDL_Surface* s = Ensure32(RenderString(f, utf8, spacing * static_cast<float>(px)));
        if (!s)
            return nullptr;
        ink = Canvas::InkBounds(s);
        // Text without ink, such as a lone space, ends here, which also keeps the division below
        // from meeting zero.
        if (ink.h <= 0) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        const float ratio = inkHeight / static_cast<float>(ink.h);
        // Within 4% is close enough, and the third attempt is taken whatever its error. Otherwise
        // the size is scaled by the miss: wanting 36 but measuring 30 at 50 px gives 1.2, so 60 px
        // is next.
        if (std::fabs(ratio - 1.f) < 0.04f || attempt == 2)
            return s;
        SDL_FreeSurface(s);
        px = std::max(4, static_cast<int>(std::lround(static_cast<float>(px) * ratio)));
    }
    return nullptr;
}

} // namespace

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float SmoothStep(float a, float b, float v) {
    // `a` and `b` must differ. From 10 to 20, a value of 12.5 gives t = 0.25 and a result of about
    // 0.156.
    const float t = Clamp01((v - a) / (b - a));
    return t * t * (3.f - 2.f * t);
}

glm::vec2 DrawInk(Canvas& c, FontLibrary& fonts, FontLibrary::Face face, const std::string& utf8,
                  float inkHeight, glm::vec2 centre, const Rgba& color, bool flip, float letterSpacing) {
    SDL_Rect ink{};
    SDL_Surface* s = RenderAtInkHeight(fonts, face, utf8, inkHeight, letterSpacing, ink);
    if (!s)
        return {0.f, 0.f};
    // Position so the inked box's centre lands on `centre`; flipping turns about that same centre.
    const float inkCx = static_cast<float>(ink.x) + static_cast<float>(ink.w) * 0.5f;
    const float inkCy = static_cast<float>(ink.y) + static_cast<float>(ink.h) * 0.5f;
    // Turning the mask mirrors its ink centre on both axes: in a mask 100 wide, a centre at 40
    // moves to 60.
    const float ox = flip ? static_cast<float>(s->w) - inkCx : inkCx;
    const float oy = flip ? static_cast<float>(s->h) - inkCy : inkCy;
    c.DrawMask(s, static_cast<int>(std::lround(centre.x - ox)), static_cast<int>(std::lround(centre.y - oy)),
               color, flip);
    const glm::vec2 size{static_cast<float>(ink.w), static_cast<float>(ink.h)};
    SDL_FreeSurface(s);
    return size;
}

// Sizes the text just as DrawInk does, so equal arguments give equal sizes, at the cost of a full
// render. The result is zero when nothing could be rendered or inked.
glm::vec2 MeasureInk(FontLibrary& fonts, FontLibrary::Face face, const std::string& utf8, float inkHeight,
                     float letterSpacing) {
    SDL_Rect ink{};
    SDL_Surface* s = RenderAtInkHeight(fonts, face, utf8, inkHeight, letterSpacing, ink);
    if (!s)
        return {0.f, 0.f};
    SDL_FreeSurface(s);
    return {static_cast<float>(ink.w), static_cast<float>(ink.h)};
}

Canvas SoftShadow(int width, int height, float radius, int pad, float opacity) {
    // The margin gives the blur room to spread: 100 by 50 with a pad of 8 makes a canvas of 116 by
    // 66, with the shape starting at (8, 8).
    Canvas c(width + pad * 2, height + pad * 2);
    c.FillRoundRect(static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(width),
                    static_cast<float>(height), radius, {0.f, 0.f, 0.f, opacity});
    c.Blur(pad);
    return c;
}

Canvas Glow(int width, int height, float radius, int pad, const Rgba& color) {
    Canvas c(width + pad * 2, height + pad * 2);
    const float p = static_cast<float>(pad);
    c.StrokeRoundRect(p, p, static_cast<float>(width), static_cast<float>(height), radius, p * 0.7f, color);
    c.Blur(pad / 2);
    // Stroked after the blur so that this line stays crisp over the soft halo. With a pad of 10
    // the halo's stroke is 7 wide and this one 1.6.
    c.StrokeRoundRect(p, p, static_cast<float>(width), static_cast<float>(height), radius,
                      std::max(1.5f, p * 0.16f), color.WithAlpha(std::min(1.f, color.a * 1.2f)));
    return c;
}

std::vector<glm::vec2> Star(glm::vec2 c, float outer, float inner, int points, float rotation) {
    constexpr float kPi = 3.14159265f;
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate at half steps, starting with an outer one at
        // `rotation`; 5 points give 10 corners, 36 degrees apart.
        const float a = rotation + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

std::string Roman(int n) {
    if (n <= 0)
        return "0";
    // Must stay in falling order with the subtractive pairs included, since the loop takes the
    // largest part that fits: 14 becomes X, then IV. The largest part is 10, so 40 comes out as
    // XXXX.
    static const std::pair<int, const char*> kParts[] = {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    std::string out;
    for (const auto& [v, s] : kParts)
        while (n >= v) {
            out += s;
            n -= v;
        }
    return out;
}

} // namespace ms::artkit
