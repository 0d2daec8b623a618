#pragma once
// Finds the string identifiers the game can ask for, so a test can check every string file has them.
//
// Sources of identifiers:
//  - C++ under src/: a key-shaped literal ("UPPER_CASE_WORDS") passed to a localisation call
//    (GetString, SetText, DisplayText, SetStringID, also inside a braced list there), assigned to
//    something named ...stringID or ...Key, or starting with the prefix of a known key family
//    (HAND_TYPE_, TAROT_, ...), wherever it stands: tables of keys are written as switches and arrays.
//  - JSON under assets/data/: key-shaped strings held by a member whose name says it holds keys
//    (...ID, ...Key(s), ...Line(s), ...Caption(s), ...Text(s)).
//  - Keys the code builds at run time from a prefix and a number, listed in kGeneratedKeyFamilies.
//  - The tutorial's conversation lines: one family per entry of data/conversations.json, built by
//    the game's own reading of the file and its own identifier rule (ConversationKeys).
//  - The barkeep's stories: one family per conversation of data/banks.json, built the same way by
//    the dialogue banks' reading and identifier rule (BankKeys).
// A later feature that asks for texts another way extends one of these, not the test.

#include "game/dialogue/ConversationAssets.h"
#include "game/dialogue/DialogueBankAssets.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueSCROB.h"
#include "game/dialogue/TutorialManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ms::test {

// Upper-case words joined by underscores, at least two words: "DEALS_LEFT_FORMATTER".
inline bool IsKeyShaped(std::string_view s) {
    if (s.empty() || !std::isupper(static_cast<unsigned char>(s.front())) || s.back() == '_')
        return false;
    bool underscore = false;
    char prev = 0;
    for (char c : s) {
        const bool ok = std::isupper(static_cast<unsigned char>(c)) ||
                        std::isdigit(static_cast<unsigned char>(c)) || c == '_';
        if (!ok || (c == '_' && prev == '_'))
            return false;
        underscore |= c == '_';
        prev = c;
    }
    return underscore;
}

// Prefixes (or whole keys) of the identifier families; a literal starting with one is a key.
inline const std::vector<std::string> kKeyFamilies = {
    "HAND_TYPE_",
    "PRESTIGE_SCORECARD",
    "DEALS_LEFT_FORMATTER",
    "CHALLENGE_COMPLETE_UPGRADE",
    "END_GAME_",
    "SETTINGS_",
    "SHOPITEM_PURCHASED_",
    "SHOP_ITEM_",
    "TAROT_",
    "CASINO_INSUFFICIENT_FUNDS",
    "BOSS_END_",
    "BARKEEP_",
    "TUTORIAL_",
    "DIALOGUE_",
    "RUNE_",
    "LOCATION_",
    "CREDITS_",
    "ACHIEVEMENT_TITLE_",
    "ACHIEVEMENTS_LIST_",
    "SAVE_FAILED_",
};

// Literals that share a family prefix but name something else.
inline const std::set<std::string> kNotStringKeys = {
    "TAROT_UNLOCKED", // an achievement name, reported as "ACHIEVEMENT_TAROT_UNLOCKED"
};

// Keys built at run time as prefix + number, first..last; append a family when code builds one.
struct GeneratedKeyFamily {
    const char* prefix;
    int first, last;
};
inline const std::vector<GeneratedKeyFamily> kGeneratedKeyFamilies = {};

inline const std::set<std::string> kLocalisationCalls = {"GetString", "SetText", "DisplayText",
                                                         "SetStringID"};

struct KeyUse {
    std::string key;
    std::string where; // file:line
};

struct Literal {
    std::string value; // escapes left as written; keys have none
    size_t offset;
};

