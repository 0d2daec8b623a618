/*
 * Drives the play tool from outside: each test hands RunTool a script of waits, taps and reports,
 * then checks the exit status, the printed JSON and the error text. The first test starts from a
 * hand-written save, takes a waiting reward and asks for a reading the bank can't pay for. The
 * second checks that a tap on something out of view, or a command with a surplus word, ends the
 * run with an error. Output is addressed by position, so the order of the reports in the script
 * fixes what each parsed line means.
 */
#include "support/ToolRun.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using test::Lines;
using test::RunTool;

// The tarot reader's targets and dump field, through the play tool as a bug report would use them: a
// player who has done The Lovers walks to her table, takes the reward and asks for the next reading
// without the chips for it.
TEST(TarotScript, TheRewardAndTheCardAnswerToTheirNames) {
    test::TempFolder data;
    // The stream is a temporary that closes at the end of this statement, so the whole save is on
    // disk before the tool starts. HasPendingTarotUnlock is what puts the reward on her table.
    std::ofstream(data.path / "player.json") << R"({"HasSeenIntro": true, "HasSeenShopIntro": true,
        "HasSeenTarotChallengeTutorial": true, "TrackedChallenge": -1, "TrackedTarotChallenge": -1,
        "AdditionalCardIndex": -1, "HasUnlockedTarot": true, "HasPendingTarotUnlock": true,
        "CompletedChallenges": [5], "Bank": 40, "UnlockedDialogueBanks": [0]})";
    const char* script = "wait 1\n"
                         "tap dialogue\n"
                         "wait 2\n"
                         "dump\n"
                         "tap sign Shop\n"
                         "wait 1.1\n"
                         "tap sign Tarot\n"
                         "wait 1.1\n"
                         "targets\n"
                         "dump\n"
                         "tap reward\n"
                         "wait 3\n"
                         "tap dialogue\n"
                         "wait 1\n"
                         "targets\n"
                         "dump\n"
                         "tap tarot\n"
                         "wait 1\n"
                         "dump\n";
    auto r = RunTool("play --seed 3 --data-dir '" + data.path.string() + "' -", script);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    // Six commands print, one line apiece: dump 0, targets 1, dump 2, targets 3, dump 4, dump 5. A
    // report added to the script shifts the indexes below.
    ASSERT_EQ(lines.size(), 6u) << r.out;
    const auto atTheTable = nlohmann::json::parse(lines[0])["tarot"];
    // The whole object is compared, so a field added to the tarot dump has to be added here too.
    EXPECT_EQ(atTheTable, nlohmann::json({{"next", "TheHermit"},
                                          {"price", 100},
                                          {"showingReward", false},
                                          {"onOffer", false},
                                          {"faceUp", false},
                                          {"card", nullptr}}));
    const auto withReward = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["tarot"]["showingReward"], true);
    EXPECT_NE(std::find(withReward.begin(), withReward.end(), "reward"), withReward.end()) << lines[1];
    EXPECT_EQ(std::find(withReward.begin(), withReward.end(), "tarot"), withReward.end()) << lines[1];

    const auto collected = nlohmann::json::parse(lines[3]);
    EXPECT_NE(std::find(collected.begin(), collected.end(), "tarot"), collected.end()) << lines[3];
    const auto after = nlohmann::json::parse(lines[4]);
    EXPECT_EQ(after["runes"]["IncrementValue"]["owned"], true);
    EXPECT_EQ(after["tarot"]["showingReward"], false);
    EXPECT_EQ(after["tarot"]["onOffer"], true);
    const auto& said = after["dialogue"];
    EXPECT_NE(std::find(said.begin(), said.end(), "TAROT_COMPLETE_THEHERMIT"), said.end()) << lines[4];

    // The Hermit costs 100 and the bank holds 40, so the press must leave the bank and the tracked
    // challenge as they were.
    const auto refused = nlohmann::json::parse(lines[5]);
    const auto& told = refused["dialogue"];
    EXPECT_NE(std::find(told.begin(), told.end(), "TAROT_INSUFFICIENT_FUNDS"), told.end()) << lines[5];
    EXPECT_EQ(refused["bank"], 40);
    EXPECT_EQ(refused["trackedTarotChallenge"], -1);
}

TEST(TarotScript, TheTargetsAreNamedOnlyWhileInView) {
    auto r = RunTool("play --seed 3 -", "wait 1\ntap tarot\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("line 2: no tarot in view now"), std::string::npos) << r.err;
    r = RunTool("play --seed 3 -", "tap reward 1\n");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("expected 'reward'"), std::string::npos) << r.err;
}

} // namespace
} // namespace ms
