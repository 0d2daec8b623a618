#include "AppTestSupport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ms::test {
namespace {

using nlohmann::json;

// Scripts start in a folder holding a returning player's save (ReturningFolder) and first hear the
// welcome line out.
struct ReturningFolder : TempFolder {
    ReturningFolder() { std::ofstream(path / "player.json") << ReturningPlayerSave(); }
};

constexpr const char* kPlay = "wait 1\n"
                              "tap dialogue\n"
                              "wait 2\n"
                              "dump\n"
                              "tap card 0\n"
                              "tap card 2\n"
                              "dump\n"
                              "deal\n"
                              "wait 1.5\n"
                              "dump\n"
                              "paint 1 3 4\n"
                              "dump\n"
                              "score Varnel\n"
                              "wait 1.5\n"
                              "dump\n";

// The JSON lines of a run: dumps and target lists.
std::vector<json> JsonLines(const std::string& out) {
    std::vector<json> d;
    for (const std::string& line : Lines(out))
        if (!line.empty() && (line[0] == '{' || line[0] == '['))
            d.push_back(json::parse(line));
    return d;
}

std::vector<json> Dumps(const std::string& out) {
    std::vector<json> d = JsonLines(out);
    d.erase(std::remove_if(d.begin(), d.end(), [](const json& j) { return !j.is_object(); }), d.end());
    return d;
}

void CheckPlay(const std::vector<json>& d) {
    ASSERT_EQ(d.size(), 5u);
    const json& dealt = d[0];
    ASSERT_EQ(dealt["row"].size(), 5u);
    for (const auto& c : dealt["row"])
        EXPECT_TRUE(c.is_string()) << dealt.dump();
    EXPECT_EQ(dealt["dealsLeft"], 2);
    // Two taps hold slots 0 and 2.
    EXPECT_EQ(d[1]["selected"], json::parse("[true,false,true,false,false]"));
    // The deal replaced the other three and used a deal.
    EXPECT_EQ(d[2]["dealsLeft"], 1);
    EXPECT_EQ(d[2]["row"][0], dealt["row"][0]);
    EXPECT_EQ(d[2]["row"][2], dealt["row"][2]);
    EXPECT_EQ(d[2]["cardsDealtThisGame"], 8);
    // A drag across three cards selects all three, as a finger painting does.
    EXPECT_EQ(d[3]["selected"], json::parse("[true,true,true,true,true]"));
    // Scoring wrote the row into the sheet and started the next hand.
    EXPECT_GT(d[4]["sheet"]["Varnel"].get<int>(), 0);
    EXPECT_EQ(d[4]["total"], d[4]["sheet"]["Varnel"]);
    EXPECT_EQ(d[4]["dealsLeft"], 2);
}

TEST(AppEndToEnd, MouseEventsPlayAHandAndTheStateMatchesThePlayTool) {
    ReturningFolder appData, toolData;
    const std::string script = std::string("pointer mouse\n") + kPlay;
    ToolRun app = RunApp("--seed 11 --data-dir '" + appData.path.string() + "' --script -", script);
    ASSERT_EQ(app.status, 0) << app.err;
    const auto appDumps = Dumps(app.out);
    CheckPlay(appDumps);

    ToolRun tool = RunTool("play --seed 11 --data-dir '" + toolData.path.string() + "' -", kPlay);
    ASSERT_EQ(tool.status, 0) << tool.err;
    const auto toolDumps = Dumps(tool.out);
    ASSERT_EQ(toolDumps.size(), appDumps.size());
    for (size_t i = 0; i < toolDumps.size(); ++i)
        EXPECT_EQ(appDumps[i], toolDumps[i]) << "dump " << i;
}

TEST(AppEndToEnd, FingerEventsPlayTheSameHand) {
    ReturningFolder mouseData, touchData;
    ToolRun mouse = RunApp("--seed 5 --data-dir '" + mouseData.path.string() + "' --script -",
                           std::string("pointer mouse\n") + kPlay);
    ToolRun touch = RunApp("--seed 5 --data-dir '" + touchData.path.string() + "' --script -",
                           std::string("pointer touch\n") + kPlay);
    ASSERT_EQ(touch.status, 0) << touch.err;
    auto t = Dumps(touch.out);
    auto m = Dumps(mouse.out);
    CheckPlay(t);
    // The same hand, but only the mouse hovers over what it last pressed.
    ASSERT_EQ(t.size(), m.size());
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i]["hover"], "") << "dump " << i;
        t[i].erase("hover");
        m[i].erase("hover");
    }
    EXPECT_EQ(t, m);
}

