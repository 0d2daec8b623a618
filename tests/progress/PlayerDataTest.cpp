/*
 * Checks how a player record is written as JSON and read back, and what the reader makes of text
 * the game would not have written. A full record goes through ToJson and FromJson and is compared
 * member by member, and the written text is checked for order, types and layout. The reader has
 * two answers to bad input: a wrong value inside an object gets a fixed reading and a note in
 * SaveNotes, while text that is not one JSON object is refused with an error. Tests that expect a
 * record go through Read, which fails the test on a refusal.
 */
#include "game/progress/Player.h"
#include "progress/SaveFileFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <sstream>

namespace ms {
namespace {

using PlayerData = Player::PlayerData;
using H = HandScorer::HandTypes;
using S = CardData::Suits;
using Bank = DialogueBankManager::BankName;
using Json = nlohmann::ordered_json;

CardRef Card(S suit, int32_t value, int32_t deals = 0, int32_t score = 0) {
    return MakeCard(suit, value, deals, score);
}

// A game saved mid-hand: a split card in slot 2, gold cards, zeros on the sheet, every kind of member set.
PlayerData MidHandRecord() {
    PlayerData d;
    d.HasSeenIntro = true;
    d.HasSeenShopIntro = true;
    d.HasFinishedFirstGame = true;
    // All five slots are listed because the reader returns five slots whatever the file holds, and
    // the comparison checks sizes first.
    d.DisplayedCards = {Card(S::Hearts, 14), Card(S::Spades, 7, 1), Card(S::Clubs, 4),
                        Card(S::Diamonds, 12, 0, 2), Card(S::Hearts, 2)};
    d.DisplayedCards[2]->RuneAffected = true;
    d.DeckCards = {Card(S::Clubs, 9), Card(S::Spades, 13), Card(S::Diamonds, 3, 2, 1)};
    d.GoldCards = {Card(S::Spades, 7, 1), Card(S::Diamonds, 12, 0, 2)};
    // These scores must stay within what the reader accepts for each hand, or the round trip would
    // change them and leave a note.
    d.ScoredHands = {{H::Varnel, 31}, {H::Flush, 0}, {H::FullHouse, 90}, {H::RoyalFlush, 0}};
    d.TutorializedHands = {{H::Varnel, true}, {H::FullHouse, true}};
    d.BaseScore = 1200;
    // Deals stay within 0 to 3 here, as the reader cuts larger counts to 3.
    d.DealCount = 2;
    d.MusicOn = true;
    d.SFXOn = false;
    d.VibrationOn = true;
    d.CompletedChallenges = {0, 1, 5};
    d.GamesPlayed = 7;
    // Both tracked challenges are valid indices, 0 to 10; a value outside them other than -1 would
    // come back as -1.
    d.TrackedChallenge = 2;
    d.TrackedTarotChallenge = 6;
    d.HasUnlockedCasino = true;
    d.HasUnlockedTarot = true;
    d.HasPendingTarotUnlock = true;
    d.HasSuitLensDiamond = true;
    d.HasCardCounter = true;
    d.UnlockedRunes = {true, false, false, false, true, false};
    d.HasSeenRuneTutorial = {false, false, false, false, true, false};
    d.HasTopCardLens = true;
    d.Bank = 40;
    d.CardsDealtThisGame = 23;
    d.RuneCharges = {true, false, false, false, false, false};
    // The index must name a filled slot, here the 4 of clubs. On an empty slot the reader drops
    // both the index and the additional card.
    d.AdditionalCardIndex = 2;
    d.AdditionalCardData = Card(S::Clubs, 2);
    d.DialogueIndex = 3;
    d.UnlockedDialogueBanks = {static_cast<int32_t>(Bank::EarlyGame), static_cast<int32_t>(Bank::Challenges),
                               static_cast<int32_t>(Bank::Loose)};
    d.AtCasino = true;
    // The scores are positive, in falling order and four in number, which is the form the reader
    // gives back. The repeated 500 shows that equal scores are both kept.
    d.TopScores = {900, 500, 500, 120};
    d.PreferredLanguage = "German";
    d.CardsUpgraded = 2;
    d.SlotMachineCoinsSpent = 99;
    d.FirstDrinkBought = true;
    return d;
}

// Cards are compared by content because a loaded card is a new object. The ASSERT ends only this
// helper, so the caller goes on to its next card.
void ExpectSameCard(const CardRef& a, const CardRef& b, const std::string& where) {
    SCOPED_TRACE(where);
    // Both must be null or both set. Once that holds, testing one of them for null is enough
    // before the members are read.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a)
        return;
    EXPECT_EQ(a->CardType, b->CardType);
    EXPECT_EQ(a->Suit, b->Suit);
    EXPECT_EQ(a->Challenge, b->Challenge);
    EXPECT_EQ(a->Value, b->Value);
    EXPECT_EQ(a->DealModifier, b->DealModifier);
    EXPECT_EQ(a->ScoreModifier, b->ScoreModifier);
    EXPECT_EQ(a->RuneAffected, b->RuneAffected);
}

// The sizes must match before the loop, since it indexes both lists by the length of the first.
void ExpectSameCards(const std::vector<CardRef>& a, const std::vector<CardRef>& b, const std::string& where) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (size_t i = 0; i < a.size(); ++i)
        ExpectSameCard(a[i], b[i], where + "[" + std::to_string(i) + "]");
}

// The members are listed by hand, so one added to PlayerData is covered by the round trip only
// once it has a line here and a telling value in MidHandRecord.
void ExpectSameRecord(const PlayerData& a, const PlayerData& b) {
    EXPECT_EQ(a.HasSeenIntro, b.HasSeenIntro);
    EXPECT_EQ(a.HasSeenShopIntro, b.HasSeenShopIntro);
    EXPECT_EQ(a.HasSeenCasinoIntro, b.HasSeenCasinoIntro);
    EXPECT_EQ(a.HasSeenTarotChallengeTutorial, b.HasSeenTarotChallengeTutorial);
    EXPECT_EQ(a.HasFinishedFirstGame, b.HasFinishedFirstGame);
    EXPECT_EQ(a.HasSeenRuneGameOverTutorial, b.HasSeenRuneGameOverTutorial);
    ExpectSameCards(a.DisplayedCards, b.DisplayedCards, "DisplayedCards");
    ExpectSameCards(a.DeckCards, b.DeckCards, "DeckCards");
    ExpectSameCards(a.GoldCards, b.GoldCards, "GoldCards");
    EXPECT_EQ(a.ScoredHands, b.ScoredHands);
    EXPECT_EQ(a.TutorializedHands, b.TutorializedHands);
    EXPECT_EQ(a.BaseScore, b.BaseScore);
    EXPECT_EQ(a.DealCount, b.DealCount);
    EXPECT_EQ(a.MusicOn, b.MusicOn);
    EXPECT_EQ(a.SFXOn, b.SFXOn);
    EXPECT_EQ(a.VibrationOn, b.VibrationOn);
    EXPECT_EQ(a.CompletedChallenges, b.CompletedChallenges);
    EXPECT_EQ(a.GamesPlayed, b.GamesPlayed);
    EXPECT_EQ(a.TrackedChallenge, b.TrackedChallenge);
    EXPECT_EQ(a.TrackedTarotChallenge, b.TrackedTarotChallenge);
    EXPECT_EQ(a.HasUnlockedCasino, b.HasUnlockedCasino);
    EXPECT_EQ(a.HasUnlockedTarot, b.HasUnlockedTarot);
    EXPECT_EQ(a.HasUnlockedTarotChallenges, b.HasUnlockedTarotChallenges);
    EXPECT_EQ(a.HasPendingTarotUnlock, b.HasPendingTarotUnlock);
    EXPECT_EQ(a.HasSuitLensClub, b.HasSuitLensClub);
    EXPECT_EQ(a.HasSuitLensDiamond, b.HasSuitLensDiamond);
    EXPECT_EQ(a.HasSuitLensSpade, b.HasSuitLensSpade);
    EXPECT_EQ(a.HasSuitLensHeart, b.HasSuitLensHeart);
    EXPECT_EQ(a.HasGoldLens, b.HasGoldLens);
    EXPECT_EQ(a.HasCardLens, b.HasCardLens);
    EXPECT_EQ(a.HasCardCounter, b.HasCardCounter);
    EXPECT_EQ(a.HasBarkeepsFavor, b.HasBarkeepsFavor);
    EXPECT_EQ(a.UnlockedRunes, b.UnlockedRunes);
    EXPECT_EQ(a.HasSeenRuneTutorial, b.HasSeenRuneTutorial);
    EXPECT_EQ(a.HasTopCardLens, b.HasTopCardLens);
    EXPECT_EQ(a.HasBossKey, b.HasBossKey);
    EXPECT_EQ(a.HasBeatBoss, b.HasBeatBoss);
    EXPECT_EQ(a.Bank, b.Bank);
    EXPECT_EQ(a.CardsDealtThisGame, b.CardsDealtThisGame);
    EXPECT_EQ(a.GameOver, b.GameOver);
    EXPECT_EQ(a.RuneCharges, b.RuneCharges);
    EXPECT_EQ(a.AdditionalCardIndex, b.AdditionalCardIndex);
    ExpectSameCard(a.AdditionalCardData, b.AdditionalCardData, "AdditionalCardData");
    EXPECT_EQ(a.DialogueIndex, b.DialogueIndex);
    EXPECT_EQ(a.UnlockedDialogueBanks, b.UnlockedDialogueBanks);
    EXPECT_EQ(a.AtCasino, b.AtCasino);
    EXPECT_EQ(a.TopScores, b.TopScores);
    EXPECT_EQ(a.PreferredLanguage, b.PreferredLanguage);
    EXPECT_EQ(a.CardsUpgraded, b.CardsUpgraded);
    EXPECT_EQ(a.SlotMachineCoinsSpent, b.SlotMachineCoinsSpent);
    EXPECT_EQ(a.FirstDrinkBought, b.FirstDrinkBought);
}

// What a note says about a member.
bool Mentions(const SaveNotes& notes, const std::string& fragment) {
    const auto& lines = notes.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

// Reads text that must be accepted, under the base limits that the clamped values in these tests
// depend on. A refusal is reported with EXPECT because GoogleTest's ASSERT macros cannot be used
// in a function that returns a value. The caller then gets an empty record and carries on.
PlayerData Read(const std::string& text, SaveNotes* notesOut = nullptr) {
    SaveNotes notes;
    std::string error;
    auto d = PlayerData::FromJson(text, Player::BaseSaveLimits(), &notes, &error);
    EXPECT_TRUE(d.has_value()) << error << "\n" << text;
    if (notesOut)
        *notesOut = notes;
    return d.value_or(PlayerData{});
}

// The empty note list matters as much as the equal members: it shows that the reader's range
// checks accept what the writer produces. The message may call front() because it is built only
// when the check fails, and then there is a first line.
TEST(PlayerData, MidHandGameSurvivesTheRoundTrip) {
    const PlayerData saved = MidHandRecord();
    SaveNotes log;
    const PlayerData loaded = Read(saved.ToJson(), &log);
    ExpectSameRecord(saved, loaded);
    // A file the game wrote needs no repairs.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    // Zeros on the sheet are looked-up rows, not written ones, and must come back as zeros.
    EXPECT_EQ(loaded.ScoredHands.at(H::Flush), 0);
    EXPECT_EQ(loaded.ScoredHands.at(H::RoyalFlush), 0);
}

TEST(PlayerData, FileHasTheMembersInOrderWithTheirTypes) {
    PlayerData d = MidHandRecord();
    // The last two slots are emptied so the text shows cards followed by nulls. The record is only
    // written in this test, so the additional card's index needs no care.
    d.DisplayedCards[3] = nullptr;
    d.DisplayedCards[4] = nullptr;
    const std::string text = d.ToJson();
    // Json is ordered_json, which keeps members in the order of the text. The default nlohmann
    // type sorts them by key, and the walk below would then say nothing about the file's order.
    const Json j = Json::parse(text);
    const auto& expected = test::kSaveFileMembers;
    // Equal sizes keep expected[i] in range while the loop walks both lists together.
    ASSERT_EQ(j.size(), expected.size());
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        EXPECT_EQ(it.key(), expected[i].first) << "member " << i;
        // Unsigned and signed integers are the same to a reader.
        const auto type =
            it->type() == Json::value_t::number_unsigned ? Json::value_t::number_integer : it->type();
        EXPECT_EQ(type, expected[i].second) << it.key();
    }

    // Five slots, cards first, then nulls; a card is its seven fields and the two derived members.
    ASSERT_EQ(j["DisplayedCards"].size(), 5u);
    EXPECT_TRUE(j["DisplayedCards"][3].is_null());
    EXPECT_TRUE(j["DisplayedCards"][4].is_null());
    // The second gold card is the queen of diamonds, built with a score modifier of 2.
    const Json& queen = j["GoldCards"][1];
    std::vector<std::string> cardKeys;
    for (auto it = queen.begin(); it != queen.end(); ++it)
        cardKeys.push_back(it.key());
    EXPECT_EQ(cardKeys,
              (std::vector<std::string>{"CardType", "Suit", "Challenge", "Value", "DealModifier",
                                        "ScoreModifier", "RuneAffected", "CardValue", "HumanValue"}));
    // Enumerations are written as numbers: Diamonds is 1 here, and the ace of hearts in the layout
    // check below has suit 2. Renumbering them would change the meaning of existing files.
    EXPECT_EQ(queen["Suit"], 1);
    EXPECT_EQ(queen["Challenge"], -1);
    // CardValue and HumanValue are both worked out from Value, so 12 gives 12 and "Queen". They
    // are written for the file's sake, and the reader ignores them.
    EXPECT_EQ(queen["CardValue"], 12);
    EXPECT_EQ(queen["HumanValue"], "Queen");
    EXPECT_EQ(j["DisplayedCards"][0]["HumanValue"], "Ace");
    EXPECT_EQ(j["DisplayedCards"][2]["RuneAffected"], true);
    // Hand maps are keyed by the hand types' names.
    EXPECT_EQ(j["ScoredHands"]["Varnel"], 31);
    EXPECT_EQ(j["ScoredHands"]["FullHouse"], 90);
    EXPECT_EQ(j["ScoredHands"]["Flush"], 0);
    EXPECT_EQ(j["TutorializedHands"]["FullHouse"], true);
    // The banks keep the order in which the record lists them, and Loose is written as -1.
    EXPECT_EQ(j["UnlockedDialogueBanks"], Json::parse("[0, 2, -1]"));
    EXPECT_EQ(j["UnlockedRunes"].size(), 6u);
    EXPECT_EQ(j["RuneCharges"].size(), 6u);
    // CardsDealt is a separate member from CardsDealtThisGame, which is 23 in this record.
    EXPECT_EQ(j["CardsDealt"], 0);
    EXPECT_EQ(j["PreferredLanguage"], "German");

    // Layout: two spaces per level, "key": value, line feeds only.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\t'), std::string::npos);
    // A search backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(text.rfind("{\n  \"HasSeenIntro\": true,\n  \"HasSeenShopIntro\": true,\n", 0), 0u);
    EXPECT_NE(text.find("\n  \"DisplayedCards\": [\n    {\n      \"CardType\": 0,\n      \"Suit\": 2,\n"),
              std::string::npos);
    // The two emptied slots are the last entries, so no comma follows the second null before the
    // bracket closes.
    EXPECT_NE(text.find("\n    null,\n    null\n  ],\n"), std::string::npos);
    EXPECT_NE(text.find("\n  \"ScoredHands\": {\n    \"Varnel\": 31,\n"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

// An empty slot or an absent card is null, but an empty list of cards is written as an empty
// array.
TEST(PlayerData, EmptySlotsAndMissingObjectsAreNull) {
    PlayerData d;
    d.DisplayedCards.resize(5);
    const Json j = Json::parse(d.ToJson());
    EXPECT_EQ(j["DisplayedCards"], Json::parse("[null, null, null, null, null]"));
    EXPECT_TRUE(j["AdditionalCardData"].is_null());
    EXPECT_EQ(j["DeckCards"], Json::array());
}

TEST(PlayerData, MissingMembersReadAsTheirEmptyValue) {
    const PlayerData d = Read("{}");
    // The expected record is a default one adjusted to what the reader guarantees: a row of five
    // slots even when the file has none.
    ExpectSameRecord(d, [] {
        PlayerData empty;
        empty.DisplayedCards.resize(5);
        empty.AdditionalCardIndex = -1; // no additional card without its data
        return empty;
    }());
    // A missing TrackedChallenge is SmallStraight, not "none".
    EXPECT_EQ(d.TrackedChallenge, 0);
    EXPECT_EQ(d.TrackedTarotChallenge, 0);
    EXPECT_FALSE(d.MusicOn);

    // An explicit -1 is kept, while the missing member above read as 0. Unknown members are
    // skipped without failing the read.
    const PlayerData some =
        Read(R"({"Bank": 75, "TrackedChallenge": -1, "MusicOn": true, "Unknown": [1, 2]})");
    EXPECT_EQ(some.Bank, 75);
    EXPECT_EQ(some.TrackedChallenge, -1);
    EXPECT_TRUE(some.MusicOn);
    EXPECT_FALSE(some.SFXOn);
}

// The derived members contradict Value on purpose. Had the reader used "Ace" or 2, the card would
// not come out as a 13.
TEST(PlayerData, CardsReadTheMembersPresentIntoANewRecord) {
    // Members in any order; the derived members are ignored; a missing Challenge stays -1.
    const PlayerData d = Read(R"({"GoldCards": [{"Value": 13, "HumanValue": "Ace", "CardValue": 2, "Suit": 3,
                                                 "DealModifier": 2}]})");
    ASSERT_EQ(d.GoldCards.size(), 1u);
    EXPECT_EQ(d.GoldCards[0]->Value, 13);
    EXPECT_EQ(d.GoldCards[0]->Suit, S::Spades);
    EXPECT_EQ(d.GoldCards[0]->Challenge, CardData::Challenges::None);
    EXPECT_EQ(d.GoldCards[0]->DealModifier, 2);
    EXPECT_EQ(d.GoldCards[0]->ScoreModifier, 0);
    EXPECT_EQ(d.GoldCards[0]->CardType, CardData::CardTypes::Standard);
}

// Values the game never writes: each has one safe reading and a log line naming the member.
struct HostileCase {
    const char* name;
    const char* json;
    // Runs on the record that was read. An ASSERT inside it ends only the check, so the note is
    // still looked for afterwards.
    std::function<void(const PlayerData&)> check;
    // Text that at least one note must contain. Where a case spoils several members, only this
    // one's note is looked for.
    const char* logged;
};

TEST(PlayerData, HostileValuesGetTheirSafeReading) {
    // Whole numbers beyond a member's range go to the nearest bound instead of wrapping:
    // 18446744073709551615 becomes 2147483647, not -1, and 1e300 deals become 3. A number with a
    // fraction is not rounded; 2.5 deals read as 0, as if the member were missing.
    const HostileCase cases[] = {
        {"bank beyond 32 bits reads as the most a bank holds", R"({"Bank": 99999999999})",
         [](const PlayerData& d) { EXPECT_EQ(d.Bank, SaveLimits::kMaxBank); }, "Bank"},
        {"a debt reads as an empty bank", R"({"Bank": -99999999999})",
         [](const PlayerData& d) { EXPECT_EQ(d.Bank, 0); }, "Bank"},
        {"unsigned 64-bit count saturates", R"({"GamesPlayed": 18446744073709551615})",
         [](const PlayerData& d) { EXPECT_EQ(d.GamesPlayed, 2147483647); }, "GamesPlayed"},
        {"huge whole float reads as the hand's deals", R"({"DealCount": 1e300})",
         [](const PlayerData& d) { EXPECT_EQ(d.DealCount, 3); }, "DealCount"},
        {"fraction reads as missing", R"({"DealCount": 2.5})",
         [](const PlayerData& d) { EXPECT_EQ(d.DealCount, 0); }, "DealCount"},
        {"negative deal count", R"({"DealCount": -3})",
         [](const PlayerData& d) { EXPECT_EQ(d.DealCount, 0); }, "DealCount"},
        {"negative counters", R"({"CardsDealtThisGame": -1, "CardsUpgraded": -5, "SlotMachineCoinsSpent": -9,
                                  "DialogueIndex": -2, "BaseScore": -100})",
         [](const PlayerData& d) {
             // Each count stops at 0, which is also what a missing member gives.
             EXPECT_EQ(d.CardsDealtThisGame, 0);
             EXPECT_EQ(d.CardsUpgraded, 0);
             EXPECT_EQ(d.SlotMachineCoinsSpent, 0);
             EXPECT_EQ(d.DialogueIndex, 0);
             EXPECT_EQ(d.BaseScore, 0);
         },
         "CardsUpgraded"},
        {"tracked challenge outside the challenges",
         R"({"TrackedChallenge": 11, "TrackedTarotChallenge": -7})",
         [](const PlayerData& d) {
             // An index outside the challenges is not moved to the nearest one, as that would
             // track a challenge nobody chose. Both 11 and -7 become -1, meaning none.
             EXPECT_EQ(d.TrackedChallenge, -1);
             EXPECT_EQ(d.TrackedTarotChallenge, -1);
         },
         "TrackedChallenge"},
        {"string where a bool belongs", R"({"MusicOn": "yes", "HasBossKey": 1})",
         [](const PlayerData& d) {
             // Only true and false count as flags. The number 1 is not taken for true, so a wrong
             // type cannot hand out the boss key.
             EXPECT_FALSE(d.MusicOn);
             EXPECT_FALSE(d.HasBossKey);
         },
         "MusicOn"},
        {"object where a number belongs", R"({"Bank": {"chips": 5}})",
         [](const PlayerData& d) { EXPECT_EQ(d.Bank, 0); }, "Bank"},
        {"rune array too short", R"({"UnlockedRunes": [true, true]})",
         [](const PlayerData& d) {
             // The flags given keep their positions and the missing four are false.
             EXPECT_EQ(d.UnlockedRunes, (std::array<bool, 6>{true, true, false, false, false, false}));
         },
         "UnlockedRunes"},
        {"rune array too long with junk",
         R"({"RuneCharges": [true, 1, null, false, true, true, true, true]})",
         [](const PlayerData& d) {
             // Entries are read by position, so junk turns into false without moving its
             // neighbours. The 1 and the null become false, the flags at 4 and 5 stay true, and
             // the last two entries are cut off.
             EXPECT_EQ(d.RuneCharges, (std::array<bool, 6>{true, false, false, false, true, true}));
         },
         "RuneCharges"},
        {"rune tutorial flags not an array", R"({"HasSeenRuneTutorial": true})",
         [](const PlayerData& d) { EXPECT_EQ(d.HasSeenRuneTutorial, (std::array<bool, 6>{})); },
         "HasSeenRuneTutorial"},
        {"card value no face shows", R"({"DeckCards": [{"Suit": 0, "Value": 15}, {"Suit": 1, "Value": 1},
                                                       {"Suit": 2, "Value": 9}, {"Suit": 2}]})",
         [](const PlayerData& d) {
             // Values run from 2 to 14, with the ace at 14. The cards with 15, with 1 and with no
             // value are left out of the deck, and only the 9 remains.
             ASSERT_EQ(d.DeckCards.size(), 1u);
             EXPECT_EQ(d.DeckCards[0]->Value, 9);
         },
         "DeckCards"},
        {"card suit no face shows", R"({"GoldCards": [{"Suit": 4, "Value": 9}, {"Suit": -1, "Value": 9},
                                                      {"Suit": "Hearts", "Value": 9}, 7, null]})",
         [](const PlayerData& d) { EXPECT_TRUE(d.GoldCards.empty()); }, "GoldCards"},
        {"card enumerations and modifiers out of range",
         R"({"DeckCards": [{"CardType": 9, "Suit": 3, "Value": 14, "Challenge": 40, "DealModifier": 2000000000,
                            "ScoreModifier": -3, "RuneAffected": "no"}]})",
         [](const PlayerData& d) {
             // Suit and value are good, so the card stays and only its other members are repaired.
             // Unknown enumerators fall back to Standard and None, while the modifiers are
             // clamped: 2000000000 to kMaxModifier and -3 to 0.
             ASSERT_EQ(d.DeckCards.size(), 1u);
             const CardData& c = *d.DeckCards[0];
             EXPECT_EQ(c.CardType, CardData::CardTypes::Standard);
             EXPECT_EQ(c.Challenge, CardData::Challenges::None);
             EXPECT_EQ(c.DealModifier, PlayerData::kMaxModifier);
             EXPECT_EQ(c.ScoreModifier, 0);
             EXPECT_FALSE(c.RuneAffected);
         },
         "DealModifier"},
        {"too many slots", R"({"DisplayedCards": [{"Value": 2}, {"Value": 3}, {"Value": 4}, {"Value": 5},
                                                  {"Value": 6}, {"Value": 7}, {"Value": 8}]})",
         [](const PlayerData& d) {
             // The first five of the seven cards are kept, so slot 4 holds the 6. These cards name
             // no suit, which is allowed; only a suit that is present and wrong costs a card its
             // place.
             ASSERT_EQ(d.DisplayedCards.size(), 5u);
             EXPECT_EQ(d.DisplayedCards[4]->Value, 6);
         },
         "DisplayedCards"},
        {"too few slots", R"({"DisplayedCards": [{"Value": 2}, {"Value": 3}]})",
         [](const PlayerData& d) {
             // The row is filled up with nulls, so code that indexes the five slots can rely on
             // the size.
             ASSERT_EQ(d.DisplayedCards.size(), 5u);
             EXPECT_EQ(d.DisplayedCards[1]->Value, 3);
             EXPECT_EQ(d.DisplayedCards[2], nullptr);
         },
         "DisplayedCards"},
        {"row not an array", R"({"DisplayedCards": {"Value": 2}})",
         [](const PlayerData& d) {
             // Even a member of the wrong type yields five empty slots, not an empty list.
             ASSERT_EQ(d.DisplayedCards.size(), 5u);
             EXPECT_EQ(d.DisplayedCards[0], nullptr);
         },
         "DisplayedCards"},
        {"a gap in the row closes and the split card follows its card",
         R"({"DisplayedCards": [{"Value": 2}, null, {"Value": 4}, {"Value": 99}, {"Value": 6}],
             "AdditionalCardIndex": 4, "AdditionalCardData": {"Value": 3}})",
         [](const PlayerData& d) {
             // The 99 is no card, so its slot counts as a gap like the null. The row 2, null, 4,
             // 99, 6 closes up to 2, 4, 6, null, null. Index 4 pointed at the 6, which now sits in
             // slot 2, so the index becomes 2.
             EXPECT_EQ(d.DisplayedCards[1]->Value, 4);
             EXPECT_EQ(d.DisplayedCards[2]->Value, 6);
             EXPECT_EQ(d.DisplayedCards[3], nullptr);
             EXPECT_EQ(d.AdditionalCardIndex, 2);
             EXPECT_EQ(d.AdditionalCardData->Value, 3);
         },
         "DisplayedCards[3]"},
        {"additional card on an empty slot", R"({"DisplayedCards": [{"Value": 2}], "AdditionalCardIndex": 3,
                                                 "AdditionalCardData": {"Value": 3}})",
         [](const PlayerData& d) {
             // Slot 3 exists but holds no card, so there is nothing for the additional card to
             // belong to. Index and card are dropped together.
             EXPECT_EQ(d.AdditionalCardIndex, -1);
             EXPECT_EQ(d.AdditionalCardData, nullptr);
         },
         "AdditionalCardIndex"},
        {"additional card index out of range", R"({"DisplayedCards": [{"Value": 2}], "AdditionalCardIndex": 7,
                                                   "AdditionalCardData": {"Value": 3}})",
         [](const PlayerData& d) {
             // Here the index is past the five slots; it must be rejected before it is used to
             // look at the row.
             EXPECT_EQ(d.AdditionalCardIndex, -1);
             EXPECT_EQ(d.AdditionalCardData, nullptr);
         },
         "AdditionalCardIndex"},
        {"challenge list with junk", R"({"CompletedChallenges": [0, -1, 11, "1", 4, 2.5, 10]})",
         [](const PlayerData& d) {
             // Bad entries are left out, not clamped: -1 and 11 are out of range, "1" is a string
             // and 2.5 has a fraction. The rest keep their order.
             EXPECT_EQ(d.CompletedChallenges, (std::vector<int32_t>{0, 4, 10}));
         },
         "CompletedChallenges"},
        {"dialogue banks out of range and repeated", R"({"UnlockedDialogueBanks": [0, 9, -2, 0, 8, 2]})",
         [](const PlayerData& d) {
             // 9 and -2 are no banks and the second 0 is a repeat, which leaves 0, 8 and 2 in file
             // order. The lowest valid number is -1, for Loose, so a check against 0 would lose
             // that bank.
             EXPECT_EQ(d.UnlockedDialogueBanks,
                       (std::vector<int32_t>{static_cast<int32_t>(Bank::EarlyGame),
                                             static_cast<int32_t>(Bank::BossDefeated),
                                             static_cast<int32_t>(Bank::Challenges)}));
         },
         "UnlockedDialogueBanks"},
        {"top scores unsorted, too many, not positive", R"({"TopScores": [5, 0, 900, -3, 40, 700, 12]})",
         [](const PlayerData& d) {
             // Dropping 0 and -3 leaves five scores. Sorted they are 900, 700, 40, 12 and 5, and
             // as four are kept the 5 falls off.
             EXPECT_EQ(d.TopScores, (std::vector<int32_t>{900, 700, 40, 12}));
         },
         "TopScores"},
        {"hand maps with unknown names and wrong values",
         R"({"ScoredHands": {"Varnel": 30, "Bogus": 5, "Flush": "x", "Royal": -4, "AceHigh": 9999999999},
             "TutorializedHands": {"Varnel": true, "FullHouse": 1, "Nope": true}})",
         [](const PlayerData& d) {
             // An unknown name or a value that is no number leaves no entry, so "Bogus" and
             // "Flush" are gone. A number out of range keeps its entry and is clamped: -4 becomes
             // 0, and 9999999999 becomes 84, the most AceHigh can hold.
             EXPECT_EQ(d.ScoredHands,
                       (std::map<H, int32_t>{{H::Varnel, 30}, {H::AceHigh, 84}, {H::Royal, 0}}));
             // FullHouse is dropped for its 1, which is not a flag, and "Nope" names no hand.
             EXPECT_EQ(d.TutorializedHands, (std::map<H, bool>{{H::Varnel, true}}));
         },
         "ScoredHands"},
        {"hand map not an object", R"({"ScoredHands": [1, 2]})",
         [](const PlayerData& d) { EXPECT_TRUE(d.ScoredHands.empty()); }, "ScoredHands"},
        {"language not a string", R"({"PreferredLanguage": 7})",
         [](const PlayerData& d) { EXPECT_EQ(d.PreferredLanguage, ""); }, "PreferredLanguage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveNotes log;
        const PlayerData d = Read(c.json, &log);
        c.check(d);
        EXPECT_TRUE(Mentions(log, c.logged)) << "no note names " << c.logged;
    }
}

