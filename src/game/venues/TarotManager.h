#pragma once
#include "engine/Scene.h"

namespace ms {

// The tarot reader's table. A visit acknowledges the notice of new tarot challenges on her sign.
class TarotManager : public Manager<TarotManager> {
public:
    void UpdateTarotCard();
};

} // namespace ms
