#pragma once
#include "rules/CardData.h"

namespace ms {

class Card;

// A tap that changed, or asked to change, a card's selection.
struct CardTappedEventArgs {
    CardRef CardData;
    ms::Card* Card = nullptr;
    bool IsSelected = false;
};

} // namespace ms
