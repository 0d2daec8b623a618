// The barkeep's dialogue banks: the shipped stories against the string file, the order in which a
// drink plays them across unlocks and a restart, and what a broken banks file leaves.

#include "EnglishLines.h"
#include "engine/Storage.h"
#include "game/dialogue/DialogueBankAssets.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/progress/AchievementManager.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace ms {
namespace {

namespace fs = std::filesystem;
using Bank = DialogueBankManager::BankName;
using Ids = std::vector<std::string>;

// A file that cannot be read or parsed is recorded as a failure, but the caller still gets a set
// without banks and runs on. EXPECT is needed because gtest's ASSERT macros return without a
// value, which a function returning the assets cannot do.
DialogueBankAssets ShippedBanks() {
    std::string error;
    auto assets = DialogueBankAssets::Parse(
        Storage::ReadFile(fs::path(MOONSTONE_ASSETS_DIR) / DialogueBankAssets::kPath).value_or(""), &error);
    EXPECT_TRUE(assets.has_value()) << error;
    return assets.value_or(DialogueBankAssets{});
}

// ---- The shipped stories --------------------------------------------------------------------------

TEST(DialogueBankData, EveryBankTheGameUnlocksIsThereInTheOrderOfTheBanks) {
    const DialogueBankAssets assets = ShippedBanks();
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(assets.problems.empty()) << assets.problems.front();
    // Loose and BrokenRuneBought are never unlocked by the game; every other bank has stories, and
    // they are offered in the order of the banks.
    const std::vector<Bank> expected = {Bank::EarlyGame,      Bank::EarlyShop,
                                        Bank::Challenges,     Bank::TarotUnlocked,
                                        Bank::TarotPurchased, Bank::TarotChallengeCompleted,
                                        Bank::CasinoUnlocked, Bank::BossDefeated};
    std::vector<Bank> order;
    for (const auto& bank : assets.banks)
        order.push_back(static_cast<Bank>(bank.BankName));
    EXPECT_EQ(order, expected);
    for (const auto& bank : assets.banks) {
        SCOPED_TRACE(DialogueBankManager::BankNameText(static_cast<Bank>(bank.BankName)));
        EXPECT_FALSE(bank.Dialogues.empty()) << "an empty bank";
        for (const auto& conversation : bank.Dialogues)
            EXPECT_FALSE(conversation.Lines.empty()) << conversation.name << " says nothing";
    }
}

TEST(DialogueBankData, EveryStoryLineHasItsEnglish) {
    const auto english = test::EnglishTable();
    // The range expression names a data member of a temporary, which keeps the whole temporary
    // alive for the loop. Going through a function that returned a reference would leave it
    // dangling.
    for (const auto& bank : ShippedBanks().banks)
        for (DialogueSCROB conversation : bank.Dialogues) {
            // Taken before the extra line is added below, so it holds the identifiers of the
            // story's real lines only.
            const Ids ids = DialogueBankManager::LineIdentifiers(conversation);
            // One more line makes the last identifier the one just past the story's end: a
            // two-line story gives its third. The loop variable is a copy, so the loaded banks are
            // not changed.
            conversation.Lines.emplace_back();
            test::ExpectConversationInEnglish(
                english, ids, DialogueBankManager::LineIdentifiers(conversation).back(), conversation.name);
        }
}

// ---- Playing the stories on the table -------------------------------------------------------------

// Three small banks of the test's own, EarlyGame unlocked by the returning player's save.
constexpr const char* kThreeBanks = R"({"banks": [
    {"bank": "EarlyGame", "conversations": [{"index": 1, "lines": 1}, {"index": 2, "lines": 2}]},
    {"bank": "EarlyShop", "conversations": [{"index": 7, "lines": 1}]},
    {"bank": "Challenges", "conversations": [{"index": 1, "lines": 1}, {"index": 2, "lines": 0}]}]})";

