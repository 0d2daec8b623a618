/*
 * Feeds scripts to `moonstone-tool play` on standard input and checks the exit status, the JSON on
 * standard output and the messages on standard error. Each `dump` or `targets` in a script prints
 * one line, so the tests pick lines by the order of those commands. Most runs start from a
 * returning player's save, whose welcome line has to be tapped away before the table can be
 * played. Tests that look at the save file or run twice on one save keep a TempFolder of their
 * own.
 */
#include "support/FailingDisk.h"
#include "support/ReturningPlayer.h"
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

using test::RunReturning;

// Three dumps: the fresh hand, the hand after one deal, and the table after a row is written. Card
// 0 is held by a tap and cards 2 and 3 by one drag, which leaves slots 1 and 4 to be dealt again.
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

// RunReturning makes a new folder for each run, so no save carries over and the seed is the only
// thing that differs between the runs. Whole outputs are compared, so a single changed value in
// one of the dumps is enough to fail.
TEST(PlayCommand, SameSeedAndScriptGiveTheSameOutput) {
    auto a = RunReturning("--seed 11 -", kScript);
    auto b = RunReturning("--seed 11 -", kScript);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    auto other = RunReturning("--seed 12 -", kScript);
    EXPECT_NE(a.out, other.out);
}

TEST(PlayCommand, DumpCarriesTheTableState) {
    auto r = RunReturning("--seed 5 -", kScript);
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    auto first = nlohmann::json::parse(lines[0]);
    // Only the presence of the keys is checked in this loop. A key holding null counts as present,
    // which `line` and `tutorialStep` rely on: both are null in this very dump.
    for (const char* key : {"time",
                            "row",
                            "additional",
                            "selected",
                            "dealsLeft",
                            "cardsDealtThisGame",
                            "pile",
                            "dealing",
                            "gameOver",
                            "claimingPrize",
                            "goldOptions",
                            "sheet",
                            "total",
                            "baseScore",
                            "bonus",
                            "bank",
                            "topScores",
                            "gamesPlayed",
                            "trackedChallenge",
                            "trackedTarotChallenge",
                            "location",
                            "language",
                            "hint",
                            "available",
                            "dialogue",
                            "dialogueActive",
                            "line",
                            "tutorialStep",
                            "runes",
                            "canTapCard",
                            "achievements",
                            "cursor"})
        EXPECT_TRUE(first.contains(key)) << key;
    EXPECT_EQ(first["dealsLeft"], 2);
    EXPECT_EQ(first["row"].size(), 5u);
    // The five cards in the row and the 47 in the pile make 52.
    EXPECT_EQ(first["pile"], 47);
    EXPECT_EQ(first["runes"]["Join"],
              nlohmann::json::parse(R"({"owned": false, "charged": true, "armed": false})"));
    EXPECT_EQ(first["runes"].size(), 6u);
    EXPECT_EQ(first["canTapCard"], true);
    // No pad and no key yet: the cursor waits, put away, on its home.
    EXPECT_EQ(first["cursor"],
              nlohmann::json::parse(R"({"shown": false, "mode": "world", "target": "deal"})"));
    // The welcome line was heard out: the box is closed, and this player never had the guided hand.
    EXPECT_EQ(first["dialogueActive"], false);
    EXPECT_TRUE(first["line"].is_null());
    EXPECT_TRUE(first["tutorialStep"].is_null());
    auto second = nlohmann::json::parse(lines[1]);
    // One deal has been spent, 2 down to 1, and the three held slots still show as selected after
    // it.
    EXPECT_EQ(second["dealsLeft"], 1);
    EXPECT_EQ(second["selected"], nlohmann::json({true, false, true, true, false}));
    // Slot 0 was held, so its card must survive the deal.
    EXPECT_EQ(second["row"][0], first["row"][0]);
    auto third = nlohmann::json::parse(lines[2]);
    EXPECT_GT(third["sheet"]["Varnel"].get<int>(), 0);
    // Varnel is the one row written so far, so the total has nothing else to add.
    EXPECT_EQ(third["total"], third["sheet"]["Varnel"]);
    // Writing a row starts the next hand, which brings the deals back from 1 to 2.
    EXPECT_EQ(third["dealsLeft"], 2);
}