TEST(PlayerData, AHostileListLogsAFewLinesNotOnePerEntry) {
    std::string deck = R"({"DeckCards": [)";
    // A comma goes before each card but the first. The text has to be valid JSON, or it would be
    // refused whole before a single card was looked at.
    for (int i = 0; i < 5000; ++i)
        deck += (i ? "," : "") + std::string(R"({"Suit": 9, "Value": 2})");
    deck += "]}";
    SaveNotes log;
    const PlayerData d = Read(deck, &log);
    EXPECT_TRUE(d.DeckCards.empty());
    // All 5000 cards are refused for their suit, yet the notes stay at five lines or fewer, so a
    // large bad file cannot flood the log.
    EXPECT_LE(log.Lines().size(), 5u);
}

TEST(PlayerData, DeepNestingIsDroppedWhileParsing) {
    // Deep enough that a reader calling itself once per bracket could run out of stack.
    const int depth = 200000;
    // The brackets balance, so the text is valid JSON and must be accepted. DeckCards comes after
    // the junk to show that reading picks up again behind it, and the card carries nested junk of
    // its own.
    std::string text =
        R"({"HasSeenIntro": true, "Junk": )" + std::string(depth, '[') + std::string(depth, ']') +
        R"(, "DeckCards": [{"Suit": 1, "Value": 5, "Extra": [[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]}]})";
    SaveNotes log;
    const PlayerData d = Read(text, &log);
    EXPECT_TRUE(d.HasSeenIntro);
    // The card survives without its nested member; only what lies too deep is dropped.
    ASSERT_EQ(d.DeckCards.size(), 1u);
    EXPECT_EQ(d.DeckCards[0]->Value, 5);
    EXPECT_TRUE(Mentions(log, "nested deeper"));
}

