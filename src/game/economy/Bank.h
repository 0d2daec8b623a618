#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace ms {

class Animator;
class TextMesh;

// The player's chips and the display that shows them.
class Bank : public Manager<Bank> {
public:
    Animator* m_animator = nullptr; // bool "Show"
    TextMesh* m_text = nullptr;
    int32_t m_oldValue = 0;

    void Start() override;
    void OnEnable() override;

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
    void ShowBalance(int32_t value);
    void Refresh();
    Subscription m_progressSub;
};

// Pays chips and throws the coins that show them.
class BankEmitter : public Manager<BankEmitter> {
public:
    void EmitCoins(int32_t coins, bool casinoChip);
    void CollectCoins();
};

} // namespace ms