class DialogueBanks : public test::TableFixture {
protected:
    // The order matters: the table settles first, then the small banks replace whatever was
    // loaded, and last the lines shown so far are thrown away, so that a test's first Drink
    // returns only its own.
    void SetUp() override {
        Settle();
        Banks().LoadBanks(std::string(kThreeBanks));
        Dialogue().TakeShown();
    }
    DialogueBankManager& Banks() { return S().Get<DialogueBankManager>(); }
    DialogueManager& Dialogue() { return S().Get<DialogueManager>(); }
    // A drink: the next story, heard to its end; the lines shown.
    Ids Drink() {
        Banks().ShowNextDialogue();
        ReadDialogue();
        return Dialogue().TakeShown();
    }
    // Reads the position from the save file itself, not from the manager, so it proves what a
    // restart would find. A missing file, text that is not JSON (parsed without exceptions) or a
    // save without the key gives -1, which is no valid position.
    int32_t SavedIndex() {
        const auto text = Storage::ReadFile(platform->GetStorage().PathOf(Player::GetSaveFileName()));
        const auto j = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
        return j.is_object() && j.contains("DialogueIndex") ? j["DialogueIndex"].get<int32_t>() : -1;
    }
};

// The list grows from E1 E2 to E1 E2 C1 C2, and three drinks bring the position to 3. EarlyShop
// then makes it E1 E2 S7 C1 C2, where position 3 is C1 again. C2 follows and the position ends at
// 5, the length of the list, with S7 passed over.
TEST_F(DialogueBanks, DrinksFollowTheOrderOfTheBanksNotOfTheirUnlocking) {
    EXPECT_EQ(Drink(), (Ids{"EARLYGAME_BANK_1_LINE_1"}));
    Banks().UnlockBank(Bank::Challenges);
    EXPECT_EQ(Drink(), (Ids{"EARLYGAME_BANK_2_LINE_1", "EARLYGAME_BANK_2_LINE_2"}));
    EXPECT_EQ(Drink(), (Ids{"CHALLENGES_BANK_1_LINE_1"}));
    // EarlyShop comes before Challenges: its story is put in ahead of them and the position stays,
    // so the next drink is the one now standing there (Challenges' first, heard again).
    Banks().UnlockBank(Bank::EarlyShop);
    Banks().UnlockBank(Bank::EarlyShop); // once is enough
    // This list keeps the order of unlocking, unlike the stories, and the repeated unlock adds no
    // second entry.
    EXPECT_EQ(Banks().GetUnlockedBanks(),
              (std::vector<Bank>{Bank::EarlyGame, Bank::Challenges, Bank::EarlyShop}));
    EXPECT_EQ(Drink(), (Ids{"CHALLENGES_BANK_1_LINE_1"}));
    // A story without lines opens the box, closes it unasked, and still counts as told.
    EXPECT_EQ(Drink(), Ids{});
    EXPECT_EQ(Banks().GetDialogueIndex(), 5);
    EXPECT_FALSE(Banks().HasMoreDialogue());
    // Out of stories: the same line every time, the position kept, nothing saved.
    const int32_t saved = SavedIndex();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Drink(), (Ids{"BARKEEP_NO_MORE_DIALOGUE"}));
    EXPECT_EQ(Banks().GetDialogueIndex(), 5);
    EXPECT_EQ(SavedIndex(), saved);
    EXPECT_TRUE(S().Get<AchievementManager>().TakeUnlocked().empty()) << "the boss is not beaten";
}

TEST_F(DialogueBanks, OnceTheBossIsBeatenEveryDrinkPastTheLastStoryCompletesTheStory) {
    ThePlayer().HasBeatBoss = true;
    // Ends because each drink moves the position on by one; with only EarlyGame unlocked that is
    // two drinks.
    while (Banks().HasMoreDialogue())
        Drink();
    // Drops what was unlocked up to here, so that the rounds below see only their own achievement.
    S().Get<AchievementManager>().TakeUnlocked();
    // Two rounds, to show that the achievement is reported on each such drink and not just on the
    // first.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Drink(), (Ids{"BARKEEP_NO_MORE_DIALOGUE"}));
        EXPECT_EQ(S().Get<AchievementManager>().TakeUnlocked(), (Ids{"ACHIEVEMENT_STORY_COMPLETE"}));
    }
}

