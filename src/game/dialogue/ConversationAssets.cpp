/*
 * Turns the conversation file's text into a map of entries and a list of welcome identifiers,
 * gathering a sentence for each thing it rejects or trims. Read handles a missing file and passes
 * the text to Parse, which fails as a whole only when the outer structure is wrong. After that,
 * each conversation is judged alone, and the welcome lines are read last into the same result.
 */
#include "game/dialogue/ConversationAssets.h"

#include "rules/DepthLimitedJson.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <exception>

namespace ms {

namespace {

using Json = nlohmann::json;
constexpr size_t kMaxDepth = 8;

// The casts to unsigned char matter here and below: the character tests are undefined for negative
// values, which a plain char may hold for non-ASCII bytes.
bool IsAssetName(const std::string& name) {
    if (name.empty() || name.size() > ConversationAssets::kMaxNameLength ||
        !std::isalpha(static_cast<unsigned char>(name.front())))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

void ParseWelcomeLines(const Json& root, ConversationAssets& out) {
    auto welcome = root.find(ConversationAssets::kWelcomeLinesMember);
    if (welcome == root.end())
        return;
    auto problem = [&](const std::string& what) {
        out.problems.push_back({ConversationAssets::kWelcomeLinesMember,
                                std::string(ConversationAssets::kWelcomeLinesMember) + " " + what});
    };
    if (!welcome->is_array()) {
        problem("is not a list of string identifiers; no welcome line is kept");
        return;
    }
    // Rejected lines are counted and reported in one sentence after the loop, unlike
    // conversations, which get a sentence each.
    size_t dropped = 0;
    for (const Json& line : *welcome) {
        if (!line.is_string() || !ConversationAssets::IsIdentifier(line.get_ref<const std::string&>())) {
            ++dropped;
            continue;
        }
        // Tested only once a line has proved valid, so 64 good lines followed by bad ones raise no
        // complaint about the limit. The 65th good line does, and ends the loop, leaving later
        // entries unread and uncounted.
        if (out.welcomeLines.size() == ConversationAssets::kMaxWelcomeLines) {
            problem("holds more than " + std::to_string(ConversationAssets::kMaxWelcomeLines) +
                    " lines; it keeps " + std::to_string(ConversationAssets::kMaxWelcomeLines));
            break;
        }
        out.welcomeLines.push_back(line.get<std::string>());
    }
    if (dropped)
        problem("holds " + std::to_string(dropped) + (dropped == 1 ? " entry that is" : " entries that are") +
                " no string identifier; left out");
}

} // namespace

std::string ConversationAssets::Printable(const std::string& s) {
    // Counts bytes kept from the input: a key of 70 bytes comes out as 64 characters plus the
    // three dots.
    constexpr size_t kShown = 64;
    std::string out;
    for (char c : s.substr(0, kShown))
        out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return s.size() > kShown ? out + "..." : out;
}

// `why` must point to a string, since both failure paths write through it unchecked. On success it
// is left untouched.
std::optional<ConversationAssets> ConversationAssets::Read(const std::optional<std::string>& text,
                                                           std::string* why) {
    if (!text) {
        *why = "is missing";
        return std::nullopt;
    }
    std::string error;
    auto assets = Parse(*text, &error);
    if (!assets)
        *why = "is unusable (" + error + ")";
    return assets;
}

// BARKEEP_WELCOME_1 passes, while 1A, _A, A_ and A__B fail: the first test covers both ends, the
// loop the doubled underscore.
bool ConversationAssets::IsIdentifier(const std::string& s) {
    if (s.empty() || s.size() > kMaxKeyLength || !std::isupper(static_cast<unsigned char>(s.front())) ||
        s.back() == '_')
        return false;
    char previous = 0;
    for (char c : s) {
        const bool ok = std::isupper(static_cast<unsigned char>(c)) ||
                        std::isdigit(static_cast<unsigned char>(c)) || c == '_';
        if (!ok || (c == '_' && previous == '_'))
            return false;
        previous = c;
    }
    return true;
}

std::optional<ConversationAssets> ConversationAssets::Parse(std::string_view text, std::string* error) {
    const auto parsed = DepthLimitedJson::ParseObjectWith(
        text, kMaxDepth, "conversations", Json::value_t::object,
        "\"conversations\" must be an object of conversation entries", error);
    if (!parsed)
        return std::nullopt;
    const Json& root = parsed->value;
    // Used below without a test against end(), relying on ParseObjectWith to have insisted on an
    // object under this name.
    const auto all = root.find("conversations");

    ConversationAssets out;
    // The JSON library keeps object members sorted by key, so problems come out in key order, not
    // file order.
    for (auto it = all->begin(); it != all->end(); ++it) {
        const std::string field = Printable(it.key());
        const Json& entry = it.value();
        auto problem = [&](const std::string& what) {
            // The field keeps the raw key so it can be matched, while the sentence uses the
            // printable form.
            out.problems.push_back({it.key(), field + " " + what});
        };
        if (!entry.is_object()) {
            problem("is not an object with \"name\" and \"lines\"");
            continue;
        }
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || !IsAssetName(name->get_ref<const std::string&>())) {
            problem("needs a \"name\" of 1 to " + std::to_string(kMaxNameLength) +
                    " letters and digits, starting with a letter");
            continue;
        }
        auto lines = entry.find("lines");
        // Whole numbers only: 2.5 lines or "3" is a mistake worth hearing about, not rounding.
        if (lines == entry.end() || !lines->is_number_integer()) {
            problem("needs \"lines\", a whole number from 0 up");
            continue;
        }
        // Read wide and cap before narrowing: the file may hold any 64-bit number.
        int64_t count = 0;
        // The parser stores non-negative numbers as unsigned. One above the limit is enough to
        // trigger the trimming below: 5000000000 becomes 33, is reported and ends as 32.
        if (lines->is_number_unsigned())
            count =
                lines->get<uint64_t>() > uint64_t{kMaxLines} ? int64_t{kMaxLines} + 1 : lines->get<int64_t>();
        else
            count = lines->get<int64_t>();
        if (count < 0) {
            problem("needs \"lines\", a whole number from 0 up");
            continue;
        }
        if (count > kMaxLines) {
            problem("asks for more than " + std::to_string(kMaxLines) + " lines; it keeps " +
                    std::to_string(kMaxLines));
            count = kMaxLines;
        }
        out.entries[it.key()] = Entry{name->get<std::string>(), static_cast<int32_t>(count)};
    }
    ParseWelcomeLines(root, out);
    return out;
}

} // namespace ms
