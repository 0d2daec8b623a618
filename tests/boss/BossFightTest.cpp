#include "boss/BossFixture.h"

#include "engine/UI.h"
#include "game/economy/Bank.h"
#include "game/flow/CameraShake.h"
#include "game/flow/GameOverBanner.h"
#include "game/flow/HintAdvisor.h"
#include "game/input/CursorManager.h"
#include "game/input/DealHitTarget.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Credits.h"
#include "game/scoring/ScoreSheet.h"
#include "play/StateDump.h"
#include "rules/SaveNotes.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace ms {
namespace {

using H = HandScorer::HandTypes;

class BossFight : public test::BossFixture {
protected:
    bool Shown(const char* name) {
        GameObject* obj = S().FindObject(name);
        return obj && obj->ActiveInHierarchy();
    }
    // Runs frames, tapping nothing, until a line stands in the box.
    bool StepToLine(double maxSeconds = 10.0) {
        auto& dialogue = S().Get<DialogueManager>();
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && dialogue.CurrentLine().empty(); ++i)
            runner->Step();
        return !dialogue.CurrentLine().empty();
    }
    // The save file as the game reads it; it must read its own file as it wrote it, without a note.
    void ReadSave(Player::PlayerData& out) {
        std::string why;
        SaveNotes notes;
        const auto read = Player::PlayerData::FromJson(SavedFile(), Player::BaseSaveLimits(), &notes, &why);
        ASSERT_TRUE(read.has_value()) << why;
        EXPECT_TRUE(notes.Empty()) << notes.Lines().front();
        out = *read;
    }
    bool Interface(const char* param) { return Flow().m_animator->GetBool(param); }
    // The boss hand demands `type`, and the row makes it: as if the deal had brought these cards.
    void Demand(H type, const std::string& row) {
        ASSERT_NE(Hand(), nullptr);
        Hand()->m_handType = type;
        PutRow(row);
    }
    // Scores flushes into the boss until it falls, and waits out the phase-two sequence.
    void ReachPhaseTwo() {
        for (int blow = 0; blow < 10 && Now() == Status::PhaseOne; ++blow) {
            ASSERT_TRUE(RunUntil([&] { return Hand() && Hand()->HasDemand() && !TheDeck().IsDealing(); }));
            Demand(H::Flush, "2H 5H 9H JH KH");
            Tap("boss-hand");
        }
        ASSERT_EQ(Now(), Status::PhaseTwo);
        ASSERT_TRUE(
            RunUntil([&] { return Card().gameObject().ActiveInHierarchy() && !TheDeck().IsDealing(); }));
        Advance(1.2);
    }
    // The boss card's current target on the table, then a rune's use as the rune manager reports it.
    void MeetLayer(int layer) {
        const char* rows[] = {"AH 5H 9H 2H KH", "6C 6D 6S KH KD", "QC QD QH QS QD", "AS AD AH AC 2S"};
        PutRow(rows[layer]);
        if (layer == 3) {
            // Six Aces need the split rune's sixth card: a 2 splits into two Aces.
            TapRune(M::Split);
            TapCard(4);
            Advance(0.6);
        } else {
            Runes().UsedRune.Raise(&Runes());
        }
    }
    bool Dissolved(int layer) {
        return Card().m_animator[static_cast<size_t>(layer)]->GetBool(art::kDissolvedParam);
    }
    // Wins phase two by meeting each layer's target in turn.
    void WinPhaseTwo() {
        for (int layer = 0; layer < BossCard::kLayerCount; ++layer) {
            ASSERT_TRUE(RunUntil([&] { return !TheDeck().IsDealing() && Row().GetCard(4); }));
            MeetLayer(layer);
            Advance(0.1);
            ASSERT_EQ(Card().m_currentLayer, layer + 1);
            if (layer < 3)
                Advance(2.2); // the next layer's hand comes 1.5 s after the blow
        }
    }
};

