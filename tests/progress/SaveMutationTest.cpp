/*
 * Damages the player's save on disk in known ways, reloads the game from it and checks what the
 * running game made of it. The fixture first lets the game write a sound save and keeps its JSON,
 * which the table of mutations copies, alters and writes back one case at a time. After each
 * reload the tests look at the live objects, the log and the copy kept beside the save. A second
 * test puts things in the save's place that are no readable document, and a third reloads an
 * untouched save as the control.
 */
#include "game/dialogue/DialogueBankManager.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace ms {
namespace {

using H = HandScorer::HandTypes;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Builds a card with neutral extras: both modifiers 0, Challenge -1, not affected by a rune. A
// case that needs more overwrites the field afterwards, as the gold cards do with DealModifier.
Json Card(int32_t suit, int32_t value) {
    return Json{{"CardType", 0},     {"Suit", suit},       {"Challenge", -1},      {"Value", value},
                {"DealModifier", 0}, {"ScoreModifier", 0}, {"RuneAffected", false}};
}

// A file the game wrote, changed the way an editor or a damaged disk changes it, is read into what
// play can reach: the game uses the nearest reachable value, the log names the member, and the file
// as it was is kept beside the save before anything overwrites it.
class SaveMutations : public test::TableFixture {
public:
    // For the checks of the table below.
    using TableFixture::Game;
    using TableFixture::Row;
    using TableFixture::S;
    using TableFixture::Sheet;
    using TableFixture::TheDeck;
    using TableFixture::ThePlayer;

    // How often a card of this face lies in the pile, the row and the additional slot.
    size_t Copies(CardData::Suits suit, int32_t value) {
        size_t n = 0;
        // Each comparison adds 0 or 1 to the count. Row slots can be null and are tested first.
        for (const auto& c : TheDeck().Cards)
            n += c->Suit == suit && c->Value == value;
        for (const auto& c : Row().GetCardData(false))
            n += c && c->Suit == suit && c->Value == value;
        return n;
    }

protected:
    void SetUp() override {
        Settle();
        Advance(1.0);
        // A new player's bank is 0, so 77 tells a game restored from this save from one that
        // started afresh.
        ThePlayer().Bank = 77;
        ThePlayer().CanSave = true;
        ThePlayer().SavePlayerData();
        m_saved = Json::parse(ReadSave("player.json"));
    }