// A script error ends the run with status 2 and a message that names the line or the word at
// fault. Some cases fail on the wording itself, others only when the command meets the table, such
// as a rune that exists but is not in view.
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
        {"rune Frobnicate\n", "unknown rune 'Frobnicate'"},
        {"wait 1\nrune Join\n", "line 2: no rune Join in view now"},
        {"wait 1\ntap saloon-door\n", "line 2: unknown target 'saloon-door'"},
        {"tap card\n", "expected 'card <slot 0-4>'"},
        {"tap deal now\n", "expected 'deal'"},
        {"tap row NoSuchHand\n", "unknown hand type 'NoSuchHand'"},
        {"wait 1\ntap challenge-card\n", "line 2: no challenge-card in view now"},
        {"key Q\n", "unknown key 'Q'"},
        {"targets now\n", "takes no arguments"},
        {"screenshot shot.png\n", "needs the window"},
        {"wait 0x10\n", "line 1"},
        {"wait 1\nwait 1e3\n", "line 2"},
        {"hold Varnel 0x1\n", "line 1"},
        {"pad a\n", "line 1: no pad is connected ('pad connect' first)"},
        {"pad connect\npad connect\n", "line 2: the script's pad is connected already"},
        {"pad disconnect\n", "line 1: no pad"},
        {"pad z\n", "unknown pad button 'z'"},
        {"pad hold a\n", "expected 'pad hold <button> <seconds>'"},
        {"pad connect atari\n", "unknown pad type 'atari'"},
        {"pad\n", "expected 'pad <button>'"},
        {"wait 1\r\n# a long comment\n" + std::string(5000, '#') + "\ndump\n",
         "line 3: longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        auto r = RunTool("play -", c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.script << " -> " << r.err;
    }
    // The script is good in these two runs, so the status of 2 comes from the flags alone.
    EXPECT_EQ(RunTool("play --seed x -", "dump\n").status, 2);
    EXPECT_EQ(RunTool("play --frobnicate -", "dump\n").status, 2);
}

// The script's pad: plugged in it takes over, the d-pad moves the cursor from the deal button down to
// the row and over to the sheet, and the confirm holds a card; pulled out it hands back to the mouse.
TEST(PlayCommand, ThePadMovesTheCursorAndTheDumpSaysWhereItIs) {
    // The four dumps come after plugging in, after the hold on the row, after the two moves up,
    // and after unplugging. The cursor lambda below takes the index of the dump, from 0 to 3.
    auto r = RunReturning("--seed 5 -", "pad connect xbox\n"
                                        "dump\n"
                                        "pad dpdown\n"
                                        "pad a\n"
                                        "dump\n"
                                        "pad dpup\n"
                                        "pad dpup\n"
                                        "dump\n"
                                        "pad disconnect\n"
                                        "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    const auto cursor = [&](size_t i) { return nlohmann::json::parse(lines[i])["cursor"]; };
    EXPECT_EQ(cursor(0), nlohmann::json::parse(R"({"shown": true, "mode": "world", "target": "deal"})"));
    // One step down from the deal button lands on slot 3, and the hold checked next must be on
    // that same slot.
    EXPECT_EQ(cursor(1)["target"], "card 3");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["selected"][3], true);
    EXPECT_EQ(cursor(2)["mode"], "button");
    // With 0 as its second argument, rfind can match only at the start, so this is a prefix test.
    // Any row of the sheet will do; the name of the row is not pinned.
    EXPECT_EQ(cursor(2)["target"].get<std::string>().rfind("row ", 0), 0u) << cursor(2);
    EXPECT_EQ(cursor(3)["shown"], false);
    // Unplugging hides the cursor but does not move it: the target stays the row it had reached.
    EXPECT_EQ(cursor(3)["target"], cursor(2)["target"]);
}