TEST_F(BossFight, TheElderFlushButtonOpensTheFightStepByStep) {
    Load({});
    MakeSixAces();
    const std::string saved = SavedFile();
    ASSERT_TRUE(InView("elder-flush"));
    EXPECT_FALSE(InView("end-game"));
    Tap("elder-flush");
    EXPECT_EQ(Now(), Status::PhaseOne);
    // 1. The table stops answering at once and the lamps go out.
    EXPECT_FALSE(Gates().CanTapCard);
    EXPECT_FALSE(Gates().CanTapDeal);
    EXPECT_FALSE(Runes().CanTapRunes);
    EXPECT_FALSE(platform->Fog());
    EXPECT_EQ(Music(), MusicManager::MusicType::Boss);
    EXPECT_FALSE(Interface(art::kShowScoreSheetParam));
    Advance(0.8);
    // 2.
    EXPECT_FALSE(S().Get<Bank>().gameObject().ActiveSelf());
    EXPECT_EQ(CameraAnimator().TriggerCount(art::kBlinkParam), 1u);
    EXPECT_TRUE(Shown("Table Items")) << "the table is cleared only after the blink and the key's fade";
    Advance(2.0);
    // 4.
    for (const char* name :
         {"Table Items", "Tracked Challenge", "Deal Counters", "Pile Counters", "Plimsy Cube"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(InView("sign Shop")) << "there is no leaving the fight";
    EXPECT_EQ(Row().GetCard(0), nullptr);
    EXPECT_EQ(TheDeck().Cards.size(), 52u);
    EXPECT_TRUE(Runes().m_animator->GetBool(art::kBossParam));
    // 5. The monster's three lines, each tapped through.
    ASSERT_TRUE(StepToLine());
    EXPECT_EQ(S().Get<DialogueManager>().CurrentLine(), "forever have i slept.");
    Flow().StartCombat(); // another call while it speaks does nothing
    ReadDialogue();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"forever have i slept.",
                                                 "six stones may call me, but they cannot bind me.",
                                                 "join me in sleep"}));
    // 6. The boss and its health.
    EXPECT_TRUE(Shown("Boss"));
    EXPECT_TRUE(Shown(art::kHealthBarName));
    EXPECT_EQ(TheBoss().GetHealth(), 752);
    EXPECT_TRUE(Gates().CanTapCard == false && Gates().CanTapDeal == false);
    Advance(1.6);
    // 7. Phase one is in play: a fresh row, deals that never run out, the first demand.
    EXPECT_GT(Game().GetDealsLeft(), 4000);
    EXPECT_TRUE(Gates().CanTapCard && Gates().CanTapDeal && Runes().CanTapRunes);
    EXPECT_FALSE(CameraAnimator().Enabled());
    ASSERT_TRUE(RunUntil([&] { return Hand() && Hand()->HasDemand() && !TheDeck().IsDealing(); }));
    EXPECT_NE(Row().GetCard(4), nullptr);
    EXPECT_TRUE(InView("boss-hand"));
    auto& cursor = S().Get<CursorManager>();
    EXPECT_EQ(cursor.GetTarget(), static_cast<ITappable*>(cursor.m_dealHitTarget));
    EXPECT_EQ(SavedFile(), saved) << "nothing of the fight is saved";
    EXPECT_EQ(Flow().m_objectsToEnable.size(), 2u);
}

TEST_F(BossFight, TheBarkeepGivesNoHintInTheFight) {
    // The sleeper asks for hands of its own, not the sheet's rows: the hint is not offered there.
    Load({});
    OpenFightByElderFlush();
    runner->KeyTap(Key::H);
    EXPECT_FALSE(S().Get<HintAdvisor>().Shown());
    EXPECT_FALSE(S().FindAll<DealHitTarget>().at(0)->LongTap());
    EXPECT_TRUE(nlohmann::json::parse(DumpState(S()))["advice"].is_null());
}