// A whole game by named targets and keys: a held card, a deal by the Space key, a written row, the
// cube, the end-game button's two taps, the language key, and the next game. The barkeep's words on
// the first Varnel (two lines) and the first game over (three) are confirmed away with Enter.
constexpr const char* kGame = "wait 1\n"
                              "key Return\n"
                              "wait 2\n"
                              "targets\n"
                              "tap card 0\n"
                              "key Space\n"
                              "wait 1.5\n"
                              "tap row Varnel\n"
                              "wait 1.5\n"
                              "key Return\nwait 0.1\nkey Return\nwait 0.6\n"
                              "tap cube\n"
                              "tap end-game\n"
                              "tap end-game\n"
                              "wait 1.5\n"
                              "key Return\nwait 0.1\nkey Return\nwait 0.1\nkey Return\nwait 0.6\n"
                              "targets\n"
                              "dump\n"
                              "key L\n"
                              "dump\n"
                              "key Space\n"
                              "wait 1.5\n"
                              "dump\n";

TEST(AppEndToEnd, AGameByNamedTargetsPlaysAlikeInTheWindowAndTheTool) {
    ReturningFolder appData, toolData;
    ToolRun app = RunApp("--seed 13 --data-dir '" + appData.path.string() + "' --script -", kGame);
    ASSERT_EQ(app.status, 0) << app.err;
    const auto a = JsonLines(app.out);
    ASSERT_EQ(a.size(), 5u) << app.out;
    EXPECT_NE(std::find(a[0].begin(), a[0].end(), "end-game"), a[0].end()) << a[0];
    EXPECT_EQ(a[1], json({"deal", "sign Shop", "cube"}));
    const json& over = a[2];
    EXPECT_TRUE(over["gameOver"]);
    EXPECT_EQ(over["gamesPlayed"], 1);
    const int total = over["total"];
    EXPECT_GT(total, 0);
    EXPECT_EQ(over["topScores"], json({total}));
    EXPECT_EQ(over["bank"], total / 50 * 3);
    // The language key goes through to the next language of the cycle.
    EXPECT_EQ(a[3]["language"], "French");
    EXPECT_FALSE(a[4]["gameOver"]);
    EXPECT_EQ(a[4]["dealsLeft"], 2);

    ToolRun tool = RunTool("play --seed 13 --data-dir '" + toolData.path.string() + "' -", kGame);
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(JsonLines(tool.out), a);
}

// A hand by the script's pad alone: in the window the pad is a virtual SDL controller, so its
// buttons come through SDL's controller events; the tool gives the same presses to the input layer.
constexpr const char* kPadHand = "pad connect playstation\n"
                                 "wait 1\n"
                                 "pad a\n"
                                 "wait 2\n"
                                 "dump\n"
                                 "pad dpdown\n"
                                 "pad a\n"
                                 "pad x\n"
                                 "wait 1.5\n"
                                 "pad dpup\n"
                                 "pad a\n"
                                 "wait 1.5\n"
                                 "dump\n"
                                 "pad hold a 0.8\n"
                                 "wait 1\n"
                                 "dump\n"
                                 "pad a\n"
                                 "pad a\n"
                                 "wait 1\n"
                                 "pad a\n"
                                 "wait 1.5\n"
                                 "pad disconnect\n"
                                 "dump\n";

