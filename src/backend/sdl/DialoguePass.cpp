#include "backend/sdl/DialoguePass.h"

#include "backend/sdl/PassKit.h"
#include "backend/sdl/PortraitArt.h"
#include "backend/sdl/UiArt.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ms {

using namespace passkit;

namespace {

// Canvas pixels the box rises through as it opens.
constexpr float kRise = 36.f;
// The arrow's place from the box's lower right corner, and its size, in canvas pixels.
constexpr glm::vec2 kArrowInset{46.f, 34.f};
constexpr float kArrowSize = 30.f;
constexpr float kArrowBob = 5.f;
constexpr float kBobSteps = 12.f; // positions a second
// The least room left between the box and the canvas's edges, in canvas pixels.
constexpr float kEdge = 24.f;

GameObject* FindBox(Scene& scene) {
    for (GameObject* root : scene.Roots())
        if (root->name == art::kDialogueBoxName)
            return root;
    return nullptr;
}

bool HasText(const GameObject* part) {
    const TextMesh* t = part ? part->GetComponent<TextMesh>() : nullptr;
    return t && !t->text.empty();
}

} // namespace

DialoguePass::DialoguePass(RenderFrame& frame, TextPainter& text) : m_frame(frame), m_text(text) {}

bool DialoguePass::IsPartOfBox(const GameObject& obj) {
    const GameObject* top = &obj;
    while (top->Parent())
        top = top->Parent();
    return top->name == art::kDialogueBoxName;
}

glm::vec4 DialoguePass::PartRect(const UIRect& part, const UIRect& box, const Place& at) const {
    const glm::vec4 r = part.CanvasRect();
    const glm::vec2 rel = glm::vec2(r.x, r.y) - box.CanvasPivot();
    return {at.centre.x + rel.x * at.scale, at.centre.y + rel.y * at.scale, r.z * at.scale, r.w * at.scale};
}

void DialoguePass::DrawText(const GameObject* part, const UIRect& box, const Place& at, float alpha,
                            bool shadow) {
    if (!part || !part->ActiveInHierarchy())
        return;
    const auto* rect = part->GetComponent<UIRect>();
    const auto* text = part->GetComponent<TextMesh>();
    if (!rect || !text || !text->IsActiveAndEnabled())
        return;
    const glm::vec4 r = PartRect(*rect, box, at);
    m_text.Place(m_frame.list, *text, r, at.scale, shadow, {0.f, 0.f}, alpha, 0.f, {r.x, r.y}, at.fontScale);
}

