#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace ms {

class Button;
class LocalizableTextMesh;

// Ends the current game early; the first press asks for confirmation.
class EndGameButton : public Manager<EndGameButton> {
public:
    static constexpr const char* kIdleKey = "END_GAME_BUTTON_TEXT";
    static constexpr const char* kConfirmKey = "END_GAME_CONFIRM_BUTTON_TEXT";
    static constexpr const char* kOverKey = "END_GAME_OVER_BUTTON_TEXT"; // shown, disabled, at game over

    LocalizableTextMesh* m_text = nullptr;
    Button* m_button = nullptr;

    void OnAwake() override;
    void Start() override;

    void EndGameClicked();
    void Reset();
    void DebugLayout();

private:
    void Disable();
    Routine ResetAfterDelay(double delay);
    std::vector<Subscription> m_subs;
};

// Takes the end-game button's place when six Aces lie on the table and the boss key is owned.
class ElderFlushButton : public Component {
public:
    Button* m_button = nullptr;

    void Awake() override;
    void Start() override;
    void EndGameClicked();

private:
    void Hide();
    std::vector<Subscription> m_subs;
};

} // namespace ms
