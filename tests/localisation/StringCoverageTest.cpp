// Every identifier the code and the data can ask for must be in every shipped string file, and the
// string files must load. English is required; each other language is checked once its file exists.

#include "StringKeyScanner.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/Language.h"
#include "game/localisation/LocalizationManager.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = fs::path(MOONSTONE_SOURCE_DIR) / "src";
const fs::path kStringsDir = fs::path(MOONSTONE_SOURCE_DIR) / "assets" / "Strings";
const fs::path kDataDir = fs::path(MOONSTONE_SOURCE_DIR) / "assets" / "data";

// Identifier -> first place that asks for it.
std::map<std::string, std::string> RequiredKeys() {
    // Merges what five collectors find in the source, the data files and the generated lists.
    // Their errors become test failures without ending the function, so one bad data file still
    // leaves the other keys to be checked.
    std::vector<std::string> errors;
    std::vector<test::KeyUse> uses = test::CollectSourceKeys(kSourceDir);
    for (auto& u : test::CollectDataKeys(kDataDir, &errors))
        uses.push_back(u);
    for (auto& u : test::GeneratedKeys())
        uses.push_back(u);
    for (auto& u : test::ConversationKeys(kDataDir, &errors))
        uses.push_back(u);
    for (auto& u : test::BankKeys(kDataDir, &errors))
        uses.push_back(u);
    for (const auto& e : errors)
        ADD_FAILURE() << e;
    // emplace keeps an entry that is already there. A key used in both source and data therefore
    // names the source location, because the source scan comes first in the list.
    std::map<std::string, std::string> out;
    for (const auto& u : uses)
        out.emplace(u.key, u.where);
    return out;
}

// Uses the manager's own parser, so a file is judged by the same rules as in the game. If the file
// is missing, the table stays untouched and the error says so.
bool LoadTable(const std::string& language, LocalizationManager::StringTable* table, std::string* error) {
    const fs::path p = kStringsDir / (language + ".txt");
    if (!fs::exists(p)) {
        *error = "missing";
        return false;
    }
    return LocalizationManager::ParseStringFile(test::ReadAll(p), table, error);
}

std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> out;
    std::error_code ec;
    // Passing ec means that a folder which cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(kStringsDir, ec))
        if (e.path().extension() == ".txt")
            out.push_back(e.path().stem().string());
    // Directory order is unspecified, so sorting keeps the order of the tests the same everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(StringCoverage, TheScanFindsTheKeysTheGameAlreadyAsksFor) {
    // Guards the scan itself: if these vanish, the scan is broken rather than the strings complete.
    const auto keys = RequiredKeys();
    EXPECT_GT(keys.size(), 0u);
    // Ordinary text picked up by mistake would appear here as a key of the wrong shape.
    for (const auto& e : keys)
        EXPECT_TRUE(test::IsKeyShaped(e.first)) << e.first;
}

TEST(StringCoverage, EnglishHasEveryKeyTheGameAsksFor) {
    LocalizationManager::StringTable english;
    std::string error;
    // Stops the test at once, since an empty table would report each required key as lacking and
    // bury the real cause.
    ASSERT_TRUE(LoadTable("English", &english, &error)) << "Strings/English: " << error;
    for (const auto& [key, where] : RequiredKeys())
        EXPECT_TRUE(english.count(key))
            << "Strings/English lacks " << key << " (asked for in " << where << ")";
}

class ShippedStringFile : public testing::TestWithParam<std::string> {};

TEST_P(ShippedStringFile, LoadsAndCoversEnglish) {
    const std::string& language = GetParam();
    // A language's file is found by the language's name, so a file with any other name would not
    // be loaded by a change of language.
    EXPECT_TRUE(LanguageFromName(language).has_value()) << language << ".txt names no language";
    // The two checks below need the raw bytes, because the line breaks are gone once the file is
    // parsed.
    const std::string bytes = test::ReadAll(kStringsDir / (language + ".txt"));
    // Our own files: a lone LF or a byte-order mark is always an editing accident.
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            ADD_FAILURE() << language << ": lone line feed at byte " << i;
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix without searching the rest of the file.
    EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << language << " starts with a byte-order mark";

    LocalizationManager::StringTable table, english;
    std::string error;
    ASSERT_TRUE(LoadTable(language, &table, &error)) << "Strings/" << language << ": " << error;
    ASSERT_TRUE(LoadTable("English", &english, &error)) << error;
    for (const auto& [key, where] : RequiredKeys())
        EXPECT_TRUE(table.count(key))
            << "Strings/" << language << " lacks " << key << " (asked for in " << where << ")";

    // A translation may use only the arguments its English text uses, and a text with braces must
    // be a valid format (texts shown with arguments are formatted; a bad one shows raw braces).
    for (const auto& [key, text] : table) {
        std::vector<int> used, englishUsed;
        std::string why;
        const bool hasBraces = text.find_first_of("{}") != std::string::npos;
        // Text without braces skips the conversion and leaves used empty, so it passes the check
        // below. A translation may use fewer arguments than English, just not others.
        if (hasBraces && !CompositeToFmt(text, &why, &used)) {
            ADD_FAILURE() << language << " " << key << ": " << why;
            continue;
        }
        // A key that English lacks has nothing to be compared with, and English would only be
        // compared with itself.
        auto it = english.find(key);
        if (it == english.end() || language == "English")
            continue;
        // The result is ignored here because a bad English format is reported when the English
        // file has its own turn.
        CompositeToFmt(it->second, nullptr, &englishUsed);
        // If English uses {0} and the translation uses {0} and {1}, index 1 is reported. Order and
        // repeats do not matter, so a translation is free to rearrange its arguments.
        for (int index : used)
            EXPECT_NE(std::find(englishUsed.begin(), englishUsed.end(), index), englishUsed.end())
                << language << " " << key << " uses {" << index << "}, which English does not";
    }
}

