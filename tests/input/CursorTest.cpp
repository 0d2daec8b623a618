// The focus cursor, played through the real input path with the script's pad and the keyboard: a
// whole game by the pad alone, the moves from object to object on the table and at the bar (the
// neighbours objects name and the search across the table), the long press, hot-plug in the middle
// of a hand, and the keyboard without a pad.

#include "game/dialogue/DialogueManager.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopManager.h"
#include "game/flow/LocationCard.h"
#include "game/runes/RuneManager.h"
#include "input/CursorFixture.h"
#include "play/TablePointer.h"
#include "rules/CardNotation.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ms {
namespace {

using B = GamepadButton;

class PadTable : public test::CursorTable {
protected:
    explicit PadTable(uint64_t seed = 7) : CursorTable(seed) {}
    DialogueManager& Dialogue() { return S().Get<DialogueManager>(); }
    // Runs frames until `done` (bounded, so a hang fails).
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 10.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (done())
                return true;
            runner->Step();
        }
        return done();
    }
    void DealtOut() {
        ASSERT_TRUE(StepUntil([&] { return !TheDeck().IsDealing(); }));
        ReadByPad();
    }
    std::vector<CardRef> Hand(const std::string& line) {
        std::vector<CardRef> cards;
        std::string error;
        EXPECT_TRUE(CardNotation::ParseHand(line, cards, error)) << error;
        return cards;
    }
    // From a named target, one press of a direction: where the cursor lands.
    struct Move {
        const char* from;
        B direction;
        std::string to;
    };
    void CheckMoves(const std::vector<Move>& moves) {
        for (const Move& m : moves) {
            FocusOn(m.from);
            Pad(m.direction);
            EXPECT_EQ(Focus(), m.to) << "from " << m.from << " by " << PadButtonName(m.direction);
        }
    }
    static const char* PadButtonName(B b) {
        switch (b) {
        case B::DpadUp:
            return "up";
        case B::DpadDown:
            return "down";
        case B::DpadLeft:
            return "left";
        case B::DpadRight:
            return "right";
        default:
            return "another button";
        }
    }
};

// A shuffle whose game lasts a few hands.
class PadGame : public PadTable {
protected:
    PadGame() : PadTable(9) {}
};

TEST_F(PadGame, AWholeGameByThePadAloneFromTheFirstDealToANewGame) {
    // The pad is there from the first frame; nothing else is touched.
    Connect();
    EXPECT_TRUE(Cursor().InUse());
    ASSERT_TRUE(StepUntil([&] { return !Dialogue().CurrentLine().empty(); }));
    ReadByPad(); // the welcome line
    ASSERT_TRUE(StepUntil([&] { return Row().GetCard(0) != nullptr; }));
    DealtOut();
    EXPECT_TRUE(Cursor().IsShown());
    int hands = 0;
    while (!Game().IsGameOver() && hands < 20) {
        ASSERT_EQ(Focus(), "deal") << "hand " << hands;
        if (hands == 0) {
            // Down to the row and back: the card under the deal button is held.
            Pad(B::DpadDown);
            EXPECT_EQ(Focus(), "card 3");
            Pad(B::South);
            EXPECT_TRUE(Selected(3));
            Pad(B::DpadUp);
            EXPECT_EQ(Focus(), "deal");
        }
        // The west button deals wherever the cursor is; the confirm on the deal button deals too.
        Pad(B::West);
        DealtOut();
        EXPECT_EQ(Game().GetDealsLeft(), 1);
        Pad(B::South);
        DealtOut();
        if (Game().IsGameOver())
            break;
        // No deal left: the cursor has gone over to the sheet's best row, and the confirm writes it.
        ASSERT_FALSE(Cursor().m_inWorldSpace);
        const std::string row = Focus();
        ASSERT_EQ(row.rfind("row ", 0), 0u) << row;
        const auto type = HandScorer::HandTypeFromName(row.substr(4));
        ASSERT_TRUE(type.has_value());
        Pad(B::South);
        EXPECT_TRUE(Sheet().GetScoredHands().count(*type)) << row;
        ++hands;
        ReadByPad();
        ASSERT_TRUE(StepUntil(
            [&] { return Game().IsGameOver() || (Game().GetDealsLeft() == 2 && !TheDeck().IsDealing()); }));
        ReadByPad();
    }
    ASSERT_TRUE(Game().IsGameOver());
    int written = 0;
    for (const auto& [type, value] : Sheet().GetScoredHands())
        written += value > 0;
    EXPECT_EQ(written, hands);
    EXPECT_GE(hands, 5);
    EXPECT_EQ(ThePlayer().m_gamesPlayed, 1);
    ReadByPad(); // the barkeep's word on a first game
    // The cursor is home on the deal button, which now starts a new game.
    EXPECT_EQ(Focus(), "deal");
    Pad(B::South);
    DealtOut();
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_EQ(Game().GetDealsLeft(), 2);
    EXPECT_EQ(Game().GetCardsDealtThisGame(), 5);
    EXPECT_EQ(Sheet().TotalScore(), 0);
}

