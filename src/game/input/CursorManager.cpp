#include "game/input/CursorManager.h"

#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/input/ITappable.h"

namespace ms {

void CursorManager::MoveCursorToCardDisplay() {
    auto* row = scene().Find<CardDisplay>();
    Card* middle = row ? row->GetCard(2) : nullptr;
    if (ITappable* tappable = middle ? FindTappable(&middle->gameObject()) : nullptr)
        SetTarget(tappable);
}

} // namespace ms
