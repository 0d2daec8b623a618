/*
 * Plays the ordinary course of a hand through the real controls: deal, hold, deal again, write a
 * row, and so on until the game ends and a new one begins. HandCycle starts from a settled opening
 * deal with two deals left, and its helpers read the sheet and the row afresh at each call.
 * PaintSelection reuses that start to test how touches, mouse clicks and drags select cards. Waits
 * matter throughout, because dealing, totals, hints and deselection take effect over time.
 */
#include "game/localisation/LocalizableTextMesh.h"
#include "support/TableFixture.h"

#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/InGameText.h"
#include "game/input/CardCollider.h"
#include "game/input/InputManager.h"
#include "game/progress/AchievementManager.h"
#include "game/runes/RuneManager.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using H = HandScorer::HandTypes;

// Seeded so the whole game played below totals enough to pay out chips.
class HandCycle : public test::TableFixture {
protected:
    HandCycle() : test::TableFixture(2) {}
    void SetUp() override { Settle(); }

    // Lists the rows that can take the cards now on the table, in the sheet's order. The answer
    // goes stale with the next deal or written row, so callers ask again for each hand.
    std::vector<HandScorer*> ScorableRows() {
        std::vector<HandScorer*> out;
        for (HandScorer* r : Sheet().GetHandScorers())
            if (r && r->CanScore())
                out.push_back(r);
        return out;
    }
    int SelectedCount() {
        int n = 0;
        for (int i = 0; i < 5; ++i)
            n += Selected(i);
        return n;
    }
};

TEST_F(HandCycle, FirstDealOfANewGameLeavesTwoDeals) {
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_EQ(Game().GetDealsLeft(), 2);
    EXPECT_EQ(Game().GetCardsDealtThisGame(), 5);
    // 52 cards less the five on the table.
    EXPECT_EQ(TheDeck().Cards.size(), 47u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(Row().GetCard(i), nullptr);
}

TEST_F(HandCycle, HoldingTwoCardsAndDealingReplacesTheOtherThree) {
    TapCard(1);
    TapCard(3);
    Advance(0.1);
    ASSERT_TRUE(Selected(1));
    ASSERT_TRUE(Selected(3));
    // The pointers are kept to prove that a held slot keeps the very same card object, not just an
    // equal card.
    Card* held1 = Row().GetCard(1);
    Card* held3 = Row().GetCard(3);
    Deal();
    Settle();
    EXPECT_EQ(Row().GetCard(1), held1);
    EXPECT_EQ(Row().GetCard(3), held3);
    EXPECT_EQ(Game().GetDealsLeft(), 1);
    // Five from the opening deal plus three replacements.
    EXPECT_EQ(Game().GetCardsDealtThisGame(), 8);
}

TEST_F(HandCycle, AfterTheLastDealTheRowIsDeselectedHalfASecondLater) {
    TapCard(0);
    Deal();
    Settle(5.0);
    TapCard(1);
    TapCard(2);
    // Card 0 stayed held through the first deal, so two more taps make three.
    ASSERT_EQ(SelectedCount(), 3);
    Deal();
    // Run until the last card is down, then the 0.5 s wait.
    for (int i = 0; i < 600 && TheDeck().IsDealing(); ++i)
        runner->Step();
    // The loop stops at the step in which dealing ends, so the waits below are measured from the
    // last card. Its limit of 600 steps keeps a stuck deal from hanging the test.
    ASSERT_EQ(Game().GetDealsLeft(), 0);
    EXPECT_EQ(SelectedCount(), 3);
    Advance(0.45);
    EXPECT_EQ(SelectedCount(), 3);
    // 0.45 s and 0.1 s make 0.55 s, just past the half second; the check before it fell just
    // short.
    Advance(0.1);
    EXPECT_EQ(SelectedCount(), 0);
}

TEST_F(HandCycle, RequestsThatDoNotApplyAreDropped) {
    // All five held: nothing happens.
    PaintCards({0, 1, 2, 3, 4});
    Advance(0.1);
    ASSERT_EQ(SelectedCount(), 5);
    Deal();
    Advance(0.5);
    EXPECT_EQ(Game().GetDealsLeft(), 2);
    // No deals left: nothing happens.
    PaintCards({0, 1, 2, 3, 4});
    // The second paint begins on a held card and so releases all five. Without it this deal would
    // be dropped like the one above.
    Deal();
    Settle();
    Deal();
    Settle();
    ASSERT_EQ(Game().GetDealsLeft(), 0);
    const int dealt = Game().GetCardsDealtThisGame();
    Deal();
    Settle();
    EXPECT_EQ(Game().GetCardsDealtThisGame(), dealt);
}

TEST_F(HandCycle, ScoringARowWritesItAndDealsTheNextHand) {
    auto rows = ScorableRows();
    ASSERT_FALSE(rows.empty());
    const H type = rows.front()->GetHandType();
    // Worked out before the row is written, because the next hand then replaces these cards.
    const int32_t expected = HandScorer::CalculateScore(type, Row().GetCardData(false));
    ScoreRow(HandScorer::HandTypeName(type));
    Advance(0.35);
    EXPECT_EQ(Sheet().GetScoredHands().at(type), expected);
    EXPECT_EQ(Sheet().TotalScore(), expected);
    Settle();
    EXPECT_EQ(Game().GetDealsLeft(), 2);
    EXPECT_EQ(Game().GetCardsDealtThisGame(), 10);
    // The row stays closed although new cards are on the table.
    EXPECT_FALSE(rows.front()->CanScore());
}

TEST_F(HandCycle, CardsUntilShuffleText) {
    auto* text = Game().m_cardsLeftText->m_text;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "47 cards until shuffle");
    TheDeck().Cards.resize(1);
    // The pile was cut directly, so the text has to be refreshed by hand. One card takes the
    // singular; zero takes the plural.
    Game().UpdateCardsLeft();
    EXPECT_EQ(text->text, "1 card until shuffle");
    TheDeck().Cards.clear();
    Game().UpdateCardsLeft();
    EXPECT_EQ(text->text, "0 cards until shuffle");
}

