/*
 * Turns presses on a screen rectangle into shop actions. Update keeps the rectangle over its
 * anchor and times the press: once it outlasts m_longPress, the shop shows the description and
 * m_pressed is cleared, so the later release buys nothing. A shorter press buys on release, while
 * Tap and LongTap reach the same shop calls without the timer.
 */
#include "game/economy/ShopSlot.h"

#include "game/dialogue/DialogueManager.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/economy/ShopManager.h"

namespace ms {

void ShopSlot::Awake() {
    auto* area = gameObject().GetComponent<PressArea>();
    if (!area)
        area = &gameObject().AddComponent<PressArea>();
    area->onPointerDown = [this](glm::vec2) { PointerDown(); };
    area->onPointerUp = [this](glm::vec2) { PointerUp(); };
}

void ShopSlot::Start() {
    Follow();
}

void ShopSlot::Follow() {
    auto* rect = gameObject().GetComponent<UIRect>();
    Camera* cam = scene().MainCamera();
    if (!rect || !cam || !m_anchor)
        return;
    const glm::vec3 p = cam->WorldToScreenPoint(m_anchor->WorldPosition());
    rect->position = {p.x, p.y};
}

void ShopSlot::Update(float) {
    Follow();
    // With m_longPress at 0.75, a press begun at 10.0 is described by the first Update after
    // 10.75.
    if (m_pressed && scene().RealTime() - m_pressStart > m_longPress) {
        m_pressed = false;
        if (auto* shop = scene().Find<ShopManager>())
            shop->ShowDescription(m_shopIndex);
    }
}

void ShopSlot::PointerDown() {
    // Under the barkeep's open box a press is his, not the counter's.
    const auto* dialogue = scene().Find<DialogueManager>();
    if (dialogue && dialogue->IsActive())
        return;
    m_pressStart = scene().RealTime();
    m_pressed = true;
}

void ShopSlot::PointerUp() {
    const bool pressed = m_pressed;
    m_pressed = false;
    // The dialogue is asked first, whatever pressed says: PointerDown ignores a press under an
    // open box, so testing pressed first would keep that release from advancing the dialogue.
    if (DialogueManager::AdvanceInsteadOfTap(scene()) || !pressed)
        return;
    // A press held past the long press has shown the description instead.
    if (scene().RealTime() - m_pressStart < m_longPress)
        if (auto* shop = scene().Find<ShopManager>())
            shop->TryBuy(m_shopIndex);
}

bool ShopSlot::Tap() {
    if (auto* shop = scene().Find<ShopManager>())
        shop->TryBuy(m_shopIndex);
    return true;
}

bool ShopSlot::LongTap() {
    if (auto* shop = scene().Find<ShopManager>())
        shop->ShowDescription(m_shopIndex);
    return true;
}

glm::vec3 ShopSlot::Position() const {
    return m_anchor ? m_anchor->WorldPosition() : gameObject().WorldPosition();
}

bool ShopSlot::CanFocus() const {
    auto* shop = scene().Find<ShopManager>();
    return shop && shop->SlotHasItem(m_shopIndex);
}

} // namespace ms
