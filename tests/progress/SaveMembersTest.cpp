#include "game/dialogue/DialogueBankManager.h"
#include "game/runes/RuneManager.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>

namespace ms {
namespace {

using H = HandScorer::HandTypes;
using C = CardData::Challenges;
using Bank = DialogueBankManager::BankName;
using Json = nlohmann::ordered_json;

// The JSON one member writes for a record.
Json MemberJson(const SaveMember& m, const Player::PlayerData& d) {
    SaveJson::Written j = SaveJson::Written::object();
    m.Write(d, j);
    return j[m.Name];
}

// Every member of player.json goes collect -> write -> read -> apply -> collect on the whole table and
// comes back as it was. The flags are set in several patterns so that each flag differs from every
// other in one of them: a member saved or restored as another shows up as well as one left out.
class SaveMembers : public test::TableFixture {
protected:
    void SetUp() override { SettleRow(); }
    // The barkeep's banks hold conversations for the dialogue index to run through (the scene is not
    // yet given any), before the new scene reads the file.
    void GiveConversations() {
        std::vector<DialogueBankSCROB> banks;
        for (Bank b : {Bank::EarlyGame, Bank::Challenges}) {
            DialogueBankSCROB bank;
            bank.BankName = static_cast<int32_t>(b);
            bank.Dialogues.resize(2);
            banks.push_back(bank);
        }
        S().Get<DialogueBankManager>().m_dialogueBanks = banks;
    }
    // Until the row is dealt, or dealt back, whole.
    void SettleRow() {
        Settle();
        Advance(1.5);
    }

    // How the test puts a distinct, non-empty value into the live table for one member, and the JSON
    // the collected record must then hold (null: checked by the round trip alone).
    struct LiveValue {
        const char* member;
        std::function<Json(SaveMembers&, bool flag)> set;
    };

    // The table in one pattern of the flags.
    void SetTable(const std::function<bool(size_t)>& flag) {
        Player& p = ThePlayer();
        p.CanSave = true;
        Game().m_cardsDealtThisGame = 200; // enough cards for the carried-over score below
        // A split card in slot 2, marked by its rune as the split rune does.
        Card* split = Row().GetCard(2);
        ASSERT_NE(split, nullptr);
        if (!Row().GetAdditionalCard().second) {
            Card* half = split->SplitCard();
            ASSERT_NE(half, nullptr);
            Row().SetAdditionalCard(2, half);
            split->AffectByRune();
            half->AffectByRune();
        }
        size_t flagIndex = 0;
        for (const LiveValue& v : Values()) {
            SCOPED_TRACE(v.member);
            const Json expected = v.set(*this, flag(flagIndex));
            if (expected.is_boolean())
                ++flagIndex;
            m_expected[v.member] = expected;
        }
        // Every row of the sheet looks its type up, as it does after each deal.
        for (HandScorer* row : Sheet().GetHandScorers())
            if (row)
                Sheet().CheckIfHandScored(row->GetHandType());
    }

