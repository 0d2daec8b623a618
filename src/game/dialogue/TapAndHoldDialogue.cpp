#include "game/dialogue/TapAndHoldDialogue.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/dialogue/DialogueManager.h"

namespace ms {

void TapAndHoldDialogue::Awake() {
    if (auto* area = gameObject().GetComponent<PressArea>()) {
        area->onPointerDown = [this](glm::vec2) { OnPointerDown(); };
        area->onPointerUp = [this](glm::vec2) { OnPointerUp(); };
    }
}

void TapAndHoldDialogue::OnPointerDown() {
    m_pressStart = scene().RealTime();
    m_pressed = true;
}

void TapAndHoldDialogue::OnPointerUp() {
    // A short tap here while the box is open is a tap on the box, as anywhere else.
    if (m_pressed)
        DialogueManager::AdvanceInsteadOfTap(scene());
    m_pressed = false;
}

void TapAndHoldDialogue::Update(float) {
    if (!m_pressed || scene().RealTime() - m_pressStart <= m_longPress)
        return;
    // One press asks once.
    m_pressed = false;
    if (auto* dialogue = scene().Find<DialogueManager>())
        dialogue->DisplayHelpText(dialogues);
}

} // namespace ms
