#pragma once
#include "engine/Component.h"
#include "engine/Input.h"

#include <string>

namespace ms {

class LocalizableTextMesh;

// The dialogue box's help prompt tells the player how to carry on with what they play with: a tap
// anywhere, the keyboard's Return, or the bottom face button of the pad connected, drawn as its
// maker prints it (an A, a cross, a B).
class DialogueHelpPrompt : public Component {
public:
    static constexpr const char* kTapKey = "DIALOGUE_HELP_PROMPT";
    static constexpr const char* kKeysKey = "DIALOGUE_HELP_PROMPT_KEYS";
    static constexpr const char* kPadKey = "DIALOGUE_HELP_PROMPT_PAD"; // "{0}": the button's picture

    LocalizableTextMesh* m_text = nullptr; // defaults to the one on the same object

    void Awake() override;
    void Update(float dt) override;

    // The inline picture of a pad's confirm button, as rich text.
    static std::string ConfirmGlyph(GamepadType type);

private:
    std::string m_shownKey;
    GamepadType m_shownType = GamepadType::Generic;
};

} // namespace ms