TEST_F(BossFight, TheDumpAndTheTargetsFollowTheFight) {
    Load({});
    auto boss = [&] { return nlohmann::json::parse(DumpState(S()))["boss"]; };
    EXPECT_EQ(boss(),
              nlohmann::json::parse(R"({"status":"Inactive","health":752,"handType":null,"layers":4})"));
    EXPECT_EQ(nlohmann::json::parse(DumpState(S()))["stonesAwake"], 4);
    OpenFightByElderFlush();
    Demand(H::TwoPairs, "2H 2C 9D 9S KH");
    EXPECT_EQ(boss()["status"], "PhaseOne");
    EXPECT_EQ(boss()["health"], 752);
    EXPECT_EQ(boss()["handType"], "TwoPairs");
    const auto live = TapTargets(S()).LiveNames();
    EXPECT_NE(std::find(live.begin(), live.end(), "boss-hand"), live.end()) << "two pairs make the demand";
    Demand(H::Flush, "2H 2C 9D 9S KH");
    const auto notLive = TapTargets(S()).LiveNames();
    EXPECT_EQ(std::find(notLive.begin(), notLive.end(), "boss-hand"), notLive.end());
    EXPECT_TRUE(InView("boss-hand")) << "named while it is out, live or not";
    EXPECT_FALSE(InView("boss-card"));
}

TEST_F(BossFight, UprightTheBossRisesBelowTheTableAndTheSettingsGoAway) {
    Load({});
    S().SetViewAspect(0.5625f); // a phone held upright
    Advance(0.1);
    Flow().StartCombat();
    ASSERT_TRUE(RunUntil([&] { return Hand() && Hand()->HasDemand() && !TheDeck().IsDealing(); }));
    EXPECT_TRUE(InView("boss-hand"));
    for (const char* setting : {"settings ResetProgress", "settings Music"})
        EXPECT_FALSE(InView(setting)) << setting;
    Demand(H::Flush, "2H 5H 9H JH KH");
    Tap("boss-hand");
    EXPECT_EQ(TheBoss().GetHealth(), 752 - 160);
}

TEST_F(BossFight, TheCombatLoanOpensTheFightAtThePokerTableEvenAfterAGameIsOver) {
    Load({});
    EndGameByButton();
    Advance(1.5);
    ASSERT_TRUE(Game().IsGameOver());
    Tap("sign Shop");
    Advance(1.2);
    ASSERT_EQ(Game().m_location, GameManager::Location::Shop);
    ReadDialogue();
    Tap("loan Combat");
    EXPECT_EQ(Now(), Status::PhaseOne);
    Advance(1.2);
    EXPECT_EQ(Game().m_location, GameManager::Location::Table);
    EXPECT_FALSE(Game().IsGameOver()) << "the fight is played in a game under way";
    ASSERT_TRUE(RunUntil([&] { return Hand() && Hand()->HasDemand() && !TheDeck().IsDealing(); }));
    EXPECT_NE(Row().GetCard(0), nullptr);
    EXPECT_TRUE(Row().GetCard(0)->gameObject().ActiveInHierarchy());
    // The fight holds the player at the table.
    Game().GoToLocation(GameManager::Location::Settings);
    EXPECT_EQ(Game().m_location, GameManager::Location::Table);
}

