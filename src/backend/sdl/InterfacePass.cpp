/*
 * Turns the scene's interface elements into commands on the frame's draw list: pictures,
 * lettering, and pencil lines through crossed-off rows. Build walks the draw order once and works
 * out a Widget for each active element, with its output rectangle and button state. DrawImage
 * chooses the art from that and the sprite's name, and the text follows on top. Pictures are
 * queued as a key with a function that paints them, while dimming and fading mostly go in as the
 * quad's colour. Commands are added back to front, so a shadow has to be queued before what casts
 * it.
 */
#include "backend/sdl/InterfacePass.h"

#include "backend/sdl/BossArt.h"
#include "backend/sdl/DialoguePass.h"
#include "backend/sdl/PassKit.h"
#include "backend/sdl/UiArt.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ms {

using namespace passkit;

namespace {

// Alpha is left out of the test, so a half-clear white still counts as white.
bool IsWhite(const glm::vec4& c) {
    return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f;
}

// A washed-out copy of a picture, for disabled buttons.
Canvas Desaturate(Canvas c, float amount) {
    Canvas out(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            Rgba p = c.Get(x, y);
            // The grey is weighted by how bright the eye finds each colour: pure red becomes 0.3,
            // pure green 0.59. The pixel keeps its alpha.
            const float g = p.r * 0.3f + p.g * 0.59f + p.b * 0.11f;
            p = Mix(p, Rgba{g, g, g, p.a}, amount);
            out.Blend(x, y, p.WithAlpha(1.f), p.a);
        }
    return out;
}

// Rows crossed off in pencil, each with the object that carries the row and when the line began.
std::unordered_map<const UIRect*, std::pair<const GameObject*, double>> CrossedRows(Scene& scene) {
    std::unordered_map<const UIRect*, std::pair<const GameObject*, double>> crossed;
    for (Animator* a : scene.FindAll<Animator>()) {
        double since = 0.0;
        bool on = false;
        // A bool under this name decides alone, even when it is off; the trigger is looked at just
        // for animators that have no such bool.
        if (a->Bools().count(art::kCrossOffParam)) {
            on = a->GetBool(art::kCrossOffParam);
            since = a->BoolChangedAt(art::kCrossOffParam);
        } else if (const Animator::TriggerEvent* t = a->LastTrigger(art::kCrossOffParam)) {
            on = true;
            since = t->time;
        }
        if (!on)
            continue;
        // The animator may sit below the row, so this climbs from its own object to the nearest
        // one with a UIRect. If two animators reach the same rect, the later one's entry stands.
        for (const GameObject* o = &a->gameObject(); o; o = o->Parent())
            if (auto* r = o->GetComponent<UIRect>()) {
                crossed[r] = {o, since};
                break;
            }
    }
    return crossed;
}

// The score rows the barkeep's hint marks: the row object holding the animator that has the bool on.
std::unordered_map<const UIRect*, bool> HintedRows(Scene& scene) {
    std::unordered_map<const UIRect*, bool> hinted;
    for (Animator* a : scene.FindAll<Animator>()) {
        if (!a->GetBool(art::kHintedParam))
            continue;
        // The mark belongs to the nearest button at or above the animator. The climb ends there
        // even if that button has no UIRect, so an outer button is not marked in its place.
        for (const GameObject* o = &a->gameObject(); o; o = o->Parent())
            if (o->GetComponent<Button>()) {
                if (auto* r = o->GetComponent<UIRect>())
                    hinted[r] = true;
                break;
            }
    }
    return hinted;
}

} // namespace

InterfacePass::InterfacePass(RenderFrame& frame, TextPainter& text, OnceLog& log)
    : m_frame(frame), m_text(text), m_log(log) {}