// These runs must be refused before the script starts. The script on standard input is a valid
// `dump`, so a run that wrongly went ahead would print a line and fail the check for empty output.
TEST(PlayCommand, RefusesScriptsThatCannotBeReadAndFlagsWithoutValues) {
    // Serves twice: as the data folder of each run, and as the folder passed where a script file
    // is expected.
    test::TempFolder data;
    struct Case {
        std::string args;
        const char* says;
    };
    // /dev/zero gives bytes without end and never a newline, so the line limit is what stops the
    // read. A flag followed by another flag must be reported as lacking its value, rather than
    // take `--seed` as a folder name. The seed `-3` is refused as a number, not mistaken for an
    // option.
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

// A save that fails is said on standard error once per cause, the script still runs to its end, and the
// run ends with status 1; the file the saves were to replace is left as it was.
TEST(PlayCommand, AFailedSaveEndsTheRunWithStatusOne) {
    namespace fs = std::filesystem;
    const std::string returning = test::ReturningPlayerSave();
    const auto run = [&](const fs::path& dir, const char* cause) {
        SCOPED_TRACE(cause);
        // Read before the run and compared after it, so a failed save that had cut short or
        // replaced the file would be caught.
        const std::string previous = test::Slurp(dir / "player.json");
        const auto r = RunTool("play --seed 3 --data-dir '" + dir.string() + "' -",
                               std::string(test::kPastTheWelcome) + "wait 1\ndump\ndeal\nwait 1.2\ndump\n");
        EXPECT_EQ(r.status, 1) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        // Both dumps must carry the cause: the save has already failed by the first one, and the
        // error still stands after the deal that comes between them.
        for (const auto& line : lines)
            EXPECT_EQ(nlohmann::json::parse(line)["saveError"], cause);
        const std::string told = std::string("progress not saved (") + cause + ")";
        const size_t at = r.err.find(told);
        EXPECT_NE(at, std::string::npos) << r.err;
        // Searches on from just past the first match. If there was no first match, `at + 1` wraps
        // round to 0 and this search finds nothing either, so only the check above fails.
        EXPECT_EQ(r.err.find(told, at + 1), std::string::npos) << "told twice: " << r.err;
        EXPECT_EQ(test::Slurp(dir / "player.json"), previous);
    };
    {
        // A folder in the temporary file's place: refused whoever runs the test.
        test::TempFolder data;
        std::ofstream(data.path / "player.json") << returning;
        fs::create_directory(data.path / "player.json.tmp");
        run(data.path, "IoError");
    }
    for (const bool full : {true, false}) {
        test::SmallDisk disk;
        // Skipping returns from the test, but the folder case above has already run by then, so a
        // machine that cannot mount still checks one cause.
        if (!disk.Ok())
            GTEST_SKIP() << "the full and read-only disks: " << disk.Why();
        // The save has to be in place before the disk is filled or made read-only, since it could
        // not be written afterwards.
        std::ofstream(disk.Path() / "player.json") << returning;
        ASSERT_TRUE(full ? disk.Fill() : disk.SetReadOnly(true));
        run(disk.Path(), full ? "NoSpace" : "ReadOnly");
        // Makes the disk writable again before its destructor detaches it. After the full case
        // this only repeats the flags the mount already had.
        disk.SetReadOnly(false);
    }
}

// Follows one rune from charged to armed to spent, then looks for another in the list of targets.
// Both runs use the same folder, so the second starts from whatever the first one saved.
TEST(PlayCommand, RunesAreTappedByName) {
    test::TempFolder data;
    {
        // The block around the stream closes it, so the save is complete on disk before the tool
        // reads it.
        std::ofstream save(data.path / "player.json");
        // Written by hand because the returning player's save sets no runes. The six values match
        // the six runes a dump lists, and fields not given here are left for the loader to fill.
        save << R"({"HasSeenIntro": true, "UnlockedRunes": [true, true, true, true, true, true],
                    "TrackedChallenge": -1, "TrackedTarotChallenge": -1, "UnlockedDialogueBanks": [0]})";
    }
    const std::string dir = "--data-dir '" + data.path.string() + "'";
    // Armed for the first time, the rune has the barkeep explain it (two lines) before it takes a card.
    auto r = RunTool("play --seed 3 " + dir + " -", std::string(test::kPastTheWelcome) +
                                                        "wait 1\ndump\nrune IncrementValue\ndump\nwait 0.6\n"
                                                        "tap dialogue\nwait 0.1\ntap dialogue\nwait 0.6\n"
                                                        "tap card 0\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    auto before = nlohmann::json::parse(lines[0]);
    auto armed = nlohmann::json::parse(lines[1]);
    auto after = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(armed["runes"]["IncrementValue"],
              nlohmann::json::parse(R"({"owned": true, "charged": true, "armed": true})"));
    // This dump comes straight after the rune is armed, with the barkeep's explanation still to be
    // heard, so the cards do not answer yet. The script taps both lines away before it touches
    // card 0.
    EXPECT_EQ(armed["canTapCard"], false);
    EXPECT_EQ(armed["hint"], "RUNE_HINT_RAISE");
    EXPECT_EQ(after["runes"]["IncrementValue"]["charged"], false);
    EXPECT_EQ(after["runes"]["IncrementValue"]["armed"], false);
    // Slot 0 took the rune and must change; slot 1 is the control and must not.
    EXPECT_NE(after["row"][0], before["row"][0]);
    EXPECT_EQ(after["row"][1], before["row"][1]);
    // The same rune by its target name, and among the targets while runes may be tapped.
    auto t = RunTool("play --seed 3 " + dir + " -", std::string(test::kPastTheWelcome) + "wait 1\ntargets\n");
    ASSERT_EQ(t.status, 0) << t.err;
    // `targets` prints one JSON array of names. Join is the one looked for because the first run
    // spent IncrementValue, not Join.
    const auto names = nlohmann::json::parse(Lines(t.out).at(0));
    EXPECT_NE(std::find(names.begin(), names.end(), "rune Join"), names.end()) << t.out;
}