TEST_F(BossFight, ScoredHandsStrikeTheBossAndItsFallOpensPhaseTwo) {
    Load({});
    OpenFightByElderFlush();
    // A demand the row does not make takes no tap.
    Demand(H::FullHouse, "2H 5C 9D JS KH");
    EXPECT_FALSE(Hand()->TapWouldStrike());
    Tap("boss-hand");
    EXPECT_EQ(TheBoss().GetHealth(), 752);
    EXPECT_NE(Hand(), nullptr);
    // A flush on the table strikes for twice its score, held or not.
    Demand(H::Flush, "2H 5H 9H JH KH");
    EXPECT_TRUE(Hand()->TapWouldStrike());
    const size_t hits = TheBoss().m_animator->TriggerCount(art::kDamageParam);
    Tap("boss-hand");
    EXPECT_EQ(TheBoss().GetHealth(), 752 - 160);
    EXPECT_EQ(TheBoss().m_animator->TriggerCount(art::kDamageParam), hits + 1);
    EXPECT_EQ(platform->RecordedAudio().CountClip("boss_damage"), 1u);
    Advance(0.1);
    EXPECT_EQ(Hand(), nullptr) << "the demand goes with the blow";
    ASSERT_TRUE(RunUntil([&] { return Hand() && Hand()->HasDemand() && !TheDeck().IsDealing(); }));
    EXPECT_NE(Row().GetCard(4), nullptr) << "a fresh row came";
    // Three more blows leave 112; the fifth, given by the pad's cursor, falls the boss.
    for (int blow = 0; blow < 4; ++blow) {
        ASSERT_TRUE(RunUntil([&] { return Hand() && Hand()->HasDemand() && !TheDeck().IsDealing(); }));
        Demand(H::Flush, "2H 5H 9H JH KH");
        if (blow < 3) {
            Tap("boss-hand");
            continue;
        }
        auto& cursor = S().Get<CursorManager>();
        cursor.m_cursorInUse = true;
        cursor.SetTarget(Hand());
        cursor.ShowCursor();
        ASSERT_TRUE(cursor.IsShown());
        Hand()->Tap();
    }
    EXPECT_EQ(TheBoss().GetHealth(), 0);
    EXPECT_EQ(Now(), Status::PhaseTwo);
    EXPECT_FALSE(S().Get<CursorManager>().IsShown()) << "the killing blow puts the cursor away";
    EXPECT_FALSE(Gates().CanTapDeal);
    Advance(0.3);
    EXPECT_FALSE(TheDeck().IsDealing()) << "the killing blow deals no fresh row";
    EXPECT_EQ(Music(), MusicManager::MusicType::Boss);
    Advance(0.3);
    EXPECT_EQ(Music(), MusicManager::MusicType::BossPhaseTwo);
    EXPECT_FALSE(Runes().HasAvailableRunes());
    Advance(2.2);
    EXPECT_EQ(Row().GetCard(0), nullptr);
    EXPECT_TRUE(TheDeck().IsStackHidden());
    Advance(2.6);
    EXPECT_TRUE(Runes().RedRunes);
    EXPECT_TRUE(Runes().HasAvailableRunes());
    EXPECT_TRUE(Runes().GetRune(M::Join)->m_animator->GetBool(art::kChargeRedParam));
    ASSERT_TRUE(RunUntil([&] { return Card().gameObject().ActiveInHierarchy(); }));
    EXPECT_EQ(TheBoss().GetHealth(), 752) << "full again for phase two";
    EXPECT_EQ(RowText(), "AH 6S 9D 5C 2H");
    EXPECT_TRUE(Gates().CanTapCard);
    EXPECT_FALSE(Gates().CanTapDeal);
    EXPECT_TRUE(InView("boss-card"));
    Advance(1.1);
    EXPECT_TRUE(S().Get<CursorManager>().IsShown());
    EXPECT_EQ(S().Get<CursorManager>().GetTarget(), FindTappable(&Row().GetCard(2)->gameObject()))
        << "on the row's middle card";
    // Phase two deals nothing: the deal button has nothing to give and takes no focus.
    Tap("deal");
    Advance(0.5);
    EXPECT_EQ(RowText(), "AH 6S 9D 5C 2H");
    EXPECT_FALSE(S().Get<CursorManager>().m_dealHitTarget->CanFocus());
}