    // One entry per member but CardsDealt, which is always 0.
    static const std::vector<LiveValue>& Values() {
        using P = Player;
        const auto flagField = [](bool P::*field) {
            return [field](SaveMembers& t, bool on) {
                t.ThePlayer().*field = on;
                return Json(on);
            };
        };
        const auto number = [](int32_t P::*field, int32_t value) {
            return [field, value](SaveMembers& t, bool) {
                t.ThePlayer().*field = value;
                return Json(value);
            };
        };
        const auto owned = [](void (P::*set)(bool)) {
            return [set](SaveMembers& t, bool on) {
                (t.ThePlayer().*set)(on);
                return Json(on);
            };
        };
        static const std::vector<LiveValue> values = {
            // Without the introduction seen the table is not dealt back; it stays seen in every pattern.
            {"HasSeenIntro",
             [](SaveMembers& t, bool) {
                 t.ThePlayer().m_hasSeenIntro = true;
                 return Json(true);
             }},
            {"HasSeenShopIntro", flagField(&P::m_hasSeenShopIntro)},
            {"HasSeenCasinoIntro", flagField(&P::m_hasSeenCasinoIntro)},
            {"HasSeenTarotChallengeTutorial", flagField(&P::m_hasSeenTarotChallengeTutorial)},
            {"HasFinishedFirstGame", flagField(&P::m_hasFinishedFirstGame)},
            {"HasSeenRuneGameOverTutorial", flagField(&P::m_hasSeenRuneGameOverTutorial)},
            {"DisplayedCards", [](SaveMembers&, bool) { return Json(); }},
            {"DeckCards", [](SaveMembers&, bool) { return Json(); }},
            {"GoldCards",
             [](SaveMembers& t, bool) {
                 auto& gold = t.ThePlayer().m_goldCards;
                 gold.clear();
                 t.ThePlayer().AddGoldCard(MakeCard(CardData::Suits::Spades, 7, 1));
                 t.ThePlayer().AddGoldCard(MakeCard(CardData::Suits::Diamonds, 12, 2));
                 return Json::parse(R"([{"Suit": 3, "Value": 7, "DealModifier": 1},
                                        {"Suit": 1, "Value": 12, "DealModifier": 2}])");
             }},
            {"ScoredHands",
             [](SaveMembers& t, bool) {
                 // Rows both layouts have, a written one, one looked up (0) and another written.
                 t.Sheet().m_scoredHands = {{H::Varnel, 31}, {H::Flush, 0}, {H::FullHouse, 90}};
                 return Json::parse(R"({"Varnel": 31, "Flush": 0, "FullHouse": 90})");
             }},
            {"TutorializedHands",
             [](SaveMembers& t, bool) {
                 t.ThePlayer().m_tutorializedHands = {{H::FullHouse, true}};
                 return Json::parse(R"({"FullHouse": true})");
             }},
            {"BaseScore",
             [](SaveMembers& t, bool) {
                 t.Sheet().m_baseScore = 640;
                 return Json(640);
             }},
            {"DealCount",
             [](SaveMembers& t, bool) {
                 t.Game().SetDealsLeft(1);
                 return Json(1);
             }},
            {"MusicOn", flagField(&P::MusicOn)},
            {"SFXOn", flagField(&P::SFXOn)},
            {"VibrationOn", flagField(&P::VibrationOn)},
            {"CompletedChallenges",
             [](SaveMembers& t, bool) {
                 t.ThePlayer().m_completedChallenges = {0, 1, 5};
                 return Json::parse("[0, 1, 5]");
             }},
            {"GamesPlayed", number(&P::m_gamesPlayed, 7)},
            {"TrackedChallenge",
             [](SaveMembers& t, bool) {
                 t.Game().UpdateTrackedChallenge(static_cast<int32_t>(C::ThreeOfAKind));
                 t.ThePlayer().TrackedChallenge = C::ThreeOfAKind;
                 return Json(2);
             }},
            {"TrackedTarotChallenge",
             [](SaveMembers& t, bool) {
                 t.Game().UpdateTarotChallenge(static_cast<int32_t>(C::TheHermit));
                 return Json(6);
             }},
            {"HasUnlockedCasino", flagField(&P::HasUnlockedCasino)},
            {"HasUnlockedTarot", flagField(&P::HasUnlockedTarot)},
            {"HasUnlockedTarotChallenges", flagField(&P::HasUnlockedTarotChallenges)},
            {"HasPendingTarotUnlock", flagField(&P::HasPendingTarotReward)},
            {"HasSuitLensClub", owned(&P::SetHasSuitLensClub)},
            {"HasSuitLensDiamond", owned(&P::SetHasSuitLensDiamond)},
            {"HasSuitLensSpade", owned(&P::SetHasSuitLensSpade)},
            {"HasSuitLensHeart", owned(&P::SetHasSuitLensHeart)},
            {"HasGoldLens", owned(&P::SetHasGoldLens)},
            {"HasCardLens", owned(&P::SetHasCardLens)},
            {"HasCardCounter", owned(&P::SetHasCardCounter)},
            {"HasBarkeepsFavor", owned(&P::SetHasBarkeepsFavor)},
            {"UnlockedRunes",
             [](SaveMembers& t, bool) {
                 Player& p = t.ThePlayer();
                 p.SetHasRedrawRune(true);
                 p.SetHasIncrementRune(false);
                 p.SetHasDecrementRune(true);
                 p.SetHasJoinRune(false);
                 p.SetHasSplitRune(false);
                 p.SetHasSuitRune(true);
                 return Json::parse("[true, false, true, false, false, true]");
             }},
            {"HasSeenRuneTutorial",
             [](SaveMembers& t, bool) {
                 t.ThePlayer().m_hasSeenRuneTutorial = {false, true, false, false, true, true};
                 return Json::parse("[false, true, false, false, true, true]");
             }},
            {"HasTopCardLens", owned(&P::SetHasTopCardLens)},
            {"HasBossKey", owned(&P::SetHasBossKey)},
            {"HasBeatBoss", flagField(&P::HasBeatBoss)},
            {"Bank", number(&P::Bank, 321)},
            {"CardsDealtThisGame", [](SaveMembers&, bool) { return Json(200); }},
            {"GameOver",
             [](SaveMembers& t, bool on) {
                 // A game over dealt back before the first game was finished finishes it.
                 on = on && t.ThePlayer().m_hasFinishedFirstGame;
                 t.Game().m_gameOver = on;
                 return Json(on);
             }},
            {"RuneCharges",
             [](SaveMembers& t, bool) {
                 // Charges the owned runes (redraw, lower, suit) can hold: the lower rune spent.
                 // A finished game holds none.
                 RuneManager& runes = t.S().Get<RuneManager>();
                 runes.Deactivate();
                 if (t.Game().m_gameOver)
                     return Json::parse("[false, false, false, false, false, false]");
                 runes.RestoreRuneCharges({true, false, false, false, false, true});
                 return Json::parse("[true, false, false, false, false, true]");
             }},
            {"AdditionalCardIndex", [](SaveMembers&, bool) { return Json(2); }},
            {"AdditionalCardData", [](SaveMembers&, bool) { return Json(); }},
            {"DialogueIndex",
             [](SaveMembers& t, bool) {
                 // A beaten boss unlocks its bank on every load, so it is unlocked here already.
                 t.S().Get<DialogueBankManager>().RestoreDialogueState(
                     3, {Bank::EarlyGame, Bank::Challenges, Bank::Loose, Bank::BossDefeated});
                 return Json(3);
             }},
            {"UnlockedDialogueBanks", [](SaveMembers&, bool) { return Json::parse("[0, 2, -1, 8]"); }},
            {"AtCasino",
             [](SaveMembers& t, bool on) {
                 t.Game().m_playingLocationCasino = on;
                 const auto written = t.Sheet().m_scoredHands;
                 if (on)
                     t.Sheet().GoToCasino();
                 else
                     t.Sheet().GoToTable();
                 t.Sheet().m_scoredHands = written;
                 return Json(on);
             }},
            {"TopScores",
             [](SaveMembers& t, bool) {
                 t.ThePlayer().m_topScores = {900, 500};
                 return Json::parse("[900, 500]");
             }},
            // The table ships English only: the language it runs in.
            {"PreferredLanguage", [](SaveMembers&, bool) { return Json("English"); }},
            {"CardsUpgraded", number(&P::CardsUpgraded, 2)},
            {"SlotMachineCoinsSpent", number(&P::SlotMachineCoinsSpent, 17)},
            {"FirstDrinkBought", flagField(&P::FirstDrinkBought)},
        };
        return values;
    }