TEST_F(PadTable, MovesOnTheTableFollowTheSearchAcrossItAndTheSheetsGrid) {
    Settle();
    ThePlayer().SetHasRedrawRune(true);
    ThePlayer().SetHasIncrementRune(true);
    ThePlayer().SetHasSplitRune(true);
    // Three of a kind: the rows it fits, and the end-game button under them.
    SetRow(Hand("KS KH KD 4C 9S"));
    Advance(0.2);
    Connect();
    CheckMoves({
        {"deal", B::DpadDown, "card 3"}, // the nearest card below
        {"card 3", B::DpadUp, "deal"},
        {"card 2", B::DpadUp, "deal"},
        {"card 0", B::DpadRight, "card 1"},
        {"card 1", B::DpadLeft, "card 0"},
        {"card 0", B::DpadLeft, "card 0"}, // nothing further left: it stays
        {"card 0", B::DpadDown, "cube"},
        {"cube", B::DpadUp, "card 0"},
        {"card 4", B::DpadRight, "rune IncrementValue"},
        {"deal", B::DpadRight, "rune RedrawFromDeck"},
        {"rune RedrawFromDeck", B::DpadDown, "rune IncrementValue"},
        {"rune IncrementValue", B::DpadUp, "rune RedrawFromDeck"},
        {"rune IncrementValue", B::DpadLeft, "card 4"},
        // Nothing above on the table: up goes over to the sheet's best row.
        {"card 0", B::DpadUp, "row ThreeOfAKind"},
        {"deal", B::DpadUp, "row ThreeOfAKind"},
        // The grid: only rows the cards fit are places; the sheet's edges keep the cursor.
        {"row ThreeOfAKind", B::DpadUp, "row Royal"},
        {"row Royal", B::DpadDown, "row ThreeOfAKind"},
        {"row Varnel", B::DpadUp, "row Varnel"},
        {"row Varnel", B::DpadLeft, "row Varnel"},
        {"row ThreeOfAKind", B::DpadDown, "end-game"}, // the button under the rows
        {"end-game", B::DpadUp, "row ThreeOfAKind"},
        {"end-game", B::DpadDown, "deal"}, // and off the sheet, back home
        {"end-game", B::DpadRight, "end-game"},
    });
}

TEST_F(PadTable, AtTheBarTheSignsNameTheirNeighboursAndTheCounterIsSearched) {
    Settle();
    EndGameByButton(); // between games the signs take the cursor
    ReadDialogue();
    Game().GoToLocation(GameManager::Location::Shop);
    Advance(1.1);
    ReadDialogue();
    Connect();
    CheckMoves({
        // The signs along the bar, each naming the next (no search finds the tarot reader's from the
        // table's sign: it lies far off the line).
        {"sign Table", B::DpadLeft, "sign Tarot"},
        {"sign Table", B::DpadRight, "sign Settings"},
        {"sign Settings", B::DpadLeft, "sign Table"},
        {"sign Settings", B::DpadRight, "sign Casino"},
        {"sign Tarot", B::DpadRight, "sign Table"},
        {"sign Casino", B::DpadLeft, "sign Settings"},
        // Left to the search: the counter's slots, the tip jar and the strongbox.
        {"sign Table", B::DpadUp, "shop 3"},
        {"shop 3", B::DpadDown, "sign Table"},
        {"shop 0", B::DpadRight, "shop 1"},
        {"shop 1", B::DpadLeft, "shop 0"},
        {"shop 2", B::DpadUp, "loan Runes"},
        {"loan Runes", B::DpadDown, "shop 3"},
        {"shop 0", B::DpadDown, "loan Cash"},
    });
    // The explicit neighbours are the signs' own.
    LocationCard* table = Game().m_playButton;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Left(), static_cast<ITappable*>(Game().m_tarotButton));
    EXPECT_EQ(table->Up(), nullptr);
}