TEST_F(BossFight, ARefusedDealBurnsTheRowAndHealsTheBossByItsValues) {
    Load({});
    OpenFightByElderFlush();
    TheBoss().m_healthBar->DealDamage(300);
    StepGlitch& glitch = *TheBoss().m_handType;
    const int steps = glitch.m_stepsToGlitch;
    for (int deal = 0; deal < steps; ++deal) {
        EXPECT_FALSE(glitch.FullyGlitched()) << "after " << deal << " deals";
        Deal();
        ASSERT_TRUE(RunUntil([&] { return !TheDeck().IsDealing(); }));
    }
    ASSERT_TRUE(glitch.FullyGlitched());
    EXPECT_TRUE(TheBoss().RefusesDeal());
    EXPECT_TRUE(InView("deal")) << "the refused deal is a deal a player may still ask for";
    PutRow("2C 5D 9S JH AS");
    const size_t deals = static_cast<size_t>(Game().GetDealsLeft());
    Deal();
    EXPECT_EQ(static_cast<size_t>(Game().GetDealsLeft()), deals) << "no deal is used";
    EXPECT_FALSE(Gates().CanTapCard);
    EXPECT_EQ(TheDeck().DestroyedCardCount(), 5);
    EXPECT_EQ(platform->RecordedAudio().CountClip("player_damage"), 1u);
    EXPECT_GE(S().MainCamera()->gameObject().GetComponent<CameraShake>()->Progress(S().Time()), 0.0);
    Advance(0.1);
    EXPECT_EQ(Hand(), nullptr);
    Advance(1.6);
    EXPECT_EQ(platform->RecordedAudio().CountClip("flame"), 5u);
    // 2 + 5 + 9 + 11 + 14 = 41 back to the boss.
    EXPECT_EQ(TheBoss().GetHealth(), 752 - 300 + 41);
    EXPECT_TRUE(Gates().CanTapCard && Gates().CanTapDeal);
    ASSERT_TRUE(RunUntil([&] { return Hand() && Hand()->HasDemand() && !TheDeck().IsDealing(); }));
    EXPECT_EQ(Now(), Status::PhaseOne);
    // The burnt cards are left out of every deck built until the fight is over.
    TheDeck().Reset(true, false);
    EXPECT_EQ(TheDeck().Cards.size(), 47u);
    for (const CardRef& c : TheDeck().Cards)
        EXPECT_FALSE(c->Value == 11 && c->Suit == CardData::Suits::Hearts) << "the burnt Jack of Hearts";
}

TEST_F(BossFight, EachLayerOfTheCardFallsAndComesBackWithTheRuneEvents) {
    Load({});
    OpenFightByElderFlush();
    ReachPhaseTwo();
    // Running dry on the first layer costs no health and deals the same hand again.
    Runes().RunesExhausted.Raise(&Runes());
    EXPECT_EQ(Card().m_currentLayer, 0);
    EXPECT_EQ(TheBoss().GetHealth(), 752);
    Advance(2.2);
    EXPECT_EQ(RowText(), "AH 6S 9D 5C 2H");
    // A flush of another suit does not break the first layer.
    PutRow("AS 5S 9S 2S KS");
    Runes().UsedRune.Raise(&Runes());
    EXPECT_EQ(Card().m_currentLayer, 0);
    struct Step {
        int layer;
        const char* nextHand;
    };
    const Step steps[] = {{0, "AH 7C 5H QD AS"}, {1, "5D KD QD JD 7D"}, {2, "AS 7D 7H KD 3C"}};
    int health = 752;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.layer);
        MeetLayer(step.layer);
        health -= 188;
        EXPECT_TRUE(Dissolved(step.layer));
        EXPECT_EQ(Card().m_currentLayer, step.layer + 1);
        EXPECT_EQ(TheBoss().GetHealth(), health);
        EXPECT_TRUE(Runes().HasAvailableRunes()) << "the runes are charged for the next layer";
        Advance(2.2);
        EXPECT_EQ(RowText(), step.nextHand);
        // Running dry brings the layer back, heals the boss and deals the layer's hand again.
        Runes().RunesExhausted.Raise(&Runes());
        EXPECT_FALSE(Dissolved(step.layer));
        EXPECT_EQ(Card().m_currentLayer, step.layer);
        EXPECT_EQ(TheBoss().GetHealth(), health + 188);
        Advance(2.2);
        ASSERT_TRUE(RunUntil([&] { return !TheDeck().IsDealing(); }));
        MeetLayer(step.layer);
        Advance(2.2);
        ASSERT_TRUE(RunUntil([&] { return !TheDeck().IsDealing(); }));
        EXPECT_EQ(RowText(), step.nextHand);
    }
    // The redraw rune gives the layer's own card, never one from the deck: the Ace of Diamonds here.
    TapRune(M::RedrawFromDeck);
    TapCard(1);
    Advance(0.5);
    EXPECT_EQ(RowText(), "AS AD 7H KD 3C");
}