    // Card objects are compared on the fields the file reads back.
    static Json Comparable(Json j) {
        const auto strip = [](Json& card) {
            if (card.is_object()) {
                card.erase("CardValue");
                card.erase("HumanValue");
            }
        };
        if (j.is_array())
            for (auto& e : j)
                strip(e);
        strip(j);
        return j;
    }
    // The expected card lists name only some fields of each card.
    static bool Covers(const Json& actual, const Json& expected) {
        if (expected.is_object() && actual.is_object()) {
            for (auto it = expected.begin(); it != expected.end(); ++it)
                if (!actual.contains(it.key()) || !Covers(actual[it.key()], it.value()))
                    return false;
            return true;
        }
        if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
            for (size_t i = 0; i < expected.size(); ++i)
                if (!Covers(actual[i], expected[i]))
                    return false;
            return true;
        }
        return actual == expected;
    }

    void RoundTrip(const std::function<bool(size_t)>& flag, bool allSet) {
        SetTable(flag);
        const Player::PlayerData collected = ThePlayer().CollectPlayerData();
        const Player::PlayerData empty;
        for (const SaveMember& m : Player::PlayerData::Members()) {
            SCOPED_TRACE(m.Name);
            const Json value = MemberJson(m, collected);
            const Json& expected = m_expected[m.Name];
            if (!expected.is_null())
                EXPECT_TRUE(Covers(value, expected)) << "collected " << value << ", set " << expected;
            // With every flag on the game is over, and a finished game holds no rune charges: the
            // flag patterns below carry them.
            const bool emptyWhenOver = std::string_view(m.Name) == "RuneCharges" && Game().IsGameOver();
            if (allSet && std::string_view(m.Name) != "CardsDealt" && !emptyWhenOver)
                EXPECT_NE(value, MemberJson(m, empty)) << "the test leaves this member empty";
        }
        ThePlayer().SavePlayerData();
        const Json file = Json::parse(
            Storage::ReadFile(platform->GetStorage().PathOf(Player::GetSaveFileName())).value_or("null"));
        ASSERT_TRUE(file.is_object());

        runner->Reload();
        GiveConversations();
        SettleRow();
        // The game's own file reads back with nothing to repair.
        EXPECT_FALSE(platform->GetStorage().Exists("player.json.corrupt"));
        const Player::PlayerData restored = ThePlayer().CollectPlayerData();
        for (const SaveMember& m : Player::PlayerData::Members()) {
            SCOPED_TRACE(m.Name);
            EXPECT_EQ(Comparable(file[m.Name]), Comparable(MemberJson(m, collected)));
            EXPECT_EQ(Comparable(MemberJson(m, restored)), Comparable(MemberJson(m, collected)));
        }
    }