// Some of these are valid JSON but no object, such as the array, the string and null. Others break
// the grammar with a trailing comma or a second value after the first, and 1e400 is too large for
// a double.
TEST(PlayerData, TextThatIsNoRecordIsRefusedWithAReason) {
    for (const char* text : {"", "   ", "{", "not json", "[1, 2]", "\"text\"", "null", "{\"a\": 1,}",
                             "{\"a\": 1e400}", "{} {}"}) {
        SCOPED_TRACE(text);
        std::string error;
        // The notes pointer may be null, but the reason must still arrive through the error text.
        EXPECT_FALSE(PlayerData::FromJson(text, Player::BaseSaveLimits(), nullptr, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

// The bytes FF and FE cannot occur in UTF-8, and nlohmann's dump throws on such text by default.
// Saving must not fail over one bad string, so the writer puts U+FFFD, the bytes EF BF BD, in its
// place.
TEST(PlayerData, InvalidUtf8IsWrittenWithReplacementCharacters) {
    PlayerData d;
    d.PreferredLanguage = "Eng\xff\xfelish";
    std::string text;
    ASSERT_NO_THROW(text = d.ToJson());
    EXPECT_NE(text.find("Eng\xEF\xBF\xBD"), std::string::npos);
    // And it reads back as a (non-language) name.
    EXPECT_FALSE(Read(text).PreferredLanguage.empty());
}

} // namespace
} // namespace ms
