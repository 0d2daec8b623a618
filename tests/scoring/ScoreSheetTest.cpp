#include "SheetFixture.h"

#include "backend/headless/HeadlessPlatform.h"
#include "engine/Resources.h"
#include "game/scoring/ScoreRow.h"
#include "game/scoring/ScoreSheetSCROB.h"
#include "platform/SceneTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace ms {
namespace {

using H = HandScorer::HandTypes;
using test::SheetTable;

// ---- Layouts -----------------------------------------------------------------------------------

TEST(ScoreSheetLayouts, ShippedFileHoldsTwoFullSheets) {
    const auto text = Resources().LoadFile(ScoreSheetLayouts::kPath);
    ASSERT_TRUE(text);
    std::string error;
    const auto layouts = ScoreSheetLayouts::Parse(*text, &error);
    ASSERT_TRUE(layouts) << error;
    const size_t rows = layouts->RowCount();
    EXPECT_EQ(layouts->Basic.HandTypes.size(), rows);
    EXPECT_EQ(layouts->Casino.HandTypes.size(), rows);
    auto has = [](const ScoreSheetSCROB& s, H t) {
        return std::find(s.HandTypes.begin(), s.HandTypes.end(), t) != s.HandTypes.end();
    };
    for (H t : {H::Varnel, H::Peasant, H::AceHigh, H::Royal})
        EXPECT_TRUE(has(layouts->Basic, t)) << HandScorer::HandTypeName(t);
    for (H t : {H::Varnel, H::AceHigh, H::AllEvens, H::AllOdds})
        EXPECT_TRUE(has(layouts->Casino, t)) << HandScorer::HandTypeName(t);
    // The hands the game rewards the first time they are written have a row somewhere.
    for (H t : {H::StraightFlush, H::RoyalFlush, H::SixOfAKind})
        EXPECT_TRUE(has(layouts->Basic, t) || has(layouts->Casino, t)) << HandScorer::HandTypeName(t);
    // The base challenges are met by writing their rows on the table's sheet.
    for (H t : {H::SmallStraight, H::TwoPairs, H::ThreeOfAKind, H::LargeStraight, H::Flush})
        EXPECT_TRUE(has(layouts->Basic, t)) << HandScorer::HandTypeName(t);
}

TEST(ScoreSheetLayouts, BadFilesAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"Basic": ["Varnel"], "Casino": ["Varnel"]})", "columns"},
        {R"({"columns": [1], "Casino": ["Varnel"]})", "\"Basic\""},
        {R"({"columns": [0], "Basic": [], "Casino": []})", "column"},
        {R"({"columns": [99], "Basic": [], "Casino": []})", "column"},
        {R"({"columns": [1.5], "Basic": ["Varnel"], "Casino": ["Varnel"]})", "column"},
        {R"({"columns": [2], "Basic": ["Varnel", "Nothing"], "Casino": ["Varnel", "Royal"]})",
         "unknown hand type"},
        {R"({"columns": [2], "Basic": ["Varnel", "Varnel"], "Casino": ["Varnel", "Royal"]})", "twice"},
        {R"({"columns": [2], "Basic": ["Varnel", "LargerStraight"], "Casino": ["Varnel", "Royal"]})",
         "LargerStraight"},
        {R"({"columns": [3], "Basic": ["Varnel", "Royal"], "Casino": ["Varnel", "Royal", "Flush"]})",
         "for 3 rows"},
        {R"({"columns": [1], "Basic": [7], "Casino": ["Varnel"]})", "other than"},
        {R"({"columns": [1], "Basic": ["Varnel"], "Casino": ["Varnel"]} trailing)", "not JSON"},
    };
    for (auto [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(ScoreSheetLayouts::Parse(text, &error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
    }
    // Deep nesting is cut off, not followed.
    std::string deep = R"({"columns": [1], "Basic": ["Varnel"], "Casino": ["Varnel"], "x": )";
    deep += std::string(10000, '[') + std::string(10000, ']') + "}";
    EXPECT_TRUE(ScoreSheetLayouts::Parse(deep));
}

TEST(ScoreSheetLayouts, FallbackGivesEveryWritableTypeARow) {
    Log log;
    log.SetRecording(true);
    const auto layouts = ScoreSheetLayouts::Load(std::string("{"), log);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("data/sheets.json is unusable"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(layouts.RowCount(), 25u);
    EXPECT_EQ(layouts.Basic.HandTypes.size(), 25u);
    EXPECT_EQ(std::count(layouts.Basic.HandTypes.begin(), layouts.Basic.HandTypes.end(), H::LargerStraight),
              0);
    Log quiet;
    quiet.SetRecording(true);
    ScoreSheetLayouts::Load(std::nullopt, quiet);
    EXPECT_TRUE(quiet.Contains("missing"));
}

// ---- The built sheet ---------------------------------------------------------------------------

TEST(ScoreSheetBuild, RowsTakeTheBasicLayoutInTheirColumns) {
    SheetTable t;
    ScoreSheet& sheet = t.Sheet();
    const auto layouts = ScoreSheetLayouts::Parse(*Resources().LoadFile(ScoreSheetLayouts::kPath));
    ASSERT_TRUE(layouts);
    ASSERT_EQ(sheet.GetHandScorers().size(), layouts->RowCount());
    EXPECT_EQ(sheet.m_scoreSheetType, ScoreSheet::ScoreSheetType::Basic);
    size_t index = 0;
    for (size_t c = 0; c < layouts->Columns.size(); ++c) {
        EXPECT_EQ(sheet.GetRowsInColumn(static_cast<int32_t>(c)), layouts->Columns[c]);
        for (int32_t r = 0; r < layouts->Columns[c]; ++r, ++index) {
            HandScorer& row = t.RowAt(index);
            EXPECT_EQ(row.GetHandType(), layouts->Basic.HandTypes[index]);
            EXPECT_EQ(sheet.GetButtonFromPosition(static_cast<int32_t>(c), r), row.m_button);
            EXPECT_EQ(sheet.GetButtonPosition(row.m_button), std::make_pair(static_cast<int32_t>(c), r));
            EXPECT_EQ(row.m_nameText->GetStringID(), HandScorer::GetHandName(row.GetHandType()));
            EXPECT_FALSE(SheetTable::Available(row));
            // Everything sits on the right of the canvas.
            const glm::vec4 rect = row.RowRect()->CanvasRect();
            EXPECT_GE(rect.x, 1240.f);
            EXPECT_LE(rect.x + rect.z, 1900.f);
        }
    }
    // Static rows show their declared score, value rows 0.
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Flush)), "80");
    EXPECT_EQ(SheetTable::Number(*t.Row(H::RoyalFlush)), "1000");
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Varnel)), "0");
    t.RowAt(0).SetUpHandScorer(H::ElderFlush);
    EXPECT_EQ(SheetTable::Number(t.RowAt(0)), "2500");
    t.RowAt(0).SetUpHandScorer(H::LargerStraight);
    EXPECT_EQ(SheetTable::Number(t.RowAt(0)), "800");
    // Outside the grid.
    EXPECT_EQ(sheet.GetRowsInColumn(-1), 0);
    EXPECT_EQ(sheet.GetRowsInColumn(99), 0);
    EXPECT_EQ(sheet.GetButtonFromPosition(0, -1), nullptr);
    EXPECT_EQ(sheet.GetButtonFromPosition(5, 0), nullptr);
    EXPECT_EQ(sheet.GetButtonPosition(nullptr), std::make_pair(0, 0));
    EXPECT_EQ(sheet.GetButtonPosition(sheet.m_endGameButton), std::make_pair(0, 0));
    // One of the two end buttons at a time.
    EXPECT_TRUE(sheet.m_endGameButton->gameObject().ActiveSelf());
    EXPECT_FALSE(sheet.m_elderFlushButton->gameObject().ActiveSelf());
    sheet.ElderFlushValid(true);
    EXPECT_FALSE(sheet.m_endGameButton->gameObject().ActiveSelf());
    EXPECT_TRUE(sheet.m_elderFlushButton->gameObject().ActiveSelf());
}