TEST(PlayCommand, NamedTargetsPlayAGameToItsEnd) {
    // One written row, the end-game button's two taps, then the Space key starts the next game. The
    // barkeep has a word (two lines) on the first Varnel and another (three) on the first game over.
    auto r =
        RunReturning("--seed 4 -", "wait 1\n"
                                   "targets\n"
                                   "tap row Varnel\n"
                                   "wait 1.5\n"
                                   "tap dialogue\nwait 0.1\ntap dialogue\nwait 0.6\n"
                                   "tap end-game\n"
                                   "dump\n"
                                   "tap end-game\n"
                                   "wait 1.5\n"
                                   "tap dialogue\nwait 0.1\ntap dialogue\nwait 0.1\ntap dialogue\nwait 0.6\n"
                                   "targets\n"
                                   "dump\n"
                                   "key Space\n"
                                   "wait 1.5\n"
                                   "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    // In order: targets, dump, targets, dump, dump. The first two are from the game in play, the
    // next two from after its end, the last from the new game.
    ASSERT_EQ(lines.size(), 5u);
    const auto dealt = nlohmann::json::parse(lines[0]);
    for (const char* name : {"card 0", "card 4", "deal", "row Varnel", "end-game", "cube"})
        EXPECT_NE(std::find(dealt.begin(), dealt.end(), name), dealt.end()) << name;
    // The challenge card is not laid out and the end-game button's place is not the Elder Flush's.
    EXPECT_EQ(std::find(dealt.begin(), dealt.end(), "challenge-card"), dealt.end());
    EXPECT_EQ(std::find(dealt.begin(), dealt.end(), "elder-flush"), dealt.end());

    // Taken between the two taps on the end-game button: the first tap only asks, so the game must
    // still be running. The total read here is the base for the bank and top score checks below.
    const auto asked = nlohmann::json::parse(lines[1]);
    EXPECT_FALSE(asked["gameOver"]);
    const int total = asked["total"];
    ASSERT_GT(total, 0);

    // Once over, only the deal button (a new game), the sign to the bar, the coin the payout left on
    // the felt (when the total paid any) and the cube still answer a tap.
    nlohmann::json stillAnswer = {"deal", "sign Shop"};
    // Whole-number division: a total of 49 pays nothing and leaves no coin. The list is compared
    // in order, so the coin has to go in before the cube.
    if (total / 50 > 0)
        stillAnswer.push_back("coin");
    stillAnswer.push_back("cube");
    EXPECT_EQ(nlohmann::json::parse(lines[2]), stillAnswer);
    const auto over = nlohmann::json::parse(lines[3]);
    EXPECT_TRUE(over["gameOver"]);
    EXPECT_EQ(over["gamesPlayed"], 1);
    EXPECT_EQ(over["topScores"], nlohmann::json({total}));
    // The division comes first and drops the remainder: a total of 120 gives 120 / 50 = 2, then 2
    // * 3 = 6. Multiplying first would give 360 / 50 = 7.
    EXPECT_EQ(over["bank"], total / 50 * 3);
    EXPECT_FALSE(over["claimingPrize"]);
    EXPECT_TRUE(over["goldOptions"].is_null());

    const auto next = nlohmann::json::parse(lines[4]);
    EXPECT_FALSE(next["gameOver"]);
    EXPECT_EQ(next["dealsLeft"], 2);
    EXPECT_EQ(next["total"], 0);
}

TEST(PlayCommand, ANewcomerIsWalkedThroughTheFirstHandByName) {
    // A fresh folder: the introduction (five lines, each tapped away), then the guided hand.
    test::TempFolder data;
    // The first dump is taken while the introduction's opening line is still in the box.
    std::string script = "wait 1\ndump\n";
    for (int i = 0; i < 5; ++i)
        script += "tap dialogue\nwait 0.1\n";
    // Card 1 is the 7H, a wrong choice while the 4 is asked for, and the dump after it catches the
    // correction. It is then tapped once more before the script holds the 4D, 2S and 3C in slots
    // 0, 2 and 3, deals twice and writes Varnel.
    script += "wait 1.5\ntargets\ndump\ntap card 1\ndump\ntap card 1\ntap card 0\ntap card 2\ntap card 3\n"
              "deal\nwait 3\ndeal\nwait 4\nscore Varnel\ndump\n";
    auto r = RunTool("play --seed 2 --data-dir '" + data.path.string() + "' -", script);
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    const auto intro = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(intro["dialogueActive"], true);
    EXPECT_EQ(intro["line"], "DIALOGUE_INTRO_LINE_1");
    EXPECT_TRUE(intro["tutorialStep"].is_null());
    // While the 4 waits to be held, only the cards answer a tap (and the cube).
    EXPECT_EQ(nlohmann::json::parse(lines[1]),
              nlohmann::json({"card 0", "card 1", "card 2", "card 3", "card 4", "cube"}));
    const auto dealt = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(dealt["row"], nlohmann::json({"4D", "7H", "2S", "3C", "10D"}));
    EXPECT_EQ(dealt["tutorialStep"], 0);
    EXPECT_EQ(dealt["hint"], "TUTORIAL_STEP_1");
    const auto wrong = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(wrong["hint"], "TUTORIAL_WRONG_1");
    // The wrong tap changes the hint but not the step, so the guide goes on waiting for the same
    // card.
    EXPECT_EQ(wrong["tutorialStep"], 0);
    const auto done = nlohmann::json::parse(lines[4]);
    EXPECT_EQ(done["tutorialStep"], 6);
    EXPECT_GT(done["sheet"]["Varnel"].get<int>(), 0);
    // No wait stands between the score and this dump, so the box is already active while its line
    // is still null. A wait added to the script there could let the line appear and break this
    // check.
    EXPECT_EQ(done["line"], nullptr) << "the first Varnel's word comes as the box opens";
    EXPECT_EQ(done["dialogueActive"], true);
}

// Both runs share the seed and the commands; only `pointer touch` differs. The tap and the drag
// are both covered, as card 1 is tapped and cards 2 and 3 are painted.
TEST(PlayCommand, TouchTapsSelectAsMouseClicksDo) {
    auto mouse = RunReturning("--seed 8 -", "wait 1\ntap card 1\npaint 2 3\ndump\n");
    auto touch = RunReturning("--seed 8 -", "pointer touch\nwait 1\ntap card 1\npaint 2 3\ndump\n");
    ASSERT_EQ(touch.status, 0) << touch.err;
    auto t = nlohmann::json::parse(Lines(touch.out).at(0));
    auto m = nlohmann::json::parse(Lines(mouse.out).at(0));
    EXPECT_EQ(t["selected"], nlohmann::json({false, true, true, true, false}));
    // Only the mouse hovers: it rests on the last card it painted; a lifted finger marks nothing.
    EXPECT_EQ(t["hover"], "");
    EXPECT_NE(m["hover"], "");
    // Hover is the one difference allowed. With it taken out of both dumps, the rest can be
    // compared whole, and any other trace of the pointer kind would fail the test.
    t.erase("hover");
    m.erase("hover");
    EXPECT_EQ(t, m);
}

TEST(PlayCommand, ASecondRunOnTheSameFolderResumesTheGame) {
    test::TempFolder data;
    std::ofstream(data.path / "player.json") << test::ReturningPlayerSave();
    const std::string dir = "--data-dir '" + data.path.string() + "'";
    const std::string welcome = test::kPastTheWelcome;
    // Stops in the middle of a hand, one card held and one deal spent, so the saved table differs
    // from a freshly dealt one.
    auto first =
        RunTool("play --seed 21 " + dir + " -", welcome + "wait 1\ntap card 1\ndeal\nwait 1.2\ndump\n");
    ASSERT_EQ(first.status, 0) << first.err;
    auto before = nlohmann::json::parse(Lines(first.out).back());
    // The seed is different on purpose: a table dealt anew would come from seed 99, so matching
    // cards and counts point to the save.
    auto second = RunTool("play --seed 99 " + dir + " -", welcome + "wait 1.5\ndump\n");
    ASSERT_EQ(second.status, 0) << second.err;
    auto after = nlohmann::json::parse(Lines(second.out).back());
    EXPECT_EQ(after["row"], before["row"]);
    EXPECT_EQ(after["dealsLeft"], before["dealsLeft"]);
    // The pile and the count of dealt cards are compared too, since a row could come back right
    // while the deck behind it did not.
    EXPECT_EQ(after["pile"], before["pile"]);
    EXPECT_EQ(after["cardsDealtThisGame"], before["cardsDealtThisGame"]);
}

} // namespace
} // namespace ms
