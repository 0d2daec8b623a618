#include "backend/sdl/TextPainter.h"

#include "backend/sdl/PassKit.h"
#include "backend/sdl/TableView.h"
#include "backend/sdl/UiArt.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"

#include <algorithm>
#include <cmath>

namespace ms {

using namespace passkit;

TextPainter::TextPainter(FontLibrary& fonts, TextureCache& cache) : m_cache(cache), m_text(fonts) {
    m_text.SetSpritePainter(&UiArt::InlineSprite);
}

void TextPainter::OnTable(DrawList& list, const TextMesh& text, const TableView& view, const CardPose* pose) {
    if (!text.IsActiveAndEnabled() || text.text.empty())
        return;
    const GameObject& obj = text.gameObject();
    const float zoom = view.GetCamera().PixelsPerUnit() / kDefaultPixelsPerUnit;
    glm::vec2 centre = view.ToOutput(obj.WorldPosition());
    glm::vec2 box = view.Footprint(obj, text.worldSize);
    float angle = TableView::AngleOf(obj);
    float alpha = 1.f;
    float scale = 1.f;
    if (pose) {
        // Carried by its card: same offsets, scale, squash and fade.
        const glm::vec2 local = Rotate(centre - pose->base, -pose->angle);
        centre = pose->centre + Rotate(glm::vec2(local.x * pose->squash, local.y) * pose->scale, pose->angle);
        scale = pose->scale;
        alpha = pose->alpha;
        angle = pose->angle;
        if (pose->squash < 0.5f)
            return;
    }
    const glm::vec4 rect{centre.x - box.x * 0.5f * scale, centre.y - box.y * 0.5f * scale, box.x * scale,
                         box.y * scale};
    Place(list, text, rect, view.Box().Scale() * zoom * scale, pose == nullptr, {0.f, 0.f}, alpha, angle,
          centre);
}

TextBlock TextPainter::Block(const TextMesh& t, float fontSize, float wrapWidth, float scale,
                             bool shadow) const {
    TextBlock block;
    block.text = t.text;
    block.font = t.font;
    block.fontSize = fontSize;
    block.color = t.color;
    if (m_highContrast) {
        glm::vec4& c = block.color;
        const float luma = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
        // A faint dark text (a score the row would take, not yet written) stays apart from a firm one
        // as a solid slate.
        const bool faint = c.a < 0.7f;
        const glm::vec3 rgb = luma > 0.55f ? glm::mix(glm::vec3(c), glm::vec3(1.f), 0.6f)
                              : faint      ? glm::vec3(0.3f, 0.33f, 0.45f)
                                           : glm::vec3(c) * 0.4f;
        c = {rgb, faint ? 1.f : std::min(1.f, 0.65f + 0.35f * c.a)};
    }
    block.align = t.alignment == TextMesh::Align::Left    ? TextBlock::Align::Left
                  : t.alignment == TextMesh::Align::Right ? TextBlock::Align::Right
                                                          : TextBlock::Align::Center;
    block.rich = t.richText;
    block.wrapWidth = wrapWidth;
    block.scale = scale;
    block.shadow = shadow;
    return block;
}

glm::vec2 TextPainter::PictureSize(const TextMesh& t, float fontSize, float wrapWidth, float scale,
                                   bool shadow) {
    const TextBlock block = Block(t, fontSize, wrapWidth, scale, shadow);
    const glm::vec2 size = m_text.Measure(block);
    // As TextRenderer::Render pads its picture.
    const float pad = shadow ? std::max(2.f, std::ceil(block.fontSize * block.scale * 0.12f)) : 1.f;
    return {std::ceil(size.x) + pad * 2.f, std::ceil(size.y) + pad * 2.f};
}

float TextPainter::FittedFontSize(const TextMesh& t, float boxWidth, float boxHeight, float scale,
                                  bool shadow, float fontScale) {
    const float own = t.fontSize * fontScale;
    // A text that does not fit itself to its box still grows with the interface only as far as the
    // box has room: never below its own size.
    const bool grownOnly = !t.autoSize && own > t.fontSize;
    if ((!t.autoSize && !grownOnly) || t.text.empty() || scale <= 0.f)
        return own;
    const float wrap = t.wrap ? boxWidth / scale : 0.f;
    // The text itself must fit the box (its padding may stand over the edge, as Place shows it), and
    // a size at which a word has to be cut between letters does not fit either.
    auto fits = [&](float size) {
        const TextRenderer::Inspection layout = m_text.Inspect(Block(t, size, wrap, scale, shadow));
        return !layout.brokeAWord && std::ceil(layout.size.x) <= boxWidth &&
               std::ceil(layout.size.y) <= boxHeight;
    };
    if (fits(own))
        return own;
    // A wrapped text does not shrink in proportion to its font (one size wraps to two lines, a
    // little less to one), so the largest size that fits is searched for, between the smallest
    // allowed and the text's own.
    float lo = grownOnly ? t.fontSize : own * kSmallestFit;
    if (!fits(lo))
        return lo;
    float hi = own;
    for (int step = 0; step < 8 && hi - lo > 0.25f; ++step) {
        const float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

TextPainter::Fit TextPainter::FitInBox(const TextMesh& t, glm::vec2 box, float scale, bool shadow) {
    Fit fit;
    fit.fontSize = FittedFontSize(t, box.x, box.y, scale, shadow);
    fit.layout = m_text.Inspect(Block(t, fit.fontSize, t.wrap ? box.x / scale : 0.f, scale, shadow));
    return fit;
}

void TextPainter::Place(DrawList& list, const TextMesh& t, glm::vec4 rect, float scale, bool shadow,
                        glm::vec2 offset, float alpha, float angle, glm::vec2 pivot, float fontScale) {
    if (t.text.empty() || scale <= 0.f)
        return;
    const float fontSize = FittedFontSize(t, rect.z, rect.w, scale, shadow, fontScale);
    const TextBlock block = Block(t, fontSize, t.wrap ? rect.z / scale : 0.f, scale, shadow);
    const std::string key = "text:" + std::to_string(std::hash<std::string>{}(block.text)) + ":" +
                            block.font + ":" + std::to_string(static_cast<int>(block.fontSize * 4.f)) + ":" +
                            ColorKey(block.color) + ":" + std::to_string(static_cast<int>(block.align)) +
                            ":" + (block.rich ? "r" : "p") + ":" +
                            std::to_string(static_cast<int>(block.wrapWidth)) + ":" +
                            std::to_string(static_cast<int>(scale * 1000.f)) + (shadow ? ":s" : "") + ":" +
                            std::to_string(block.text.size());
    const TextureCache::Texture* tex = m_cache.Get(key, [this, block] { return m_text.Render(block); });
    if (!tex)
        return;
    const float ch = static_cast<float>(tex->height);
    const float pad = shadow ? std::max(2.f, std::ceil(block.fontSize * scale * 0.12f)) : 1.f;
    // A word longer than its box (a text key shown for a missing string) is cut at the box's sides.
    const int full = tex->width;
    const int shown = std::min(full, static_cast<int>(std::ceil(rect.z + pad * 2.f)));
    int srcX = 0;
    if (block.align == TextBlock::Align::Center)
        srcX = (full - shown) / 2;
    else if (block.align == TextBlock::Align::Right)
        srcX = full - shown;
    const float cw = static_cast<float>(shown);
    float cx = rect.x + rect.z * 0.5f;
    if (block.align == TextBlock::Align::Left)
        cx = rect.x - pad + cw * 0.5f;
    else if (block.align == TextBlock::Align::Right)
        cx = rect.x + rect.z + pad - cw * 0.5f;
    glm::vec2 c{cx, rect.y + rect.w * 0.5f};
    if (angle != 0.f)
        c = pivot + Rotate(c - pivot, angle);
    c += offset;
    // The picture is painted pixel for pixel: laid on whole pixels it is copied as it is, where half a
    // pixel off would blur every glyph (and leave an edge row on a pixel's centre, which GL fills or
    // not depending on whether it draws into a texture or into the window).
    if (angle == 0.f)
        c = glm::vec2{std::round(c.x - cw * 0.5f), std::round(c.y - ch * 0.5f)} + glm::vec2{cw, ch} * 0.5f;
    const SDL_Rect src = shown < full ? SDL_Rect{srcX, 0, shown, tex->height} : SDL_Rect{0, 0, 0, 0};
    list.Quad(key, nullptr, c, {cw, ch}, angle, {1.f, 1.f, 1.f, block.color.a * alpha}, src);
}

} // namespace ms