// ---- Rows and the hand on the table ------------------------------------------------------------

TEST(ScoreRows, ShowWhatTheHandWouldScore) {
    SheetTable t;
    t.Table("AS AD 7H 7C 9S");
    for (H type : {H::Varnel, H::AceHigh, H::Peasant, H::Royal, H::TwoPairs}) {
        EXPECT_TRUE(SheetTable::Available(*t.Row(type))) << HandScorer::HandTypeName(type);
        EXPECT_EQ(SheetTable::NumberColor(*t.Row(type)), HandScorer::kEnabledScoreColor);
    }
    for (H type : {H::ThreeOfAKind, H::Flush, H::AllRed, H::UnderTen, H::RoyalFlush}) {
        EXPECT_FALSE(SheetTable::Available(*t.Row(type))) << HandScorer::HandTypeName(type);
        EXPECT_EQ(SheetTable::NumberColor(*t.Row(type)), t.Row(type)->m_disabledScoreColor);
    }
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Flush)), "80"); // a static row keeps its constant
    // The value rows count up to the live score over the counter's time.
    t.Advance(1.1);
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Varnel)), "51");
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Peasant)), "14");
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Royal)), "28");
    EXPECT_EQ(t.Sheet().GetBestHand(), t.Row(H::TwoPairs)->m_button); // the lowest scorable row
    EXPECT_FALSE(t.Sheet().IsGameOver());

    // A hand that qualifies for nothing but Varnel and the flat rows.
    t.Table("2C 5D 9H JS 3C");
    EXPECT_TRUE(SheetTable::Available(*t.Row(H::Varnel)));
    EXPECT_FALSE(SheetTable::Available(*t.Row(H::TwoPairs)));
    t.Advance(1.1);
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Royal)), "0");
    EXPECT_EQ(t.Sheet().GetBestHand(), t.Row(H::Varnel)->m_button);

    // An empty slot: nothing can be written, so the end-game button is the best the sheet offers.
    t.Table("2C 5D 9H JS");
    EXPECT_TRUE(t.Sheet().IsGameOver());
    EXPECT_EQ(t.Sheet().GetBestHand(), t.Sheet().m_endGameButton);
}

