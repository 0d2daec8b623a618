/*
 * Checks how LocalizationManager::ParseStringFile turns lines of the form identifier,text into a
 * string table. Most rules are rows of one case list, run through a single parameterised test that
 * compares the return value, the resulting table and the error message. Two plain tests follow,
 * one for the size of an error message and one for parsing into a table that already has entries.
 */
#include "game/localisation/LocalizationManager.h"

#include <gtest/gtest.h>

#include <map>

namespace ms {
namespace {

using Table = std::map<std::string, std::string>;

struct ParseCase {
    // Becomes the test's name in GoogleTest, so it must be unique in the list and use only letters
    // and digits.
    const char* name;
    std::string text;
    bool ok;
    Table table;               // what the table holds afterwards (on failure: the pairs before the bad line)
    std::string errorFragment; // part of the message on failure
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// Copying into an ordered map makes the comparison independent of the order in which StringTable
// iterates.
Table Sorted(const LocalizationManager::StringTable& t) {
    return Table(t.begin(), t.end());
}

class StringFileRules : public testing::TestWithParam<ParseCase> {};

TEST_P(StringFileRules, Parse) {
    const ParseCase& c = GetParam();
    LocalizationManager::StringTable table;
    std::string error;
    // EXPECT, not ASSERT, lets a mismatch here still go on to the table check, which matters for
    // failing cases too: pairs read before the bad line stay in the table.
    EXPECT_EQ(LocalizationManager::ParseStringFile(c.text, &table, &error), c.ok) << error;
    EXPECT_EQ(Sorted(table), c.table);
    if (c.ok)
        EXPECT_EQ(error, "");
    else
        EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
}

// Only "\r\n" separates lines, and the last line goes without one. So "A,1\r\nB,2\r\n" has an
// empty third line and fails, while "A,1\nB,2\n" is one line whose text, after the first comma, is
// "1\nB,2\n".
INSTANTIATE_TEST_SUITE_P(
    Cases, StringFileRules,
    testing::Values(
        ParseCase{"OnlyTheFirstCommaSplits",
                  "GREETING,Hello, stranger",
                  true,
                  {{"GREETING", "Hello, stranger"}},
                  ""},
        ParseCase{"LinesEndWithCrLf",
                  "A,one\r\nB,two\r\nC,three",
                  true,
                  {{"A", "one"}, {"B", "two"}, {"C", "three"}},
                  ""},
        ParseCase{
            "LoneLfStaysInTheText", "A,first\nsecond\r\nB,x", true, {{"A", "first\nsecond"}, {"B", "x"}}, ""},
        ParseCase{"LoneCrStaysInTheText", "A,x\rB,y", true, {{"A", "x\rB,y"}}, ""},
        ParseCase{"CrBeforeTheLineEndIsText", "A,x\r\r\nB,y", true, {{"A", "x\r"}, {"B", "y"}}, ""},
        ParseCase{"NoTrimming", " A , b ", true, {{" A ", " b "}}, ""},
        ParseCase{"EmptyIdentifierIgnored", ",just text\r\nA,1", true, {{"A", "1"}}, ""},
        ParseCase{"EmptyTextIgnored", "A,\r\nB,2", true, {{"B", "2"}}, ""},
        ParseCase{"LoneCommaIgnored", ",\r\nB,2", true, {{"B", "2"}}, ""},
        ParseCase{"AnIgnoredLineDoesNotClaimItsIdentifier", "A,\r\nA,2", true, {{"A", "2"}}, ""},
        ParseCase{"TextsKeepFormatsAndTags",
                  "F,{0} and {{x}} <color=\"yellow\">",
                  true,
                  {{"F", "{0} and {{x}} <color=\"yellow\">"}},
                  ""},
        ParseCase{"ByteOrderMarkIsNotPartOfTheIdentifier",
                  "\xEF\xBB\xBF"
                  "A,1",
                  true,
                  {{"A", "1"}},
                  ""},
        ParseCase{"EmptyFileFails", "", false, {}, "line 1 is empty"},
        ParseCase{"TrailingLineBreakFails",
                  "A,1\r\nB,2\r\n",
                  false,
                  {{"A", "1"}, {"B", "2"}},
                  "line 3 is empty (the file ends with a line break)"},
        ParseCase{"EmptyLineFails", "A,1\r\n\r\nB,2", false, {{"A", "1"}}, "line 2 is empty"},
        ParseCase{
            "LineWithoutCommaFails", "A,1\r\nnot a pair\r\nB,2", false, {{"A", "1"}}, "line 2 has no comma"},
        ParseCase{"RepeatedIdentifierFails",
                  "A,1\r\nB,2\r\nA,3",
                  false,
                  {{"A", "1"}, {"B", "2"}},
                  "line 3 repeats the identifier \"A\""},
        ParseCase{"LfLineEndsAreOneLongLine", "A,1\nB,2\n", true, {{"A", "1\nB,2\n"}}, ""}),
    [](const testing::TestParamInfo<ParseCase>& c) { return std::string(c.param.name); });

TEST(StringFile, HugeRepeatedIdentifierIsQuotedShort) {
    const std::string id(5000, 'K');
    LocalizationManager::StringTable table;
    std::string error;
    EXPECT_FALSE(LocalizationManager::ParseStringFile(id + ",a\r\n" + id + ",b", &table, &error));
    // The identifier alone is 5000 characters, so a message under 200 can't be quoting it whole.
    EXPECT_LT(error.size(), 200u);
}

TEST(StringFile, ParsingIntoAFilledTableKeepsOtherEntries) {
    // The manager always parses into a fresh table; the parser itself only adds.
    LocalizationManager::StringTable table{{"OLD", "x"}};
    EXPECT_TRUE(LocalizationManager::ParseStringFile("NEW,y", &table));
    EXPECT_EQ(table.size(), 2u);
    // OLD was in the table before the call and still counts as a repeat: identifiers are checked
    // against the whole table, not just the text being parsed.
    EXPECT_FALSE(LocalizationManager::ParseStringFile("OLD,z", &table));
}

} // namespace
} // namespace ms
