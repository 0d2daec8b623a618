#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using test::Lines;
using test::RunTool;

const char* const kScript = "wait 1\n"
                            "dump\n"
                            "tap card 0\n"
                            "paint 2 3\n"
                            "deal\n"
                            "wait 1.2\n"
                            "dump\n"
                            "score Varnel\n"
                            "wait 1.5\n"
                            "dump\n";

TEST(PlayCommand, SameSeedAndScriptGiveTheSameOutput) {
    auto a = RunTool("play --seed 11 -", kScript);
    auto b = RunTool("play --seed 11 -", kScript);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    auto other = RunTool("play --seed 12 -", kScript);
    EXPECT_NE(a.out, other.out);
}

TEST(PlayCommand, DumpCarriesTheTableState) {
    auto r = RunTool("play --seed 5 -", kScript);
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    auto first = nlohmann::json::parse(lines[0]);
    for (const char* key : {"time",
                            "row",
                            "additional",
                            "selected",
                            "dealsLeft",
                            "cardsDealtThisGame",
                            "pile",
                            "dealing",
                            "gameOver",
                            "sheet",
                            "total",
                            "baseScore",
                            "bonus",
                            "bank",
                            "topScores",
                            "trackedChallenge",
                            "trackedTarotChallenge",
                            "location",
                            "hint",
                            "available",
                            "dialogue",
                            "achievements"})
        EXPECT_TRUE(first.contains(key)) << key;
    EXPECT_EQ(first["dealsLeft"], 2);
    EXPECT_EQ(first["row"].size(), 5u);
    EXPECT_EQ(first["pile"], 47);
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["dealsLeft"], 1);
    EXPECT_EQ(second["selected"], nlohmann::json({true, false, true, true, false}));
    EXPECT_EQ(second["row"][0], first["row"][0]);
    auto third = nlohmann::json::parse(lines[2]);
    EXPECT_GT(third["sheet"]["Varnel"].get<int>(), 0);
    EXPECT_EQ(third["total"], third["sheet"]["Varnel"]);
    EXPECT_EQ(third["dealsLeft"], 2);
}

TEST(PlayCommand, BadScriptsStopWithTheLineNamed) {
    struct Case {
        std::string script;
        const char* fragment;
    };
    const Case cases[] = {
        {"wait 1\njump\n", "line 2"},
        {"tap card 7\n", "line 1"},
        {"wait -1\n", "line 1"},
        {"wait 1\nscore NoSuchHand\n", "NoSuchHand"},
        {"# only a comment\n\nhold Varnel\n", "line 3"},
        {"wait 0x10\n", "line 1"},
        {"wait 1\nwait 1e3\n", "line 2"},
        {"hold Varnel 0x1\n", "line 1"},
        {"wait 1\r\n# a long comment\n" + std::string(5000, '#') + "\ndump\n",
         "line 3: longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        auto r = RunTool("play -", c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.script << " -> " << r.err;
    }
    EXPECT_EQ(RunTool("play --seed x -", "dump\n").status, 2);
    EXPECT_EQ(RunTool("play --frobnicate -", "dump\n").status, 2);
}

TEST(PlayCommand, RefusesScriptsThatCannotBeReadAndFlagsWithoutValues) {
    test::TempFolder data;
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"/no/such/script", "cannot read the script '/no/such/script'"},
        {"'" + data.path.string() + "'", "is a folder, not a script"},
        {"/dev/zero", "line 1: longer than 4096 bytes"},
        {"--data-dir --seed 3 -", "--data-dir needs a value, not the option '--seed'"},
        {"--seed --data-dir x -", "--seed needs a value, not the option '--data-dir'"},
        {"--seed 0x10 -", "--seed takes a whole number, not '0x10'"},
        {"--seed 1e3 -", "not '1e3'"},
        {"--seed -3 -", "not '-3'"},
        {"--seed", "--seed needs a value"},
    };
    for (const Case& c : cases) {
        const auto r = RunTool("play --data-dir '" + data.path.string() + "' " + c.args, "dump\n");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << " -> " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST(PlayCommand, ASecondRunOnTheSameFolderResumesTheGame) {
    test::TempFolder data;
    const std::string dir = "--data-dir '" + data.path.string() + "'";
    auto first = RunTool("play --seed 21 " + dir + " -", "wait 1\ntap card 1\ndeal\nwait 1.2\ndump\n");
    ASSERT_EQ(first.status, 0) << first.err;
    auto before = nlohmann::json::parse(Lines(first.out).back());
    auto second = RunTool("play --seed 99 " + dir + " -", "wait 1.5\ndump\n");
    ASSERT_EQ(second.status, 0) << second.err;
    auto after = nlohmann::json::parse(Lines(second.out).back());
    EXPECT_EQ(after["row"], before["row"]);
    EXPECT_EQ(after["dealsLeft"], before["dealsLeft"]);
    EXPECT_EQ(after["pile"], before["pile"]);
    EXPECT_EQ(after["cardsDealtThisGame"], before["cardsDealtThisGame"]);
}

} // namespace
} // namespace ms
