#pragma once
#include "platform/Event.h"
#include "platform/Scene.h"

namespace ms {

// The six card-changing runes, their charges and their use.
class RuneManager : public Manager<RuneManager> {
public:
    Event<> UsingRune;
    Event<> UsedRune;
    Event<> RunesExhausted;

    // True whenever no rune waits for a target card.
    bool CanTapCard = true;
    bool CanTapRunes = true;

    // Whether any owned rune still has its charge this game.
    bool HasAvailableRunes() const { return false; }
    // Whether a rune is armed and waits for its target.
    bool HasActiveRune() const { return false; }
};

} // namespace ms
