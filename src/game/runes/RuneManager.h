#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "game/progress/Player.h"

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
        const auto charges = GetRuneCharges();
        return std::any_of(charges.begin(), charges.end(), [](bool c) { return c; });
    }
    // Per rune, in rune order (redraw, increment, decrement, join, split, suit): owned and charged.
    // Saved with the player. A charge kept for a rune the player does not own (a save can carry one)
    // counts for nothing: it would hold up the game's end with a rune that cannot be used.
    std::array<bool, kRuneCount> GetRuneCharges() const {
        auto* player = scene().Find<Player>();
        const std::array<bool, kRuneCount> owned =
            player ? player->UnlockedRunes() : std::array<bool, kRuneCount>{};
        std::array<bool, kRuneCount> charges{};
        for (size_t i = 0; i < charges.size(); ++i)
            charges[i] = m_runeCharges[i] && owned[i];
        return charges;
    }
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
