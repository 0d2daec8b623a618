#pragma once
#include "backend/sdl/CardPose.h"
#include "backend/sdl/DrawList.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/TextRenderer.h"
#include "backend/sdl/TextureCache.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ms {

class TextMesh;
class TableView;

// Puts a TextMesh's words into the picture: laid out and painted once at the sharpness of the
// output, then placed as a texture wherever the text stands.
class TextPainter {
public:
    // Table text sizes are given for a camera that shows this many canvas pixels per world unit.
    static constexpr float kDefaultPixelsPerUnit = 108.f;

    TextPainter(FontLibrary& fonts, TextureCache& cache);

    // The text aligned in `rect` (output pixels), `scale` output pixels per canvas pixel, turned by
    // `angle` degrees about `pivot`, its font `fontScale` times its size (an auto-sized text still
    // fits its box).
    void Place(DrawList& list, const TextMesh& text, glm::vec4 rect, float scale, bool shadow,
               glm::vec2 offset, float alpha, float angle, glm::vec2 pivot, float fontScale = 1.f);
    // The high-contrast theme: dark letters darker, light ones lighter, faint ones firm.
    void SetHighContrast(bool on) { m_highContrast = on; }
    // A text lying on the table; printed on a card when `card` is given, it moves, flips and fades with
    // the card.
    void OnTable(DrawList& list, const TextMesh& text, const TableView& view, const CardPose* card);
    // An auto-sized text shrinks at most to this share of its font size.
    static constexpr float kSmallestFit = 0.3f;
    // The font size `text` is drawn at in a box of `boxWidth` x `boxHeight` output pixels: its own,
    // or for an auto-sized text the largest that fits without cutting a word (never below
    // kSmallestFit of its own).
    float FittedFontSize(const TextMesh& text, float boxWidth, float boxHeight, float scale, bool shadow,
                         float fontScale = 1.f);
    // The size of the picture of `text` at `fontSize`, in output pixels (its padding included).
    glm::vec2 PictureSize(const TextMesh& text, float fontSize, float wrapWidth, float scale, bool shadow);
    // How `text` lays out in a box of `box` output pixels, as Place draws it: at its fitted font size
    // and wrapped to the box's width when it wraps. The layout's size leaves out the padding.
    struct Fit {
        float fontSize = 0.f;
        TextRenderer::Inspection layout;
    };
    Fit FitInBox(const TextMesh& text, glm::vec2 box, float scale, bool shadow);

private:
    TextBlock Block(const TextMesh& text, float fontSize, float wrapWidth, float scale, bool shadow) const;

    TextureCache& m_cache;
    TextRenderer m_text;
    bool m_highContrast = false;
};

} // namespace ms