TEST_F(PadTable, AtTheCasinoTheSlotMachineAndTheDealButtonLeadToEachOther) {
    Settle();
    EndGameByButton();
    ReadDialogue();
    ThePlayer().HasUnlockedCasino = true;
    Game().CheckCasinoStatus();
    Game().GoToLocation(GameManager::Location::Shop);
    Advance(1.1);
    ReadDialogue();
    Game().GoToLocation(GameManager::Location::Casino);
    Advance(1.1);
    ReadDialogue();
    Connect();
    EXPECT_EQ(Focus(), "sign Shop") << "the move to the casino puts the cursor on the way back";
    CheckMoves({
        {"slot", B::DpadRight, "deal"}, // the machine's own neighbour
        {"deal", B::DpadLeft, "slot"},
        {"deal", B::DpadRight, "sign Shop"},
        {"sign Shop", B::DpadLeft, "deal"},
    });
}

TEST_F(PadTable, AtTheTarotTableHerCardAndTheWayOutLeadToEachOther) {
    Settle();
    EndGameByButton();
    ReadDialogue();
    ThePlayer().HasUnlockedTarot = true;
    Game().CheckTarotStatus();
    Game().GoToLocation(GameManager::Location::Shop);
    Advance(1.1);
    ReadDialogue();
    Game().GoToLocation(GameManager::Location::Tarot);
    Advance(1.1);
    ReadDialogue();
    Connect();
    EXPECT_EQ(Focus(), "sign Shop") << "the move puts the cursor on the way out";
    CheckMoves({
        {"sign Shop", B::DpadLeft, "tarot"},  // the sign's own neighbour
        {"tarot", B::DpadRight, "sign Shop"}, // the one the scene gives her card
        {"tarot", B::DpadUp, "tarot"},
    });
    // A confirm on her card is a tap on it: the first time, she tells what her readings are.
    FocusOn("tarot");
    ASSERT_FALSE(Dialogue().IsBusy());
    Pad(B::South);
    EXPECT_TRUE(Dialogue().IsBusy());
}

TEST_F(PadTable, ALongPressAsksForHelpAndItsReleaseDoesNothingMore) {
    Settle();
    Connect();
    // A row: its help, and the row stays unwritten.
    FocusOn("row Varnel");
    HoldPad(B::South, 0.8);
    EXPECT_TRUE(Dialogue().IsBusy());
    ASSERT_TRUE(StepUntil([&] { return !Dialogue().CurrentLine().empty(); }));
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_VARNEL_LINE_1");
    ReadByPad();
    EXPECT_EQ(Sheet().CheckIfHandScored(HandScorer::HandTypes::Varnel), 0);
    // A card has no long press: the release taps it.
    FocusOn("card 1");
    HoldPad(B::South, 0.8);
    EXPECT_FALSE(Dialogue().IsBusy());
    EXPECT_TRUE(Selected(1));
    // A short press on the row writes it.
    FocusOn("row Varnel");
    HoldPad(B::South, 0.5);
    EXPECT_GT(Sheet().CheckIfHandScored(HandScorer::HandTypes::Varnel), 0);
}