TEST(ScoreRows, TheTableHandReadsTheSplitOffCardFirst) {
    SheetTable t;
    t.Table("AS AD AH AC AS");
    EXPECT_EQ(HandScorer::CalculateScore(t.S(), H::ElderFlush), 0);
    Card* card = t.Display().GetCard(2);
    ASSERT_TRUE(card);
    t.Display().SetAdditionalCard(2, card->SplitCardWithCardData(MakeCard(CardData::Suits::Hearts, 14)));
    EXPECT_EQ(HandScorer::CalculateScore(t.S(), H::ElderFlush), 5000);
    EXPECT_EQ(HandScorer::CalculateScore(t.S(), H::SixOfAKind), 1000);
    // A split-off 2 turns 3-4-5-K-A into a large straight around the corner.
    t.Table("3S 4D 5H KC AS");
    card = t.Display().GetCard(0);
    t.Display().SetAdditionalCard(0, card->SplitCardWithCardData(MakeCard(CardData::Suits::Hearts, 2)));
    EXPECT_EQ(HandScorer::CalculateScore(t.S(), H::LargeStraight), 75);
    // No card row, no hand.
    test::BareScene bare;
    EXPECT_EQ(HandScorer::CalculateScore(*bare.scene, H::Varnel), 0);
}

TEST(ScoreRows, GatesKeepRowsAsTheyAre) {
    SheetTable t;
    t.S().Get<TutorialManager>().CanTapScore = false;
    t.Table("AS AD 7H 7C 9S");
    EXPECT_FALSE(SheetTable::Available(*t.Row(H::Varnel)));
    t.S().Get<TutorialManager>().CanTapScore = true;
    t.S().Get<DebugBoss>().CurrentStatus = DebugBoss::BossStatus::PhaseOne;
    t.Table("AS AD 7H 7C 9S");
    EXPECT_FALSE(SheetTable::Available(*t.Row(H::Varnel)));
    t.S().Get<DebugBoss>().CurrentStatus = DebugBoss::BossStatus::Inactive;
    t.Table("AS AD 7H 7C 9S");
    EXPECT_TRUE(SheetTable::Available(*t.Row(H::Varnel)));
}

