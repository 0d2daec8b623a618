#include "support/ReturningRun.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using test::Lines;
using test::RunTool;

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
    EXPECT_EQ(settled["settings"],
              nlohmann::json(
                  {{"MusicOn", true}, {"SFXOn", false}, {"VibrationOn", false}, {"language", "English"}}));
    EXPECT_EQ(settled["credits"], false);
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