TEST_F(PadTable, AtTheCounterALongPressDescribesAndAShortOneBuys) {
    Settle();
    ThePlayer().Bank = 500;
    Game().GoToLocation(GameManager::Location::Shop);
    Advance(1.1);
    ReadDialogue();
    Connect();
    auto& shop = S().Get<ShopManager>();
    ASSERT_TRUE(shop.SlotHasItem(1));
    FocusOn("shop 1");
    HoldPad(B::South, 0.8);
    ASSERT_TRUE(StepUntil([&] { return !Dialogue().CurrentLine().empty(); }));
    EXPECT_EQ(Dialogue().CurrentLine(), shop.ItemInSlot(1)->GetDescription());
    ReadByPad();
    EXPECT_EQ(ThePlayer().Bank, 500);
    Pad(B::South);
    ReadByPad();
    EXPECT_LT(ThePlayer().Bank, 500);
}

TEST_F(PadTable, APadPluggedInMidHandTakesOverAndOnePulledOutHandsBackToTheMouse) {
    Settle();
    TapCard(0);
    ASSERT_TRUE(Selected(0));
    EXPECT_FALSE(Cursor().IsShown());
    EXPECT_EQ(Focus(), "deal");
    // Plugged in: the cursor shows at once where it was, and the pad plays.
    Connect(GamepadType::PlayStation);
    EXPECT_TRUE(Cursor().InUse());
    EXPECT_TRUE(Cursor().IsShown());
    EXPECT_EQ(Focus(), "deal");
    Pad(B::DpadDown);
    Pad(B::South);
    EXPECT_TRUE(Selected(3));
    // A pad pulled out while its confirm is held taps nothing; the focus stays and the mouse plays on.
    std::string why;
    ASSERT_TRUE(runner->PadPress(B::South, why)) << why;
    Disconnect();
    EXPECT_FALSE(Cursor().InUse());
    EXPECT_FALSE(Cursor().IsShown());
    EXPECT_EQ(Focus(), "card 3");
    EXPECT_TRUE(Selected(3));
    TapCard(1);
    EXPECT_TRUE(Selected(1));
    Deal();
    DealtOut();
    EXPECT_EQ(Game().GetDealsLeft(), 1);
    // Back in: where it was.
    Connect();
    EXPECT_TRUE(Cursor().IsShown());
    EXPECT_EQ(Focus(), "card 3");
}

TEST_F(PadTable, TheKeyboardPlaysWithoutAPad) {
    Settle();
    ASSERT_FALSE(S().Input().gamepadPresent);
    EXPECT_FALSE(Cursor().InUse());
    // While the cursor is put away Space deals.
    runner->KeyTap(Key::Space);
    DealtOut();
    EXPECT_EQ(Game().GetDealsLeft(), 1);
    // A direction brings the cursor back where it was, and moves it only the next time.
    runner->KeyTap(Key::Down);
    EXPECT_TRUE(Cursor().IsShown());
    EXPECT_EQ(Focus(), "deal");
    runner->KeyTap(Key::Down);
    EXPECT_EQ(Focus(), "card 3");
    // Return confirms, and so does Space now that the cursor is in use.
    runner->KeyTap(Key::Enter);
    EXPECT_TRUE(Selected(3));
    runner->KeyTap(Key::Space);
    EXPECT_FALSE(Selected(3));
    // Held, it is the long press.
    FocusOn("row Varnel");
    runner->KeyPress(Key::Enter);
    Advance(0.8);
    runner->KeyRelease(Key::Enter);
    ASSERT_TRUE(StepUntil([&] { return !Dialogue().CurrentLine().empty(); }));
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_VARNEL_LINE_1");
    // Return carries the talk on.
    runner->KeyTap(Key::Enter);
    runner->Advance(0.1);
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_VARNEL_LINE_2");
    runner->KeyTap(Key::Enter);
    ASSERT_TRUE(StepUntil([&] { return !Dialogue().IsBusy(); }));
    EXPECT_TRUE(Cursor().IsShown()) << "back once the box has closed";
    // A move of the mouse puts the cursor away; D deals whatever the cursor does.
    runner->Move(*TablePointer(S()).CardPoint(2));
    EXPECT_FALSE(Cursor().IsShown());
    runner->KeyTap(Key::D);
    DealtOut();
    EXPECT_EQ(Game().GetDealsLeft(), 0);
    EXPECT_EQ(Focus().rfind("row ", 0), 0u) << "no deal left: the best row";
}

