#pragma once
#include "backend/sdl/Canvas.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/RichText.h"

#include <functional>
#include <string>

namespace ms {

// What a block of text is to look like. Sizes are canvas pixels; `scale` is output pixels per
// canvas pixel, so the text is drawn at the sharpness of the screen it lands on.
struct TextBlock {
    enum class Align { Left, Center, Right };
    std::string text;
    std::string font = "Default";
    float fontSize = 36.f;
    glm::vec4 color{1.f}; // colour of untagged text (alpha is applied when drawn)
    Align align = Align::Center;
    bool rich = true;
    float wrapWidth = 0.f; // canvas pixels; 0: one line per line break
    float scale = 1.f;
    bool shadow = false; // a soft dark shadow, for text lying on the felt
};

// Lays out rich text with word wrap and paints it, each glyph from the first face that has it. Text
// without spaces (Chinese, Japanese) breaks between any two characters except where its rules forbid:
// never before closing punctuation, small kana or a prolonged-sound mark, never after an opening
// bracket.
class TextRenderer {
public:
    // Paints an inline <sprite> into a square box of `size` pixels at (x, y).
    using SpritePainter = std::function<void(Canvas&, const std::string& name, float x, float y, float size)>;

    explicit TextRenderer(FontLibrary& fonts) : m_fonts(fonts) {}
    void SetSpritePainter(SpritePainter p) { m_sprites = std::move(p); }

    // The text as a picture at output resolution, with its size in output pixels.
    Canvas Render(const TextBlock& block);
    // The laid-out size in output pixels, without painting.
    glm::vec2 Measure(const TextBlock& block);
    struct Inspection {
        glm::vec2 size{0.f}; // output pixels
        int lines = 0;
        bool brokeAWord = false; // a word wider than the wrap width had to be cut between letters
    };
    // The layout's size and how it went, without painting.
    Inspection Inspect(const TextBlock& block);

private:
    struct Run {
        FontLibrary::Face face;
        int pixels;
        std::string text;
        std::string sprite;
        glm::vec4 color;
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
        float ascent = 0, descent = 0, skip = 0;
    };
    std::vector<Line> Layout(const TextBlock& block);
    float RunWidth(FontLibrary::Face face, int pixels, const std::string& text);

    FontLibrary& m_fonts;
    SpritePainter m_sprites;
    bool m_brokeAWord = false; // set by the last Layout
};

} // namespace ms
