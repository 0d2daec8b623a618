#pragma once
#include "engine/Scene.h"

namespace ms {

// The boss at the table during the fight.
class Boss : public Manager<Boss> {
public:
    // Whether the player's deal request may go ahead; outside the fight it always may.
    bool CanDeal() const { return true; }
};

} // namespace ms