TEST_F(PadTable, AfterAClickTheFirstReleaseOnlyBringsTheCursorBack) {
    Settle();
    Connect();
    TapCard(2);
    EXPECT_FALSE(Cursor().IsShown());
    Pad(B::South);
    EXPECT_TRUE(Cursor().IsShown());
    EXPECT_EQ(Game().GetDealsLeft(), 2) << "the release only brought the cursor back";
    Pad(B::South);
    DealtOut();
    EXPECT_EQ(Game().GetDealsLeft(), 1);
}

TEST_F(PadTable, WithADialogueUpTheConfirmCarriesItOnAndNothingElseMoves) {
    Settle();
    Connect();
    Dialogue().DisplayText({"TAROT_THELOVERS", "TAROT_THEHERMIT"});
    ASSERT_TRUE(StepUntil([&] { return !Dialogue().CurrentLine().empty(); }));
    EXPECT_FALSE(Cursor().IsShown());
    Pad(B::DpadDown);
    Pad(B::West);
    EXPECT_EQ(Focus(), "deal");
    EXPECT_FALSE(TheDeck().IsDealing());
    Pad(B::South);
    Advance(0.1);
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THEHERMIT");
    Pad(B::South);
    ASSERT_TRUE(StepUntil([&] { return !Dialogue().IsBusy(); }));
    EXPECT_TRUE(Cursor().IsShown());
}

TEST_F(PadTable, AFocusedCardThatGoesHandsTheCursorHomeWithinAFrame) {
    Settle();
    Connect();
    FocusOn("card 1");
    Row().DiscardCard(1);
    runner->Step(); // the card is destroyed at the end of this frame
    runner->Step();
    EXPECT_EQ(Focus(), "deal");
    EXPECT_TRUE(Cursor().m_inWorldSpace);
}

TEST_F(PadTable, WhatLiesOffTheScreenIsNeverChosen) {
    Settle();
    EndGameByButton();
    ReadDialogue();
    Connect();
    // Up from the table's sign to the bar, the bar's own sign to the table lies in the sweep's path,
    // beyond the screen's top edge; between games up finds nothing else.
    FocusOn("sign Shop");
    Pad(B::DpadUp);
    EXPECT_EQ(Focus(), "sign Shop");
}

class NewcomerPad : public test::CursorTable {
protected:
    NewcomerPad() : CursorTable(7, Visitor::Newcomer) {}
};

TEST_F(NewcomerPad, TheGuidedHandIsPlayedByThePadAndUpLeadsNowhereBeforeItEnds) {
    Connect();
    ReadByPad(); // nothing yet: the box opens a moment later
    for (int i = 0; i < 600 && !(Row().GetCard(0) && !TheDeck().IsDealing()); ++i) {
        auto& dialogue = S().Get<DialogueManager>();
        if (dialogue.IsActive() && !dialogue.CurrentLine().empty())
            Pad(B::South);
        else
            runner->Step();
    }
    ASSERT_NE(Row().GetCard(0), nullptr);
    EXPECT_EQ(Focus(), "deal");
    Pad(B::DpadUp);
    EXPECT_EQ(Focus(), "deal") << "no sheet to go to before the introduction is done";
    // Hold the 4, the 2 and the 3, deal twice, write the row.
    Pad(B::DpadDown);
    Pad(B::DpadLeft);
    Pad(B::DpadLeft);
    Pad(B::DpadLeft);
    EXPECT_EQ(Focus(), "card 0");
    Pad(B::South);
    Pad(B::DpadRight);
    Pad(B::DpadRight);
    Pad(B::South);
    Pad(B::DpadRight);
    Pad(B::South);
    Pad(B::West);
    Advance(2.0);
    Pad(B::West);
    Advance(4.0);
    EXPECT_EQ(Focus(), "row Varnel") << "the sheet shows with the cursor on its best row";
    Pad(B::South);
    ReadByPad();
    EXPECT_TRUE(ThePlayer().HasSeenIntro());
    EXPECT_GT(Sheet().CheckIfHandScored(HandScorer::HandTypes::Varnel), 0);
}

} // namespace
} // namespace ms
