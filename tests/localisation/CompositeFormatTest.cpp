/*
 * Checks how FormatComposite fills numbered placeholders such as {0} from a list of strings, and
 * which formats it refuses. One parameterised body serves two tables: a case with a result must
 * produce exactly that text, and a case without one must return false, leave the output as it was
 * and give a reason. A separate test covers CompositeToFmt, which reports the argument indices a
 * format refers to.
 */
#include "game/localisation/CompositeFormat.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

struct FormatCase {
    std::string format;
    std::vector<std::string> args;
    std::optional<std::string> result; // nothing: the format is refused
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.format << "\" with " << c.args.size() << " args";
}

class CompositeFormatRules : public testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatRules, Format) {
    const FormatCase& c = GetParam();
    std::string out = "untouched", error;
    const bool ok = FormatComposite(c.format, c.args, &out, &error);
    EXPECT_EQ(ok, c.result.has_value()) << error;
    if (c.result) {
        EXPECT_EQ(out, *c.result);
    } else {
        EXPECT_EQ(out, "untouched");
        EXPECT_FALSE(error.empty());
    }
}

const std::vector<std::string> kYellow{"<color=\"yellow\">", "</color>"};

// A number after the comma is a width: {0,4} with ab puts two spaces before it, and {0,-4} puts
// them after. A part after a colon has no effect on a string. Braces inside an argument are not
// expanded again.
INSTANTIATE_TEST_SUITE_P(
    Valid, CompositeFormatRules,
    testing::Values(
        FormatCase{"Deals left: {0}", {"3"}, "Deals left: 3"},
        FormatCase{"take the {0}four{1}", kYellow, "take the <color=\"yellow\">four</color>"},
        FormatCase{"{1}{0}{1}", {"a", "b"}, "bab"}, FormatCase{"{{0}}", {"a"}, "{0}"},
        FormatCase{"{{{0}}}", {"a"}, "{a}"}, FormatCase{"a}}b{{c", {}, "a}b{c"},
        FormatCase{"no items at all", {}, "no items at all"}, FormatCase{"", {}, ""},
        FormatCase{"{0,4}|", {"ab"}, "  ab|"}, FormatCase{"{0,-4}|", {"ab"}, "ab  |"},
        FormatCase{"{0 , 3}", {"x"}, "  x"}, FormatCase{"{0:N2}", {"text"}, "text"},
        FormatCase{"{0 }", {"x"}, "x"}, FormatCase{"{0}", {"{1} stays as it came"}, "{1} stays as it came"},
        FormatCase{"\xE3\x81\x82{0}\xE3\x81\x84", {"\xE5\x9B\x9B"}, "\xE3\x81\x82\xE5\x9B\x9B\xE3\x81\x84"}));

// Digits must follow the brace directly, so { 0} and {-1} fail, and the index needs an argument,
// so {1} fails when one is given. The twenty-digit index is too large even for a 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Refused, CompositeFormatRules,
    testing::Values(FormatCase{"{", {"a"}, std::nullopt}, FormatCase{"}", {"a"}, std::nullopt},
                    FormatCase{"a}b", {"a"}, std::nullopt}, FormatCase{"{}", {"a"}, std::nullopt},
                    FormatCase{"{:>5}", {"a"}, std::nullopt}, FormatCase{"{ 0}", {"a"}, std::nullopt},
                    FormatCase{"{-1}", {"a"}, std::nullopt}, FormatCase{"{a}", {"a"}, std::nullopt},
                    FormatCase{"{0", {"a"}, std::nullopt}, FormatCase{"{0,}", {"a"}, std::nullopt},
                    FormatCase{"{0,x}", {"a"}, std::nullopt}, FormatCase{"{0:{}", {"a"}, std::nullopt},
                    FormatCase{"{1}", {"a"}, std::nullopt}, FormatCase{"{0}", {}, std::nullopt},
                    FormatCase{"{1000000}", {"a"}, std::nullopt},
                    FormatCase{"{0,1000000}", {"a"}, std::nullopt},
                    FormatCase{"{99999999999999999999}", {"a"}, std::nullopt}));

TEST(CompositeFormat, ReportsTheIndicesUsed) {
    std::vector<int> indices;
    // Indices come in order of appearance with repeats kept, and the escaped {{2}} adds none.
    ASSERT_TRUE(CompositeToFmt("{1} {0} {{2}} {1,3}", nullptr, &indices));
    EXPECT_EQ(indices, (std::vector<int>{1, 0, 1}));
}

} // namespace
} // namespace ms
