#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace ms {

class LocalizableTextMesh;

// The game-over banner's line that says why the game ended: the player ended it, or no deal was
// left and no row of the sheet would take the cards on the table.
class GameOverBanner : public Component {
public:
    enum class Reason { None, EndedByPlayer, NoMoves, BossFight };
    static constexpr const char* kEndedKey = "GAME_OVER_REASON_ENDED";
    static constexpr const char* kFightKey = "GAME_OVER_REASON_FIGHT";
    static constexpr const char* kNoMovesKey = "GAME_OVER_REASON_NO_MOVES";

    LocalizableTextMesh* m_reasonText = nullptr;

    void Start() override;
    Reason GetReason() const { return m_reason; }
    static const char* ReasonName(Reason reason);

private:
    void OnGameOver();
    void Show(Reason reason);

    Reason m_reason = Reason::None;
    Subscription m_gameOver, m_newGame;
};

} // namespace ms