TEST_F(DialogueBanks, TheNewPositionIsSavedAsTheStoryStartsAndARestartGoesOnFromIt) {
    // The shipped stories replace the small banks because nothing calls LoadBanks again after the
    // reload, yet the story at the saved position must be the same on both sides of it.
    Banks().LoadBanks(Storage::ReadFile(fs::path(MOONSTONE_ASSETS_DIR) / DialogueBankAssets::kPath));
    Banks().UnlockBank(Bank::TarotUnlocked);
    Drink();
    // Quitting in the middle of a story does not replay it: the file has its new position already.
    Banks().ShowNextDialogue();
    EXPECT_TRUE(Dialogue().IsBusy());
    // The first drink took the position from 0 to 1 and the story now open took it to 2, though
    // its lines are still being told.
    EXPECT_EQ(SavedIndex(), 2);
    ReadDialogue();
    const auto& all = *Banks().AllUnlockedDialogue();
    // ASSERT, not EXPECT: the next line reads the third story, which would be out of range in a
    // shorter list.
    ASSERT_GT(all.size(), 2u);
    // Held by value, since the reference above points into the manager's own list and the
    // comparison comes after the reload.
    const Ids next = DialogueBankManager::LineIdentifiers(all[2]);

    Reload();
    Settle();
    EXPECT_EQ(Banks().GetDialogueIndex(), 2);
    EXPECT_EQ(Banks().GetUnlockedBanks(), (std::vector<Bank>{Bank::EarlyGame, Bank::TarotUnlocked}));
    Dialogue().TakeShown();
    EXPECT_EQ(Drink(), next);
}

// ---- A broken banks file --------------------------------------------------------------------------

struct BadBanksCase {
    // Also becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::string text;
    bool usable;          // the file is read at all
    // Matched as a part of the reported text, so a case need give only the telling words.
    std::string problem;  // the one problem it reports (empty: none)
    size_t conversations; // what is left, over all banks
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadBanksCase& c, std::ostream* os) {
    *os << c.name;
}

class BadBanksFile : public testing::TestWithParam<BadBanksCase> {};

TEST_P(BadBanksFile, LosesOnlyWhatItMustAndSaysWhy) {
    const BadBanksCase& c = GetParam();
    std::string error;
    const auto assets = DialogueBankAssets::Parse(c.text, &error);
    // Stops here on a mismatch, because everything after the early return reads through the
    // optional. A case that is rightly unusable needs only a reason; its problem and count are not
    // looked at.
    ASSERT_EQ(assets.has_value(), c.usable) << error;
    if (!assets) {
        EXPECT_FALSE(error.empty());
        return;
    }
    if (c.problem.empty()) {
        EXPECT_TRUE(assets->problems.empty()) << assets->problems.front();
    } else {
        ASSERT_EQ(assets->problems.size(), 1u);
        EXPECT_NE(assets->problems[0].find(c.problem), std::string::npos) << assets->problems[0];
    }
    size_t conversations = 0;
    for (const auto& bank : assets->banks)
        conversations += bank.Dialogues.size();
    EXPECT_EQ(conversations, c.conversations);
}

// The bank is pasted in as raw JSON, so a text value must bring its own quotes. That lets a case
// pass a number instead: with 5 and 3 the result is {"banks": [{"bank": 3, "conversations":
// [5]}]}.
std::string OneBank(const std::string& conversations, const std::string& bank = "\"EarlyGame\"") {
    return R"({"banks": [{"bank": )" + bank + R"(, "conversations": [)" + conversations + "]}]}";
}