TEST(ScoreRows, ATapWritesTheRowOnce) {
    SheetTable t;
    t.ThePlayer().SFXOn = true;
    t.ThePlayer().VibrationOn = false;
    int handsScored = 0;
    auto sub = t.Game().HandScored.Subscribe([&](void*, const EmptyEventArgs&) { ++handsScored; });
    t.Table("AS AD 7H 7C 9S");
    HandScorer& royal = *t.Row(H::Royal);
    t.platform.RecordedAudio().Clear();
    t.Click(royal); // the press area's release and the button's click arrive in one frame
    EXPECT_EQ(handsScored, 1);
    EXPECT_EQ(t.Sheet().CheckIfHandScored(H::Royal), 28);
    EXPECT_TRUE(royal.HasBeenScored());
    EXPECT_TRUE(SheetTable::CrossedOff(royal));
    EXPECT_FALSE(SheetTable::Available(royal));
    EXPECT_EQ(SheetTable::Number(royal), "28");
    EXPECT_EQ(t.platform.RecordedAudio().CountClip(HandScorer::kPencilScratchClip), 1u);
    // Every other row was disabled by the scored hand.
    EXPECT_FALSE(SheetTable::Available(*t.Row(H::Varnel)));
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Varnel)), "0");
    // The total joins 0.3 s later; until then it is the bare sum.
    EXPECT_EQ(t.Sheet().TotalScore(), 28);
    t.Advance(0.35);
    EXPECT_EQ(t.Sheet().TotalScore(), 28);
    // A written row takes no second tap, even from the cursor.
    t.Advance(2.0);
    ASSERT_FALSE(t.S().Get<Deck>().IsDealing());
    royal.m_button->interactable = true;
    royal.m_button->Click();
    EXPECT_EQ(handsScored, 1);
    // The counter has reached the total.
    EXPECT_EQ(t.Sheet().m_totalScoreAnimatedNumberText->GetTextObject()->text, "28");
}

TEST(ScoreRows, TheCursorsClickWritesTheRow) {
    SheetTable t;
    t.Table("AS AD 7H 7C 9S");
    t.Row(H::TwoPairs)->m_button->Click();
    EXPECT_EQ(t.Sheet().CheckIfHandScored(H::TwoPairs), 45);
    t.Advance(2.0); // the next hand is dealt
    ASSERT_FALSE(t.S().Get<Deck>().IsDealing());
    // A row that no longer qualifies takes nothing, and no hand ends.
    int handsScored = 0;
    auto sub = t.Game().HandScored.Subscribe([&](void*, const EmptyEventArgs&) { ++handsScored; });
    t.Table("AS AD 7H 7C 9S");
    HandScorer& flush = *t.Row(H::Flush);
    flush.m_button->interactable = true;
    flush.Score();
    EXPECT_EQ(handsScored, 0);
    EXPECT_EQ(t.Sheet().CheckIfHandScored(H::Flush), 0);
    EXPECT_FALSE(SheetTable::Available(flush));
    // Nor does any row while the deck deals.
    t.S().Get<Deck>().m_isDealing = true;
    t.Row(H::Varnel)->Score();
    EXPECT_EQ(handsScored, 0);
    t.S().Get<Deck>().m_isDealing = false;
}

TEST(ScoreRows, LongPressShowsHelpOnlyPastTheThreshold) {
    SheetTable t;
    t.Table("AS AD 7H 7C 9S");
    HandScorer& varnel = *t.Row(H::Varnel);
    const glm::vec2 at = SheetTable::Centre(varnel);
    const int threshold = 45; // 0.75 s in frames

    // Held exactly 0.75 s: the help has not come, and the release does not write the row.
    t.runner.Press(at);
    t.Step(threshold - 1);
    EXPECT_TRUE(varnel.m_pressed);
    t.runner.Release(at);
    EXPECT_FALSE(varnel.m_pressed);
    EXPECT_EQ(t.Sheet().CheckIfHandScored(H::Varnel), 0);
    EXPECT_TRUE(SheetTable::Available(varnel));

    // Held longer: the help comes while the press lasts, and the release does not write either.
    t.runner.Press(at);
    t.Step(threshold);
    EXPECT_TRUE(varnel.m_pressed); // exactly 0.75 s so far
    t.Step(1);
    EXPECT_FALSE(varnel.m_pressed); // past it: the help was asked for
    t.Step(10);
    t.runner.Release(at);
    EXPECT_EQ(t.Sheet().CheckIfHandScored(H::Varnel), 0);

    // A press a little shorter writes the row.
    t.Hold(varnel, threshold - 1);
    EXPECT_EQ(t.Sheet().CheckIfHandScored(H::Varnel), 51);
}

TEST(ScoreRows, AButtonOutlivingItsRowDoesNothing) {
    SheetTable t;
    t.Table("AS AD 7H 7C 9S");
    HandScorer* varnel = t.Row(H::Varnel);
    Button* button = varnel->m_button;
    const glm::vec2 at = SheetTable::Centre(*varnel);
    t.S().Destroy(varnel);
    t.Step();
    button->interactable = true;
    button->Click();
    t.runner.Click(at);
    EXPECT_EQ(t.Sheet().CheckIfHandScored(H::Varnel), 0);
    // The sheet no longer reaches the row.
    EXPECT_EQ(std::count(t.Sheet().GetHandScorers().begin(), t.Sheet().GetHandScorers().end(), varnel), 0);
    EXPECT_FALSE(t.Sheet().IsGameOver());
    t.Refresh();
}