TEST_F(HandCycle, EndingTheGameByHandPaysOutAndTheNextDealStartsANewGame) {
    auto rows = ScorableRows();
    ASSERT_FALSE(rows.empty());
    ScoreRow(HandScorer::HandTypeName(rows.front()->GetHandType()));
    Settle();
    const int32_t total = Sheet().TotalScore();
    // A zero total would enter no top score, and the checks below would have nothing to find.
    ASSERT_GT(total, 0);
    const int32_t bank = ThePlayer().Bank;

    // The first press asks for confirmation; the second ends the game.
    Button* end = Sheet().m_endGameButton;
    ASSERT_NE(end, nullptr);
    // Finds the middle of the button from its rectangle of x, y, width and height: x 100 and width
    // 40 give 120. It is read again for each click, so a change of layout after the first press
    // does no harm.
    auto endPoint = [&] {
        glm::vec4 r = end->gameObject().GetComponent<UIRect>()->CanvasRect();
        return glm::vec2(r.x + r.z / 2, r.y + r.w / 2);
    };
    runner->Click(endPoint());
    EXPECT_FALSE(Game().IsGameOver());
    runner->Click(endPoint());
    EXPECT_TRUE(Game().IsGameOver());
    Advance(1.0);
    // The division drops the remainder before multiplying: a total of 120 pays 2 * 3 = 6 chips.
    EXPECT_EQ(ThePlayer().Bank, bank + (total / 50) * 3);
    ASSERT_FALSE(ThePlayer().m_topScores.empty());
    EXPECT_EQ(ThePlayer().m_topScores.front(), total);

    // Cards cannot be held while the game is over.
    TapCard(0);
    Advance(0.1);
    EXPECT_FALSE(Selected(0));

    Deal();
    Settle();
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_EQ(Game().GetDealsLeft(), 2);
    EXPECT_EQ(Sheet().TotalScore(), 0);
    for (const auto& [type, value] : Sheet().GetScoredHands())
        EXPECT_EQ(value, 0) << HandScorer::HandTypeName(type);
}

TEST_F(HandCycle, AWholeGameRunsToItsOwnEnd) {
    // Spend every deal, then write the first row that scores, never the last easy ones: the game ends
    // by itself once the deals are gone and nothing on the sheet can take the cards.
    bool over = false;
    // The limit of 40 hands turns a game that never ends into a failure below instead of an
    // endless loop.
    for (int hand = 0; hand < 40 && !over; ++hand) {
        while (Game().GetDealsLeft() > 0 && !Game().IsGameOver()) {
            Deal();
            Settle();
        }
        // The game can end while the last deal settles, when no open row takes the new cards;
        // there is then nothing to write.
        over = Game().IsGameOver();
        if (over)
            break;
        auto rows = ScorableRows();
        ASSERT_FALSE(rows.empty()) << "deals gone, rows left, but the game is not over";
        ScoreRow(HandScorer::HandTypeName(rows.front()->GetHandType()));
        Settle();
        over = Game().IsGameOver();
    }
    ASSERT_TRUE(over);
    EXPECT_TRUE(ScorableRows().empty());
    EXPECT_EQ(Game().GetDealsLeft(), 0);
    Advance(1.5);
    // Needs a total of at least 50, which the seed given in the constructor provides.
    EXPECT_GT(ThePlayer().Bank, 0);
    Deal();
    Settle();
    EXPECT_FALSE(Game().IsGameOver());
}

TEST_F(HandCycle, EveryDelayedHintIsItsOwnAndAnImmediateOneCancelsThemAll) {
    auto& hint = S().Get<InGameText>();
    hint.SetText("HINT_A", 0.5f);
    hint.SetText("HINT_B", 1.0f);
    Advance(0.6);
    EXPECT_EQ(hint.CurrentKey(), "HINT_A");
    // 1.1 s after the requests the second hint is due as well; setting it did not cancel the
    // first.
    Advance(0.5);
    EXPECT_EQ(hint.CurrentKey(), "HINT_B");

    hint.SetText("HINT_A", 0.5f);
    hint.SetText("HINT_B", 1.0f);
    hint.SetText("", 0.f);
    // Runs past both due times, so a delayed hint that survived the immediate one would show up
    // here.
    Advance(1.5);
    EXPECT_EQ(hint.CurrentKey(), "");
}

