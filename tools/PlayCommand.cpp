/*
 * Adds the play subcommand, which drives the table scene without a window from a script of
 * commands. The options are parsed, the data folder is checked and the script is opened before the
 * platform and the runner are built, so a bad argument fails before any table exists. One loop
 * then takes each line from the ScriptFile, parses it into a command and runs it on the runner.
 * These steps share one error string, and whether it is empty at the end decides between status 2
 * and a status that depends on the saves.
 */
#include "Command.h"

#include "backend/headless/HeadlessRunner.h"
#include "game/progress/Player.h"
#include "play/Arguments.h"
#include "play/Script.h"
#include "play/ScriptExecutor.h"
#include "play/ScriptFile.h"
#include "play/TapTargets.h"
#include "rules/DealNumber.h"
#include "scene/TableScene.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ms::tool {

namespace {

// Built at run time because the list of targets comes from TapTargets. It goes to standard output
// for --help and to standard error after a mistake.
std::string Usage() {
    return "usage: moonstone-tool play [--seed N] [--data-dir DIR] [--today YYYY-MM-DD] SCRIPT\n"
           "Runs the table scene headless in 1/60 s frames and executes SCRIPT ('-' reads standard input,\n"
           "running each command as it arrives). Commands, one a line, '#' starts a comment:\n"
           "  tap <target>               press and release on a named table object; end-game asks first\n"
           "                             and a second tap confirms. The targets:\n"
           "                             " +
           TapTargets::Forms() +
           "\n"
           "  targets                    print the names of the objects a tap would act on now (JSON)\n"
           "  key <name>                 press and release a key: Space, L, Left, Right, Up, Down, Return,\n"
           "                             Escape, A, D, Backspace, Tab, F11, H, 0-9\n"
           "  paint <slot> <slot>...     press on the first card, move across the others, release\n"
           "  deal                       tap deal\n"
           "  score <HandType>           tap row <HandType>\n"
           "  hold <HandType> <seconds>  press that row, keep it down, release\n"
           "  hold deal <seconds>        press the deal button that long: from 0.6 s the barkeep's hint\n"
           "  click <x> <y>              press and release at a point of the 1920x1080 canvas\n"
           "  pointer mouse|touch        press with the mouse (the default) or with a finger\n"
           "  wait <seconds>             run frames for that many of the player's seconds (the game's\n"
           "                             clock goes as much farther as the animation speed says)\n"
           "  read                       hear the barkeep out: tap his box as each line shows\n"
           "  pad connect [type]         plug in the script's gamepad (generic, xbox, playstation,\n"
           "                             nintendo); pad <button> presses one (a, b, x, y, dpup, dpdown,\n"
           "                             dpleft, dpright, start, back), pad hold <button> <seconds> holds\n"
           "                             it, pad disconnect pulls the pad out\n"
           "  frames <n>                 run n frames\n"
           "  dump                       print the state as one JSON line\n"
           "(resize and screenshot need the window: moonstone --script)\n"
           "The run plays on 2025-06-01 (the daily deal's date) unless --today gives another.\n"
           "Exit status: 0; 1 when a save did not reach the disk (said on standard error, once for each\n"
           "cause until a save goes through; the script still runs to its end); 2 for a bad argument, a\n"
           "--data-dir that is no folder, or a bad or unreadable script line.\n";
}

// Status 2 outranks 1: if a save fails and a later script line is bad, the run returns 2.
int RunPlay(int argc, char** argv) {
    HeadlessPlatform::Options options;
    options.seed = 1;
    std::string script;
    // Kept apart from the text of the script argument, so a second one is refused whatever the
    // first contained.
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        }
        if (arg == "--seed" || arg == "--data-dir" || arg == "--today") {
            // An empty value is refused too. Otherwise --data-dir "" would look the same as no
            // --data-dir at all, because an empty dataDir skips the folder check below.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "moonstone-tool play: %s needs a value\n", arg.c_str());
                return 2;
            }
            // The next flag is not a value: "--data-dir --seed 3" lacks its folder.
            if (IsOption(argv[i + 1])) {
                std::fprintf(stderr, "moonstone-tool play: %s needs a value, not the option '%s'\n",
                             arg.c_str(), argv[i + 1]);
                return 2;
            }
            // Stepping i over the value keeps the loop from taking it for the script: in "--seed 3
            // run.txt" the 3 is consumed here and run.txt is the next argument seen.
            const std::string value = argv[++i];
            if (arg == "--seed") {
                if (!ParseDecimal(value, options.seed)) {
                    std::fprintf(stderr, "moonstone-tool play: --seed takes a whole number, not '%s'\n",
                                 value.c_str());
                    return 2;
                }
            } else if (arg == "--today") {
                // The parsed date serves only as a check; the options carry the text as it was
                // given.
                if (!CivilDate::Parse(value)) {
                    std::fprintf(stderr,
                                 "moonstone-tool play: --today takes a date such as 2025-06-14, not '%s'\n",
                                 value.c_str());
                    return 2;
                }
                options.today = value;
            } else {
                options.dataDir = value;
            }
            continue;
        }
        // The known options have been handled by now, so whatever still looks like an option is an
        // error. A lone "-" has to get past this test, as it stands for standard input.
        if (IsOption(arg)) {
            std::fprintf(stderr, "moonstone-tool play: unknown option '%s'\n%s", arg.c_str(),
                         Usage().c_str());
            return 2;
        }
        if (haveScript) {
            std::fprintf(stderr, "moonstone-tool play: one script only\n");
            return 2;
        }
        script = arg;
        haveScript = true;
    }
    if (!haveScript) {
        std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    std::string error;
    // PrepareDataDir is called only when a folder was named, and it fills in the reason when it
    // fails.
    if (!options.dataDir.empty() && !Storage::PrepareDataDir(options.dataDir, error)) {
        std::fprintf(stderr, "moonstone-tool play: --data-dir: %s\n", error.c_str());
        return 2;
    }
    ScriptFile file;
    if (!file.Open(script, error)) {
        std::fprintf(stderr, "moonstone-tool play: %s\n", error.c_str());
        return 2;
    }

    HeadlessPlatform platform(options);
    // A save that fails is told as the window tells it (once per cause until one goes through), and the
    // run ends with status 1; the script still runs to its end. Each table the run builds (a progress
    // reset builds a new one) is listened to.
    bool saveFailed = false;
    // Holds the subscriptions for the whole run. Like saveFailed, which the handlers write through
    // a reference, it is declared before the runner and so outlives it; a save that fails while
    // the runner is being destroyed still finds both in place.
    std::vector<Subscription> saveFailures;
    HeadlessRunner runner(platform, [&](Platform& p) {
        std::unique_ptr<Scene> table = BuildTableScene(p);
        // Subscribing before the table is handed to the runner means that failures from its first
        // frame on are heard. A table without a Player runs unheard.
        if (auto* player = table->Find<Player>())
            saveFailures.push_back(
                player->SaveFailed.Subscribe([&saveFailed](void*, const Player::SaveFailedEventArgs& args) {
                    // Never set back, so a later save that goes through does not turn the exit
                    // status to 0 again.
                    saveFailed = true;
                    std::fprintf(stderr, "moonstone-tool play: progress not saved (%s): %s\n",
                                 WriteFailureName(args.Cause), args.Error.c_str());
                }));
        return table;
    });
    // Every command runs as it arrives; the first bad line, or one that cannot be read, ends the run.
    std::string line;
    // NextLine returns false at the end of the script and also when reading fails; the error text
    // tells the two apart after the loop.
    while (file.NextLine(line, error)) {
        const auto cmd = ParseScriptLine(line, file.LineNumber(), error);
        // A parsed command ends the loop if it fails to run. Without a command, an error text
        // means a bad line, and no text means a line with nothing to run, so reading goes on. This
        // relies on the error being empty at the start, which holds because the earlier failures
        // have returned.
        if (cmd ? !RunScriptCommand(runner, *cmd, error) : !error.empty())
            break;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "moonstone-tool play: %s\n", error.c_str());
        return 2;
    }
    return saveFailed ? 1 : 0;
}

// Registered during static initialisation, which is how RunPlay is reached: nothing else here
// calls it.
CommandRegistrar play("play", "run the table headless from a script of taps, deals and scores", RunPlay);

} // namespace

} // namespace ms::tool
