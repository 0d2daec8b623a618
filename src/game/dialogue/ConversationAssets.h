#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// The tutorial's one-off conversation assets and the opening's welcome lines, as
// assets/data/conversations.json gives them:
//   { "conversations": { "m_shopTutorial": { "name": "Shop", "lines": 3 }, ... },
//     "welcomeLines": [ "BARKEEP_WELCOME_1", ... ] }
// Each entry is keyed by the field it fills (TutorialManager's, or the opening's m_introTutorial).
// "name" fixes the line identifiers ("Shop" gives DIALOGUE_SHOP_LINE_1, ...), "lines" says how many
// lines the conversation has; the texts themselves live in the string files. "welcomeLines" are the
// identifiers a returning player may be greeted with.
struct ConversationAssets {
    static constexpr const char* kPath = "data/conversations.json";
    // A tutorial conversation is a few lines; a count past this is a typo, not a design.
    static constexpr int32_t kMaxLines = 32;
    static constexpr size_t kMaxNameLength = 48;
    static constexpr size_t kMaxWelcomeLines = 64;
    static constexpr size_t kMaxKeyLength = 64;
    static constexpr const char* kWelcomeLinesMember = "welcomeLines";

    struct Entry {
        std::string name;
        int32_t lines = 0;
    };

    // By field name. Entries that could not be used are left out.
    std::map<std::string, Entry> entries;
    // The welcome identifiers in file order; those that are no identifier are left out.
    std::vector<std::string> welcomeLines;
    // One per entry left out or trimmed: the entry's key as written and a sentence for the log.
    struct Problem {
        std::string field;
        std::string what;
    };
    std::vector<Problem> problems;

    // Nothing, with the reason in `error`, when the text is not JSON or holds no "conversations"
    // object. A bad entry only loses that entry: a name that is not letters and digits (it becomes
    // part of string identifiers), a line count that is not a whole number from 0 up. A count above
    // kMaxLines is cut down to it. "welcomeLines" may be absent; when given, it is a list of
    // upper-case identifiers (letters, digits and underscores), of which at most kMaxWelcomeLines are kept.
    static std::optional<ConversationAssets> Parse(std::string_view text, std::string* error = nullptr);
    // The file as the game read it (nothing when it is missing): nothing, with `why` a phrase for the
    // log ("is missing", "is unusable (...)"), when it cannot be used.
    static std::optional<ConversationAssets> Read(const std::optional<std::string>& text, std::string* why);
    // A key from the file as it may be written to the log: control bytes replaced, length capped.
    static std::string Printable(const std::string& s);
    // Upper-case letters, digits and single underscores, starting with a letter: a string identifier.
    static bool IsIdentifier(const std::string& s);
};

} // namespace ms