void InterfacePass::Build(Scene& scene) {
    const auto order = scene.UI().DrawOrder();
    if (order.empty())
        return;
    const Letterbox& box = m_frame.box;
    const float s = box.Scale();

    // The pencil line goes over the row and everything inside it.
    const auto crossed = CrossedRows(scene);
    m_hinted = HintedRows(scene);
    struct Pending {
        // Index in the draw order of the last element inside the row; the line is drawn once the
        // walk has passed it.
        size_t after;
        const GameObject* row;
        glm::vec4 rect;
        double since;
    };
    std::vector<Pending> pending;

    // Canvas rectangle (x, y, width, height) to output pixels: the corner goes through the
    // letterbox, while the size is just scaled.
    auto toOut = [&](glm::vec4 c) {
        const glm::vec2 tl = box.ToOutput({c.x, c.y});
        return glm::vec4(tl.x, tl.y, c.z * s, c.w * s);
    };
    for (size_t i = 0; i < order.size(); ++i) {
        UIRect* r = order[i];
        const GameObject& obj = r->gameObject();
        // The dialogue box has a pass of its own, over everything.
        if (r->IsActiveAndEnabled() && !DialoguePass::IsPartOfBox(obj)) {
            Widget at;
            at.rect = toOut(r->CanvasRect());
            at.centre = {at.rect.x + at.rect.z * 0.5f, at.rect.y + at.rect.w * 0.5f};
            at.size = {at.rect.z, at.rect.w};
            // Whole-pixel sizes, used to paint the pictures and to name them in their keys; `size`
            // keeps the exact values for placing them.
            at.w = Px(at.rect.z);
            at.h = Px(at.rect.w);
            Button* button = obj.GetComponent<Button>();
            if (button && button->IsActiveAndEnabled())
                at.state = button->VisualState();
            at.press = at.state == Button::State::Pressed ? glm::vec2(0.f, 2.f * s) : glm::vec2(0.f);
            at.dim = at.state == Button::State::Pressed ? 0.82f : 1.f;
            at.disabled = at.state == Button::State::Disabled;
            // An id of 0 means nothing is hovered. Disabled and pressed buttons don't light up,
            // even under the pointer.
            at.hover = m_frame.hovered != 0 && obj.Id() == m_frame.hovered && !at.disabled &&
                       at.state != Button::State::Pressed;
            at.hinted = m_hinted.count(r) != 0;
            // A disabled button sits flat in the sheet: no shadow, sunk a little, its colour gone.
            if (at.disabled)
                at.press = glm::vec2(0.f, 2.f * s);

            if (Image* img = obj.GetComponent<Image>();
                img && img->IsActiveAndEnabled() && at.w > 0 && at.h > 0) {
                // Remembers where this element's commands begin, so that LightUp repeats those
                // alone. The text is placed afterwards and so isn't brightened.
                const size_t first = m_frame.list.Size();
                DrawImage(obj, *img, at);
                if (at.hover)
                    LightUp(first);
            }
            if (TextMesh* t = obj.GetComponent<TextMesh>(); t && t->IsActiveAndEnabled()) {
                // Light lettering stands on dark wood, cloth or felt; a soft shadow keeps it crisp there.
                const float luma = t->color.r * 0.3f + t->color.g * 0.59f + t->color.b * 0.11f;
                // The interface scale grows every text; one in a grown panel has grown with it.
                const float fontScale = std::max(m_frame.textScale, r->CanvasScale());
                m_text.Place(m_frame.list, *t, at.rect, s, luma > 0.6f, at.press, at.disabled ? 0.6f : 1.f,
                             0.f, at.centre, fontScale);
            }
            if (auto it = crossed.find(r); it != crossed.end()) {
                // Takes in the elements that follow for as long as they lie inside the row: a row
                // at 4 with children at 5 and 6 gives 6. This relies on the order keeping a row's
                // descendants directly behind it.
                size_t end = i;
                while (end + 1 < order.size() && order[end + 1]->gameObject().IsDescendantOf(&obj))
                    ++end;
                pending.push_back({end, it->second.first, at.rect, it->second.second});
            }
        }
        // Stands outside the test for active elements on purpose: the last element inside a row
        // may be hidden, and the line still has to be drawn when the walk reaches it.
        for (auto it = pending.begin(); it != pending.end();)
            if (it->after == i) {
                DrawPencilLine(*it->row, it->rect, it->since);
                it = pending.erase(it);
            } else {
                ++it;
            }
    }
}

