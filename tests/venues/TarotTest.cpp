/*
 * Plays the tarot reader's table inside the running saloon: buying readings, meeting the
 * challenges they start, collecting the rewards and coming back after a restart. The fixture
 * arranges a player by writing the completed challenges, the bank and the pending flag directly,
 * then walks by the signs to her table, where the visit lays out whatever that state calls for.
 * Results are read back from the live objects, the state dump and the save file. Lines and
 * animations take time, so checks on them follow an Advance, a run of steps or a reading of the
 * dialogue.
 */
#include "support/SaloonFixture.h"

#include "engine/Animator.h"
#include "engine/MeshRenderer.h"
#include "engine/Storage.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/economy/LerpToTarget.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopManager.h"
#include "game/flow/ChallengeCard.h"
#include "game/runes/Rune.h"
#include "game/venues/TarotCardAnimator.h"
#include "game/venues/TarotLocationCard.h"
#include "game/venues/TarotManager.h"
#include "play/StateDump.h"
#include "rules/CardNotation.h"
#include "rules/TarotReadings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ms {
namespace {

using C = CardData::Challenges;
using H = HandScorer::HandTypes;

// A bought reading's line is in the box once the card has turned and the box has opened.
constexpr double kLineDelay = TarotManager::kLineDelay;
constexpr double kLineShown = kLineDelay + DialogueManager::kOpenCloseSeconds + 0.1;

// The saloon with the tarot reader's invitation bought; the player has heard how her challenges work
// unless a test says otherwise. Presses go where a player presses, through the real input path.
class TarotTable : public test::SaloonFixture {
protected:
    void SetUp() override {
        Settle();
        Unlock();
        // The flag matters beyond its dialogue: while it is unset her card is not live and a press
        // on it starts nothing.
        ThePlayer().CompleteTarotChallengeTutorial();
        // The barkeep's word on his counter is heard elsewhere.
        ThePlayer().m_hasSeenShopIntro = true;
    }

    TarotManager& Tarot() { return S().Get<TarotManager>(); }
    TarotLocationCard& Sign() { return *Game().m_tarotLocationCard; }
    DialogueManager& Dialogue() { return S().Get<DialogueManager>(); }