void DialoguePass::Build(Scene& scene) {
    GameObject* box = FindBox(scene);
    if (!box || !box->ActiveInHierarchy())
        return;
    const auto* rect = box->GetComponent<UIRect>();
    const auto* animator = box->GetComponent<Animator>();
    if (!rect || !animator)
        return;

    // How far open the box is, 0 to 1.
    const bool visible = animator->GetBool(art::kVisibleParam);
    const float age = static_cast<float>(m_frame.now - animator->BoolChangedAt(art::kVisibleParam));
    float open = 0.f;
    if (visible) {
        const float t = age / kOpenSeconds;
        open = m_frame.first ? 1.f : EaseOut(t);
        m_frame.animating |= t < 1.f && !m_frame.first;
    } else {
        const float t = age / kCloseSeconds;
        open = m_frame.first ? 0.f : 1.f - EaseInOut(t);
        m_frame.animating |= t < 1.f && !m_frame.first;
    }
    if (open <= 0.001f)
        return;

    const Letterbox& lb = m_frame.box;
    const float s = lb.Scale();
    const bool monster = box->localScale.x > 1.01f;
    // The interface scale grows the box, portrait, lines and all, as far as the canvas has room; a
    // canvas narrower than the box (a phone held upright) shrinks it to fit.
    const glm::vec2 room = (scene.CanvasSize() - glm::vec2(2.f * kEdge)) / rect->size;
    const float boxScale =
        std::min(box->localScale.x * std::max(1.f, m_frame.textScale), std::min(room.x, room.y));
    Place at;
    at.fontScale = std::max(1.f, m_frame.textScale * box->localScale.x / boxScale);
    // Reduced motion only fades the box in and out: it neither grows nor rises.
    const bool moves = !m_frame.reducedMotion;
    const float grow = boxScale * (moves ? 0.95f + 0.05f * open : 1.f);
    at.scale = s * grow;
    // A box scaled up about its middle is moved back onto the canvas, portrait and all.
    const glm::vec2 half = rect->size * 0.5f * boxScale;
    glm::vec2 centre = rect->CanvasPivot();
    const glm::vec2 canvas = scene.CanvasSize();
    centre.x = std::clamp(centre.x, kEdge + half.x, std::max(kEdge + half.x, canvas.x - kEdge - half.x));
    centre.y = std::clamp(centre.y, kEdge + half.y, std::max(kEdge + half.y, canvas.y - kEdge - half.y));
    at.centre = lb.ToOutput(centre + glm::vec2(0.f, moves ? (1.f - open) * kRise : 0.f));
    at.alpha = open;
    DrawList& list = m_frame.list;

    // The table darkens towards the bottom of the window, where the box stands.
    const int shadeH = Px(static_cast<float>(lb.Height()) * (monster ? 0.75f : 0.5f));
    list.Quad("dlgshade:" + std::to_string(shadeH), [shadeH] { return PortraitArt::BottomShade(shadeH); },
              {static_cast<float>(lb.X()) + static_cast<float>(lb.Width()) * 0.5f,
               static_cast<float>(lb.Y() + lb.Height()) - static_cast<float>(shadeH) * 0.5f},
              {static_cast<float>(lb.Width()), static_cast<float>(shadeH)}, 0.f,
              {1.f, 1.f, 1.f, open * (monster ? 1.f : 0.8f)});

    // The board, with its shadow on the table.
    const glm::vec2 size = rect->size * at.scale;
    const int w = Px(size.x), h = Px(size.y);
    const int pad = std::max(4, static_cast<int>(14.f * s));
    list.Quad("uishadow:" + Size(w, h), [w, h, s] { return UiArt::DropShadow(w, h, s); },
              at.centre + glm::vec2(3.f, 8.f) * s,
              {static_cast<float>(w + 2 * pad), static_cast<float>(h + 2 * pad)}, 0.f, {1.f, 1.f, 1.f, open});
    const float boardScale = at.scale;
    if (monster)
        list.Quad("dlgslab:" + Size(w, h),
                  [w, h, boardScale] { return PortraitArt::MonsterSlab(w, h, boardScale); }, at.centre, size,
                  0.f, {1.f, 1.f, 1.f, open});
    else
        list.Quad("dlgboard:" + Size(w, h),
                  [w, h, boardScale] {
                      return UiArt::Panel(w, h, boardScale, Rgba{1.f, 1.f, 1.f, 1.f});
                  },
                  at.centre, size, 0.f, {1.f, 1.f, 1.f, open});

    // The portrait, wearing its current face.
    if (const GameObject* portrait = box->FindChild(art::kDialoguePortraitName);
        portrait && portrait->ActiveInHierarchy()) {
        const auto* prect = portrait->GetComponent<UIRect>();
        const auto* image = portrait->GetComponent<Image>();
        if (prect && image && image->IsActiveAndEnabled()) {
            const glm::vec4 r = PartRect(*prect, *rect, at);
            const int pw = Px(r.z), ph = Px(r.w);
            const PortraitArt::Face face = PortraitArt::FaceFor(image->sprite);
            const float ps = at.scale;
            list.Quad("portrait:" + std::to_string(static_cast<int>(face)) + ":" + Size(pw, ph),
                      [face, pw, ph, ps] { return PortraitArt::Portrait(face, pw, ph, ps); },
                      {r.x + r.z * 0.5f, r.y + r.w * 0.5f}, {r.z, r.w}, 0.f, {1.f, 1.f, 1.f, open});
        }
    }

    const GameObject* line = box->FindChild(art::kDialogueLineName);
    const GameObject* monsterLine = box->FindChild(art::kDialogueMonsterLineName);
    DrawText(line, *rect, at, open, true);
    DrawText(monsterLine, *rect, at, open, true);

    // While a line is up, the arrow says a tap carries on; once the player hesitates, the help prompt
    // joins it and the arrow bobs.
    if (!visible || (!HasText(line) && !HasText(monsterLine)))
        return;
    float bob = 0.f;
    if (animator->GetBool(art::kShowHelpParam)) {
        const float helpAge = static_cast<float>(m_frame.now - animator->BoolChangedAt(art::kShowHelpParam));
        DrawText(box->FindChild(art::kDialogueHelpName), *rect, at,
                 open * Clamp01(helpAge / kHelpFadeSeconds), true);
        // The bob moves in steps: a picture a frame for it would keep a software renderer busy.
        const float stepped = std::floor(helpAge * kBobSteps) / kBobSteps;
        if (!m_frame.reducedMotion) {
            bob = std::round(std::sin(stepped * 2.f * kPi * 1.2f) * kArrowBob);
            m_frame.animating = true;
        } else {
            m_frame.animating |= helpAge < kHelpFadeSeconds;
        }
    }
    const glm::vec4 r = rect->CanvasRect();
    const glm::vec2 corner = glm::vec2(r.x + r.z, r.y + r.w) - rect->CanvasPivot();
    const glm::vec2 arrow = corner - kArrowInset + glm::vec2(0.f, bob);
    const int n = Px(kArrowSize * at.scale);
    list.Quad("dlgarrow:" + std::to_string(n), [n] { return PortraitArt::ContinueArrow(n); },
              at.centre + arrow * at.scale, {static_cast<float>(n), static_cast<float>(n)}, 0.f,
              {1.f, 1.f, 1.f, open});
}

} // namespace ms