TEST_F(BossFight, TheFirstLayerIsBrokenWithTheRunesAlone) {
    Load({});
    OpenFightByElderFlush();
    ReachPhaseTwo();
    ASSERT_EQ(RowText(), "AH 6S 9D 5C 2H");
    // The 2 splits into two Aces of Hearts (the split-off one leads the row); the redraw gives the
    // 5 of Hearts; the suit rune turns the 9 red.
    TapRune(M::Split);
    TapCard(4);
    Advance(0.5);
    TapRune(M::RedrawFromDeck);
    TapCard(1);
    Advance(0.5);
    EXPECT_EQ(Card().m_currentLayer, 0);
    TapRune(M::ChangeSuit);
    TapCard(0);
    TapCard(2);
    Advance(0.3);
    EXPECT_EQ(Card().m_currentLayer, 1);
    EXPECT_EQ(TheBoss().GetHealth(), 752 - 188);
    Advance(2.0);
    EXPECT_EQ(RowText(), "AH 7C 5H QD AS");
}

TEST_F(BossFight, VictoryGivesTheTableBackAndSavesOnlyTheWin) {
    Load({.written = {H::Varnel}});
    const int32_t bank = ThePlayer().Bank;
    OpenFightByElderFlush();
    const std::string saved = savedBeforeFight;
    ReachPhaseTwo();
    WinPhaseTwo();
    EXPECT_EQ(TheBoss().GetHealth(), 0);
    EXPECT_EQ(Now(), Status::PhaseTwo) << "the status holds through the ending";
    EXPECT_TRUE(Flow().IsEnding());
    EXPECT_EQ(TheBoss().m_animator->TriggerCount(art::kDeathParam), 1u);
    EXPECT_TRUE(ThePlayer().HasBeatBoss);
    EXPECT_FALSE(Card().gameObject().ActiveInHierarchy());
    EXPECT_FALSE(Runes().RedRunes);
    Advance(3.5);
    EXPECT_FALSE(S().Get<DialogueManager>().IsActive()) << "four and a half seconds for its fall";
    ASSERT_TRUE(StepToLine());
    ASSERT_EQ(S().Get<DialogueManager>().CurrentLine(), "to my dreams, i return");
    ReadDialogue();
    Lines();
    EXPECT_TRUE(CameraAnimator().Enabled());
    EXPECT_TRUE(CameraAnimator().GetBool(art::kBlinkCloseParam));
    Advance(1.6);
    auto& credits = S().Get<Credits>();
    EXPECT_TRUE(credits.IsActive());
    EXPECT_FALSE(Shown(art::kHealthBarName));
    runner->Click({960.f, 540.f}); // a press does not end this roll
    EXPECT_TRUE(credits.IsActive());
    Advance(30.0);
    EXPECT_EQ(SavedFile(), saved) << "nothing is saved while the fight lasts";
    EXPECT_TRUE(S().Get<AchievementManager>().TakeUnlocked().empty());
    Advance(20.5);
    EXPECT_EQ(S().Get<AchievementManager>().TakeUnlocked(),
              std::vector<std::string>{"ACHIEVEMENT_BEAT_BOSS"});
    // The reset: the ordinary table, the game that was under way over.
    EXPECT_EQ(Now(), Status::Inactive);
    EXPECT_FALSE(credits.IsActive());
    EXPECT_TRUE(platform->Fog());
    EXPECT_EQ(Music(), MusicManager::MusicType::Normal);
    EXPECT_TRUE(Game().IsGameOver());
    EXPECT_EQ(Game().GetDealsLeft(), 2);
    EXPECT_EQ(TheDeck().DestroyedCardCount(), 0);
    EXPECT_FALSE(TheDeck().IsStackHidden());
    EXPECT_FALSE(Runes().m_animator->GetBool(art::kBossParam));
    for (const char* name :
         {"Table Items", "Tracked Challenge", "Deal Counters", "Pile Counters", "Plimsy Cube"})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown("Boss"));
    EXPECT_EQ(S().FindAll<GameOverBanner>().front()->GetReason(), GameOverBanner::Reason::BossFight);
    Advance(2.6);
    EXPECT_TRUE(S().Get<Bank>().gameObject().ActiveSelf());
    EXPECT_TRUE(Interface(art::kShowScoreSheetParam));
    Advance(0.8);
    ReadDialogue();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"BOSS_END_VICTORY_LINE_1", "BOSS_END_VICTORY_LINE_2",
                                                 "BOSS_END_VICTORY_LINE_3", "BOSS_END_VICTORY_LINE_4"}));
    EXPECT_TRUE(Gates().CanTapCard && Gates().CanTapDeal);
    // What is saved now is the ordinary table, with the win.
    Player::PlayerData after;
    ASSERT_NO_FATAL_FAILURE(ReadSave(after));
    EXPECT_TRUE(after.HasBeatBoss);
    EXPECT_EQ(after.Bank, bank) << "the Varnel row of 10 pays nothing";
    EXPECT_TRUE(after.GameOver);
    EXPECT_NE(std::find(after.UnlockedDialogueBanks.begin(), after.UnlockedDialogueBanks.end(),
                        static_cast<int32_t>(DialogueBankManager::BankName::BossDefeated)),
              after.UnlockedDialogueBanks.end());
    // The next deal starts a new game on the ordinary table.
    Deal();
    Settle();
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_EQ(Game().GetDealsLeft(), 2);
}

