/*
 * Checks that a rune's charge counts only when the player owns the rune, even if a save says
 * otherwise. The first test restores charges directly; the second edits a saved game and reloads
 * it, to see that charges without owned runes cannot keep a finished game open.
 */
#include "support/TableFixture.h"

#include "engine/Storage.h"
#include "game/runes/RuneManager.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using S = CardData::Suits;
using Charges = std::array<bool, RuneManager::kRuneCount>;

class RuneCharges : public test::TableFixture {
protected:
    void SetUp() override { Settle(); }
    RuneManager& Runes() { return S().Get<RuneManager>(); }
};

TEST_F(RuneCharges, OnlyAnOwnedRuneCountsItsCharge) {
    Runes().RestoreRuneCharges(Charges{true, true, true, true, true, true});
    EXPECT_FALSE(Runes().HasAvailableRunes());
    EXPECT_EQ(Runes().GetRuneCharges(), Charges{});
    // Ownership is applied when charges are read: the charge restored earlier, at index 4, appears
    // without a second restore.
    ThePlayer().SetHasSplitRune(true);
    EXPECT_TRUE(Runes().HasAvailableRunes());
    EXPECT_EQ(Runes().GetRuneCharges(), (Charges{false, false, false, false, true, false}));
}

TEST_F(RuneCharges, ASavedChargeForARuneNotOwnedDoesNotHoldUpTheGameOver) {
    // No deals left and every row the cards could take written: only a rune could go on.
    SetRow({MakeCard(S::Clubs, 2), MakeCard(S::Diamonds, 4), MakeCard(S::Hearts, 7), MakeCard(S::Spades, 9),
            MakeCard(S::Clubs, 11)});
    bool unscorableLeft = false;
    for (HandScorer* row : Sheet().GetHandScorers()) {
        // A score each row can really make, so the saved sheet reads back as it was.
        const auto type = row->GetHandType();
        if (row->CanScore())
            Sheet().ScoreHand(type, HandScorer::IsValueBased(type) ? 30 : HandScorer::DeclaredScore(type));
        else
            unscorableLeft = true;
    }
    // Rows must remain open, so that the game ends for want of a playable row and not because the
    // sheet is full.
    ASSERT_TRUE(unscorableLeft);
    Game().SetDealsLeft(0);
    Advance(0.5);
    ThePlayer().CanSave = true;
    ThePlayer().SavePlayerData();
    const auto file = platform->GetStorage().PathOf(Player::GetSaveFileName());
    auto saved = nlohmann::ordered_json::parse(Storage::ReadFile(file).value_or("{}"));
    // The save must not be marked as over already; the reload has to reach that result itself.
    ASSERT_FALSE(saved["GameOver"].get<bool>());
    saved["RuneCharges"] = {true, true, true, true, true, true};
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // reload.
    std::ofstream(file) << saved.dump(2);

    Reload();
    Advance(2.5);
    EXPECT_TRUE(Game().IsGameOver());
    EXPECT_EQ(ThePlayer().m_gamesPlayed, 1);
    EXPECT_EQ(ThePlayer().m_topScores, std::vector<int32_t>{Sheet().TotalScore()});
}

} // namespace
} // namespace ms
