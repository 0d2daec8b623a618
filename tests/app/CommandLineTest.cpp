/*
 * Feeds argument lists to ParseCommandLine and checks what comes back: Ok(), the options read, and
 * the error text when a list is refused. Most lists are written as one string and cut up by Split.
 * Refused inputs are paired with a fragment of their message, so the wording is held as well as
 * the failure. The WindowLimits tests at the end tie the parser's size limits to those of a real
 * SDL window and to a renderer's largest texture.
 */
#include "backend/sdl/CommandLine.h"
#include "AppTestSupport.h"
#include "backend/sdl/WindowLimits.h"

#include <gtest/gtest.h>
#include <sstream>

namespace ms {
namespace {

// Cuts at whitespace and knows no quoting, so a value with a space in it would become two
// arguments. An empty string gives an empty list.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

TEST(CommandLine, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds, so a parser that went
    // through a signed or floating type would fail here.
    auto r =
        ParseCommandLine(Split("--data-dir /tmp/x --seed 18446744073709551615 --fullscreen --window 1600x900 "
                               "--screenshot a.png --frames 30 --bench-report"));
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.windowWidth, 1600);
    EXPECT_EQ(r.options.windowHeight, 900);
    EXPECT_TRUE(r.options.windowGiven);
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_TRUE(r.options.benchReport);
}

TEST(CommandLine, DefaultsAndImpliedFrames) {
    auto none = ParseCommandLine({});
    ASSERT_TRUE(none.Ok());
    // The seed is an optional value, which lets a caller tell no seed from --seed 0.
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_EQ(none.options.frames, 0);
    EXPECT_TRUE(none.options.dataDir.empty());
    // A screenshot alone takes the first frame.
    auto shot = ParseCommandLine(Split("--screenshot x.png"));
    ASSERT_TRUE(shot.Ok());
    EXPECT_EQ(shot.options.frames, 1);
    EXPECT_TRUE(ParseCommandLine(Split("--help")).options.help);
    EXPECT_TRUE(ParseCommandLine(Split("--version")).options.version);
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    // Several cases sit just past an edge: 18446744073709551616 is one more than the largest seed,
    // and 0x500x400 would pass as 1280x400 if a leading 0x were read as hexadecimal.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--seed", "--seed needs a number"},
        {"--seed -3", "not a whole number"},
        {"--seed 12abc", "not a whole number"},
        {"--seed 18446744073709551616", "not a whole number"},
        {"--window 800", "not a size"},
        {"--window 0x0", "smaller than the smallest window, 240x240"},
        {"--window 200x900", "smaller than the smallest window"},
        {"--window 100000x900", "larger than the game can draw"},
        {"--window 16384x16384", "at most 7680x4320"},
        {"--window axb", "not a size"},
        {"--frames 0", "--frames"},
        {"--frames -1", "--frames"},
        {"--frames many", "--frames"},
        {"--data-dir", "--data-dir needs a folder"},
        {"--screenshot", "needs a file name"},
        {"--script s.txt --frames 3", "cannot be combined"},
        // A missing value is never taken from the next flag.
        {"--data-dir --fullscreen", "--data-dir needs a folder, not the option '--fullscreen'"},
        {"--script --seed 3", "--script needs a file name (or '-'), not the option '--seed'"},
        {"--seed --bench-report", "--seed needs a number, not the option '--bench-report'"},
        {"--screenshot --frames 2", "--screenshot needs a file name, not the option '--frames'"},
        // Decimal numbers only.
        {"--seed 0x10", "not a whole number"},
        {"--seed +5", "not a whole number"},
        {"--frames 1e3", "--frames: '1e3'"},
        {"--frames 0x10", "--frames: '0x10'"},
        {"--window 0x500x400", "not a size"},
        {"--window 1e3x900", "not a size"},
        {"--window +800x600", "not a size"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(Split(c.args));
        EXPECT_FALSE(r.Ok()) << c.args;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.args << " -> " << r.error;
    }
}

TEST(CommandLine, ValuesThatLookLikeFlagsOnlyWhenTheyAreNot) {
    // "-" is standard input, not an option.
    auto stdinScript = ParseCommandLine(Split("--script - --seed 3"));
    ASSERT_TRUE(stdinScript.Ok()) << stdinScript.error;
    EXPECT_EQ(stdinScript.options.script, "-");
    // The dash is taken as the script's value and parsing goes on, so the seed after it is still
    // read.
    EXPECT_EQ(stdinScript.options.seed, 3u);
}

TEST(CommandLine, UsageListsTheOptions) {
    const std::string usage = UsageText();
    for (const char* o : {"--help", "--version", "--data-dir", "--seed", "--fullscreen", "--window",
                          "--screenshot", "--frames", "--script", "--bench-report"})
        EXPECT_NE(usage.find(o), std::string::npos) << o;
}

} // namespace
} // namespace ms

namespace ms::test {
namespace {

// The smallest window --window takes is the smallest the window manager lets the window become, in
// both orientations; a size the game cannot draw is refused before any window opens.
TEST(WindowLimits, TheCommandLineAndTheWindowAgree) {
    for (const char* size : {"240x240", "240x320", "320x240"})
        EXPECT_TRUE(ParseCommandLine({"--window", size}).Ok()) << size;
    // One pixel under 240 on one side and well above it on the other, so a check of just one side
    // would let one of these through.
    for (const char* size : {"239x320", "320x239"})
        EXPECT_FALSE(ParseCommandLine({"--window", size}).Ok()) << size;
    EXPECT_TRUE(ParseCommandLine({"--window", "7680x4320"}).Ok());
    EXPECT_FALSE(ParseCommandLine({"--window", "7681x4320"}).Ok());

    TempFolder data;
    SdlPlatform::Options o;
    o.dataDir = data.path;
    // The window is opened at the smallest size and SDL is then asked which minimum it holds, so
    // the limit is confirmed on the window itself and not just in the parser.
    o.windowWidth = WindowLimits::kMinSide;
    o.windowHeight = WindowLimits::kMinSide;
    o.vsync = false;
    std::string error;
    auto platform = SdlPlatform::Create(o, &error);
    ASSERT_TRUE(platform) << error;
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(platform->Window(), &w, &h);
    EXPECT_EQ(w, WindowLimits::kMinSide);
    EXPECT_EQ(h, WindowLimits::kMinSide);
}

TEST(WindowLimits, TheRenderersLargestTextureBoundsTheWindow) {
    // A side equal to the texture limit is accepted, which an empty string reports; 4097 is one
    // pixel over.
    EXPECT_EQ(WindowLimits::Refusal(4096, 2048, 4096), "");
    EXPECT_NE(
        WindowLimits::Refusal(4097, 2048, 4096).find("larger than this renderer can draw: at most 4096"),
        std::string::npos);
    // With no texture limit passed, the refusal names the fixed bound of 7680x4320.
    EXPECT_NE(WindowLimits::Refusal(16384, 16384).find("at most 7680x4320"), std::string::npos);
}

} // namespace
} // namespace ms::test
