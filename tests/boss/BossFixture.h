#pragma once
#include "support/TableFixture.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "game/ArtNames.h"
#include "game/audio/MusicManager.h"
#include "game/boss/Boss.h"
#include "game/boss/BossCard.h"
#include "game/boss/BossHandType.h"
#include "game/boss/BossKey.h"
#include "game/boss/DebugBoss.h"
#include "game/boss/HealthBar.h"
#include "game/boss/StepGlitch.h"
#include "game/boss/StoneRotator.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/runes/Rune.h"
#include "game/runes/RuneManager.h"
#include "play/TapTargets.h"
#include "rules/CardNotation.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ms::test {

inline std::vector<CardRef> Cards(const std::string& line) {
    std::vector<CardRef> cards;
    std::string error;
    EXPECT_TRUE(CardNotation::ParseHand(line, cards, error)) << error;
    return cards;
}

// What the save a fight starts from holds: a player with the boss key and the six runes, and the
// table they left.
struct BossSave {
    std::string row = "AS AH AD AC 2S";
    std::string pile = "KH QH JH 10H 9H 8H 7H 6H";
    int32_t dealsLeft = 2;
    bool bossKey = true;
    bool beatBoss = false;
    bool sfx = true;
    int32_t bank = 120;
    std::vector<HandScorer::HandTypes> written;
};

// The whole table with a player who can call the boss; the fight is walked through as a player
// plays it: taps on the named objects, the monster's and the barkeep's lines read out.
class BossFixture : public TableFixture {
protected:
    using Status = DebugBoss::BossStatus;
    using M = Rune::Modifiers;

    void Load(const BossSave& t) {
        Player::PlayerData d;
        d.HasSeenIntro = true;
        d.HasFinishedFirstGame = true;
        d.UnlockedDialogueBanks = {static_cast<int32_t>(DialogueBankManager::BankName::EarlyGame)};
        d.DisplayedCards = Cards(t.row);
        d.DeckCards = Cards(t.pile);
        d.DealCount = t.dealsLeft;
        d.UnlockedRunes = {true, true, true, true, true, true};
        d.RuneCharges = {true, true, true, true, true, true};
        // Each rune's first use has been explained before.
        d.HasSeenRuneTutorial = {true, true, true, true, true, true};
        d.HasBossKey = t.bossKey;
        d.HasBeatBoss = t.beatBoss;
        d.SFXOn = t.sfx;
        d.MusicOn = true;
        d.Bank = t.bank;
        d.TrackedChallenge = -1;
        d.TrackedTarotChallenge = -1;
        d.AdditionalCardIndex = -1;
        for (auto h : t.written)
            d.ScoredHands[h] = 10;
        ASSERT_TRUE(platform->GetStorage().WriteAtomic(Player::GetSaveFileName(), d.ToJson()));
        Reload();
        bool restored = false;
        auto sub = TheDeck().CardsRestored.Subscribe([&](void*, const EmptyEventArgs&) { restored = true; });
        for (int i = 0; i < 600 && !restored; ++i) {
            DismissOpening();
            runner->Step();
        }
        ASSERT_TRUE(restored);
        Advance(0.5);
        ReadDialogue();
        S().Get<DialogueManager>().TakeShown();
    }

    DebugBoss& Flow() { return S().Get<DebugBoss>(); }
    Boss& TheBoss() { return S().Get<Boss>(); }
    BossCard& Card() { return S().Get<BossCard>(); }
    RuneManager& Runes() { return S().Get<RuneManager>(); }
    TutorialManager& Gates() { return S().Get<TutorialManager>(); }
    Status Now() { return Flow().CurrentStatus; }
    MusicManager::MusicType Music() { return S().Get<MusicManager>().m_musicType; }
    Animator& CameraAnimator() { return *S().MainCamera()->gameObject().GetComponent<Animator>(); }
    BossHandType* Hand() {
        GameObject* obj = TheBoss().GetBossHandType();
        return obj && S().Alive(obj) ? obj->GetComponent<BossHandType>() : nullptr;
    }

    bool InView(const std::string& target) {
        std::string why;
        return TapTargets(S()).Find(target, why).has_value();
    }
    void TapRune(M m) { Tap(std::string("rune ") + Rune::ModifierName(m)); }
    // The split rune on the 2 in slot 4 of "AS AH AD AC 2S": two Aces, the sixth card of the row.
    void MakeSixAces() {
        TapRune(M::Split);
        TapCard(4);
        Advance(1.0);
    }
    std::vector<std::string> Lines() { return S().Get<DialogueManager>().TakeShown(); }

    // Runs frames until `done` holds (bounded), reading out any line the box shows on the way.
    template <class Done> bool RunUntil(Done done, double maxSeconds = 120.0) {
        auto* dialogue = S().Find<DialogueManager>();
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            if (done())
                return true;
            if (dialogue && dialogue->IsActive() && !dialogue->CurrentLine().empty())
                Tap("dialogue");
            else
                runner->Step();
        }
        return done();
    }
    // From six Aces on the table, through the Elder Flush button and the whole opening, to the first
    // boss hand of phase one.
    void OpenFightByElderFlush() {
        MakeSixAces();
        savedBeforeFight = SavedFile();
        ASSERT_TRUE(InView("elder-flush"));
        Tap("elder-flush");
        ASSERT_EQ(Now(), Status::PhaseOne);
        ASSERT_TRUE(RunUntil([&] { return Hand() && Hand()->HasDemand() && !TheDeck().IsDealing(); }));
        Lines();
    }
    // The row as cards in slots 0-4, and the scores raised again, as after a rune.
    void PutRow(const std::string& line) {
        const auto cards = Cards(line);
        for (size_t i = 0; i < cards.size() && i < CardDisplay::kSlotCount; ++i)
            Row().SetCardData(static_cast<int32_t>(i), cards[i]);
    }
    std::string savedBeforeFight; // the save as the fight found it
    std::string RowText() {
        std::string text;
        for (int slot = 0; slot < CardDisplay::kSlotCount; ++slot) {
            ms::Card* c = Row().GetCard(slot);
            text += (slot ? " " : "") + (c ? CardNotation::Format(c->GetCardData()) : std::string("--"));
        }
        if (auto [slot, data] = Row().GetAdditionalCard(); data)
            text += " +" + CardNotation::Format(data) + "@" + std::to_string(slot);
        return text;
    }
    std::string SavedFile() {
        return platform->GetStorage().ReadText(Player::GetSaveFileName()).value_or("");
    }
};

} // namespace ms::test
