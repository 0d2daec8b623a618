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
    // Table text sizes are given for a camera of this size.
    static constexpr float kDefaultOrthographicSize = 5.f;

    TextPainter(FontLibrary& fonts, TextureCache& cache);

    // The text aligned in `rect` (output pixels), `scale` output pixels per canvas pixel, turned by
    // `angle` degrees about `pivot`.
    void Place(DrawList& list, const TextMesh& text, glm::vec4 rect, float scale, bool shadow,
               glm::vec2 offset, float alpha, float angle, glm::vec2 pivot);
    // A text lying on the table; printed on a card when `card` is given, it moves, flips and fades with
    // the card.
    void OnTable(DrawList& list, const TextMesh& text, const TableView& view, const CardPose* card);

private:
    TextureCache& m_cache;
    TextRenderer m_text;
};

} // namespace ms
