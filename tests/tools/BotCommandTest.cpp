/*
 * Runs `moonstone-tool bot` as a separate process and checks its exit status, its JSON output of
 * one line per game, and its complaints about bad arguments. The tests share no state.
 */
#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using test::Lines;
using test::RunTool;

TEST(BotCommand, PlaysWholeGamesAJsonLineEachTheSameForASeed) {
    const auto a = RunTool("bot --seed 3 --games 2");
    ASSERT_EQ(a.status, 0) << a.err;
    const auto lines = Lines(a.out);
    ASSERT_EQ(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto game = nlohmann::json::parse(lines[i]);
        // Games count from 1 in the output: the line at index 0 must say game 1.
        EXPECT_EQ(game["game"], i + 1);
        EXPECT_GT(game["total"].get<int>(), 0);
        EXPECT_GE(game["hands"].get<int>(), game["rowsWritten"].get<int>());
        EXPECT_EQ(game["rows"].size(), game["rowsWritten"].get<size_t>());
        EXPECT_GE(game["chips"].get<int>(), 0);
        EXPECT_FALSE(game.contains("unfinished"));
    }
    // A game of the output plays the same again from its deal number, whatever came before it.
    const auto first = nlohmann::json::parse(lines[1]);
    // Replays the second game alone, so a deal that leaned on the game before it would show up
    // here.
    const auto again = RunTool("bot --deal " + std::to_string(first["deal"].get<int64_t>()));
    ASSERT_EQ(again.status, 0) << again.err;
    auto replay = nlohmann::json::parse(Lines(again.out).at(0));
    EXPECT_EQ(replay["total"], first["total"]);
    EXPECT_EQ(replay["rows"], first["rows"]);
}

TEST(BotCommand, ThePlayerWhoNeverHoldsPlaysWholeGamesToo) {
    const auto r = RunTool("bot --seed 3 --games 3 --never-hold");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(Lines(r.out).size(), 3u);
    for (const auto& line : Lines(r.out)) {
        const auto game = nlohmann::json::parse(line);
        EXPECT_GT(game["total"].get<int>(), 0);
        EXPECT_FALSE(game.contains("unfinished"));
    }
}

TEST(BotCommand, BadArgumentsSayWhat) {
    // Covers values out of range at both ends, a value that is no number, a missing value and an
    // unknown flag; all exit with 2.
    for (const char* args : {"bot --games 0", "bot --games x", "bot --seed", "bot --deal 0",
                             "bot --deal 1000000000", "bot --fast"}) {
        const auto r = RunTool(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("moonstone-tool bot:"), std::string::npos) << args;
    }
    EXPECT_EQ(RunTool("bot --help").status, 0);
}

} // namespace
} // namespace ms