// Splits C++ source into string literals and the code around them, with comments, character
// literals and string contents blanked to spaces so brackets can be matched.
inline std::vector<Literal> LexLiterals(const std::string& src, std::string* code) {
    std::vector<Literal> out;
    *code = src;
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < code->size(); ++k)
            if ((*code)[k] != '\n')
                (*code)[k] = ' ';
    };
    auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    size_t i = 0;
    const size_t n = src.size();
    while (i < n) {
        const char c = src[i];
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            size_t e = src.find('\n', i);
            e = e == std::string::npos ? n : e;
            blank(i, e);
            i = e;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            size_t e = src.find("*/", i + 2);
            e = e == std::string::npos ? n : e + 2;
            blank(i, e);
            i = e;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && (i == 0 || !isIdent(src[i - 1]))) {
            // A number, digit separators (1'000) included.
            while (i < n && (isIdent(src[i]) || src[i] == '.' || src[i] == '\'' ||
                             ((src[i] == '+' || src[i] == '-') && std::strchr("eEpP", src[i - 1]))))
                ++i;
        } else if (c == 'R' && i + 1 < n && src[i + 1] == '"' &&
                   (i == 0 || !isIdent(src[i - 1]) || std::strchr("u8LU", src[i - 1]))) {
            const size_t open = src.find('(', i + 2);
            if (open == std::string::npos)
                break;
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t e = src.find(close, open);
            e = e == std::string::npos ? n : e + close.size();
            out.push_back({src.substr(open + 1, e - close.size() - open - 1), i});
            blank(i, e);
            i = e;
        } else if (c == '"' || c == '\'') {
            size_t k = i + 1;
            while (k < n && src[k] != c && src[k] != '\n')
                k += src[k] == '\\' ? 2 : 1;
            if (c == '"')
                out.push_back({src.substr(i + 1, std::min(k, n) - i - 1), i});
            blank(i, std::min(k + 1, n));
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

inline std::string IdentifierBefore(const std::string& code, size_t pos) {
    size_t e = pos;
    while (e > 0 && std::isspace(static_cast<unsigned char>(code[e - 1])))
        --e;
    size_t b = e;
    while (b > 0 && (std::isalnum(static_cast<unsigned char>(code[b - 1])) || code[b - 1] == '_'))
        --b;
    return code.substr(b, e - b);
}

inline bool EndsWithNoCase(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size())
        return false;
    for (size_t k = 0; k < suffix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + k])) !=
            std::tolower(static_cast<unsigned char>(suffix[k])))
            return false;
    return true;
}

inline bool IsKeyTarget(const std::string& name) {
    return EndsWithNoCase(name, "stringID") || EndsWithNoCase(name, "Key");
}

// Whether the literal at `pos` is an argument of a localisation call (braced lists inside the
// call included) or is assigned to something named as a key.
inline bool InLocalisationContext(const std::string& code, size_t pos) {
    static const std::set<std::string> kBodyOpeners = {"else",     "do",       "try",   "const",
                                                       "override", "noexcept", "final", "mutable"};
    int depth = 0;
    for (size_t i = pos; i-- > 0;) {
        const char c = code[i];
        if (c == ')' || c == ']' || c == '}') {
            ++depth;
        } else if (c == '(' || c == '[' || c == '{') {
            if (depth > 0) {
                --depth;
                continue;
            }
            const std::string ident = IdentifierBefore(code, i);
            if (c == '(')
                return kLocalisationCalls.count(ident) > 0;
            if (c == '{') {
                if (IsKeyTarget(ident))
                    return true; // m_stringID{"KEY"}
                size_t b = i;
                while (b > 0 && std::isspace(static_cast<unsigned char>(code[b - 1])))
                    --b;
                // A function or statement body ends the search; a braced list goes on outwards.
                if ((b > 0 && code[b - 1] == ')') || kBodyOpeners.count(ident))
                    return false;
            }
        } else if (depth == 0 && c == ';') {
            return false;
        } else if (depth == 0 && c == '=' && i + 1 < code.size() && code[i + 1] != '=' && i > 0 &&
                   !std::strchr("=!<>+-*/%&|^", code[i - 1])) {
            return IsKeyTarget(IdentifierBefore(code, i));
        }
    }
    return false;
}

inline bool InKeyFamily(const std::string& s) {
    if (kNotStringKeys.count(s))
        return false;
    for (const auto& f : kKeyFamilies)
        if (s.rfind(f, 0) == 0)
            return true;
    return false;
}

// Keys in one C++ source text; `file` only labels where they were found.
inline std::vector<KeyUse> KeysInSource(const std::string& src, const std::string& file) {
    std::vector<KeyUse> out;
    std::string code;
    for (const Literal& lit : LexLiterals(src, &code)) {
        if (!IsKeyShaped(lit.value))
            continue;
        if (InKeyFamily(lit.value) || InLocalisationContext(code, lit.offset)) {
            const size_t line =
                1 + static_cast<size_t>(std::count(src.begin(), src.begin() + lit.offset, '\n'));
            out.push_back({lit.value, file + ":" + std::to_string(line)});
        }
    }
    return out;
}

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<KeyUse> CollectSourceKeys(const std::filesystem::path& srcDir) {
    std::vector<KeyUse> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(srcDir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto ext = it->path().extension();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        auto keys = KeysInSource(ReadAll(it->path()), std::filesystem::relative(it->path(), srcDir).string());
        out.insert(out.end(), keys.begin(), keys.end());
    }
    return out;
}