TEST(ScoreRows, NewGameAndGameOver) {
    SheetTable t;
    t.Table("AS AD 7H 7C 9S");
    t.Click(*t.Row(H::Royal));
    t.Table("AS AD 7H 7C 9S");
    EXPECT_TRUE(SheetTable::Available(*t.Row(H::Varnel)));
    t.Game().GameOver.Raise(&t.Game());
    for (HandScorer* row : t.Sheet().GetHandScorers()) {
        EXPECT_FALSE(SheetTable::Available(*row));
        EXPECT_EQ(SheetTable::NumberColor(*row), row->m_disabledScoreColor);
    }
    t.Game().NewGameStarted.Raise(&t.Game());
    EXPECT_FALSE(SheetTable::CrossedOff(*t.Row(H::Royal)));
    EXPECT_FALSE(t.Row(H::Royal)->HasBeenScored());
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Royal)), "0");
}

// ---- Totals, bonus, prestige -------------------------------------------------------------------

struct BonusCase {
    ScoreSheet::ScoreSheetType layout;
    std::vector<std::pair<H, int32_t>> written;
    bool bonus;
};

TEST(ScoreSheetTotals, BonusForTheFourValueRows) {
    using T = ScoreSheet::ScoreSheetType;
    const BonusCase cases[] = {
        {T::Basic, {{H::Varnel, 30}, {H::Peasant, 30}, {H::AceHigh, 31}, {H::Royal, 30}}, true},
        {T::Basic, {{H::Varnel, 30}, {H::Peasant, 30}, {H::AceHigh, 30}, {H::Royal, 30}}, false},
        {T::Basic, {{H::Varnel, 60}, {H::Peasant, 30}, {H::AceHigh, 40}}, false},
        {T::Basic,
         {{H::Varnel, 60}, {H::Peasant, 30}, {H::AceHigh, 40}, {H::Royal, 0}},
         false}, // 0 is not written
        {T::Basic, {{H::Varnel, 30}, {H::AllEvens, 50}, {H::AceHigh, 31}, {H::AllOdds, 50}}, false},
        {T::Casino, {{H::Varnel, 30}, {H::AllEvens, 50}, {H::AceHigh, 31}, {H::AllOdds, 50}}, true},
        {T::Casino, {{H::Varnel, 20}, {H::AllEvens, 50}, {H::AceHigh, 30}, {H::AllOdds, 50}}, false},
        {T::Casino, {{H::Varnel, 30}, {H::Peasant, 30}, {H::AceHigh, 31}, {H::Royal, 30}}, false},
    };
    for (const BonusCase& c : cases) {
        SheetTable t;
        ScoreSheet& sheet = t.Sheet();
        if (c.layout == T::Casino)
            sheet.GoToCasino();
        int32_t sum = 0;
        for (auto [type, value] : c.written) {
            sheet.ScoreHand(type, value);
            sum += value;
        }
        t.Advance(0.35);
        EXPECT_EQ(sheet.TotalScore(), sum + (c.bonus ? ScoreSheet::kBonus : 0)) << sum;
        EXPECT_EQ(sheet.ShownBonusText(), c.bonus ? "+50" : "") << sum;
        // Recomputing again never adds the bonus twice.
        sheet.SetTotalAfterDelay(0.3);
        t.Advance(0.35);
        EXPECT_EQ(sheet.TotalScore(), sum + (c.bonus ? ScoreSheet::kBonus : 0)) << sum;
    }
}

TEST(ScoreSheetTotals, OverlappingRecomputationsAddBonusAndBaseOnce) {
    SheetTable t;
    ScoreSheet& sheet = t.Sheet();
    sheet.RestoreGameState({}, false, 1000);
    t.Advance(0.35);
    EXPECT_EQ(sheet.TotalScore(), 1000);
    sheet.ScoreHand(H::Varnel, 40);
    sheet.ScoreHand(H::Peasant, 30);
    t.Step(6);
    sheet.ScoreHand(H::AceHigh, 31);
    t.Step(6);
    sheet.ScoreHand(H::Royal, 30);
    EXPECT_EQ(sheet.TotalScore(), 131); // the bare sum while the waits run
    t.Advance(0.5);
    EXPECT_EQ(sheet.TotalScore(), 131 + 50 + 1000);
    t.Advance(1.1);
    EXPECT_EQ(sheet.m_totalScoreAnimatedNumberText->GetTextObject()->text, "1181");
}