class PaintSelection : public HandCycle {};

TEST_F(PaintSelection, DragOverUnselectedCardsSelectsThemAll) {
    int taps = 0;
    auto sub =
        S().Get<InputManager>().CardTapped.Subscribe([&](void*, const CardTappedEventArgs&) { ++taps; });
    PaintCards({0, 1, 2, 3});
    Advance(0.1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Selected(i)) << i;
    EXPECT_FALSE(Selected(4));
    // One tap event for each card that changed.
    EXPECT_EQ(taps, 4);
}

TEST_F(PaintSelection, DragStartedOnASelectedCardDeselectsAndLeavesOthersAlone) {
    TapCard(1);
    TapCard(3);
    Advance(0.1);
    // Card 1 is held, so the stroke paints "not held". Card 2 was not held and stays that way,
    // where a toggle would have selected it.
    PaintCards({1, 2, 3});
    Advance(0.1);
    EXPECT_FALSE(Selected(1));
    EXPECT_FALSE(Selected(2));
    EXPECT_FALSE(Selected(3));
}

TEST_F(PaintSelection, ATouchRestingOnACardChangesItOnce) {
    int taps = 0;
    auto sub =
        S().Get<InputManager>().CardTapped.Subscribe([&](void*, const CardTappedEventArgs&) { ++taps; });
    auto p = *TablePointer(S()).CardPoint(2);
    runner->TouchBegin(5, p);
    // Ten frames on the same card must not flip it back and forth; the stroke changes it once.
    runner->StepFrames(10);
    runner->TouchEnd(5, p);
    EXPECT_TRUE(Selected(2));
    EXPECT_EQ(taps, 1);
}

TEST_F(PaintSelection, AQuickMouseClickOnACardSelectsIt) {
    // Down and up in the same frame, and in consecutive frames: a click, not a resting finger.
    for (int framesHeld : {0, 1}) {
        SCOPED_TRACE(framesHeld);
        // Each pass uses another card, 1 and then 2, since a second click on the same one would
        // release it.
        const int slot = framesHeld + 1;
        int taps = 0;
        auto sub =
            S().Get<InputManager>().CardTapped.Subscribe([&](void*, const CardTappedEventArgs&) { ++taps; });
        auto p = *TablePointer(S()).CardPoint(slot);
        // Goes straight to the input without stepping a frame, so with framesHeld at 0 the press
        // and the release fall into one frame.
        runner->Input().MouseDown(p);
        runner->StepFrames(framesHeld);
        runner->Input().MouseUp(p);
        runner->StepFrames(4);
        EXPECT_TRUE(Selected(slot));
        EXPECT_EQ(taps, 1);
    }
}

TEST_F(PaintSelection, ATouchThatEndsRightAfterItsPressChangesNothing) {
    auto p = *TablePointer(S()).CardPoint(2);
    // Both events reach the input before a frame runs. Unlike the mouse click above, a finger that
    // brief selects nothing.
    runner->Input().FingerDown(9, p);
    runner->Input().FingerUp(9, p);
    runner->Step();
    runner->StepFrames(3);
    EXPECT_FALSE(Selected(2));
}

TEST_F(PaintSelection, TutorialGateStopsTouchesAndCursorTaps) {
    S().Get<TutorialManager>().CanTapCard = false;
    int taps = 0;
    auto sub =
        S().Get<InputManager>().CardTapped.Subscribe([&](void*, const CardTappedEventArgs&) { ++taps; });
    PaintCards({0, 1});
    auto* collider = Row().GetCard(2)->gameObject().GetComponentInChildren<CardCollider>();
    ASSERT_NE(collider, nullptr);
    // Taps the collider directly, the way that bypasses the touch stroke, so both routes meet the
    // gate.
    collider->Tap();
    Advance(0.1);
    EXPECT_FALSE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_FALSE(Selected(2));
    EXPECT_EQ(taps, 0);
}

TEST_F(PaintSelection, ArmedRuneKeepsSelectionButReportsEveryFrame) {
    S().Get<RuneManager>().CanTapCard = false;
    int taps = 0;
    auto sub = S().Get<InputManager>().CardTapped.Subscribe([&](void*, const CardTappedEventArgs& a) {
        ++taps;
        // The event carries the state being painted, although the card itself is not selected.
        EXPECT_TRUE(a.IsSelected);
    });
    auto p = *TablePointer(S()).CardPoint(0);
    runner->TouchBegin(3, p); // fixes the painted state; the card changes from the next frame on
    runner->StepFrames(4);
    runner->TouchEnd(3, p);
    EXPECT_FALSE(Selected(0));
    // The press frame only fixes the painted state and the release frame's touch has ended.
    EXPECT_EQ(taps, 4);
}

} // namespace
} // namespace ms
