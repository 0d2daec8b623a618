#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace ms {

class Animator;
class AnimatedNumberText;

// The player's chips and the display that shows them: the balance counts up or down to each change.
class Bank : public Manager<Bank> {
public:
    static constexpr double kFastAppear = 0.15;
    static constexpr double kSlowAppear = 0.75;
    static constexpr double kAutoHideAfter = 1.5;
    static constexpr double kShowDuration = 2.0;

    struct ChipsMovedEventArgs {
        int32_t Chips = 0; // what the balance changed by: in when positive, out when negative
    };
    // The balance changed (the statistics count what came in and went out).
    Event<ChipsMovedEventArgs> ChipsMoved;

    Animator* m_animator = nullptr; // bool "Show"
    AnimatedNumberText* m_text = nullptr;
    int32_t m_oldValue = 0;

    void Start() override;
    void OnEnable() override;

    // The only way the balance changes: at once, with the display counting to it a moment later.
    // Callers check the balance first; nothing here refuses a change.
    void AddChips(int32_t chipsToAdd, bool autoHide, bool fastAppear, bool autoShow);
    void Show();
    void Hide();
    void ShowForDuration();
    void ShowAfterDelay(float delay);
    void HideAfterDelay(float delay);
    bool IsShown() const;

private:
    Routine AddChipsAsync(bool autoHide, bool fastAppear, bool autoShow);
    Routine ShowForDurationAsync();
    Routine ShowAfterDelayAsync(float delay);
    Routine HideAfterDelayAsync(float delay);
    void Refresh();
    Subscription m_progressSub;
};

} // namespace ms
