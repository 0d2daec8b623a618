#pragma once
#include "engine/Component.h"

namespace ms {

class LocalizableTextMesh;

// A line naming the game's deal ("Deal No. 482 113 907", or the daily deal and its date), so a player
// can share it; empty for a game with no number. The game-over banner carries one.
class DealNumberLine : public Component {
public:
    static constexpr const char* kDealKey = "GAME_OVER_DEAL";
    static constexpr const char* kDailyKey = "GAME_OVER_DAILY_DEAL";

    LocalizableTextMesh* m_text = nullptr;

    void Update(float dt) override;
};

} // namespace ms