// The first four cases break the outer shape and make the whole file unusable. In the others only
// the faulty entry is lost: of two entries with the same bank or index one stays, and an oversized
// line count is cut down while its conversation is kept. IndexTooBig is 2^64 - 1, which fits an
// unsigned 64-bit number but no signed one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBanksFile,
    testing::Values(
        BadBanksCase{"NotJson", "{\"banks\": [", false, "", 0},
        BadBanksCase{"NotAnObject", "[]", false, "", 0},
        BadBanksCase{"NoBanks", R"({"bank": []})", false, "", 0},
        BadBanksCase{"BanksNotAList", R"({"banks": {}})", false, "", 0},
        BadBanksCase{"Fine", OneBank(R"({"index": 1, "lines": 2}, {"index": 2, "lines": 0})"), true, "", 2},
        BadBanksCase{"UnknownBank", OneBank(R"({"index": 1, "lines": 2})", "\"LateGame\""), true,
                     "bank LateGame names no dialogue bank", 0},
        BadBanksCase{"BankNotText", OneBank(R"({"index": 1, "lines": 2})", "3"), true,
                     "bank entry 1 names no dialogue bank", 0},
        BadBanksCase{"BankTwice",
                     R"({"banks": [{"bank": "EarlyShop", "conversations": [{"index": 1, "lines": 1}]},
                                   {"bank": "EarlyShop", "conversations": [{"index": 2, "lines": 1}]}]})",
                     true, "is listed twice", 1},
        BadBanksCase{"NoConversations", R"({"banks": [{"bank": "EarlyGame"}]})", true,
                     "needs a \"conversations\" list", 0},
        BadBanksCase{"ConversationNotAnObject", OneBank(R"(5, {"index": 2, "lines": 1})"), true,
                     "conversation 1 is not an object", 1},
        BadBanksCase{"IndexMissing", OneBank(R"({"lines": 1})"), true, "needs an \"index\"", 0},
        BadBanksCase{"IndexNegative", OneBank(R"({"index": -1, "lines": 1})"), true, "needs an \"index\"", 0},
        BadBanksCase{"IndexTooBig", OneBank(R"({"index": 18446744073709551615, "lines": 1})"), true,
                     "needs an \"index\"", 0},
        BadBanksCase{"IndexTwice", OneBank(R"({"index": 4, "lines": 1}, {"index": 4, "lines": 3})"), true,
                     "uses index 4 again", 1},
        BadBanksCase{"LinesFractional", OneBank(R"({"index": 1, "lines": 1.5})"), true, "needs \"lines\"", 0},
        BadBanksCase{"LinesAsText", OneBank(R"({"index": 1, "lines": "2"})"), true, "needs \"lines\"", 0},
        BadBanksCase{"LinesHuge", OneBank(R"({"index": 1, "lines": 9223372036854775807})"), true,
                     "it keeps 32", 1},
        BadBanksCase{"TooDeep", OneBank(R"([[[[[[[[[[[[1]]]]]]]]]]]])"), true, "is not an object", 0}),
    [](const testing::TestParamInfo<BadBanksCase>& c) { return std::string(c.param.name); });

TEST_F(DialogueBanks, TheManagerLogsEachProblemAndAMissingFileLeavesNoStories) {
    // Cleared so that the checks below find only what these loads have logged.
    platform->GetLog().ClearLines();
    Banks().LoadBanks(std::nullopt);
    EXPECT_TRUE(
        platform->GetLog().Contains("data/banks.json is missing; the barkeep has no stories to tell"));
    // The banks from SetUp are gone: a load replaces the earlier set even when there is nothing to
    // put in its place.
    EXPECT_TRUE(Banks().m_dialogueBanks.empty());
    EXPECT_EQ(Drink(), (Ids{"BARKEEP_NO_MORE_DIALOGUE"}));
    Banks().LoadBanks(OneBank(R"({"index": 1, "lines": 1}, {"index": 1, "lines": 1})"));
    EXPECT_TRUE(platform->GetLog().Contains("uses index 1 again"));
    ASSERT_EQ(Banks().m_dialogueBanks.size(), 1u);
    EXPECT_EQ(Banks().m_dialogueBanks[0].Dialogues.size(), 1u);
}

} // namespace
} // namespace ms