TEST_F(BossFight, DefeatGivesTheTableBackAndSavesNothingOfTheFight) {
    Load({});
    OpenFightByElderFlush();
    const std::string saved = savedBeforeFight;
    // Thirty-six cards have burnt already; the next refused deal takes five more.
    for (int i = 0; i < 36; ++i)
        TheDeck().DestroyCard(MakeCard(CardData::Suits::Clubs, 2));
    StepGlitch& glitch = *TheBoss().m_handType;
    glitch.m_glitchPercent = 1.f;
    Deal();
    EXPECT_EQ(TheDeck().DestroyedCardCount(), 41);
    EXPECT_FALSE(Flow().IsEnding()) << "the fight is lost once the fresh row has been dealt";
    Advance(1.7);
    EXPECT_TRUE(Flow().IsEnding());
    EXPECT_EQ(Now(), Status::PhaseOne);
    EXPECT_FALSE(ThePlayer().HasBeatBoss);
    ASSERT_TRUE(StepToLine());
    EXPECT_EQ(Hand(), nullptr) << "the fresh row of a lost fight gets no demand";
    ASSERT_EQ(S().Get<DialogueManager>().CurrentLine(), "to my dreams, i return");
    const size_t blinks = CameraAnimator().TriggerCount(art::kBlinkParam);
    ReadDialogue();
    Lines();
    EXPECT_EQ(CameraAnimator().TriggerCount(art::kBlinkParam), blinks + 1);
    EXPECT_FALSE(CameraAnimator().GetBool(art::kBlinkCloseParam));
    EXPECT_FALSE(S().Get<Credits>().IsActive());
    EXPECT_EQ(SavedFile(), saved);
    Advance(1.6);
    EXPECT_EQ(Now(), Status::Inactive);
    EXPECT_TRUE(Game().IsGameOver());
    EXPECT_EQ(TheDeck().DestroyedCardCount(), 0);
    EXPECT_EQ(TheDeck().Cards.size(), 47u) << "the deck is whole again, but for the row's five";
    Advance(3.5);
    ReadDialogue();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"BOSS_END_DEFEAT_LINE_1", "BOSS_END_DEFEAT_LINE_2"}));
    EXPECT_TRUE(S().Get<AchievementManager>().TakeUnlocked().empty());
    Player::PlayerData after;
    ASSERT_NO_FATAL_FAILURE(ReadSave(after));
    EXPECT_FALSE(after.HasBeatBoss);
    EXPECT_EQ(after.Bank, 120);
    EXPECT_EQ(after.DeckCards.size(), 47u) << "every card but the five on the table: none burnt is left out";
}

} // namespace
} // namespace ms