TEST(ScoreSheetTotals, AFullSheetCarriesItsTotalOntoAFreshOne) {
    SheetTable t;
    ScoreSheet& sheet = t.Sheet();
    t.S().Get<DialogueManager>().TakeShown();
    t.S().Get<AchievementManager>().TakeUnlocked();
    const auto& rows = sheet.GetHandScorers();
    // 20 on each value row (no bonus), the rest shared out to a total of 700.
    int32_t total = 0;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const H type = rows[i]->GetHandType();
        const int32_t value = HandScorer::IsValueBased(type) ? 20 : 50;
        sheet.ScoreHand(type, value);
        total += value;
    }
    t.Advance(0.35);
    EXPECT_EQ(sheet.TotalScore(), total);
    // A stored 0 is not written: the sheet is not full.
    sheet.ScoreHand(rows.back()->GetHandType(), 0);
    t.Advance(0.35);
    EXPECT_EQ(sheet.TotalScore(), total);
    EXPECT_TRUE(t.S().Get<DialogueManager>().TakeShown().empty());

    rows.back()->m_hasBeenScored = true;
    sheet.ScoreHand(rows.back()->GetHandType(), 700 - total);
    t.Advance(0.35 + DialogueManager::kOpenCloseSeconds); // the barkeep's box opens, then says it
    EXPECT_EQ(sheet.TotalScore(), 1200);
    EXPECT_EQ(sheet.BaseScore(), 1200);
    EXPECT_TRUE(sheet.GetScoredHands().empty());
    EXPECT_EQ(t.S().Get<DialogueManager>().TakeShown(), std::vector<std::string>{"PRESTIGE_SCORECARD"});
    EXPECT_EQ(t.S().Get<AchievementManager>().TakeUnlocked(),
              std::vector<std::string>{"ACHIEVEMENT_PRESTIGE"});
    for (const HandScorer* row : rows)
        EXPECT_FALSE(row->HasBeenScored());
    EXPECT_EQ(sheet.ShownBonusText(), "");

    // Play goes on: the next row adds to the carried score.
    sheet.ScoreHand(H::Varnel, 30);
    t.Advance(0.35);
    EXPECT_EQ(sheet.TotalScore(), 1230);
    // A new game starts from nothing.
    sheet.Reset();
    EXPECT_EQ(sheet.TotalScore(), 0);
    EXPECT_EQ(sheet.BaseScore(), 0);
    EXPECT_EQ(sheet.m_totalScoreAnimatedNumberText->GetTextObject()->text, "0");
}

TEST(ScoreSheetTotals, ValuesFromTheOtherLayoutDoNotFillTheSheet) {
    SheetTable t;
    ScoreSheet& sheet = t.Sheet();
    // As many written types as the sheet has rows, but not all of the table's.
    int32_t written = 0;
    for (int32_t ty = 0;
         ty < HandScorer::kHandTypeCount && written < static_cast<int32_t>(sheet.GetHandScorers().size());
         ++ty) {
        const auto type = static_cast<H>(ty);
        if (type == H::RoyalFlush)
            continue;
        sheet.ScoreHand(type, 10);
        ++written;
    }
    t.Advance(0.35);
    EXPECT_EQ(sheet.BaseScore(), 0);
    EXPECT_FALSE(sheet.GetScoredHands().empty());
}