    std::map<std::string, Json> m_expected;
};

TEST_F(SaveMembers, EveryMemberComesBackFromTheFile) {
    // The live table sets every member the table declares, in its order.
    std::vector<std::string> declared, set;
    for (const SaveMember& m : Player::PlayerData::Members())
        if (std::string_view(m.Name) != "CardsDealt")
            declared.push_back(m.Name);
    for (const LiveValue& v : Values())
        set.push_back(v.member);
    ASSERT_EQ(set, declared);

    {
        SCOPED_TRACE("every flag on");
        RoundTrip([](size_t) { return true; }, true);
    }
    // Flag k follows bit b of k + 1: any two flags differ in one of these patterns.
    for (size_t bit = 0; bit < 6; ++bit) {
        SCOPED_TRACE("flag pattern " + std::to_string(bit));
        RoundTrip([bit](size_t k) { return (((k + 1) >> bit) & 1) != 0; }, false);
    }
}

TEST(SaveMemberTable, TheLiveMembersFollowTheTable) {
    const auto& declared = Player::PlayerData::Members();
    const auto& live = Player::LiveMembers();
    ASSERT_EQ(live.size(), declared.size());
    std::set<std::string> names;
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_STREQ(live[i].Name, declared[i].Name);
        EXPECT_TRUE(names.insert(declared[i].Name).second) << declared[i].Name << " twice";
    }
}

} // namespace
} // namespace ms
