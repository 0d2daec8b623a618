// The tutorial's conversations file (data/conversations.json) on arbitrary text. A refused file says
// why; an accepted one keeps only entries whose name can become a string identifier and whose line
// count is within bounds, and welcome lines that are string identifiers, says what it left out or
// trimmed in printable text, and written back reads as the same entries with nothing to say.
#include "FuzzCheck.h"
#include "game/dialogue/ConversationAssets.h"

#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

using ms::fuzz::Printable;
using ms::fuzz::Require;

using ms::ConversationAssets;

void CheckEntry(const ConversationAssets::Entry& e) {
    Require(!e.name.empty() && e.name.size() <= ConversationAssets::kMaxNameLength);
    Require(std::isalpha(static_cast<unsigned char>(e.name.front())));
    for (char c : e.name)
        Require(std::isalnum(static_cast<unsigned char>(c)));
    Require(e.lines >= 0 && e.lines <= ConversationAssets::kMaxLines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto assets = ConversationAssets::Parse(text, &error);
    Require(assets.has_value() == error.empty());
    if (!assets)
        return 0;
    for (const auto& [field, entry] : assets->entries)
        CheckEntry(entry);
    for (const auto& p : assets->problems)
        Require(Printable(p.what) && p.what.size() < 256);
    Require(assets->welcomeLines.size() <= ConversationAssets::kMaxWelcomeLines);
    for (const auto& line : assets->welcomeLines)
        Require(ConversationAssets::IsIdentifier(line) && line.size() <= ConversationAssets::kMaxKeyLength);

    nlohmann::json conversations = nlohmann::json::object();
    for (const auto& [field, entry] : assets->entries)
        conversations[field] = {{"name", entry.name}, {"lines", entry.lines}};
    nlohmann::json written = {{"conversations", conversations}};
    if (!assets->welcomeLines.empty())
        written[ConversationAssets::kWelcomeLinesMember] = assets->welcomeLines;
    const auto again = ConversationAssets::Parse(written.dump());
    Require(again.has_value() && again->problems.empty());
    Require(again->welcomeLines == assets->welcomeLines);
    Require(again->entries.size() == assets->entries.size());
    for (const auto& [field, entry] : assets->entries) {
        const auto it = again->entries.find(field);
        Require(it != again->entries.end() && it->second.name == entry.name &&
                it->second.lines == entry.lines);
    }
    return 0;
}
