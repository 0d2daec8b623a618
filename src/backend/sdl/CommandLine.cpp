/*
 * Turns the argument strings into AppOptions in a single pass from left to right, then checks the
 * options against one another. The first problem ends the pass, and its message travels back in
 * the result's error field. A flag given twice keeps its last value, since a later one overwrites
 * the earlier. The help text is kept separately as one literal, so a new option has to be added
 * both there and in the parser's chain of comparisons.
 */
#include "backend/sdl/CommandLine.h"

#include "rules/DealNumber.h"

#include "backend/sdl/WindowLimits.h"
#include "play/Arguments.h"

namespace ms {

namespace {

// The refusal message for --frames spells this number out, so the two have to change together.
constexpr int kMaxFrames = 100000000;

// Splits at the first x of either case: "1600x900" gives w = 1600 and h = 900, while "1x2x3"
// leaves "2x3" as the height text. The size's limits are the caller's to check, and w and h are
// meaningful only when this returns true.
bool ParseWindowSize(std::string_view s, int& w, int& h) {
    const auto x = s.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    return ParseDecimal(s.substr(0, x), w) && ParseDecimal(s.substr(x + 1), h);
}

} // namespace

// The ranges and defaults quoted here are plain text, not taken from the constants, so a changed
// limit or default has to be edited here too.
std::string UsageText() {
    return "usage: moonstone [options]\n"
           "Moonstone Saloon: five cards, three deals, one score sheet.\n"
           "\n"
           "options:\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --data-dir DIR       keep the save file in DIR instead of the user's data folder\n"
           "  --seed N             seed the shuffle with N (0 to 18446744073709551615)\n"
           "  --today YYYY-MM-DD   play on that date (the daily deal's); scripted and fixed-frame\n"
           "                       runs play on 2025-06-01 unless it is given\n"
           "  --fullscreen         start in full screen (F11 or Alt+Enter toggles)\n"
           "  --window WxH         window size in pixels, e.g. 1600x900 (240x240 to 7680x4320)\n"
           "  --screenshot FILE    run --frames frames (default 1) at 1/60 s, save the last as PNG, exit\n"
           "  --frames N           run exactly N frames at a fixed 1/60 s step, then exit\n"
           "  --script FILE        play the commands in FILE through real input events ('-' reads stdin)\n"
           "  --renderer NAME      draw with SDL's 'software' or 'opengl' renderer; 'auto' (the default)\n"
           "                       takes opengl where there is a GPU, software where there is none\n"
           "  --bench-report       print start-up time, frame cost, idle cost and memory at exit\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    AppOptions& o = r.options;
    // Returns a copy of the result, which still holds the options read before the error. A caller
    // has to test Ok() before using them.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The flag's value, which is never the next flag: "--data-dir --fullscreen" lacks its folder.
        std::string next;
        // Advances i past the value it takes, so the loop does not read it again as a flag. On
        // failure i stays put, and `next` is filled only when an option stood in the value's
        // place: "--seed --fullscreen" ends as "--seed needs a number, not the option
        // '--fullscreen'".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty())
                return false;
            if (IsOption(args[i + 1])) {
                next = ", not the option '" + args[i + 1] + "'";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--bench-report") {
            o.benchReport = true;
        } else if (a == "--data-dir") {
            if (!value(v))
                return fail("--data-dir needs a folder" + next);
            o.dataDir = v;
        } else if (a == "--seed") {
            // Parsed into a local first, so o.seed stays unset on failure and a given seed of 0
            // differs from none.
            uint64_t seed = 0;
            if (!value(v))
                return fail("--seed needs a number" + next);
            if (!ParseDecimal(v, seed))
                return fail("--seed: '" + v + "' is not a whole number from 0 to 18446744073709551615");
            o.seed = seed;
        } else if (a == "--today") {
            if (!value(v))
                return fail("--today needs a date such as 2025-06-14" + next);
            // The parsed date is used only as a test; the option keeps the text as typed.
            if (!CivilDate::Parse(v))
                return fail("--today: '" + v + "' is not a date such as 2025-06-14");
            o.today = v;
        } else if (a == "--window") {
            int w = 0, h = 0;
            if (!value(v))
                return fail("--window needs a size such as 1280x720" + next);
            if (!ParseWindowSize(v, w, h))
                return fail("--window: '" + v + "' is not a size such as 1280x720");
            // An empty reason means the size is accepted.
            if (const std::string why = WindowLimits::Refusal(w, h); !why.empty())
                return fail("--window: " + why);
            o.windowWidth = w;
            o.windowHeight = h;
            // Tells a requested 1280x720 from the default of the same size.
            o.windowGiven = true;
        } else if (a == "--screenshot") {
            if (!value(v))
                return fail("--screenshot needs a file name" + next);
            o.screenshot = v;
        } else if (a == "--frames") {
            int n = 0;
            if (!value(v))
                return fail("--frames needs a number" + next);
            // Zero is refused because a frame count of 0 stands for no fixed run at all.
            if (!ParseDecimal(v, n) || n < 1 || n > kMaxFrames)
                return fail("--frames: '" + v + "' is not a number of frames from 1 to 100000000");
            o.frames = n;
        } else if (a == "--renderer") {
            if (!value(v))
                return fail("--renderer needs a name: auto, software or opengl" + next);
            const auto choice = ParseRendererChoice(v);
            if (!choice)
                return fail("--renderer: '" + v + "' is not auto, software or opengl");
            o.renderer = *choice;
        } else if (a == "--script") {
            if (!value(v))
                return fail("--script needs a file name (or '-')" + next);
            o.script = v;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Done after the loop so that the order of the flags does not matter. It has to come before
    // the script check: --screenshot with --script gets its frame count of 1 here, and that is
    // what makes the next test refuse the pair.
    if (!o.screenshot.empty() && o.frames == 0)
        o.frames = 1;
    if (!o.script.empty() && o.frames > 0)
        return fail(
            "--script runs until its last command; it cannot be combined with --frames or --screenshot");
    return r;
}

} // namespace ms
