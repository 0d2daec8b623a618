// The statistics kept as play goes, and the board at the settings table that shows them.
#include "support/SaloonFixture.h"

#include "engine/UI.h"
#include "game/cards/DealNumbers.h"
#include "game/economy/Bank.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/ExtrasFile.h"
#include "game/progress/StatisticsBoard.h"
#include "play/StateDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using H = HandScorer::HandTypes;

class Stats : public test::SaloonFixture {
protected:
    void SetUp() override { Settle(); }
    const ExtrasData& Record() { return S().Get<ExtrasFile>().Data(); }
    // A row written, and the game ended by the player.
    void PlayAGame() {
        ScoreRow("Varnel");
        Settle();
        EndGameByButton();
        Advance(1.5);
    }
};

TEST_F(Stats, AFinishedGameJoinsTheRecordOnceWithItsDeal) {
    const int64_t deal = S().Get<DealNumbers>().Current();
    PlayAGame();
    const int32_t total = Sheet().SettledTotal();
    ASSERT_GT(total, 0);
    EXPECT_EQ(Record().Stats.GamesPlayed, 1);
    EXPECT_EQ(Record().Stats.BestTotal, total);
    EXPECT_EQ(Record().Stats.AverageTotal(), total);
    ASSERT_EQ(Record().History.size(), 1u);
    EXPECT_EQ(Record().History[0], (ExtrasData::GameRecord{"2025-06-01", total, deal, false}));
    EXPECT_EQ(Record().Stats.Hands[static_cast<size_t>(H::Varnel)], (ExtrasData::HandRecord{1, total}));
    EXPECT_EQ(Record().Stats.ChipsEarned, Game().IsGameOver() ? ThePlayer().Bank : 0);
    // The finished game comes back as it was when the table is built again: it is not counted twice.
    runner->Reload();
    Settle();
    EXPECT_TRUE(Game().IsGameOver());
    EXPECT_EQ(Record().Stats.GamesPlayed, 1);
    // The next game counts in its own right.
    Deal();
    Settle();
    PlayAGame();
    EXPECT_EQ(Record().Stats.GamesPlayed, 2);
    EXPECT_EQ(Record().History.size(), 2u);
}

TEST_F(Stats, AGameEndedWithNothingWrittenIsNoGamePlayed) {
    EndGameByButton();
    Advance(1.5);
    EXPECT_EQ(Record().Stats.GamesPlayed, 0);
    EXPECT_TRUE(Record().History.empty());
}

TEST_F(Stats, ChipsInAndOutOfTheBankAreCountedAndChallengesAsTheyAreMet) {
    const int64_t before = Record().Stats.ChipsEarned;
    S().Get<Bank>().AddChips(30, false, false, false);
    S().Get<Bank>().AddChips(-12, false, false, false);
    Advance(0.1);
    EXPECT_EQ(Record().Stats.ChipsEarned, before + 30);
    EXPECT_EQ(Record().Stats.ChipsSpent, 12);
    ThePlayer().AddCompletedChallenge(CardData::Challenges::SmallStraight);
    Advance(0.1);
    EXPECT_EQ(Record().Stats.ChallengesCompleted, 1);
    // The tarot reader's challenges are challenges too.
    ThePlayer().AddCompletedChallenge(CardData::Challenges::TheLovers);
    Advance(0.1);
    EXPECT_EQ(Record().Stats.ChallengesCompleted, 2);
    // What a save read later brings is where play starts from, not chips or challenges won.
    runner->Reload();
    Settle();
    EXPECT_EQ(Record().Stats.ChallengesCompleted, 2);
    EXPECT_EQ(Record().Stats.ChipsEarned, before + 30);
}

TEST_F(Stats, TheBoardShowsTheRecordAndAPressPutsItAway) {
    PlayAGame();
    Deal();
    Settle();
    GoTo(Location::Shop);
    GoTo(Location::Settings);
    ASSERT_TRUE(TapSetting(Setting::Statistics));
    auto& board = S().Get<StatisticsBoard>();
    ASSERT_TRUE(board.IsShown());
    auto dump = nlohmann::json::parse(DumpState(S()));
    EXPECT_TRUE(dump["statisticsBoard"]);
    EXPECT_EQ(dump["statistics"]["gamesPlayed"], 1);
    EXPECT_EQ(dump["statistics"]["history"][0]["total"], Record().History[0].Total);
    EXPECT_EQ(board.m_summary[0]->GetStringID(), "STATS_GAMES");
    EXPECT_EQ(board.m_summary[0]->m_formatterArgs, (std::vector<std::string>{"1"}));
    // One bar for the one game, reaching the chart's top; the others hidden.
    int shown = 0;
    for (UIRect* bar : board.m_bars)
        shown += bar->gameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(board.m_bars[0]->size.y, board.m_chartHeight, 0.01f);
    EXPECT_EQ(board.m_recent[0]->GetStringID(), "STATS_RECENT_LINE");
    const auto targets = TapTargets(S()).LiveNames();
    EXPECT_NE(std::find(targets.begin(), targets.end(), "board"), targets.end());
    EXPECT_EQ(std::count_if(targets.begin(), targets.end(),
                            [](const std::string& t) { return t.rfind("settings ", 0) == 0; }),
              0)
        << "nothing under the board answers a press";
    ASSERT_TRUE(TapTarget({"board"}));
    EXPECT_FALSE(board.IsShown());
    EXPECT_EQ(Game().m_location, Location::Settings);
}

} // namespace
} // namespace ms
