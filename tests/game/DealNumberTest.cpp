// Every game is a deal: the same number gives the same cards, whoever plays it and whatever seed the
// table runs with; the daily deal is the same for everyone on a date.
#include "support/SaloonFixture.h"

#include "game/cards/DealNumbers.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/DealPad.h"
#include "game/progress/ExtrasFile.h"
#include "game/progress/StatisticsBoard.h"
#include "play/StateDump.h"
#include "rules/CardNotation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

// A second table of its own, on another seed and date.
struct OtherTable {
    // The save is written before the runner is made, because the scene is built from what storage
    // holds at that moment. Seed and date are the only things in which such tables differ.
    explicit OtherTable(uint64_t seed, std::string today = "2025-06-01") {
        HeadlessPlatform::Options options;
        options.seed = seed;
        options.today = std::move(today);
        platform = std::make_unique<HeadlessPlatform>(options);
        platform->GetStorage().WriteAtomic(Player::GetSaveFileName(), test::ReturningPlayerSave());
        runner = std::make_unique<HeadlessRunner>(*platform, [](Platform& p) { return BuildTableScene(p); });
        // The welcome heard out, as the fixture's own table does.
        runner->Advance(1.0);
        EXPECT_TRUE(HearOut(*runner));
        runner->Advance(2.5);
    }
    Scene& S() { return runner->GetScene(); }
    // Declared before the runner so that it is destroyed after it: members go in reverse order,
    // and the runner is built on a reference to the platform.
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<HeadlessRunner> runner;
};

// Empty places are written as two dashes, so rows are compared place by place and a missing card
// shows as a difference.
std::vector<std::string> RowOf(Scene& scene) {
    std::vector<std::string> row;
    for (Card* c : scene.Get<CardDisplay>().GetCards())
        row.push_back(c && c->GetCardData() ? CardNotation::Format(c->GetCardData()) : "--");
    return row;
}

// Keeps the pile's order, so two equal lists mean the same cards will come in the same sequence.
std::vector<std::string> PileOf(Scene& scene) {
    std::vector<std::string> pile;
    for (const CardRef& c : scene.Get<Deck>().Cards)
        pile.push_back(CardNotation::Format(c));
    return pile;
}

class Deals : public test::SaloonFixture {
protected:
    DealNumbers& Numbers() { return S().Get<DealNumbers>(); }
    nlohmann::json Dump() { return nlohmann::json::parse(DumpState(S())); }
    // An ASSERT inside a helper leaves only the helper: a digit that cannot be tapped marks the
    // test as failed, but the test itself goes on.
    void TypeOnPad(const std::string& digits) {
        for (char d : digits)
            ASSERT_TRUE(TapTarget({"dealpad", std::string(1, d)})) << d;
    }
};

TEST_F(Deals, ASeedDealsTheSameNumbersAndTheNumberTheSameCards) {
    Settle();
    // The fixture's own table must match the one seeded with 7 and differ from the one with 8, so
    // changing the fixture's seed means changing this 7 too.
    OtherTable same(7), other(8);
    EXPECT_EQ(Numbers().Current(), same.S().Get<DealNumbers>().Current());
    EXPECT_NE(Numbers().Current(), other.S().Get<DealNumbers>().Current());
    EXPECT_EQ(RowOf(S()), RowOf(same.S()));
    EXPECT_EQ(Dump()["dealNumber"], Numbers().Current());
    // Whatever the seed, a deal asked for by its number deals its cards.
    for (OtherTable* t : {&same, &other}) {
        // False and an empty date mark an ordinary deal; a daily one passes true and its date.
        t->S().Get<DealNumbers>().StartDealNow(4821, false, "");
        t->runner->Advance(4.0);
    }
    EXPECT_EQ(same.S().Get<DealNumbers>().Current(), 4821);
    EXPECT_EQ(RowOf(same.S()), RowOf(other.S()));
    // The pile is compared as well as the row: the number fixes the whole shuffle, not just the
    // five cards in sight.
    EXPECT_EQ(PileOf(same.S()), PileOf(other.S()));
}

TEST_F(Deals, ANumberTypedAtTheSettingsTableEndsTheGameAndDealsIt) {
    Settle();
    GoTo(Location::Shop);
    GoTo(Location::Settings);
    ASSERT_TRUE(TapSetting(Setting::DealNumber));
    auto& pad = S().Get<DealPad>();
    ASSERT_TRUE(pad.IsOpen());
    // The pad lies over the entries: a press on it reaches none of them.
    ASSERT_TRUE(TapTarget({"settings", "Statistics"}));
    EXPECT_TRUE(pad.IsOpen());
    EXPECT_FALSE(S().Get<StatisticsBoard>().IsShown());
    // The two leading noughts are dropped, which leaves 48213. Back then takes off the 3.
    TypeOnPad("0048213");
    EXPECT_EQ(pad.Typed(), "48213") << "a number starts with no nought";
    ASSERT_TRUE(TapTarget({"dealpad", "Back"}));
    EXPECT_EQ(Dump()["dealPad"], "4821");
    // Four digits stand there and eight nines follow; the pad takes five of them, giving
    // 482199999. Five presses of Back bring 4821 again.
    TypeOnPad("99999999");
    EXPECT_EQ(pad.Typed().size(), 9u) << "nine digits at most";
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(TapTarget({"dealpad", "Back"}));
    EXPECT_EQ(pad.Typed(), "4821");
    ASSERT_TRUE(TapTarget({"dealpad", "Deal"}));
    EXPECT_FALSE(pad.IsOpen());
    EXPECT_TRUE(Game().IsGameOver()) << "the game in progress ends first, as the end-game button ends it";
    // The new deal comes only after the old game has ended, so time must pass before the table is
    // looked at.
    Advance(3.0);
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_EQ(Game().m_location, Location::Table);
    EXPECT_EQ(Numbers().Current(), 4821);
    // A table on another seed deals the same number directly, as proof that the typed number alone
    // decided the cards.
    OtherTable check(99);
    check.S().Get<DealNumbers>().StartDealNow(4821, false, "");
    check.runner->Advance(4.0);
    EXPECT_EQ(RowOf(S()), RowOf(check.S()));
}