// Works from a copy of the commands from `first` on, because adding to the list while walking it
// could move its storage and would feed the new commands back into the loop.
void InterfacePass::LightUp(size_t first) {
    // The picture once more, added over itself: brighter, as under a lamp. Shadows stay as they are.
    const std::vector<DrawList::Command> drawn(m_frame.list.Commands().begin() + static_cast<long>(first),
                                               m_frame.list.Commands().end());
    for (DrawList::Command c : drawn) {
        if (c.kind != DrawList::Command::Kind::Quad || c.key.rfind("uishadow:", 0) == 0)
            continue;
        c.blend = SDL_BLENDMODE_ADD;
        // Added to what is there, this lifts red most and blue least, a warm light. The alpha is
        // kept, so a faded picture gets a fainter glow.
        c.color = {0.22f, 0.19f, 0.12f, c.color.a};
        m_frame.list.Add(std::move(c));
    }
}

void InterfacePass::DrawDropShadow(const Widget& at, glm::vec2 offset, float alpha) {
    const float s = m_frame.box.Scale();
    const int w = at.w, h = at.h;
    // Margin for the soft edge on each side: at s = 1 it is 14, so a 100 by 40 widget gets a quad
    // of 128 by 68. It doesn't go below 4 at small scales.
    const int pad = std::max(4, static_cast<int>(14.f * s));
    m_frame.list.Quad(
        "uishadow:" + Size(w, h), [w, h, s] { return UiArt::DropShadow(w, h, s); }, at.centre + offset * s,
        {static_cast<float>(w + 2 * pad), static_cast<float>(h + 2 * pad)}, 0.f, {1.f, 1.f, 1.f, alpha});
}

