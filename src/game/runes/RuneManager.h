#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"

#include <algorithm>
#include <array>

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

    static constexpr int32_t kRuneCount = 6;

    // Whether any owned rune still has its charge this game.
    bool HasAvailableRunes() const {
        return std::any_of(m_runeCharges.begin(), m_runeCharges.end(), [](bool c) { return c; });
    }
    // Per rune, in rune order (redraw, increment, decrement, join, split, suit): owned and charged.
    // Saved with the player.
    std::array<bool, kRuneCount> GetRuneCharges() const { return m_runeCharges; }
    // A saved game gives back the charges it had; runes saved without one keep what they have.
    void RestoreRuneCharges(const std::array<bool, kRuneCount>& charges) {
        for (int32_t i = 0; i < kRuneCount; ++i)
            if (charges[static_cast<size_t>(i)])
                m_runeCharges[static_cast<size_t>(i)] = true;
    }
    // Whether a rune is armed and waits for its target.
    bool HasActiveRune() const { return false; }

private:
    std::array<bool, kRuneCount> m_runeCharges{};
};

} // namespace ms