TEST(AppEndToEnd, AHandByThePadPlaysAlikeInTheWindowAndTheTool) {
    ReturningFolder appData, toolData;
    ToolRun app = RunApp("--seed 13 --data-dir '" + appData.path.string() + "' --script -", kPadHand);
    ASSERT_EQ(app.status, 0) << app.err;
    EXPECT_NE(app.err.find("Gamepad connected: Moonstone script pad (PlayStation buttons)"),
              std::string::npos)
        << app.err;
    const auto a = Dumps(app.out);
    ASSERT_EQ(a.size(), 4u) << app.out;
    EXPECT_EQ(a[0]["cursor"], json::parse(R"({"shown": true, "mode": "world", "target": "deal"})"));
    EXPECT_EQ(a[0]["dealsLeft"], 2);
    // Card 3 held through two deals, and the cursor over on the sheet's best row.
    EXPECT_EQ(a[1]["row"][3], a[0]["row"][3]);
    EXPECT_EQ(a[1]["dealsLeft"], 0);
    EXPECT_EQ(a[1]["cursor"]["mode"], "button");
    // The long press on it: the row's help, nothing written.
    EXPECT_TRUE(a[2]["dialogueActive"]);
    EXPECT_EQ(a[2]["sheet"], a[1]["sheet"]);
    // Read out, then written; the pad pulled out hands back to the mouse.
    EXPECT_EQ(a[3]["dealsLeft"], 2);
    EXPECT_EQ(a[3]["cursor"]["shown"], false);
    EXPECT_NE(a[3]["sheet"], a[1]["sheet"]);

    ToolRun tool = RunTool("play --seed 13 --data-dir '" + toolData.path.string() + "' -", kPadHand);
    ASSERT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(Dumps(tool.out), a);
}

TEST(AppEndToEnd, AKeyAndAScreenshotFromTheScript) {
    TempFolder data;
    const auto shot = data.path / "mid-game.png";
    ToolRun r = RunApp(
        "--seed 2 --window 800x450 --data-dir '" + (data.path / "save").string() + "' --script -",
        "wait 1.0\nkey Right\nkey Enter\nframes 5\nresize 640x640\nscreenshot " + shot.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    Picture pic(shot);
    ASSERT_TRUE(pic.Ok());
    EXPECT_EQ(pic.Width(), 640);
    EXPECT_EQ(pic.Height(), 640);
}

TEST(AppEndToEnd, BadScriptsStopWithAClearMessage) {
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"tap card 9\n", "line 1"},
        {"wait 0.1\nfly away\n", "line 2"},
        {"pointer pen\n", "pointer takes"},
        {"key Q\n", "unknown key"},
        {"resize 10x10\n", "resize takes"},
        {"wait 0.1\ntap saloon-door\n", "line 2: unknown target"},
        // Decimal numbers only, in the play tool's commands and the window's own.
        {"wait 0x10\n", "line 1"},
        {"frames 0x10\n", "frames takes"},
        {"frames 10abc\n", "frames takes"},
        {"click 0x10 5\n", "click takes"},
        {"click 1e3 5\n", "click takes"},
        {"resize 0x500x400\n", "resize takes"},
        {"resize 1280x720px\n", "resize takes"},
    };
    for (const Case& c : cases) {
        TempFolder data;
        ToolRun r = RunApp("--data-dir '" + data.path.string() + "' --script -", c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << " -> " << r.err;
    }
}

