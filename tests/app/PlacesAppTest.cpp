/*
 * Runs the app on a fresh data folder with a scripted walk into the shop, back out and on to Quit,
 * then judges it by its exit status, the JSON lines it printed and the save it leaves behind.
 */
#include "AppTestSupport.h"
#include "support/ReturningPlayer.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace ms::test {
namespace {

TEST(PlacesApp, TheWindowWalksTheSaloonAndQuitsFromTheSettings) {
    TempFolder data;
    // The stream is a temporary that closes at the end of this statement, so the save is on disk
    // before the app starts.
    std::ofstream(data.path / "player.json") << ReturningPlayerSave();
    const std::string script = std::string(kPastTheWelcome) + "wait 1\n"
                                                              "tap sign Shop\n"
                                                              "wait 1.1\n"
                                                              "read\n"
                                                              "key Escape\n"
                                                              "wait 1.1\n"
                                                              "dump\n"
                                                              "tap settings Quit\n"
                                                              "wait 1\n"
                                                              "dump\n";
    ToolRun app = RunApp("--seed 5 --data-dir '" + data.path.string() + "' --script -", script);
    ASSERT_EQ(app.status, 0) << app.err;
    std::vector<nlohmann::json> dumps;
    // Other output may be mixed in, so only lines opening with a brace are parsed.
    for (const std::string& line : Lines(app.out))
        if (!line.empty() && line[0] == '{')
            dumps.push_back(nlohmann::json::parse(line));
    // The script asks for two dumps, the second after Quit; a single one shows that the app had
    // stopped by then.
    ASSERT_EQ(dumps.size(), 1u) << "the window closed before the last dump";
    EXPECT_EQ(dumps[0]["location"], "Settings");
    EXPECT_TRUE(std::filesystem::exists(data.path / "player.json"));
}

} // namespace
} // namespace ms::test