void InterfacePass::DrawImage(const GameObject& obj, const Image& img, const Widget& at) {
    DrawList& list = m_frame.list;
    const float s = m_frame.box.Scale();
    const int w = at.w, h = at.h;
    const glm::vec2 centre = at.centre, size = at.size, press = at.press;
    const float dim = at.dim;
    const bool disabled = at.disabled;
    const glm::vec4 c = img.color;
    const Rgba tint{c.r, c.g, c.b, c.a};
    // Goes over the finished picture: a disabled one is darkened and loses a fifth of its alpha, a
    // pressed one is darkened through `dim`.
    const glm::vec4 mod =
        disabled ? glm::vec4(0.72f, 0.72f, 0.72f, c.a * 0.8f) : glm::vec4(dim, dim, dim, c.a);
    // Disabled buttons, panels and generic tiles are painted in washed-out colours, so they need a
    // key apart from the normal picture's.
    const std::string suffix = disabled ? ":off" : "";
    switch (img.sprite.empty() ? UiArt::Sprite::Unknown : UiArt::SpriteFor(img.sprite)) {
    case UiArt::Sprite::Paper: {
        // Seeding from the object's name gives a sheet the same look in each frame; objects with
        // the same name and size share one picture.
        const uint32_t seed = Seed(obj.name);
        DrawDropShadow(at, {3.f, 6.f}, c.a);
        // The high contrast sheet takes neither the seed nor the image's colour, just its alpha.
        if (m_frame.highContrast) {
            list.Quad("uiplainpaper:" + Size(w, h), [w, h, s] { return UiArt::PlainPaper(w, h, s); }, centre,
                      size, 0.f, {1.f, 1.f, 1.f, c.a});
            break;
        }
        list.Quad("uipaper:" + Size(w, h) + ":" + std::to_string(seed),
                  [w, h, s, seed] { return UiArt::Paper(w, h, s, seed); }, centre, size, 0.f,
                  {c.r * dim, c.g * dim, c.b * dim, c.a});
        break;
    }
    case UiArt::Sprite::PaperCasino:
        DrawDropShadow(at, {3.f, 6.f}, c.a);
        list.Quad("uicasinopaper:" + Size(w, h), [w, h, s] { return UiArt::CasinoPaper(w, h, s); }, centre,
                  size, 0.f, {c.r * dim, c.g * dim, c.b * dim, c.a});
        break;
    case UiArt::Sprite::Chip:
        list.Quad(
            "uichip:" + Size(w, h), [w, h] { return UiArt::Chip(w, h); }, centre + press, size, 0.f, mod * c);
        break;
    case UiArt::Sprite::Banner:
        // The banner is its own shadow: the same picture in black at 35 per cent, 5 units lower,
        // so the shadow follows its outline instead of a plain rectangle.
        list.Quad("uibanner:" + Size(w, h), [w, h, s] { return UiArt::Banner(w, h, s); },
                  centre + glm::vec2(0.f, 5.f) * s, size, 0.f, {0.f, 0.f, 0.f, 0.35f * c.a});
        list.Quad("uibanner:" + Size(w, h), [w, h, s] { return UiArt::Banner(w, h, s); }, centre, size, 0.f,
                  {c.r * dim, c.g * dim, c.b * dim, c.a});
        break;
    case UiArt::Sprite::Row: {
        if (at.state == Button::State::Pressed)
            list.Fill({at.rect.x, at.rect.y}, size, {1.f, 0.9f, 0.45f, 0.28f});
        else if (at.hover)
            list.Fill({at.rect.x, at.rect.y}, size, {1.f, 0.92f, 0.55f, 0.2f});
        if (at.hinted) {
            // The row the barkeep points at: a wash of his lamp's blue with a firm rule round it.
            const glm::vec4 hint{0.2f, 0.62f, 0.78f, 1.f};
            // The rule is 3 units wide but at least 2 pixels, and its four strips lie inside the
            // row's edges, so they don't spill onto the neighbouring rows.
            const float line = std::max(2.f, 3.f * s);
            list.Fill({at.rect.x, at.rect.y}, size, {hint.r, hint.g, hint.b, 0.22f});
            list.Fill({at.rect.x, at.rect.y}, {size.x, line}, hint);
            list.Fill({at.rect.x, at.rect.y + size.y - line}, {size.x, line}, hint);
            list.Fill({at.rect.x, at.rect.y}, {line, size.y}, hint);
            list.Fill({at.rect.x + size.x - line, at.rect.y}, {line, size.y}, hint);
        }
        // High contrast rules the rows with a firm black line instead of the faded ink.
        if (m_frame.highContrast) {
            // The line's top lies one and a half line widths above the row's bottom: at s = 1 it
            // is 2 thick and covers the pixels from 3 to 1 above the edge. Leaving here skips the
            // faded ink below.
            const float line = std::max(1.5f, 2.f * s);
            list.Fill({at.rect.x, at.rect.y + size.y - line * 1.5f}, {size.x, line}, {0.f, 0.f, 0.f, 0.9f});
            break;
        }
        list.Quad("uirow:" + Size(w, h), [w, h, s] { return UiArt::Row(w, h, s); }, centre, size, 0.f,
                  {c.r, c.g, c.b, c.a * (disabled ? 0.55f : 1.f)});
        break;
    }
    case UiArt::Sprite::Button: {
        // The face contrasts with the label: brass under dark lettering, leather under light.
        bool lightFace = false;
        // Below 0.45 the label counts as dark and the face turns to brass; a white label, at 1,
        // keeps leather. So does a button without a label.
        if (TextMesh* label = obj.GetComponentInChildren<TextMesh>())
            lightFace = label->color.r * 0.3f + label->color.g * 0.59f + label->color.b * 0.11f < 0.45f;
        const std::string key =
            "uibutton:" + Size(w, h) + ":" + ColorKey(c) + suffix + (lightFace ? ":brass" : "");
        // Pressed and disabled buttons cast no shadow, as they sit down in the sheet; under the
        // pointer the shadow drops from 4 to 6 units, so the button seems to rise.
        if (at.state == Button::State::Normal)
            DrawDropShadow(at, {0.f, at.hover ? 6.f : 4.f}, c.a * 0.8f);
        list.Quad(
            key,
            [w, h, s, tint, disabled, lightFace] {
                Canvas b = UiArt::Button(w, h, s, tint, lightFace);
                return disabled ? Desaturate(std::move(b), 0.8f) : b;
            },
            centre + press, size, 0.f, mod);
        break;
    }
    case UiArt::Sprite::Panel:
        DrawDropShadow(at, {3.f, 6.f}, std::min(1.f, c.a * 1.1f));
        list.Quad("uipanel:" + Size(w, h) + ":" + ColorKey(c) + suffix,
                  [w, h, s, tint, disabled] {
                      // The panel is painted opaque and its alpha applied by the quad, so it isn't
                      // counted twice. A near-white panel is drawn solid whatever its alpha.
                      Canvas p = UiArt::Panel(w, h, s, tint.WithAlpha(1.f));
                      return disabled ? Desaturate(std::move(p), 0.8f) : p;
                  },
                  centre + press, size, 0.f, {dim, dim, dim, IsWhite(c) ? 1.f : c.a});
        break;
    case UiArt::Sprite::HealthFrame:
        list.Quad("uihealthframe:" + Size(w, h), [w, h, s] { return BossArt::HealthFrame(w, h, s); }, centre,
                  size, 0.f, {1.f, 1.f, 1.f, c.a});
        break;
    case UiArt::Sprite::HealthBar: {
        // One strip of light and shade, stretched to the bar's width as it fills and drains.
        if (at.rect.z < 0.5f)
            break;
        // The key holds the height alone, so a bar that changes width goes on using the same strip
        // instead of having one painted for each width.
        list.Quad(
            "uihealthbar:" + std::to_string(h), [h] { return BossArt::HealthBar(h); }, centre, size, 0.f, c);
        break;
    }
    case UiArt::Sprite::Cursor:
    case UiArt::Sprite::CursorActivated: {
        const bool activated = UiArt::SpriteFor(img.sprite) == UiArt::Sprite::CursorActivated;
        // The frame's lines grow with the interface size and are bolder in high contrast.
        const bool contrast = m_frame.highContrast;
        // A text scale under 1 doesn't thin the lines. The key carries the weight in hundredths,
        // so s = 2 with a text scale of 1.25 gives 2.5 and ends in ":250".
        const float weight = s * std::max(1.f, m_frame.textScale) * (contrast ? 1.4f : 1.f);
        list.Quad(
            "uicursor:" + Size(w, h) + (activated ? ":on" : "") + (contrast ? ":hc" : "") + ":" +
                std::to_string(static_cast<int>(weight * 100.f)),
            [w, h, weight, activated, contrast] { return UiArt::Cursor(w, h, weight, activated, contrast); },
            centre, size, 0.f, {1.f, 1.f, 1.f, c.a});
        break;
    }
    case UiArt::Sprite::Unknown:
        // An image without a sprite name is a plain coloured rectangle by intent; a name that has
        // no art is logged and gets a generic tile.
        if (img.sprite.empty()) {
            list.Fill({at.rect.x + press.x, at.rect.y + press.y}, size,
                      {c.r * dim, c.g * dim, c.b * dim, c.a * (disabled ? 0.6f : 1.f)});
        } else {
            m_log.Write("Renderer: no art for picture '" + img.sprite + "'; drawing a plain tile");
            list.Quad(
                "uigeneric:" + Size(w, h) + ":" + ColorKey(c) + suffix,
                [w, h, s, tint, disabled] {
                    Canvas g = UiArt::Generic(w, h, s, tint);
                    return disabled ? Desaturate(std::move(g), 0.8f) : g;
                },
                centre + press, size, 0.f, mod);
        }
        break;
    }
}

