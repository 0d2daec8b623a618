#pragma once
#include "platform/Scene.h"

namespace ms {

// The guided first hand and the one-off tutorial conversations. Its tap gates say what the player
// may touch while a tutorial step waits.
class TutorialManager : public Manager<TutorialManager> {
public:
    bool CanTapCard = true;
    bool CanTapDeal = true;
    bool CanTapScore = true;
};

} // namespace ms
