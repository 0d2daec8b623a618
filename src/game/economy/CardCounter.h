#pragma once
#include "engine/Scene.h"

namespace ms {

// The pencil's tally of the cards dealt this game.
class CardCounter : public Manager<CardCounter> {
public:
    void SetCardsDealt() {}
};

} // namespace ms
