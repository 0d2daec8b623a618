#pragma once
#include "engine/Scene.h"

namespace ms {

// The boss at the table during the fight.
class Boss : public Manager<Boss> {
public:
    // The boss hand's object while the fight has one on the table; none outside the fight.
    GameObject* m_bossHandType = nullptr;

    // Whether the player's deal request may go ahead; outside the fight it always may.
    bool CanDeal() const { return true; }
    // The boss hand, for the runes' directional neighbours.
    GameObject* GetBossHandType() const { return m_bossHandType; }
};

} // namespace ms