TEST(ScoreSheetTotals, RestoreAdoptsTheSavedSheet) {
    SheetTable t;
    ScoreSheet& sheet = t.Sheet();
    t.ThePlayer().SFXOn = true;
    t.ThePlayer().VibrationOn = true;
    std::vector<ScoreSheet::ScoreSheetType> seen;
    auto sub = sheet.ScoreSheetChanged.Subscribe([&](void* sender, const EmptyEventArgs&) {
        seen.push_back(static_cast<ScoreSheet*>(sender)->m_scoreSheetType);
    });
    sheet.RestoreGameState({{H::Varnel, 40}, {H::Flush, 80}, {H::Royal, -5}}, true, 100);
    EXPECT_EQ(seen,
              std::vector<ScoreSheet::ScoreSheetType>{ScoreSheet::ScoreSheetType::Basic}); // the previous one
    EXPECT_EQ(sheet.m_scoreSheetType, ScoreSheet::ScoreSheetType::Casino);
    EXPECT_EQ(t.RowAt(2).GetHandType(), H::AllEvens);
    EXPECT_EQ(sheet.m_backer->sprite, sheet.m_casinoBacker);
    t.Advance(0.35);
    EXPECT_EQ(sheet.TotalScore(), 220); // a negative value from a crafted save counts for nothing

    // The rows cross themselves off on the next update: with the haptic, without the pencil sound.
    t.ThePlayer().VibrationOn = false; // dealt cards buzz too
    t.Table("2C 5D 9H JS 3C", false);
    t.ThePlayer().VibrationOn = true;
    t.platform.RecordedAudio().Clear();
    const size_t haptics = t.platform.Haptics().size();
    t.Refresh();
    EXPECT_TRUE(SheetTable::CrossedOff(*t.Row(H::Varnel)));
    EXPECT_TRUE(SheetTable::CrossedOff(*t.Row(H::Flush)));
    EXPECT_EQ(SheetTable::Number(*t.Row(H::Varnel)), "40");
    EXPECT_FALSE(SheetTable::Available(*t.Row(H::Varnel)));
    EXPECT_EQ(t.platform.Haptics().size(), haptics + 2);
    EXPECT_EQ(t.platform.RecordedAudio().CountClip(HandScorer::kPencilScratchClip), 0u);
    EXPECT_EQ(t.platform.Haptics().back(), std::make_pair(0.25f, 0.25f));
    // Crossing off happens once.
    t.Refresh();
    EXPECT_EQ(t.platform.Haptics().size(), haptics + 2);

    // Back at the table the values stay.
    sheet.GoToTable();
    EXPECT_EQ(sheet.CheckIfHandScored(H::Flush), 80);
    EXPECT_FALSE(SheetTable::CrossedOff(*t.Row(H::Flush))); // until the next update
    t.Refresh();
    EXPECT_TRUE(SheetTable::CrossedOff(*t.Row(H::Flush)));
}

// ---- Navigation --------------------------------------------------------------------------------

// Rows are addressed as (column, row); every listed cell is made usable, the others not.
struct NavCase {
    const char* move;
    std::pair<int32_t, int32_t> from;
    std::vector<std::pair<int32_t, int32_t>> usable;
    std::optional<std::pair<int32_t, int32_t>> to;
};

TEST(ScoreSheetNavigation, MovesThroughTheGrid) {
    using P = std::pair<int32_t, int32_t>;
    const NavCase cases[] = {
        {"up", {0, 5}, {{0, 4}, {0, 3}}, P{0, 4}},    {"up", {0, 5}, {{0, 3}}, P{0, 3}},
        {"up", {0, 0}, {{0, 1}}, std::nullopt},       {"down", {0, 2}, {{0, 6}}, P{0, 6}},
        {"down", {0, 7}, {{1, 0}}, std::nullopt},     {"right", {0, 5}, {{1, 5}}, P{1, 5}},
        {"right", {0, 5}, {{1, 3}, {1, 4}}, P{1, 3}}, // the row-3 detour first
        {"right", {0, 5}, {{1, 2}, {1, 4}}, P{1, 2}}, // then up from row 3
        {"right", {0, 5}, {{1, 0}}, std::nullopt},    // never row 0 unless it is the start row
        {"right", {0, 0}, {{1, 0}}, P{1, 0}},         {"right", {0, 1}, {{1, 2}}, P{1, 2}},
        {"right", {0, 3}, {{1, 1}}, P{1, 1}},         {"right", {1, 2}, {{0, 2}}, std::nullopt},
        {"left", {1, 6}, {{0, 6}}, P{0, 6}},          {"left", {1, 6}, {{0, 3}, {0, 5}}, P{0, 3}},
        {"left", {1, 6}, {{0, 0}}, P{0, 0}}, // left goes all the way up
        {"left", {1, 6}, {{0, 7}}, std::nullopt},     {"left", {0, 4}, {{1, 4}}, std::nullopt},
    };
    SheetTable t;
    ScoreSheet& sheet = t.Sheet();
    for (const NavCase& c : cases) {
        for (HandScorer* row : sheet.GetHandScorers())
            row->m_button->interactable = false;
        for (auto [col, r] : c.usable)
            sheet.GetButtonFromPosition(col, r)->interactable = true;
        Button* from = sheet.GetButtonFromPosition(c.from.first, c.from.second);
        const std::string move = c.move;
        Button* got = move == "up"     ? sheet.GetButtonUp(from)
                      : move == "down" ? sheet.GetButtonDown(from)
                      : move == "left" ? sheet.GetButtonLeft(from)
                                       : sheet.GetButtonRight(from);
        Button* want = c.to ? sheet.GetButtonFromPosition(c.to->first, c.to->second) : nullptr;
        EXPECT_EQ(got, want) << c.move << " from (" << c.from.first << ", " << c.from.second << ")";
    }
    // A hidden row is not usable either.
    for (HandScorer* row : sheet.GetHandScorers())
        row->m_button->interactable = true;
    sheet.GetButtonFromPosition(1, 2)->gameObject().SetActive(false);
    EXPECT_EQ(sheet.GetButtonRight(sheet.GetButtonFromPosition(0, 2)), sheet.GetButtonFromPosition(1, 3));
}