void InterfacePass::DrawPencilLine(const GameObject& row, glm::vec4 r, double since) {
    const float p = static_cast<float>((m_frame.now - since) / kCrossOffSeconds);
    // Asks for further frames until the line is fully drawn; without this the picture could come
    // to rest with the line half made.
    if (p < 1.f)
        m_frame.animating = true;
    const float reveal = EaseOut(p);
    const int w = Px(r.z * 0.94f), h = Px(std::max(r.w, 6.f));
    // Mixing in the object's id lets rows that share a name get different strokes, while a given
    // row keeps its own from frame to frame.
    const uint32_t seed = Seed(row.name) ^ static_cast<uint32_t>(row.Id() * 2654435761u);
    const float s = m_frame.box.Scale();
    const int shown = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * reveal)));
    // The whole line is painted once, and the source rectangle uncovers it from the left without
    // squeezing it. Moving the centre by half the shown width holds the left end still: in a row
    // 200 wide the line is 188 and starts 6 in, so with 94 shown its centre is at 53.
    m_frame.list.Quad("pencil:" + Size(w, h) + ":" + std::to_string(seed),
                      [w, h, s, seed] { return UiArt::PencilLine(w, h, s, seed); },
                      {r.x + r.z * 0.03f + static_cast<float>(shown) * 0.5f, r.y + r.w * 0.5f},
                      {static_cast<float>(shown), static_cast<float>(h)}, 0.f, glm::vec4(1.f),
                      {0, 0, shown, h});
}

} // namespace ms
