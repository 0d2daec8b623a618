#pragma once
#include "engine/Component.h"

namespace ms {

class Animator;
class LocalizableTextMesh;

// What the deal button offers now, on its label and its face: a deal, the hand's last deal, no deal
// at all (a row must be written first, or, when no row would take the cards, a rune used), or a new game once
// the game is over. The face reads the animator's bools "CanDeal" and "LastDeal".
class DealButtonState : public Component {
public:
    enum class State { Deal, LastDeal, WriteRow, UseRune, NewGame };
    static constexpr const char* kDealKey = "DEAL_BUTTON_TEXT";
    static constexpr const char* kLastDealKey = "DEAL_BUTTON_LAST_DEAL_TEXT";
    static constexpr const char* kWriteRowKey = "DEAL_BUTTON_WRITE_ROW_TEXT";
    static constexpr const char* kUseRuneKey = "DEAL_BUTTON_USE_RUNE_TEXT";
    static constexpr const char* kNewGameKey = "DEAL_BUTTON_NEW_GAME_TEXT";

    LocalizableTextMesh* m_label = nullptr;
    Animator* m_animator = nullptr;

    void Start() override { Update(0.f); }
    void Update(float dt) override;
    State Current() const;
    static const char* StateName(State state);
    static const char* KeyOf(State state);
};

} // namespace ms