TEST(AppEndToEnd, ScriptsThatCannotBeReadAreRefused) {
    TempFolder data;
    struct Case {
        std::string script;
        const char* says;
    };
    const Case cases[] = {
        {data.path.string(), "is a folder, not a script"},
        {(data.path / "missing.txt").string(), "cannot read the script"},
        {"/dev/zero", "line 1: longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        ToolRun r = RunApp("--data-dir '" + (data.path / "save").string() + "' --script '" + c.script + "'");
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << " -> " << r.err;
    }
}

TEST(AppEndToEnd, CommandLine) {
    ToolRun help = RunApp("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
    ToolRun version = RunApp("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find(MOONSTONE_VERSION), std::string::npos);
    for (const char* bad : {"--frobnicate", "--seed x", "--window 5x5", "--frames"}) {
        ToolRun r = RunApp(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("moonstone: "), std::string::npos) << bad;
        EXPECT_TRUE(r.out.empty()) << bad;
    }
    TempFolder data;
    const auto file = data.path / "not-a-folder";
    std::ofstream(file) << "x";
    ToolRun notDir = RunApp("--data-dir '" + file.string() + "' --frames 1");
    EXPECT_EQ(notDir.status, 2);
    EXPECT_NE(notDir.err.find("not a folder"), std::string::npos);
}

// A --data-dir that is no folder, or cannot be made one, is refused before anything starts, by the
// window and the tool alike.
TEST(AppEndToEnd, BothProgramsRefuseADataDirThatCannotBeAFolder) {
    namespace fs = std::filesystem;
    TempFolder data;
    const fs::path file = data.path / "a-file";
    std::ofstream(file) << "keep me";
    fs::create_symlink(file, data.path / "link-to-a-file");
    fs::create_symlink(data.path / "nowhere", data.path / "dangling-link");
    struct Case {
        fs::path dir;
        const char* says;
    };
    const Case cases[] = {
        {file, "is not a folder"},
        {data.path / "link-to-a-file", "is not a folder"},
        {file / "save", "cannot create"},
        {data.path / "dangling-link", "cannot create"},
        {"/proc/moonstone-saloon/save", "cannot create"},
    };
    for (const Case& c : cases) {
        const std::string quoted = "'" + c.dir.string() + "'";
        for (const ToolRun& r : {RunApp("--data-dir " + quoted + " --frames 1"),
                                 RunTool("play --data-dir " + quoted + " -", "dump\n")}) {
            SCOPED_TRACE(c.dir.string());
            EXPECT_EQ(r.status, 2) << r.err;
            EXPECT_NE(r.err.find("--data-dir: "), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_EQ(Slurp(file), "keep me");
    EXPECT_FALSE(fs::exists(data.path / "nowhere"));
}

TEST(AppEndToEnd, ScreenshotAfterFixedFrames) {
    TempFolder data;
    const auto shot = data.path / "first.png";
    ToolRun r = RunApp("--seed 1 --window 960x540 --frames 90 --data-dir '" + (data.path / "save").string() +
                       "' --screenshot '" + shot.string() + "' --bench-report");
    ASSERT_EQ(r.status, 0) << r.err;
    Picture pic(shot);
    ASSERT_TRUE(pic.Ok());
    EXPECT_EQ(pic.Width(), 960);
    EXPECT_EQ(pic.Height(), 540);
    EXPECT_NE(r.out.find("bench first_present_ms="), std::string::npos);
    EXPECT_NE(r.out.find("peak_rss_kib="), std::string::npos);
    // A new player's first frames are the barkeep's introduction: nothing is saved before it is read.
    EXPECT_FALSE(std::filesystem::exists(data.path / "save" / "player.json"));
    // The game saves into the folder it was given once there is a table to save.
    ReturningFolder returning;
    ToolRun played = RunApp("--seed 1 --data-dir '" + returning.path.string() + "' --script -",
                            "wait 1\ntap dialogue\nwait 2\n");
    ASSERT_EQ(played.status, 0) << played.err;
    const auto saved = json::parse(Slurp(returning.path / "player.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["DisplayedCards"].size(), 5u);
    EXPECT_TRUE(saved["DisplayedCards"][0].is_object()) << "the dealt row was saved";
}

} // namespace
} // namespace ms::test