inline bool IsKeyMember(const std::string& name) {
    for (const char* suffix : {"ID", "Key", "Keys", "Line", "Lines", "Caption", "Captions", "Text", "Texts"})
        if (EndsWithNoCase(name, suffix))
            return true;
    return false;
}

inline void KeysInJson(const nlohmann::json& j, bool keyMember, const std::string& where,
                       std::vector<KeyUse>* out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (keyMember && IsKeyShaped(s))
            out->push_back({s, where});
    } else if (j.is_array()) {
        for (const auto& e : j)
            KeysInJson(e, keyMember, where, out);
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            KeysInJson(it.value(), IsKeyMember(it.key()), where + "/" + it.key(), out);
    }
}

// Keys in the JSON data files; a file that does not parse is reported in `errors`.
inline std::vector<KeyUse> CollectDataKeys(const std::filesystem::path& dataDir,
                                           std::vector<std::string>* errors) {
    std::vector<KeyUse> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dataDir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        const auto j = nlohmann::json::parse(ReadAll(it->path()), nullptr, false);
        if (j.is_discarded()) {
            errors->push_back(it->path().string() + " is not valid JSON");
            continue;
        }
        KeysInJson(j, false, it->path().filename().string(), &out);
    }
    return out;
}

inline std::vector<KeyUse> GeneratedKeys() {
    std::vector<KeyUse> out;
    for (const auto& f : kGeneratedKeyFamilies)
        for (int k = f.first; k <= f.last; ++k)
            out.push_back({f.prefix + std::to_string(k), std::string("generated from ") + f.prefix});
    return out;
}

// The line identifiers of every conversation in data/conversations.json. A file or an entry the
// game would not use is reported in `errors`: a conversation it drops would never be shown.
inline std::vector<KeyUse> ConversationKeys(const std::filesystem::path& dataDir,
                                            std::vector<std::string>* errors) {
    std::vector<KeyUse> out;
    const std::filesystem::path file = dataDir.parent_path() / ConversationAssets::kPath;
    if (!std::filesystem::exists(file)) {
        errors->push_back(file.string() + " is missing");
        return out;
    }
    std::string error;
    const auto assets = ConversationAssets::Parse(ReadAll(file), &error);
    if (!assets) {
        errors->push_back(file.string() + ": " + error);
        return out;
    }
    for (const auto& problem : assets->problems)
        errors->push_back(file.string() + ": " + problem.what);
    for (const auto& [field, entry] : assets->entries) {
        DialogueSCROB scrob = DialogueSCROB::Named(entry.name);
        scrob.Lines.resize(static_cast<size_t>(entry.lines));
        for (auto& id : TutorialManager::ConvertSCROBToStringIDs(scrob))
            out.push_back({id, std::string(ConversationAssets::kPath) + "/" + field});
    }
    return out;
}

// The line identifiers of every conversation in data/banks.json; a file or an entry the game would
// not use is reported in `errors`.
inline std::vector<KeyUse> BankKeys(const std::filesystem::path& dataDir, std::vector<std::string>* errors) {
    std::vector<KeyUse> out;
    const std::filesystem::path file = dataDir.parent_path() / DialogueBankAssets::kPath;
    if (!std::filesystem::exists(file)) {
        errors->push_back(file.string() + " is missing");
        return out;
    }
    std::string error;
    const auto assets = DialogueBankAssets::Parse(ReadAll(file), &error);
    if (!assets) {
        errors->push_back(file.string() + ": " + error);
        return out;
    }
    for (const auto& problem : assets->problems)
        errors->push_back(file.string() + ": " + problem);
    for (const auto& bank : assets->banks)
        for (const auto& conversation : bank.Dialogues)
            for (auto& id : DialogueBankManager::LineIdentifiers(conversation))
                out.push_back({id, std::string(DialogueBankAssets::kPath) + "/" + conversation.name});
    return out;
}

} // namespace ms::test