TEST_F(Deals, ThePadTakesTheDigitKeysAndGoesAwayWithEscape) {
    Settle();
    GoTo(Location::Shop);
    GoTo(Location::Settings);
    ASSERT_TRUE(TapSetting(Setting::DealNumber));
    // The pad reads 7, then 70, then 7 after the Backspace, then 73.
    for (Key k : {DigitKey(7), DigitKey(0), Key::Backspace, DigitKey(3)})
        runner->KeyTap(k);
    EXPECT_EQ(S().Get<DealPad>().Typed(), "73");
    Escape();
    EXPECT_FALSE(S().Get<DealPad>().IsOpen());
    EXPECT_EQ(Game().m_location, Location::Settings) << "Escape put the pad away and stayed";
    // Escape drops what was typed; it must not deal it.
    EXPECT_NE(Numbers().Current(), 73);
}

TEST_F(Deals, TheDailyDealIsTheDatesAndAskedTwiceWhenItEndsAGame) {
    Settle();
    GoTo(Location::Shop);
    GoTo(Location::Settings);
    ASSERT_TRUE(TapSetting(Setting::DailyDeal));
    // The entry turns into a question while a game is in progress, and only the second tap ends
    // that game and starts the daily deal.
    EXPECT_EQ(Entry(Setting::DailyDeal)->m_text->GetStringID(), "SETTINGS_DAILY_DEAL_CONFIRM");
    EXPECT_FALSE(Game().IsGameOver()) << "the first tap only asks";
    ASSERT_TRUE(TapSetting(Setting::DailyDeal));
    Advance(3.0);
    // The number is worked out from the date alone, with no seed involved, so it can be computed
    // here without a table.
    const int64_t daily = DealNumber::Daily(*CivilDate::Parse("2025-06-01"));
    EXPECT_EQ(Numbers().Current(), daily);
    EXPECT_TRUE(Numbers().IsDaily());
    EXPECT_EQ(Dump()["dailyDeal"], "2025-06-01");
    // Everyone plays the same cards on that date, and other cards on another.
    OtherTable sameDay(3), nextDay(3, "2025-06-02");
    // Both tables run on seed 3, so any difference between them comes from the date.
    for (OtherTable* t : {&sameDay, &nextDay}) {
        const std::string today = t->platform->Today();
        t->S().Get<DealNumbers>().StartDealNow(DealNumber::Daily(*CivilDate::Parse(today)), true, today);
        t->runner->Advance(4.0);
    }
    EXPECT_EQ(RowOf(S()), RowOf(sameDay.S()));
    EXPECT_NE(sameDay.S().Get<DealNumbers>().Current(), nextDay.S().Get<DealNumbers>().Current());
    // Its best totals are its own.
    ScoreRow("Varnel");
    Settle();
    EndGameByButton();
    Advance(1.0);
    // The scores are filed under the date of the deal. The one game finished must give one entry,
    // equal to the total on the sheet, and the dump must show the same list.
    const auto best = S().Get<ExtrasFile>().Data().DailyScores("2025-06-01");
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0], Sheet().SettledTotal());
    EXPECT_EQ(Dump()["statistics"]["dailyBest"], nlohmann::json::array({best[0]}));
}

TEST_F(Deals, AResumedGameGoesOnWithItsDealsNextShuffles) {
    Settle();
    // Both are noted before the reload: the number says which deal it is, and the draws say how
    // far its shuffles have got. Without the second, a resumed game could not go on from the same
    // point.
    const int64_t deal = Numbers().Current();
    const int32_t draws = Numbers().DrawsUsed();
    // Plays on the fixture's seed but is never reloaded, so it shows what the next shuffle would
    // have been without the break.
    OtherTable uninterrupted(7);
    runner->Reload();
    Settle();
    EXPECT_EQ(Numbers().Current(), deal);
    EXPECT_EQ(Numbers().DrawsUsed(), draws);
    // The next shuffle of the resumed game is the one the game would have made anyway.
    TheDeck().Reset(true, false);
    // Both decks get the same reset, and equal piles then show that the reload neither lost nor
    // repeated a draw.
    uninterrupted.S().Get<Deck>().Reset(true, false);
    EXPECT_EQ(PileOf(S()), PileOf(uninterrupted.S()));
}

TEST_F(Deals, AGameFromBeforeTheRecordHasNoNumberUntilTheNextGame) {
    Settle();
    Advance(1.0);
    // Removes only the record that holds the number. The game's own save stays, so the game
    // resumes but its deal is unknown: kNone in the code and null in the dump.
    platform->GetStorage().Remove(ExtrasFile::kFileName);
    runner->Reload();
    Settle();
    EXPECT_EQ(Numbers().Current(), DealNumber::kNone);
    EXPECT_TRUE(Dump()["dealNumber"].is_null());
    EndGameByButton();
    Advance(1.5);
    Deal();
    Settle();
    // Any proper deal number will do; the point is that the next game gets one again.
    EXPECT_TRUE(DealNumber::IsDeal(Numbers().Current()));
}

} // namespace
} // namespace ms
