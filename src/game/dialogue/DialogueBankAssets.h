#pragma once
#include "game/dialogue/DialogueBankSCROB.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// The barkeep's dialogue banks, as assets/data/banks.json gives them, in the order their
// conversations are offered:
//   { "banks": [ { "bank": "EarlyGame", "conversations": [ { "index": 1, "lines": 3 }, ... ] }, ... ] }
// "bank" is a bank's name (DialogueBankManager::BankName); each conversation's "index" and line number
// make its line identifiers (EARLYGAME_BANK_1_LINE_1, ...), "lines" says how many it has; the texts
// live in the string files.
struct DialogueBankAssets {
    static constexpr const char* kPath = "data/banks.json";
    // Design data stays far below these; a number past them is a typo.
    static constexpr int32_t kMaxLines = 32;
    static constexpr int32_t kMaxIndex = 999;
    static constexpr size_t kMaxConversations = 64;

    std::vector<DialogueBankSCROB> banks;
    // One sentence for the log per entry left out or trimmed.
    std::vector<std::string> problems;

    // Nothing, with the reason in `error`, when the text is not JSON or holds no "banks" list. A bad
    // entry only loses itself: a bank that is unknown, listed twice or has no list of conversations;
    // a conversation whose index or line count is not a whole number in range, or whose index is used
    // twice in its bank. A line count past kMaxLines is cut down to it, a bank past kMaxConversations
    // keeps the first of them.
    static std::optional<DialogueBankAssets> Parse(std::string_view text, std::string* error = nullptr);
};

} // namespace ms