// The file's stem becomes part of the test's name, so it must consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, ShippedStringFile, testing::ValuesIn(ShippedLanguages()),
                         [](const testing::TestParamInfo<std::string>& c) { return c.param; });

// The scan's rules, on snippets.
struct ScanCase {
    const char* name;
    std::string source;
    std::vector<std::string> keys;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyScan : public testing::TestWithParam<ScanCase> {};

// The keys are compared as an ordered list, so their order in the snippet and any repeats count as
// well.
TEST_P(KeyScan, FindsExactlyTheKeys) {
    std::vector<std::string> found;
    for (const auto& u : test::KeysInSource(GetParam().source, "snippet"))
        found.push_back(u.key);
    EXPECT_EQ(found, GetParam().keys);
}

// A literal counts inside calls such as SetText, when assigned to a name such as m_stringID or
// kIdleKey, or, for families such as HAND_TYPE_FLUSH, when merely returned or listed.
// TAROT_UNLOCKED stays out despite its prefix. Unfinished prefixes, plain text and literals with
// placeholders are not keys, even inside a matching call. In the last case SetText is being
// defined, so the search must not run on into its body.
INSTANTIATE_TEST_SUITE_P(
    Rules, KeyScan,
    testing::Values(
        ScanCase{"Calls",
                 R"(x = loc.GetString("SOME_LABEL"); t->SetText("OTHER_LABEL", {"3"}); y = "NOT_A_KEY";)",
                 {"SOME_LABEL", "OTHER_LABEL"}},
        ScanCase{
            "BracedListInACall", R"(d->DisplayText({"LINE_ONE", "LINE_TWO"});)", {"LINE_ONE", "LINE_TWO"}},
        ScanCase{
            "VectorInACall", R"(d->DisplayText(std::vector<std::string>{"LINE_ONE"}, true);)", {"LINE_ONE"}},
        ScanCase{
            "Conditional", R"(t.SetText(done ? "DONE_TEXT" : "BUSY_TEXT");)", {"DONE_TEXT", "BUSY_TEXT"}},
        ScanCase{"AssignedToAKey",
                 R"(t.m_stringID = "FIXED_LABEL"; constexpr const char* kIdleKey = "IDLE_TEXT";)",
                 {"FIXED_LABEL", "IDLE_TEXT"}},
        ScanCase{
            "Families",
            R"(case A: return "HAND_TYPE_FLUSH"; const char* n[] = {"TAROT_THEFOOL", "TAROT_UNLOCKED"};)",
            {"HAND_TYPE_FLUSH", "TAROT_THEFOOL"}},
        ScanCase{
            "NotKeys",
            R"(getenv("MOONSTONE_ASSETS"); Log("HAND_TYPE_"); SetText("Plain text"); SetText("ACHIEVEMENT_{0}");)",
            {}},
        ScanCase{"OtherCalls", R"(foo("LOOKS_LIKE_KEY"); if (a == "LOOKS_LIKE_KEY") {})", {}},
        ScanCase{"CommentsAndCharsDoNotConfuse",
                 "// SetText(\"IN_COMMENT\")\nchar q = '\"'; int n = 1'000; SetText(\"REAL_KEY\");",
                 {"REAL_KEY"}},
        ScanCase{"FunctionBodyStopsTheSearch", R"(void SetText(int) { return "INSIDE_BODY"; })", {}}),
    [](const testing::TestParamInfo<ScanCase>& c) { return std::string(c.param.name); });

// In JSON the member's name decides: values under Lines, StringID and TextKey count, even in
// nested objects, while the one under Name does not, although it is shaped like a key. The entry
// "plain" is under Lines but lacks the shape.
TEST(KeyScan, JsonKeyMembers) {
    const auto j = nlohmann::json::parse(R"({"Lines": ["BANK_A_LINE_1", "plain"], "StringID": "LABEL_X",
        "Name": "NOT_A_KEY", "Steps": [{"TextKey": "STEP_ONE"}], "Count": 3})");
    std::vector<test::KeyUse> out;
    test::KeysInJson(j, false, "data.json", &out);
    std::vector<std::string> keys;
    for (const auto& u : out)
        keys.push_back(u.key);
    // Sorted so that the order in which the members are visited does not matter.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"BANK_A_LINE_1", "LABEL_X", "STEP_ONE"}));
}

} // namespace
} // namespace ms
