/*
 * Turns a tap on a hidden spot into one of three favours, chosen by m_loanType, and converts those
 * types to and from their names. Tap looks up the managers in the scene and goes on without the
 * ones it doesn't find.
 */
#include "game/economy/LoanHitTarget.h"

#include "game/boss/DebugBoss.h"
#include "game/dialogue/DialogueManager.h"
#include "game/economy/Bank.h"
#include "game/progress/Player.h"

namespace ms {

namespace {
// LoanTypeFromName searches only this list, so a new type must be added here as well as in
// LoanTypeName, or its name won't be found.
constexpr LoanHitTarget::LoanType kTypes[] = {LoanHitTarget::LoanType::Cash, LoanHitTarget::LoanType::Runes,
                                              LoanHitTarget::LoanType::Combat};
} // namespace

const char* LoanHitTarget::LoanTypeName(LoanType type) {
    switch (type) {
    case LoanType::Cash:
        return "Cash";
    case LoanType::Runes:
        return "Runes";
    case LoanType::Combat:
        return "Combat";
    }
    // Reached only by a value outside the enum, such as 3 cast from a number.
    return "Unknown";
}

std::optional<LoanHitTarget::LoanType> LoanHitTarget::LoanTypeFromName(std::string_view name) {
    for (LoanType t : kTypes)
        if (name == LoanTypeName(t))
            return t;
    return std::nullopt;
}

bool LoanHitTarget::Tap() {
    Scene& s = scene();
    auto* dialogue = s.Find<DialogueManager>();
    auto* player = s.Find<Player>();
    switch (m_loanType) {
    case LoanType::Cash:
        // Plain texts, not string keys: the box shows them as they are.
        if (dialogue)
            dialogue->DisplayText({"This should keep ya full fer a bit."});
        if (auto* bank = s.Find<Bank>())
            bank->AddChips(kCashLoan, false, false, true);
        // Saved after the chips are added, not before.
        if (player)
            player->SavePlayerData();
        break;
    case LoanType::Runes:
        if (dialogue)
            dialogue->DisplayText(
                {"Partner, these are quite valuable to me.",
                 "I come across 'em through my family. If ya take 'em, ya better use 'em right."});
        if (player) {
            // All six runes are set before the single save below.
            player->SetHasRedrawRune(true);
            player->SetHasIncrementRune(true);
            player->SetHasDecrementRune(true);
            player->SetHasJoinRune(true);
            player->SetHasSplitRune(true);
            player->SetHasSuitRune(true);
            player->SavePlayerData();
        }
        break;
    case LoanType::Combat:
        if (auto* boss = s.Find<DebugBoss>())
            boss->StartCombat();
        break;
    }
    // True for each type, even if the manager it needs wasn't found.
    return true;
}

} // namespace ms
