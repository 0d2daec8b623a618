#include "backend/sdl/SceneRenderer.h"

#include "backend/sdl/PassKit.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "game/input/CursorManager.h"
#include "game/input/HoverTracker.h"
#include "game/progress/DisplaySettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ms {

namespace {

const glm::vec4 kBackdrop{0.055f, 0.04f, 0.03f, 1.f}; // the saloon floor beyond the table

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, Log& log)
    : m_renderer(renderer), m_cache(renderer), m_log(log), m_text(fonts, m_cache),
      m_cards(m_frame, m_text, fonts, m_log), m_world(m_frame, m_cards, m_text, m_log),
      m_interface(m_frame, m_text, m_log), m_dialogue(m_frame, m_text) {}

void SceneRenderer::OnTexturesLost() {
    m_cache.Clear();
    m_forceDraw = true;
}

void SceneRenderer::ForgetScene() {
    m_cards.Forget();
    m_frame.first = true;
    m_forceDraw = true;
}

SceneRenderer::Stats SceneRenderer::GetStats() const {
    return {m_frame.list.Size(), m_cache.PaintedThisFrame(), m_cache.Count(), m_cache.Bytes()};
}

void SceneRenderer::Build(Scene& scene, const Letterbox& letterbox) {
    const Letterbox& lb = m_frame.box;
    if (letterbox.Width() != lb.Width() || letterbox.Height() != lb.Height() ||
        letterbox.OutputWidth() != lb.OutputWidth() || letterbox.OutputHeight() != lb.OutputHeight())
        m_forceDraw = true;
    m_frame.box = letterbox;
    m_frame.now = scene.Time();
    ++m_frame.number;
    m_cache.BeginFrame(m_frame.number);
    m_frame.list.Clear();
    m_frame.animating = false;
    // What the focus cursor marks lights up as what the mouse rests on does; the two never show at
    // once, for a move of the mouse puts the cursor away.
    const HoverTracker* hover = scene.Find<HoverTracker>();
    const CursorManager* cursor = scene.Find<CursorManager>();
    const GameObject* focused = cursor && cursor->IsShown() ? cursor->FocusedObject() : nullptr;
    m_frame.hovered = focused ? focused->Id() : hover ? hover->HoveredId() : 0;
    const DisplaySettings* display = scene.Find<DisplaySettings>();
    m_frame.reducedMotion = display && display->ReducedMotion();
    m_frame.fourColour = display && display->FourColourDeck();
    m_frame.highContrast = display && display->HighContrast();
    m_frame.textScale = display ? display->InterfaceScale() : 1.f;
    m_text.SetHighContrast(m_frame.highContrast);

    m_frame.list.Fill(lb.Offset(), {static_cast<float>(lb.Width()), static_cast<float>(lb.Height())},
                      kBackdrop);
    if (Camera* cam = scene.MainCamera(); cam && cam->IsActiveAndEnabled())
        m_world.Build(scene, *cam);
    m_interface.Build(scene);
    m_dialogue.Build(scene);

    m_cards.ForgetUnseen();
    m_frame.first = false;

    m_signature = m_frame.list.Signature() ^
                  (static_cast<uint64_t>(lb.OutputWidth()) << 32 ^ static_cast<uint64_t>(lb.OutputHeight()));
}

void SceneRenderer::Draw() {
    const Letterbox& lb = m_frame.box;
    SDL_SetRenderDrawColor(m_renderer, 6, 5, 4, 255);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderClear(m_renderer);
    SDL_Rect clip{lb.X(), lb.Y(), lb.Width(), lb.Height()};
    SDL_RenderSetClipRect(m_renderer, &clip);
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(passkit::Clamp01(v) * 255.f)); };
    std::vector<SDL_Vertex> verts;
    for (const DrawList::Command& c : m_frame.list.Commands()) {
        switch (c.kind) {
        case DrawList::Command::Kind::Fill: {
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, byte(c.color.r), byte(c.color.g), byte(c.color.b),
                                   byte(c.color.a));
            const SDL_FRect r{c.centre.x - c.size.x * 0.5f, c.centre.y - c.size.y * 0.5f, c.size.x, c.size.y};
            SDL_RenderFillRectF(m_renderer, &r);
            break;
        }
        case DrawList::Command::Kind::Quad: {
            const TextureCache::Texture* t = m_cache.Get(c.key, c.paint);
            if (!t)
                break;
            SDL_SetTextureBlendMode(t->texture, c.blend);
            SDL_SetTextureColorMod(t->texture, byte(c.color.r), byte(c.color.g), byte(c.color.b));
            SDL_SetTextureAlphaMod(t->texture, byte(c.color.a));
            const SDL_FRect dst{c.centre.x - c.size.x * 0.5f, c.centre.y - c.size.y * 0.5f, c.size.x,
                                c.size.y};
            const bool hasSrc = c.src.w > 0 && c.src.h > 0;
            SDL_Rect src = c.src;
            if (hasSrc) {
                src.w = std::min(src.w, t->width - src.x);
                src.h = std::min(src.h, t->height - src.y);
            }
            if (c.angle == 0.f && !c.flipH)
                SDL_RenderCopyF(m_renderer, t->texture, hasSrc ? &src : nullptr, &dst);
            else
                SDL_RenderCopyExF(m_renderer, t->texture, hasSrc ? &src : nullptr, &dst, c.angle, nullptr,
                                  c.flipH ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            break;
        }
        case DrawList::Command::Kind::Geometry: {
            const TextureCache::Texture* t = m_cache.Get(c.key, c.paint);
            if (!t)
                break;
            SDL_SetTextureBlendMode(t->texture, c.blend);
            SDL_SetTextureColorMod(t->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(t->texture, 255);
            verts.clear();
            for (const DrawList::Vertex& v : c.vertices)
                verts.push_back({{v.pos.x, v.pos.y},
                                 {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                                 {v.uv.x, v.uv.y}});
            SDL_RenderGeometry(m_renderer, t->texture, verts.data(), static_cast<int>(verts.size()), nullptr,
                               0);
            break;
        }
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_drawnSignature = m_signature;
    m_forceDraw = false;
    m_cache.Trim();
}

} // namespace ms