    // The placeholder for an absent file is not valid JSON, so parsing it in SetUp throws instead
    // of passing on an empty document.
    std::string ReadSave(const std::string& name) {
        return Storage::ReadFile(platform->GetStorage().PathOf(name)).value_or("<missing>");
    }
    // Counts lines holding the fragment, not occurrences within a line.
    size_t LogCount(const std::string& fragment) {
        const auto& lines = platform->GetLog().Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }
    Json m_saved;
};

// One damaged save: how to alter the sound document, which member the log has to name, and what
// the reloaded game must then hold.
struct Mutation {
    const char* name;
    std::function<void(Json&)> change;
    const char* member; // the log line names it
    std::function<void(SaveMutations&)> check;
};

TEST_F(SaveMutations, UnreachableValuesAreReadAsReachableOnesAndTheFileIsKept) {
    // An out-of-range value is not always cut to the nearest limit. A Flush of 85 becomes 80 and a
    // Bank of -500 becomes 0, but a BaseScore of 2147483647 falls to 0 and a TrackedChallenge of 7
    // to None.
    const Mutation mutations[] = {
        {"99 deals", [](Json& j) { j["DealCount"] = 99; }, "DealCount",
         [](SaveMutations& t) { EXPECT_EQ(t.Game().GetDealsLeft(), t.Game().m_deals); }},
        {"2,000 aces of spades in the pile",
         [](Json& j) { j["DeckCards"] = Json(std::vector<Json>(2000, Card(3, 14))); }, "DeckCards",
         [](SaveMutations& t) {
             EXPECT_EQ(t.Copies(CardData::Suits::Spades, 14), 1u);
             // The surviving ace may lie in the pile or already in the row, so the pile holds one
             // card or none.
             EXPECT_LE(t.TheDeck().Cards.size(), 1u);
         }},
        {"five identical cards dealt back as the row",
         [](Json& j) {
             j["DisplayedCards"] = Json(std::vector<Json>(5, Card(2, 7)));
             // Empties the additional slot, so that no card from there adds to the counts below.
             j["AdditionalCardIndex"] = -1;
             j["AdditionalCardData"] = nullptr;
         },
         "DisplayedCards",
         [](SaveMutations& t) {
             const auto row = t.Row().GetCardData(false);
             EXPECT_EQ(std::count_if(row.begin(), row.end(), [](const CardRef& c) { return c != nullptr; }),
                       1);
             EXPECT_EQ(t.Copies(CardData::Suits::Hearts, 7), 1u);
         }},
        {"a score for a row the sheet does not have",
         [](Json& j) { j["ScoredHands"]["EvenFullHouse"] = 300; }, "ScoredHands",
         [](SaveMutations& t) {
             EXPECT_EQ(t.Sheet().GetScoredHands().count(H::EvenFullHouse), 0u);
             // The 300 must not reach the total either, even though its row is gone.
             EXPECT_EQ(t.Sheet().TotalScore(), 0);
         }},
        {"a score the row's hand type cannot make", [](Json& j) { j["ScoredHands"]["Flush"] = 85; },
         "ScoredHands.Flush",
         [](SaveMutations& t) { EXPECT_EQ(t.Sheet().GetScoredHands().at(H::Flush), 80); }},
        {"a base score no full sheet carried over", [](Json& j) { j["BaseScore"] = 2147483647; }, "BaseScore",
         [](SaveMutations& t) {
             EXPECT_EQ(t.Sheet().BaseScore(), 0);
             EXPECT_EQ(t.Sheet().TotalScore(), 0);
         }},
        {"a debt", [](Json& j) { j["Bank"] = -500; }, "Bank",
         [](SaveMutations& t) { EXPECT_EQ(t.ThePlayer().Bank, 0); }},
        {"more chips than a bank holds", [](Json& j) { j["Bank"] = 2000000000; }, "Bank",
         [](SaveMutations& t) { EXPECT_EQ(t.ThePlayer().Bank, SaveLimits::kMaxBank); }},
        {"100,000 completed challenges",
         [](Json& j) {
             Json list = Json::array();
             // The ids 0 to 10 are all acceptable ones; only the repetition is wrong, so one of
             // each remains.
             for (int i = 0; i < 100000; ++i)
                 list.push_back(i % 11);
             j["CompletedChallenges"] = list;
         },
         "CompletedChallenges",
         [](SaveMutations& t) {
             EXPECT_EQ(t.ThePlayer().m_completedChallenges,
                       (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
         }},
        {"10,000 gold cards",
         [](Json& j) {
             Json list = Json::array();
             for (int i = 0; i < 10000; ++i) {
                 // 4 and 13 share no factor, so i from 0 to 51 gives 52 different faces, from suit
                 // 0 value 2 to suit 3 value 14, before any repeats. Dropping duplicates alone
                 // would therefore still leave 52 cards.
                 Json c = Card(i % 4, 2 + i % 13);
                 c["DealModifier"] = 1;
                 list.push_back(c);
             }
             j["GoldCards"] = list;
         },
         "GoldCards",
         [](SaveMutations& t) {
             EXPECT_EQ(t.ThePlayer().m_goldCards.size(),
                       static_cast<size_t>(SaveLimits::kBaseChallengeCount));
         }},
        {"a dialogue index past every conversation", [](Json& j) { j["DialogueIndex"] = 2147483647; },
         "DialogueIndex",
         [](SaveMutations& t) {
             // Read as the end of what the unlocked banks have to tell: nothing more is said.
             EXPECT_FALSE(t.S().Get<DialogueBankManager>().HasMoreDialogue());
             EXPECT_GE(t.S().Get<DialogueBankManager>().GetDialogueIndex(), 0);
         }},
        {"a tarot challenge tracked as a base challenge", [](Json& j) { j["TrackedChallenge"] = 7; },
         "TrackedChallenge",
         [](SaveMutations& t) { EXPECT_EQ(t.ThePlayer().TrackedChallenge, CardData::Challenges::None); }},
        {"more upgrades than challenges", [](Json& j) { j["CardsUpgraded"] = 40; }, "CardsUpgraded",
         [](SaveMutations& t) { EXPECT_EQ(t.ThePlayer().CardsUpgraded, SaveLimits::kBaseChallengeCount); }},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(m.name);
        // A fresh copy for each case, so no change carries over into the next.
        Json j = m_saved;
        m.change(j);
        const std::string text = j.dump(2);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the reload. Binary mode keeps the bytes equal to the text compared below.
        std::ofstream(platform->GetStorage().PathOf("player.json"), std::ios::binary) << text;
        fs::remove(platform->GetStorage().PathOf("player.json.corrupt"));
        // The counts below must cover this case's load only.
        platform->GetLog().ClearLines();

        runner->Reload();
        Settle();
        Advance(1.5);
        m.check(*this);
        // One change may log several lines for its member, hence at least one, while the file is
        // set aside exactly once per load.
        EXPECT_GE(LogCount(std::string("Save file: ") + m.member), 1u);
        EXPECT_EQ(LogCount("kept it as player.json.corrupt"), 1u);
        EXPECT_EQ(ReadSave("player.json.corrupt"), text);
    }
}

// What is no save file at all is never read: moved aside whole, and a new player starts.
TEST_F(SaveMutations, WhatIsNoFileOrTooLargeIsKeptAsideAndANewPlayerStarts) {
    const fs::path save = platform->GetStorage().PathOf("player.json");
    const fs::path kept = platform->GetStorage().PathOf("player.json.corrupt");
    struct Case {
        const char* name;
        std::function<void()> make;
        fs::file_type keptAs;
    };
    // Opening the pipe for reading would wait for a writer, and reading the device would never
    // reach an end, so a load that tried either would hang here.
    const Case cases[] = {
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", save); },
         fs::file_type::symlink},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a 200 MB file",
         [&] {
             std::ofstream(save) << "{";
             fs::resize_file(save, 200u * 1024 * 1024); // sparse
         },
         fs::file_type::regular},
        {"a folder", [&] { fs::create_directory(save); }, fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the previous case left, folders included. A link is removed itself,
        // without touching its target.
        fs::remove_all(save);
        fs::remove_all(kept);
        // Leaves nothing of the game saved in SetUp beside the save.
        fs::remove(platform->GetStorage().PathOf("player.json.bak"));
        c.make();
        platform->GetLog().ClearLines();

        runner->Reload();
        Settle();
        Advance(1.5);
        EXPECT_EQ(ThePlayer().Bank, 0);
        EXPECT_EQ(LogCount("kept it as player.json.corrupt; starting as a new player"), 1u);
        // Looks at the entry itself: following the link would report the device's type. An
        // unchanged type shows that the entry was moved, not copied by content.
        EXPECT_EQ(fs::symlink_status(kept).type(), c.keptAs);
        // The new game's first deal saved a file of its own in its place.
        EXPECT_EQ(fs::symlink_status(save).type(), fs::file_type::regular);
    }
}

// The control for the tests above: an undamaged save must cause no repair line for any member and
// no kept copy.
TEST_F(SaveMutations, TheGamesOwnFileIsNotKeptAside) {
    runner->Reload();
    Settle();
    Advance(1.5);
    EXPECT_EQ(LogCount("Save file:"), 0u);
    EXPECT_FALSE(platform->GetStorage().Exists("player.json.corrupt"));
}

} // namespace
} // namespace ms