// ---- The counting number -----------------------------------------------------------------------

TEST(AnimatedNumberText, CountsFromWhatItShows) {
    test::BareScene s;
    AnimatedNumberText* n = nullptr;
    s.scene->Build([&] {
        auto& obj = s.scene->CreateObject("n");
        obj.AddComponent<TextMesh>();
        n = &obj.AddComponent<AnimatedNumberText>();
    });
    n->SetDirect(40);
    EXPECT_EQ(n->GetTextObject()->text, "40");
    // Starting point 0: from the 40 shown, over the default second, at least one a frame.
    n->SetTarget(100, 0.f, "{0}", 0);
    EXPECT_EQ(n->m_starting, 40);
    s.Step(1);
    EXPECT_EQ(n->GetTextObject()->text, "41");
    s.Step(30);
    const int32_t midway = n->m_current;
    EXPECT_GT(midway, 60);
    EXPECT_LT(midway, 90);
    s.Step(30);
    EXPECT_EQ(n->GetTextObject()->text, "100");
    EXPECT_FALSE(n->m_animate);
    // Down, with a formatter and a shorter time that is kept for later counts.
    n->SetTarget(10, 0.5f, "{0} pts", 100);
    s.Step(31);
    EXPECT_EQ(n->GetTextObject()->text, "10 pts");
    EXPECT_FLOAT_EQ(n->m_timeToTarget, 0.5f);
    // A direct value stops a count under way.
    n->SetTarget(5000, 0.f, "{0}", 10);
    s.Step(2);
    n->SetDirect(7);
    s.Step(5);
    EXPECT_EQ(n->GetTextObject()->text, "7");
    // The same start and target: shown at once.
    n->SetTarget(9, 0.f, "{0}", 9);
    EXPECT_FALSE(n->m_animate);
    EXPECT_EQ(n->GetTextObject()->text, "9");
    // Whole range, no overflow.
    n->SetTarget(std::numeric_limits<int32_t>::max(), 0.f, "{0}", std::numeric_limits<int32_t>::min());
    s.Step(61);
    EXPECT_EQ(n->m_current, std::numeric_limits<int32_t>::max());
    // A bad formatter shows the bare number.
    n->SetDirect(3, "{1}");
    EXPECT_EQ(n->GetTextObject()->text, "3");
}

TEST(AnimatedNumberText, ReadsTheShownNumber) {
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0},
        {"123", 123},
        {"-45", -45},
        {"<color=\"yellow\">77</color>", 77},
        {"Chips: 12", 12},
        {"x-", 0},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
        {"<size=3>", 0},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(AnimatedNumberText::ParseShownNumber(text), value) << text;
}

TEST(ScoreRow, ShowsAValueAndWakesItsAnimator) {
    test::BareScene s;
    ScoreRow* row = nullptr;
    Animator* animator = nullptr;
    s.scene->Build([&] {
        auto& obj = s.scene->CreateObject("row");
        animator = &obj.AddComponent<Animator>();
        auto& number = s.scene->CreateObject("n", &obj);
        number.AddComponent<TextMesh>();
        auto& counter = number.AddComponent<AnimatedNumberText>();
        row = &obj.AddComponent<ScoreRow>();
        row->scoreText = &counter;
    });
    EXPECT_EQ(row->animator, animator);
    animator->SetEnabled(false);
    row->scoreHand();
    EXPECT_TRUE(animator->Enabled());
    row->setScore(42);
    EXPECT_EQ(row->scoreText->GetTextObject()->text, "42");
    row->enabledStatus(false);
}

} // namespace
} // namespace ms
