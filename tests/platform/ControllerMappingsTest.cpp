// The controller mapping file beside the save, checked before SDL is given it: a file with one line
// SDL could not use (and would drop without a word) is refused whole, naming that line.

#include "engine/ControllerMappings.h"

#include <gtest/gtest.h>
#include <string>

namespace ms {
namespace {

// Covers the forms a binding can take: buttons, hat directions, whole axes, an axis inverted by
// "~" and the "+" half of an axis. The closing comma matters, as a platform field without one is
// refused below.
constexpr const char* kPad =
    "03000000aabb0000ccdd000011010000,Saloon Pad,a:b0,b:b1,x:b2,y:b3,back:b6,start:b7,"
    "dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a0,lefty:a1~,"
    "+righty:+a4,lefttrigger:a2,platform:Linux,";

TEST(ControllerMappings, EachLineIsAMappingSdlWouldTakeOrTheReasonItIsNot) {
    const std::string pad = kPad;
    struct Case {
        std::string line;
        // Part of the expected message, not all of it, so the wording around it may change.
        const char* problem; // empty: a mapping
    };
    // The GUID must have 32 hexadecimal digits, or be the word xinput: one row is a digit short
    // and the next ends in "g". A carriage return left from a Windows line end is accepted, while
    // any other control character in the name is not.
    const Case cases[] = {
        {pad, ""},
        {"xinput,XInput Pad,a:b0,platform:Windows,", ""},
        {"03000000aabb0000ccdd000011010000,Pad,a:b0,hint:!SDL_X:=1,platform:Linux,", ""},
        {pad + "\r", ""},
        {"03000000aabb0000ccdd00001101000,Pad,a:b0,platform:Linux,", "GUID"},
        {"03000000aabb0000ccdd00001101000g,Pad,a:b0,platform:Linux,", "GUID"},
        {"03000000aabb0000ccdd000011010000,,a:b0,platform:Linux,", "no controller name"},
        {"03000000aabb0000ccdd000011010000", "no controller name"},
        {"03000000aabb0000ccdd000011010000,Pad,a:q0,platform:Linux,", "binding 'a:q0'"},
        {"03000000aabb0000ccdd000011010000,Pad,a:h0,platform:Linux,", "binding 'a:h0'"},
        {"03000000aabb0000ccdd000011010000,Pad,a,platform:Linux,", "field 'a' is not 'name:value'"},
        {"03000000aabb0000ccdd000011010000,Pad,platform:Linux,", "binds nothing"},
        {"03000000aabb0000ccdd000011010000,Pad,a:b0,", "no 'platform:' field"},
        {"03000000aabb0000ccdd000011010000,Pad,a:b0,platform:Linux", "no 'platform:' field"},
        {"03000000aabb0000ccdd000011010000,Pad\x01,a:b0,platform:Linux,", "control character"},
        {pad + std::string(4096, ' '), "longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        const std::string problem = ControllerMappings::ProblemWith(c.line);
        // An empty expectation needs its own comparison, because searching for an empty string
        // succeeds in any message.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.line;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.line << " -> " << problem;
    }
}

TEST(ControllerMappings, AFileIsTakenWholeOrRefusedAtItsFirstBadLine) {
    const std::string pad = kPad;
    // A comment, an empty line and a line of blanks are passed over and not counted, and the last
    // mapping needs no line end.
    const auto ok = ControllerMappings::Check("# the saloon's own pads\r\n\r\n" + pad + "\r\n  \n" + pad);
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.mappings, 2);
    EXPECT_TRUE(ControllerMappings::Check("").ok);

    const auto bad = ControllerMappings::Check(pad + "\n# fine\nnot a mapping\n" + pad + "\nnor this\n");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.line, 3);
    EXPECT_NE(bad.why.find("GUID"), std::string::npos) << bad.why;

    // As one long comment this text holds no bad mapping, so its size alone is the reason. No line
    // is to blame, and the number stays 0.
    const auto huge = ControllerMappings::Check(std::string(ControllerMappings::kMaxBytes + 1, '#'));
    EXPECT_FALSE(huge.ok);
    EXPECT_EQ(huge.line, 0);
}

} // namespace
} // namespace ms
