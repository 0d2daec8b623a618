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
    const float zoom = kDefaultOrthographicSize / std::max(view.GetCamera().orthographicSize, 0.01f);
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

void TextPainter::Place(DrawList& list, const TextMesh& t, glm::vec4 rect, float scale, bool shadow,
                        glm::vec2 offset, float alpha, float angle, glm::vec2 pivot) {
    if (t.text.empty() || scale <= 0.f)
        return;
    TextBlock block;
    block.text = t.text;
    block.font = t.font;
    block.fontSize = t.fontSize;
    block.color = t.color;
    block.align = t.alignment == TextMesh::Align::Left    ? TextBlock::Align::Left
                  : t.alignment == TextMesh::Align::Right ? TextBlock::Align::Right
                                                          : TextBlock::Align::Center;
    block.rich = t.richText;
    block.wrapWidth = t.wrap ? rect.z / scale : 0.f;
    block.scale = scale;
    block.shadow = shadow;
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
    const float cw = static_cast<float>(tex->width), ch = static_cast<float>(tex->height);
    const float pad = shadow ? std::max(2.f, std::ceil(block.fontSize * scale * 0.12f)) : 1.f;
    float cx = rect.x + rect.z * 0.5f;
    if (block.align == TextBlock::Align::Left)
        cx = rect.x - pad + cw * 0.5f;
    else if (block.align == TextBlock::Align::Right)
        cx = rect.x + rect.z + pad - cw * 0.5f;
    glm::vec2 c{cx, rect.y + rect.w * 0.5f};
    if (angle != 0.f)
        c = pivot + Rotate(c - pivot, angle);
    list.Quad(key, nullptr, c + offset, {cw, ch}, angle, {1.f, 1.f, 1.f, t.color.a * alpha});
}

} // namespace ms
