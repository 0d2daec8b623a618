/*
 * Runs the tool's play scripts from start to finish and checks what comes back. Each test hands
 * over a script of waits and taps, splits the output into lines and parses them as JSON, so it has
 * to know how many lines its script prints. Taps pick a sign, a settings entry or the slot machine
 * by name, and the waits between them let one move finish before the next tap. Scripts that must
 * fail are judged by their exit status and by the line number and reason in the error text.
 */
#include "support/ReturningRun.h"
#include "support/ToolRun.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using test::Lines;
using test::RunTool;

// The first dump follows its tap with no wait between, so it catches the move to the Shop still
// under way. The second comes after a full 1.1 seconds at the last sign, when the place has
// settled.
TEST(PlaceScript, SignsAndSettingsAreTappedByName) {
    const char* script = "wait 1\n"
                         "tap sign Shop\n"
                         "dump\n"
                         "wait 1.1\n"
                         "read\n" // the barkeep's welcome at the counter
                         "tap sign Settings\n"
                         "wait 1.1\n"
                         "tap settings SFX\n"
                         "dump\n";
    auto r = test::RunReturning("--seed 4 -", script);
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    auto moving = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(moving["location"], "Shop");
    EXPECT_EQ(moving["locationChanging"], true);
    auto settled = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(settled["location"], "Settings");
    EXPECT_EQ(settled["locationChanging"], false);
    // The whole object is compared, so a member added to the dumped settings fails here until it
    // is listed too.
    EXPECT_EQ(settled["settings"],
              nlohmann::json(
                  {{"MusicOn", true}, {"SFXOn", false}, {"VibrationOn", false}, {"language", "English"}}));
    EXPECT_EQ(settled["credits"], false);
}

TEST(PlaceScript, AtTheCasinoTheSlotMachineIsPulledByName) {
    test::TempFolder data;
    {
        // The inner block ends the stream's life, so the save is flushed and closed before the
        // tool is started on this folder.
        std::ofstream save(data.path / "player.json");
        nlohmann::json returning = nlohmann::json::parse(test::ReturningPlayerSave());
        // These members replace or join those of the returning player's save, and the rest stay.
        // Bank 3 gives the pull a chip to take, so the dump after it reads 2.
        returning.update(nlohmann::json::parse(R"({"GamesPlayed": 1, "HasSeenShopIntro": true,
            "HasSeenCasinoIntro": true, "HasUnlockedCasino": true, "Bank": 3})"));
        save << returning.dump();
    }
    const std::string script = std::string(test::kPastTheWelcome) + "wait 2.5\n"
                                                                    "tap sign Shop\n"
                                                                    "wait 1.1\n"
                                                                    "tap sign Casino\n"
                                                                    "wait 1.1\n"
                                                                    "targets\n"
                                                                    "tap slot\n"
                                                                    "dump\n"
                                                                    "wait 6\n"
                                                                    "dump\n";
    auto r = RunTool("play --seed 4 --data-dir '" + data.path.string() + "' -", script);
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    // One line from targets and one from each of the two dumps; the taps and waits print nothing.
    ASSERT_EQ(lines.size(), 3u);
    const auto targets = nlohmann::json::parse(lines[0]);
    EXPECT_NE(std::find(targets.begin(), targets.end(), "slot"), targets.end()) << lines[0];
    auto pulled = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(pulled["location"], "Casino");
    EXPECT_EQ(pulled["bank"], 2);
    EXPECT_EQ(pulled["slot"]["spinning"], true);
    auto settled = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(settled["slot"]["spinning"], false);
    ASSERT_EQ(settled["slot"]["symbols"].size(), 3u);
    for (const auto& symbol : settled["slot"]["symbols"])
        EXPECT_TRUE(symbol == "Seven" || symbol == "Bell" || symbol == "Orange") << symbol;
}

TEST(PlaceScript, ATargetOutOfViewOrUnknownStopsTheRunNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\ntap sign Casino\n", "line 5: no sign Casino in view now"},
        {"wait 1\ntap sign Moon\n", "line 5: unknown location 'Moon'"},
        {"wait 1\ntap settings Music\n", "line 5: no settings Music in view now"},
        {"tap door Left\n", "line 4: unknown target 'door Left'"},
        {"wait 1\ntap sign Shop\nwait 1.1\ndeal\n", "line 7: no deal in view now"},
        {"wait 1\ntap sign Shop\nwait 1.1\nscore Varnel\n", "line 7: no row Varnel in view now"},
        {"wait 1\ntap slot\n", "line 5: no slot in view now"},
        {"wait 1\ntap slot 2\n", "line 5: expected 'slot'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto r = test::RunReturning("--seed 4 -", c.script);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace ms