    // From wherever the player is, by the signs, to her table.
    void VisitTarot() {
        // Open dialogue is read out first. From the poker table the way leads through the shop;
        // from anywhere else her sign is taken directly.
        ReadDialogue();
        if (Game().m_location == Location::Table)
            GoTo(Location::Shop);
        GoTo(Location::Tarot);
    }
    void BackToTheTable() {
        ReadDialogue();
        GoTo(Location::Shop);
        GoTo(Location::Table);
    }
    // These challenges done, in this order.
    void Completed(std::vector<C> done) {
        // The list is replaced, not added to, and keeps the given order, so one test can run
        // several cases on the same player.
        ThePlayer().m_completedChallenges.clear();
        for (C c : done)
            ThePlayer().m_completedChallenges.push_back(static_cast<int32_t>(c));
    }
    // A press on a named target now, without hearing the barkeep out first.
    bool Press(const std::string& target) {
        // The target is looked up with Find and not in the live names, so a test can try a press
        // on a card that is not for sale and check that nothing comes of it. False means there was
        // nothing to press and no click was sent.
        std::string why;
        auto t = TapTargets(S()).Find(target, why);
        if (!t)
            return false;
        runner->Click(t->point);
        return true;
    }
    bool InView(const std::string& target) {
        std::string why;
        return TapTargets(S()).Find(target, why).has_value();
    }
    bool Live(const std::string& target) {
        const auto names = TapTargets(S()).LiveNames();
        return std::find(names.begin(), names.end(), target) != names.end();
    }
    // Takes the lines shown so far, so a bare call before a press drops the earlier ones and a
    // later match has to be new.
    std::vector<std::string> Shown() { return Dialogue().TakeShown(); }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    nlohmann::json Dump() { return nlohmann::json::parse(DumpState(S()))["tarot"]; }
    nlohmann::json SavedFile() {
        // A file that can't be read gives a null value instead of a parse error.
        const auto text = Storage::ReadFile(platform->GetStorage().PathOf(Player::GetSaveFileName()));
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    const CardData& CardOnTheCloth() { return *Tarot().m_card->GetCardData(); }
    std::string PriceTag() {
        // An empty string stands for a tag that is missing or hidden, so comparing with "" checks
        // that no price is on show.
        TextMesh* t = Tarot().m_costText;
        return t && t->gameObject().ActiveInHierarchy() ? t->text : std::string();
    }
    void SetRowTo(const std::string& cards) {
        std::vector<CardRef> row;
        std::string error;
        // A failed ASSERT leaves this helper but not the test that called it, and the row then
        // stays as it was.
        ASSERT_TRUE(CardNotation::ParseHand(cards, row, error)) << error;
        SetRow(row);
        Game().UpdateScoreSheet();
    }
    // Track `challenge` as a bought reading does.
    void Track(C challenge) {
        // The pending flag is cleared as well, so that a reward left from an earlier case doesn't
        // take the place of the card on her table. C::None leaves nothing tracked.
        Game().UpdateTarotChallenge(static_cast<int32_t>(challenge));
        ThePlayer().HasPendingTarotReward = false;
    }
};

// ---- Readings ---------------------------------------------------------------------------------------

TEST_F(TarotTable, TheReadingsComeInOrderAtTheirPricesAndStartTheirChallenge) {
    struct Case {
        std::vector<C> done;
        C offered;
        int32_t price;
        const char* line;
    };
    // Each row gives the challenges done, the reading they lead to, its price and its line: with
    // The Lovers and The Hermit done, The Wheel is offered for 150.
    const Case cases[] = {
        {{}, C::TheLovers, 0, "TAROT_THELOVERS"},
        {{C::TheLovers}, C::TheHermit, 100, "TAROT_THEHERMIT"},
        {{C::TheLovers, C::TheHermit}, C::TheWheel, 150, "TAROT_THEWHEEL"},
        {{C::TheLovers, C::TheHermit, C::TheWheel}, C::TheDevil, 200, "TAROT_THEDEVIL"},
        {{C::TheLovers, C::TheHermit, C::TheWheel, C::TheDevil},
         C::HighPriestess,
         250,
         "TAROT_THEHIGHPRIESTESS"},
        // Base challenges done before do not change the order.
        {{C::SmallStraight, C::TwoPairs}, C::TheLovers, 0, "TAROT_THELOVERS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Completed(c.done);
        // The reading bought in the previous case is still tracked; left so, the table would show
        // it face up and sell nothing.
        Track(C::None);
        // The bank holds exactly the price, so a purchase at the right cost leaves 0. The Lovers'
        // price of 0 also shows that a free reading can be had with an empty bank.
        ThePlayer().Bank = c.price;
        VisitTarot();
        EXPECT_EQ(Dump()["next"], GameManager::ChallengeName(static_cast<int32_t>(c.offered)));
        EXPECT_EQ(Dump()["price"], c.price);
        EXPECT_EQ(PriceTag(), std::to_string(c.price) + Tarot().m_costGlyphString);
        // Face down until bought.
        EXPECT_FALSE(Tarot().IsRevealed());
        // The card carries the offered challenge while it is still face down; buying it turns the
        // card and does not choose it.
        EXPECT_EQ(CardOnTheCloth().Challenge, c.offered);
        EXPECT_TRUE(Live("tarot"));
        Shown();

        ASSERT_TRUE(Press("tarot"));
        EXPECT_TRUE(Tarot().IsRevealed());
        EXPECT_EQ(PriceTag(), "");
        EXPECT_EQ(ThePlayer().Bank, 0);
        EXPECT_EQ(Game().m_trackedTarotChallenge, static_cast<int32_t>(c.offered));
        // The purchase is in the save file before her line has been heard, so the file already
        // names the new challenge if the game stops here.
        EXPECT_EQ(SavedFile()["TrackedTarotChallenge"], static_cast<int32_t>(c.offered));
        EXPECT_FALSE(Live("tarot")) << "one reading at a time";
        // Her line comes once the card has turned.
        Advance(kLineDelay - 0.2);
        EXPECT_FALSE(Has(Shown(), c.line));
        Advance(kLineShown - kLineDelay + 0.2);
        EXPECT_TRUE(Has(Shown(), c.line));
        ReadDialogue();
        BackToTheTable();
    }
}

TEST_F(TarotTable, AfterTheFiveEveryReadingIsAPlainOneForTenThatRestocksTheCounter) {
    Completed({C::TheLovers, C::TheHermit, C::TheWheel, C::TheDevil, C::HighPriestess});
    // A slot bought from stays empty until the counter is restocked.
    auto& shop = S().Get<ShopManager>();
    // There are chips to spare for the item, and the slot is checked only after 3 s, so the refill
    // seen later is not just a late one.
    ThePlayer().Bank = 1000;
    shop.BuyItem(1);
    ReadDialogue();
    Advance(3.0);
    ASSERT_FALSE(shop.SlotHasItem(1));

    ThePlayer().Bank = TarotReadings::kPlainReadingPrice;
    VisitTarot();
    EXPECT_EQ(Dump()["next"], "None");
    EXPECT_EQ(Dump()["price"], 10);
    EXPECT_EQ(PriceTag(), "10" + Tarot().m_costGlyphString);
    // The face is drawn when the table is laid out, before anything is bought. This one value,
    // from 0 to kPlainReadingCount - 1, settles the card on the cloth, the line she speaks and the
    // name in the dump.
    const int32_t value = Tarot().m_randomTarot;
    ASSERT_GE(value, 0);
    ASSERT_LT(value, TarotReadings::kPlainReadingCount);
    EXPECT_EQ(CardOnTheCloth().CardType, CardData::CardTypes::Tarot);
    EXPECT_EQ(CardOnTheCloth().Value, value);
    Shown();

    ASSERT_TRUE(Press("tarot"));
    EXPECT_EQ(ThePlayer().Bank, 0);
    EXPECT_EQ(Game().m_trackedTarotChallenge, -1) << "a plain reading is no challenge";
    EXPECT_TRUE(shop.SlotHasItem(1));
    Advance(kLineShown);
    EXPECT_TRUE(Has(Shown(), TarotReadings::PlainReadingLine(value)));
    ReadDialogue();
    EXPECT_EQ(Dump()["card"], TarotReadings::FaceAt(value)->nameKey);
    // Nothing more is for sale until the table is laid out again.
    EXPECT_FALSE(Live("tarot"));
    // The price is in hand again, so an unchanged bank shows that the table is closed and not that
    // the chips were short.
    ThePlayer().Bank = 10;
    Press("tarot");
    EXPECT_EQ(ThePlayer().Bank, 10);
    BackToTheTable();
    VisitTarot();
    EXPECT_TRUE(Live("tarot"));
    EXPECT_FALSE(Tarot().IsRevealed());
}

TEST_F(TarotTable, WithoutTheChipsSheSaysSoAndNothingChanges) {
    struct Case {
        std::vector<C> done;
        int32_t bank;
    };
    // Both banks are one chip short: 99 against The Hermit's 100, and 9 against the plain
    // reading's 10.
    const Case cases[] = {
        {{C::TheLovers}, 99},
        {{C::TheLovers, C::TheHermit, C::TheWheel, C::TheDevil, C::HighPriestess}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        Completed(c.done);
        ThePlayer().Bank = c.bank;
        VisitTarot();
        // Kept to check that a refused press does not draw another plain card in place of the one
        // on offer.
        const int32_t randomTarot = Tarot().m_randomTarot;
        const std::string price = PriceTag();
        Shown();
        ASSERT_TRUE(Press("tarot"));
        Advance(DialogueManager::kOpenCloseSeconds + 0.1);
        EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_INSUFFICIENT_FUNDS");
        ReadDialogue();
        EXPECT_EQ(ThePlayer().Bank, c.bank);
        EXPECT_EQ(Game().m_trackedTarotChallenge, -1);
        EXPECT_FALSE(Tarot().IsRevealed());
        EXPECT_EQ(PriceTag(), price);
        EXPECT_EQ(Tarot().m_randomTarot, randomTarot);
        EXPECT_TRUE(Live("tarot"));
        BackToTheTable();
    }
}

TEST_F(TarotTable, TheFirstVisitOffersTheLoversFreeAndSellsNothingUntilTheTutorialIsRead) {
    // Undoes what the fixture set, so that this visit brings the tutorial up.
    ThePlayer().m_hasSeenTarotChallengeTutorial = false;
    ThePlayer().Bank = 0;
    GoTo(Location::Shop);
    // Arrived, but the tutorial not yet heard.
    ASSERT_TRUE(TapSign(Location::Tarot));
    Advance(1.1);
    EXPECT_EQ(Dump()["next"], "TheLovers");
    EXPECT_EQ(Dump()["price"], 0);
    // Before the tutorial has been heard to its end a tap does nothing.
    EXPECT_FALSE(Live("tarot"));
    // The result is ignored on purpose: whether or not the card could be pressed, no challenge may
    // start.
    Press("tarot");
    EXPECT_EQ(Game().m_trackedTarotChallenge, -1);
    Advance(2.5);
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_TAROTCHALLENGE_LINE_1");
    ReadDialogue();
    // Reading the lines to their end sets the flag, and the press that did nothing before now
    // starts The Lovers with no chips at all.
    EXPECT_TRUE(ThePlayer().HasSeenTarotChallengeTutorial());
    ASSERT_TRUE(Press("tarot"));
    EXPECT_EQ(Game().m_trackedTarotChallenge, static_cast<int32_t>(C::TheLovers));
    EXPECT_EQ(ThePlayer().Bank, 0);
}

TEST_F(TarotTable, WhileAChallengeIsPlayedEachVisitShowsItFaceUpAndRepeatsItsLine) {
    Completed({C::TheLovers, C::TheHermit});
    Track(C::TheWheel);
    // 500 would cover The Wheel's 150, so an unchanged bank means that nothing was sold, not that
    // the player fell short.
    ThePlayer().Bank = 500;
    // The check on her line takes the shown lines away, so the second visit has to speak it afresh
    // to pass.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        VisitTarot();
        EXPECT_TRUE(Tarot().IsRevealed());
        EXPECT_EQ(CardOnTheCloth().Challenge, C::TheWheel);
        EXPECT_EQ(PriceTag(), "");
        EXPECT_FALSE(Live("tarot"));
        Press("tarot");
        EXPECT_EQ(ThePlayer().Bank, 500);
        Advance(kLineShown);
        EXPECT_TRUE(Has(Shown(), "TAROT_THEWHEEL"));
        BackToTheTable();
    }
}

// Bought at her table, the challenge lies face up beside the deck until it is done.
TEST_F(TarotTable, TheTrackedChallengeLiesOnThePokerTableUntilItIsDone) {
    // With these three done the next reading is The Devil at 200, which is just what the bank
    // holds.
    Completed({C::TheLovers, C::TheHermit, C::TheWheel});
    ThePlayer().Bank = 200;
    VisitTarot();
    ASSERT_TRUE(Press("tarot"));
    BackToTheTable();
    ChallengeCard& card = *Game().m_trackedChallengeCard;
    EXPECT_TRUE(card.m_card->gameObject().ActiveInHierarchy());
    EXPECT_EQ(card.m_card->GetCardData()->Challenge, C::TheDevil);
    EXPECT_TRUE(card.m_card->IsRevealed());
    Shown();
    Tap("challenge-card");
    Advance(0.8);
    EXPECT_TRUE(Has(Shown(), "TAROT_THEDEVIL"));

    // Three sixes and two kings meet The Devil. The challenge then stops being tracked, so its
    // card leaves the table and the sign takes up the pending reward.
    SetRowTo("6C 6D 6H KS KD");
    ScoreRow("FullHouse");
    EXPECT_TRUE(ThePlayer().HasPendingTarotReward);
    Advance(0.2);
    EXPECT_FALSE(card.m_card->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(Sign().m_animator->GetBool(art::kPendingTarotRewardParam));
}

// ---- Completing a challenge -------------------------------------------------------------------------

TEST_F(TarotTable, EachChallengeIsMetByAFittingHandAndNotByItsNearestMiss) {
    enum class End { Write, RunOut };
    struct Play {
        const char* row;
        int32_t cardsDealt = -1; // -1: as dealt
        End end = End::Write;
        int32_t total = 0; // the sheet's total when the game runs out
    };
    struct Case {
        C challenge;
        Play fits;
        Play miss;
    };
    // Each pair sits on either side of an edge: hearts against diamonds for The Lovers, a final
    // total of 49 against 50 for The Hermit, 105 cards dealt against 104 for The Wheel, a full
    // house against two pairs for The Devil, five queens against four for The High Priestess, and
    // a run of spades up to the ace against one up to the king for The Hierophant.
    const Case cases[] = {
        {C::TheLovers, {"2H 5H 8H JH KH"}, {"2D 5D 8D JD KD"}},
        {C::TheHermit, {"2C 5D 8H JS KH", -1, End::RunOut, 49}, {"2C 5D 8H JS KH", -1, End::RunOut, 50}},
        {C::TheWheel, {"2C 5D 8H JS KH", 105}, {"2C 5D 8H JS KH", 104}},
        {C::TheDevil, {"6C 6D 6H KS KD"}, {"6C 6D 5H KS KD"}},
        {C::HighPriestess, {"QC QD QH QS QC"}, {"QC QD QH QS KC"}},
        {C::TheHierophant, {"10S JS QS KS AS"}, {"9S 10S JS QS KS"}},
    };
    for (const Case& c : cases)
        for (bool fits : {true, false}) {
            SCOPED_TRACE(GameManager::ChallengeName(static_cast<int32_t>(c.challenge)) +
                         (fits ? " fits" : " misses"));
            const Play& play = fits ? c.fits : c.miss;
            Game().Reset();
            Settle();
            // The fitting play goes first and completes the challenge, so the list is emptied for
            // each play; otherwise the miss would find the challenge already done.
            Completed({});
            Track(c.challenge);
            SetRowTo(play.row);
            if (play.cardsDealt >= 0)
                Game().m_cardsDealtThisGame = play.cardsDealt;
            if (play.end == End::Write) {
                // The cards decide, not the box they are written in: The Devil is met here under
                // Varnel, and in the poker table test under FullHouse.
                ScoreRow("Varnel");
            } else {
                // The total is put straight on the sheet, which makes it exactly 49 or 50 without
                // playing out a game. The Hermit is judged with the game over, so m_gameOver has
                // to be set before UpdateScoreSheet runs.
                Sheet().ScoreHand(H::Varnel, play.total);
                Advance(0.4);
                // The game runs out by itself: no deal left, nothing written by the player's hand.
                Game().m_gameOver = true;
                Game().UpdateScoreSheet();
            }
            EXPECT_EQ(ThePlayer().HasPendingTarotReward, fits);
            // A challenge that is met stops being tracked and leaves a reward pending. One that is
            // missed stays tracked, even when the game has run out.
            EXPECT_EQ(Game().m_trackedTarotChallenge, fits ? -1 : static_cast<int32_t>(c.challenge));
            EXPECT_EQ(ThePlayer().HasCompletedChallenge(c.challenge), fits);
            Settle();
        }
}

// ---- The reward -------------------------------------------------------------------------------------

TEST_F(TarotTable, TheRewardGrantsItsRuneOnceItsLineIsReadAndTheNextReadingIsLaidOut) {
    struct Case {
        C done;
        const char* line;
        Rune::Modifiers rune;
        C nextOffered; // None: a plain reading
    };
    // The line is named after the reading that follows, not the one finished: The Lovers done
    // gives TAROT_COMPLETE_THEHERMIT and the IncrementValue rune. The High Priestess still brings
    // a line and a rune, but after her the table goes over to plain readings.
    const Case cases[] = {
        {C::TheLovers, "TAROT_COMPLETE_THEHERMIT", Rune::Modifiers::IncrementValue, C::TheHermit},
        {C::TheHermit, "TAROT_COMPLETE_THEWHEEL", Rune::Modifiers::DecrementValue, C::TheWheel},
        {C::TheWheel, "TAROT_COMPLETE_THEDEVIL", Rune::Modifiers::ChangeSuit, C::TheDevil},
        {C::TheDevil, "TAROT_COMPLETE_THEHIGHPRIESTESS", Rune::Modifiers::Join, C::HighPriestess},
        {C::HighPriestess, "TAROT_COMPLETE_THEHIEROPHANT", Rune::Modifiers::Split, C::None},
    };
    std::vector<C> done;
    auto& shop = S().Get<ShopManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The list grows by one for each case, so the challenge just done stands last with the
        // earlier ones before it.
        done.push_back(c.done);
        Completed(done);
        ThePlayer().HasPendingTarotReward = true;
        Game().CheckTarotStatus();
        // Asks the player anew at each call, since the answer has to turn from false to true
        // within one case.
        const auto runeOwned = [&] { return ThePlayer().UnlockedRunes()[static_cast<size_t>(c.rune)]; };
        ASSERT_FALSE(runeOwned());
        VisitTarot();
        EXPECT_TRUE(Dump()["showingReward"]);
        EXPECT_FALSE(InView("tarot")) << "the reward lies where her card was";
        EXPECT_TRUE(Live("reward"));
        // The card of the challenge done burns away from over it.
        auto& burn = S().Get<TarotCardAnimator>();
        EXPECT_TRUE(burn.gameObject().ActiveSelf());
        EXPECT_EQ(burn.m_cardFrontImage->material->GetTexture(art::kCardFrontProp),
                  art::TarotFrontTexture(TarotReadings::ChallengeFace(c.done)));
        Advance(1.5);
        EXPECT_GE(burn.m_animator->TriggerCount(art::kDestroyParam), 1u);

        // A slot bought from comes back 1.5 s after the collection.
        ThePlayer().Bank = 1000;
        shop.BuyItem(1);
        ReadDialogue();
        Advance(3.0);
        ASSERT_FALSE(shop.SlotHasItem(1));
        // With the bank emptied, collecting the reward has to work without a single chip.
        ThePlayer().Bank = 0;
        Shown();

        ASSERT_TRUE(Press("reward"));
        EXPECT_FALSE(InView("reward")) << "on its way";
        // Steps until her line is up, but no more than 300 times, so a line that never comes fails
        // the next check instead of hanging the test.
        for (int i = 0; i < 300 && Dialogue().CurrentLine().empty(); ++i)
            runner->Step();
        EXPECT_EQ(Dialogue().CurrentLine(), c.line);
        EXPECT_FALSE(runeOwned()) << "the rune comes with its line read";
        EXPECT_TRUE(ThePlayer().HasPendingTarotReward);
        // 2 s outlasts the 1.5 s restock while the line is still unread: the counter does not wait
        // for the player to read, but the rune does.
        Advance(2.0);
        EXPECT_TRUE(shop.SlotHasItem(1));
        ReadDialogue();
        EXPECT_TRUE(runeOwned());
        EXPECT_FALSE(ThePlayer().HasPendingTarotReward);
        EXPECT_FALSE(Sign().m_animator->GetBool(art::kPendingTarotRewardParam));
        // The save keeps the pending flag under HasPendingTarotUnlock, and the runes as an array
        // indexed by Rune::Modifiers. Clearing the one and setting the other belong together:
        // apart, a restart could lose the rune or offer the reward again.
        const nlohmann::json saved = SavedFile();
        EXPECT_FALSE(saved["HasPendingTarotUnlock"]);
        EXPECT_TRUE(saved["UnlockedRunes"][static_cast<size_t>(c.rune)]);
        // Her table offers the next reading, face down, and the burnt card's remains are gone.
        EXPECT_FALSE(Dump()["showingReward"]);
        EXPECT_TRUE(Live("tarot"));
        EXPECT_FALSE(Tarot().IsRevealed());
        Advance(0.1);
        EXPECT_FALSE(burn.gameObject().ActiveSelf());
        EXPECT_EQ(Dump()["next"], c.nextOffered == C::None
                                      ? std::string("None")
                                      : GameManager::ChallengeName(static_cast<int32_t>(c.nextOffered)));
        EXPECT_TRUE(S().Get<DialogueBankManager>().IsBankUnlocked(
            DialogueBankManager::BankName::TarotChallengeCompleted));
        BackToTheTable();
    }
}

// The cursor's tap on her table sends the reward on its way as a press on it does.
TEST_F(TarotTable, TheCursorsTapOnHerTableCollectsTheReward) {
    Completed({C::TheLovers});
    ThePlayer().HasPendingTarotReward = true;
    VisitTarot();
    // WaitingReward turns null as soon as the reward is sent off, which is well before the rune is
    // granted.
    ASSERT_NE(Tarot().WaitingReward(), nullptr);
    EXPECT_TRUE(Tarot().Tap());
    EXPECT_EQ(Tarot().WaitingReward(), nullptr);
    EXPECT_TRUE(Tarot().Tap()) << "a second tap while it flies buys nothing";
    // The wait gives the reward time to arrive, and the second read takes its line to the end,
    // which is the step that grants the rune.
    ReadDialogue();
    Advance(3.0);
    ReadDialogue();
    EXPECT_TRUE(ThePlayer().HasIncrementRune());
    EXPECT_EQ(Game().m_trackedTarotChallenge, -1);
}

TEST_F(TarotTable, ARestartWhileARewardIsPendingFindsItWaitingOnHerTable) {
    Completed({C::TheLovers, C::TheHermit});
    Track(C::TheWheel);
    SetRowTo("2C 5D 8H JS KH");
    // 110 is past the 105 cards that are enough for The Wheel, so writing this hand completes it.
    Game().m_cardsDealtThisGame = 110;
    ScoreRow("Varnel");
    ASSERT_TRUE(ThePlayer().HasPendingTarotReward);
    Settle();
    ASSERT_TRUE(SavedFile()["HasPendingTarotUnlock"]);

    // Restarted while the reward waits: it is still there at the next visit.
    Reload();
    Settle();
    EXPECT_TRUE(ThePlayer().HasPendingTarotReward);
    EXPECT_TRUE(Sign().m_animator->GetBool(art::kPendingTarotRewardParam));
    VisitTarot();
    ASSERT_TRUE(Live("reward"));
    // Restarted again while its line is up: the rune is not the player's yet, the reward still waits.
    ASSERT_TRUE(Press("reward"));
    for (int i = 0; i < 300 && Dialogue().CurrentLine().empty(); ++i)
        runner->Step();
    ASSERT_EQ(Dialogue().CurrentLine(), "TAROT_COMPLETE_THEDEVIL");
    Reload();
    Settle();
    EXPECT_FALSE(ThePlayer().HasSuitRune());
    EXPECT_TRUE(ThePlayer().HasPendingTarotReward);
    VisitTarot();
    ASSERT_TRUE(Press("reward"));
    Advance(2.0);
    ReadDialogue();
    EXPECT_TRUE(ThePlayer().HasSuitRune());
    EXPECT_FALSE(ThePlayer().HasPendingTarotReward);
    // Collected once: a third start offers The Devil's reading and no reward.
    Reload();
    Settle();
    VisitTarot();
    EXPECT_FALSE(InView("reward"));
    EXPECT_EQ(Dump()["next"], "TheDevil");
}

// A save that says a reward waits when no completed challenge earns one has nothing to show: her
// table is laid out as usual rather than left bare.
TEST_F(TarotTable, APendingRewardNoChallengeEarnedIsLetGo) {
    // The Lovers alone would earn a reward, but in the second list The Hierophant follows it and
    // earns none. A rewarded challenge somewhere in the list is therefore not enough to keep the
    // flag.
    for (std::vector<C> done : {std::vector<C>{}, std::vector<C>{C::TheLovers, C::TheHierophant}}) {
        SCOPED_TRACE(done.size());
        Completed(done);
        ThePlayer().HasPendingTarotReward = true;
        VisitTarot();
        EXPECT_FALSE(ThePlayer().HasPendingTarotReward);
        EXPECT_FALSE(Dump()["showingReward"]);
        EXPECT_TRUE(InView("tarot"));
        BackToTheTable();
    }
}

TEST_F(TarotTable, AVisitClearsTheNoticeOfNewChallengesOnHerSign) {
    auto& sign = Sign();
    ThePlayer().HasUnlockedTarotChallenges = true;
    // CheckTarotStatus carries the player's flags to the sign. New challenges light the same
    // parameter as a waiting reward, and as no reward is pending here, the visit can put it out
    // again.
    Game().CheckTarotStatus();
    EXPECT_TRUE(sign.m_animator->GetBool(art::kUnlockedParam));
    EXPECT_TRUE(sign.m_animator->GetBool(art::kPendingTarotRewardParam));
    VisitTarot();
    EXPECT_FALSE(ThePlayer().HasUnlockedTarotChallenges);
    EXPECT_FALSE(sign.m_animator->GetBool(art::kPendingTarotRewardParam));
}

TEST_F(TarotTable, TheBurningCardTakesOnlyTheTarotChallenges) {
    auto& burn = S().Get<TarotCardAnimator>();
    // -1 is the value kept when no challenge is tracked, and the others name no tarot challenge
    // either. Each must leave the card inactive.
    for (int32_t outside : {-1, 4, 11, 40}) {
        burn.TriggerAnimation(outside);
        EXPECT_FALSE(burn.gameObject().ActiveSelf()) << outside;
    }
    burn.TriggerAnimation(static_cast<int32_t>(C::TheHierophant));
    EXPECT_TRUE(burn.gameObject().ActiveSelf());
    EXPECT_EQ(burn.m_cardFrontImage->material->GetTexture(art::kCardFrontProp), art::TarotFrontTexture(21));
    EXPECT_EQ(burn.m_animator->TriggerCount(art::kDestroyParam), 0u) << "it lies there a moment first";
    // The trigger goes off once m_destroyDelay has passed; the 0.1 s is margin. The count must be
    // exactly 1, so none of the refused values may have started a burn of its own.
    Advance(burn.m_destroyDelay + 0.1);
    EXPECT_EQ(burn.m_animator->TriggerCount(art::kDestroyParam), 1u);
}

} // namespace
} // namespace ms
