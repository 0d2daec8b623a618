/*
 * Checks how text from the command line and from play scripts is turned into numbers, options and
 * commands. Tables pair each input with whether it is accepted and with its value, and a loop runs
 * them through ParseDecimal, IsOption or ParseScriptLine. Rejected notations are tested beside
 * accepted ones, since refusing them is part of the rule. Script errors must also name the line
 * number that the caller passed in.
 */
#include "play/Arguments.h"
#include "play/Script.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace ms {
namespace {

TEST(Arguments, NumbersAreDecimalOnly) {
    // Picks the output type for ParseDecimal; the two real kinds differ in whether a leading minus
    // is allowed.
    enum class As { Int, Uint64, Real, SignedReal };
    struct Case {
        const char* text;
        As as;
        bool ok;
        // One double serves all types. The largest uint64_t is rounded to 2 to the 64th both here
        // and in the cast below, so they compare equal, but a neighbouring value would too.
        double value;
    };
    // "0010" has to be 10, as a leading zero does not mean octal. The pairs around 2147483647 and
    // 18446744073709551615 differ by one and mark where overflow must be refused.
    const Case cases[] = {
        {"0", As::Int, true, 0},
        {"0010", As::Int, true, 10},
        {"2147483647", As::Int, true, 2147483647.0},
        {"2147483648", As::Int, false, 0},
        {"18446744073709551615", As::Uint64, true, 18446744073709551615.0},
        {"18446744073709551616", As::Uint64, false, 0},
        {"1.5", As::Real, true, 1.5},
        {".5", As::Real, true, 0.5},
        {"2.", As::Real, true, 2},
        {"-12.25", As::SignedReal, true, -12.25},
        // Everything a C library would read in another notation, and near misses.
        {"0x10", As::Int, false, 0},
        {"0x10", As::Real, false, 0},
        {"1e3", As::Real, false, 0},
        {"1E3", As::Int, false, 0},
        {"inf", As::Real, false, 0},
        {"nan", As::Real, false, 0},
        {"+5", As::Int, false, 0},
        {"-5", As::Int, false, 0},
        {"-5", As::Real, false, 0},
        {"--5", As::SignedReal, false, 0},
        {"-", As::SignedReal, false, 0},
        {" 5", As::Int, false, 0},
        {"5 ", As::Int, false, 0},
        {"", As::Int, false, 0},
        {".", As::Real, false, 0},
        {"1.5", As::Int, false, 0},
        {"1..5", As::Real, false, 0},
        {"1.2.3", As::Real, false, 0},
        {"12abc", As::Int, false, 0},
        {"1,5", As::Real, false, 0},
        {"\xd9\xa3", As::Int, false, 0}, // an Arabic-Indic digit
    };
    for (const Case& c : cases) {
        bool ok = false;
        double got = 0;
        switch (c.as) {
        case As::Int: {
            // A start value that no accepted Int case expects, so success without a stored number
            // would be noticed.
            int v = -1;
            ok = ParseDecimal(c.text, v);
            got = v;
            break;
        }
        case As::Uint64: {
            uint64_t v = 0;
            ok = ParseDecimal(c.text, v);
            got = static_cast<double>(v);
            break;
        }
        case As::Real:
        case As::SignedReal: {
            double v = -1;
            ok = ParseDecimal(c.text, v, c.as == As::SignedReal);
            got = v;
            break;
        }
        }
        EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
        // The value is compared only if both agree on success, so a wrong verdict is reported
        // once.
        if (ok && c.ok)
            EXPECT_EQ(got, c.value) << c.text;
    }
}

TEST(Arguments, AnOptionIsNeverAValue) {
    for (const char* option : {"--fullscreen", "--seed", "-h", "--"})
        EXPECT_TRUE(IsOption(option)) << option;
    // A single dash and a negative number such as "-3" count as values, so they can follow an
    // option.
    for (const char* value : {"-", "-3", "folder", "", "a-b"})
        EXPECT_FALSE(IsOption(value)) << value;
}

TEST(ScriptLine, SecondsAreDecimalNumbersWithinADay) {
    struct Case {
        const char* line;
        bool ok;
        double seconds;
    };
    // A day is 86400 seconds: the bound itself passes and 86400.5 does not. With hold, the seconds
    // come after the target.
    const Case cases[] = {
        {"wait 1.5", true, 1.5},       {"wait .25", true, 0.25},       {"wait 0", true, 0},
        {"wait 86400", true, 86400},   {"hold Varnel 0.8", true, 0.8}, {"wait 86400.5", false, 0},
        {"wait 0x10", false, 0},       {"wait 1e3", false, 0},         {"wait inf", false, 0},
        {"wait nan", false, 0},        {"wait +1", false, 0},          {"wait -1", false, 0},
        {"hold Varnel 0x1", false, 0}, {"hold Varnel 1e-1", false, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        // The 4 is the script's line number, expected back in the error text.
        const auto cmd = ParseScriptLine(c.line, 4, error);
        EXPECT_EQ(cmd.has_value(), c.ok) << c.line << " -> " << error;
        if (cmd && c.ok)
            EXPECT_EQ(cmd->seconds, c.seconds) << c.line;
        if (!c.ok)
            EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
    }
}

// `hover` names its target as `tap` does, and is refused the same way without one.
TEST(ScriptLine, HoverTakesATargetAsTapDoes) {
    std::string error;
    const auto cmd = ParseScriptLine("hover row FullHouse", 2, error);
    ASSERT_TRUE(cmd) << error;
    EXPECT_EQ(cmd->kind, ScriptCommand::Kind::Hover);
    // The target keeps its space: everything after the command word belongs to it.
    EXPECT_EQ(cmd->target, "row FullHouse");
    EXPECT_FALSE(ParseScriptLine("hover", 3, error));
    EXPECT_NE(error.find("expected 'hover <target>'"), std::string::npos) << error;
    // Having some target is not enough; one that is not accepted is refused as well.
    EXPECT_FALSE(ParseScriptLine("hover card 9", 5, error));
}

} // namespace
} // namespace ms
