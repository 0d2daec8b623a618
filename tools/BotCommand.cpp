/*
 * Adds the bot subcommand, in which a TableBot plays whole games on a headless table and each game
 * is printed as one JSON line. The arguments are parsed first; then a save is written into the
 * platform's storage, the table scene is built on top of it, and the first deal and the animation
 * speed are set before the bot starts. That order matters, because the table picks up its save and
 * settings in its first frames. One runner and one bot serve all the games of a run, and the first
 * game that does not finish ends it.
 */
#include "Command.h"

#include "backend/headless/HeadlessRunner.h"
#include "game/cards/DealNumbers.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/Player.h"
#include "play/Arguments.h"
#include "play/StateDump.h"
#include "play/TableBot.h"
#include "rules/PlayerData.h"
#include "scene/TableScene.h"

#include <cstdio>
#include <optional>
#include <string>

namespace ms::tool {

namespace {

// Must be one of the values NextSpeed steps through: the loop in RunBot that waits for it has no
// other way out.
constexpr int32_t kFastest = 4;

std::string Usage() {
    return "usage: moonstone-tool bot [--seed N] [--games N] [--deal N] [--never-hold]\n"
           "Plays N whole games (default 1) on the table headless, at 4x speed, as a returning player\n"
           "who never shops: after each deal it holds the cards and writes the rows the barkeep's hint\n"
           "advises, or with --never-hold it deals every deal holding nothing and writes the row scoring\n"
           "most. One JSON line per game: game, deal, total, rowsWritten (hand types written), hands\n"
           "(rows written in all), chips (paid into the bank), fullSheets, rows (each hand type's first\n"
           "score). The same seed plays the same games; --deal N makes the first game deal N, to play\n"
           "a game of the output again.\n";
}

// A player who has seen the introduction and every hand's explanation: only the welcome line and the
// barkeep's odd word wait to be heard out.
std::string ReturningPlayer() {
    // Whatever is not set below keeps a new player's value.
    PlayerData d = PlayerData::NewPlayer();
    d.HasSeenIntro = d.HasSeenShopIntro = d.HasSeenCasinoIntro = d.HasSeenTarotChallengeTutorial = true;
    d.HasFinishedFirstGame = d.HasSeenRuneGameOverTutorial = true;
    for (int32_t t = 0; t < kHandTypeCount; ++t)
        d.TutorializedHands[static_cast<HandTypes>(t)] = true;
    d.MusicOn = d.SFXOn = false;
    // The introduction's bank comes with having heard it; without it the save reads as a newcomer's.
    d.UnlockedDialogueBanks = {static_cast<int32_t>(DialogueBankManager::BankName::EarlyGame)};
    return d.ToJson();
}

// Returns 0 after a full run or --help, 1 when the save cannot be written or a game does not
// finish, and 2 for a bad argument.
int RunBot(int argc, char** argv) {
    HeadlessPlatform::Options options;
    options.seed = 1;
    int32_t games = 1;
    TableBot::Policy policy = TableBot::Policy::Hint;
    // Stays empty without --deal, and the table then chooses its first deal itself.
    std::optional<int64_t> firstDeal;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage().c_str(), stdout);
            return 0;
        }
        if (arg == "--never-hold") {
            policy = TableBot::Policy::NeverHold;
            continue;
        }
        if (arg == "--deal") {
            // The assignment inside the test is meant: an empty result counts as false, so a
            // missing value and a malformed one end in the same message. The bounds check has to
            // come first, since it keeps a missing value from being parsed.
            if (i + 1 >= argc || !(firstDeal = DealNumber::Parse(argv[i + 1]))) {
                std::fprintf(stderr, "moonstone-tool bot: --deal takes a deal number, 1 to %lld\n",
                             static_cast<long long>(DealNumber::kLast));
                return 2;
            }
            ++i;
            continue;
        }
        if (arg == "--seed" || arg == "--games") {
            if (i + 1 >= argc || IsOption(argv[i + 1])) {
                std::fprintf(stderr, "moonstone-tool bot: %s needs a number\n", arg.c_str());
                return 2;
            }
            const std::string value = argv[++i];
            const bool ok = arg == "--seed" ? ParseDecimal(value, options.seed) : ParseDecimal(value, games);
            // "--games 0" parses but is refused here, so the loop below plays at least one game.
            // The seed has no lower limit of this kind.
            if (!ok || (arg == "--games" && games < 1)) {
                std::fprintf(stderr, "moonstone-tool bot: %s takes a whole number%s, not '%s'\n", arg.c_str(),
                             arg == "--games" ? " from 1" : "", value.c_str());
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "moonstone-tool bot: unknown argument '%s'\n%s", arg.c_str(), Usage().c_str());
        return 2;
    }

    // Declared before the runner that is built on it, so it is destroyed after the runner and the
    // bot.
    HeadlessPlatform platform(options);
    // The games are played in a folder of their own that goes at the end.
    platform.GetStorage().SetDurable(false);
    std::string error;
    if (!platform.GetStorage().WriteAtomic(Player::GetSaveFileName(), ReturningPlayer(), &error)) {
        std::fprintf(stderr, "moonstone-tool bot: cannot prepare the player (%s)\n", error.c_str());
        return 1;
    }
    HeadlessRunner runner(platform, [](Platform& p) { return BuildTableScene(p); });
    // Done before any frame is stepped, so the number is in place when the table first runs.
    if (auto* deals = runner.GetScene().Find<DealNumbers>(); deals && firstDeal)
        deals->SetNextDeal(*firstDeal, false, "");
    // The table reads its player and its settings in its first frames.
    runner.StepFrames(2);
    // There is only a step to the next speed, so it is repeated until the wanted one comes up.
    if (auto* display = runner.GetScene().Find<DisplaySettings>())
        while (display->Speed() != kFastest)
            display->NextSpeed();
    TableBot bot(runner, policy);
    int status = 0;
    for (int32_t g = 1; g <= games; ++g) {
        const TableBot::GameResult result = bot.PlayGame();
        // Printed before the check below, so a game that ran out of time still has its line.
        std::printf("%s\n", TableBot::ToJson(result, g).c_str());
        std::fflush(stdout);
        if (!result.finished) {
            std::fprintf(stderr,
                         "moonstone-tool bot: game %d did not end within its time; the table now:\n%s\n", g,
                         DumpState(runner.GetScene()).c_str());
            // The table is still in the middle of this game, so the remaining ones are not
            // started.
            status = 1;
            break;
        }
    }
    return status;
}

// The constructor enters RunBot in Commands() during static initialisation; a later registration
// under the same name would replace it.
CommandRegistrar bot("bot", "play whole games with the barkeep's hint (or holding nothing), a JSON line each",
                     RunBot);

} // namespace

} // namespace ms::tool
