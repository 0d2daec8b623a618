/*
 * Keeps the dialogue box's help prompt matched to the input in use: every frame picks a text key
 * from the cursor and pad state and rewrites the text only when the choice changes.
 */
#include "game/dialogue/DialogueHelpPrompt.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/ArtNames.h"
#include "game/input/CursorManager.h"
#include "game/localisation/LocalizableTextMesh.h"

namespace ms {

std::string DialogueHelpPrompt::ConfirmGlyph(GamepadType type) {
    // Generic, and any type without a case below, keeps this picture.
    const char* name = art::kPadConfirmGeneric;
    switch (type) {
    case GamepadType::Xbox:
        name = art::kPadConfirmXbox;
        break;
    case GamepadType::PlayStation:
        name = art::kPadConfirmPlayStation;
        break;
    case GamepadType::Nintendo:
        name = art::kPadConfirmNintendo;
        break;
    case GamepadType::Generic:
        break;
    }
    return std::string("<sprite name=\"") + name + "\">";
}

void DialogueHelpPrompt::Awake() {
    if (!m_text)
        m_text = gameObject().GetComponent<LocalizableTextMesh>();
}

void DialogueHelpPrompt::Update(float) {
    if (!m_text)
        return;
    const InputState& input = scene().Input();
    auto* cursor = scene().Find<CursorManager>();
    const bool cursorInUse = cursor && cursor->InUse();
    // The cursor decides first: with a pad connected but the cursor not in use, the tap prompt is
    // still the one shown.
    const char* key = !cursorInUse ? kTapKey : input.gamepadPresent ? kPadKey : kKeysKey;
    // The pad's type counts only while the pad prompt is up. m_shownKey starts empty, so the first
    // pass writes the text.
    if (key == m_shownKey && (key != kPadKey || input.gamepadType == m_shownType))
        return;
    m_shownKey = key;
    m_shownType = input.gamepadType;
    if (key == kPadKey)
        m_text->SetText(key, std::vector<std::string>{ConfirmGlyph(input.gamepadType)});
    else
        m_text->SetText(key);
}

} // namespace ms
