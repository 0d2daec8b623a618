/*
 * Reads the list of dialogue banks into the structures the bank manager plays from, keeping file
 * order for banks and their conversations. Parse gives up only when the outer list is unusable;
 * otherwise a bad bank or conversation is skipped with a sentence in `problems`. WholeNumber does
 * the range checks and BankLabel names the culprit in those sentences.
 */
#include "game/dialogue/DialogueBankAssets.h"

#include "game/dialogue/ConversationAssets.h"
#include "game/dialogue/DialogueBankManager.h"
#include "rules/DepthLimitedJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ms {

namespace {

using Json = nlohmann::json;
constexpr size_t kMaxDepth = 8;

// A whole number within [0, max], read wide so no value of the file can overflow.
std::optional<int32_t> WholeNumber(const Json& object, const char* member, int32_t max, bool cap,
                                   bool* capped) {
    // `cap` decides what happens above `max`: a line count of 40 against 32 returns 32 and sets
    // `capped`, while an index of 1000 against 999 returns nothing. `capped` is never cleared
    // here, so the caller must start it at false.
    auto it = object.find(member);
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    // Compared as unsigned 64-bit before narrowing, since a value above the signed range would
    // otherwise turn negative and slip under `max`.
    if (it->is_number_unsigned()) {
        if (it->get<uint64_t>() > static_cast<uint64_t>(max)) {
            if (!cap)
                return std::nullopt;
            *capped = true;
            return max;
        }
        return static_cast<int32_t>(it->get<uint64_t>());
    }
    const int64_t v = it->get<int64_t>();
    if (v < 0)
        return std::nullopt;
    if (v > max) {
        if (!cap)
            return std::nullopt;
        *capped = true;
        return max;
    }
    return static_cast<int32_t>(v);
}

// Falls back to the place in the list, counted from 1, when there is no name to quote: position 0
// reads "bank entry 1".
std::string BankLabel(const Json& entry, size_t position) {
    auto name = entry.is_object() ? entry.find("bank") : entry.end();
    if (entry.is_object() && name != entry.end() && name->is_string())
        return "bank " + ConversationAssets::Printable(name->get_ref<const std::string&>());
    return "bank entry " + std::to_string(position + 1);
}

} // namespace

std::optional<DialogueBankAssets> DialogueBankAssets::Parse(std::string_view text, std::string* error) {
    const auto parsed = DepthLimitedJson::ParseObjectWith(text, kMaxDepth, "banks", Json::value_t::array,
                                                          "\"banks\" must be a list of banks", error);
    if (!parsed)
        return std::nullopt;
    const auto all = parsed->value.find("banks");

    DialogueBankAssets out;
    for (size_t b = 0; b < all->size(); ++b) {
        const Json& entry = (*all)[b];
        const std::string label = BankLabel(entry, b);
        auto name = entry.is_object() ? entry.find("bank") : entry.end();
        std::optional<DialogueBankManager::BankName> bank;
        if (entry.is_object() && name != entry.end() && name->is_string())
            bank = DialogueBankManager::BankNameFromText(name->get_ref<const std::string&>());
        if (!bank) {
            out.problems.push_back(label + " names no dialogue bank; left out");
            continue;
        }
        const int32_t value = static_cast<int32_t>(*bank);
        // Looks only at banks already kept, so an earlier listing dropped for lacking a
        // conversation list does not block a later good one.
        if (std::any_of(out.banks.begin(), out.banks.end(),
                        [value](const DialogueBankSCROB& d) { return d.BankName == value; })) {
            out.problems.push_back(label + " is listed twice; the second is left out");
            continue;
        }
        auto conversations = entry.find("conversations");
        if (conversations == entry.end() || !conversations->is_array()) {
            out.problems.push_back(label + " needs a \"conversations\" list; left out");
            continue;
        }
        DialogueBankSCROB scrob;
        scrob.BankName = value;
        for (size_t c = 0; c < conversations->size(); ++c) {
            const Json& conversation = (*conversations)[c];
            const std::string where = label + ", conversation " + std::to_string(c + 1);
            if (!conversation.is_object()) {
                out.problems.push_back(where + " is not an object with \"index\" and \"lines\"; left out");
                continue;
            }
            // Shared by both reads, but the index is read without capping, so only the line count
            // can set it.
            bool capped = false;
            const auto index = WholeNumber(conversation, "index", kMaxIndex, false, &capped);
            if (!index) {
                out.problems.push_back(where + " needs an \"index\", a whole number from 0 to " +
                                       std::to_string(kMaxIndex) + "; left out");
                continue;
            }
            const auto lines = WholeNumber(conversation, "lines", kMaxLines, true, &capped);
            if (!lines) {
                out.problems.push_back(where + " needs \"lines\", a whole number from 0 up; left out");
                continue;
            }
            // An index must be unique within its bank because it is part of the line identifiers.
            // A conversation dropped earlier for a bad line count does not reserve its index.
            if (std::any_of(scrob.Dialogues.begin(), scrob.Dialogues.end(),
                            [&](const DialogueSCROB& d) { return d.Index == *index; })) {
                out.problems.push_back(where + " uses index " + std::to_string(*index) +
                                       " again, which would say another's lines; left out");
                continue;
            }
            // Reached only by a conversation that passed the checks above, so it takes a 65th
            // usable one to raise this. The rest of the bank then goes unread.
            if (scrob.Dialogues.size() == kMaxConversations) {
                out.problems.push_back(label + " holds more than " + std::to_string(kMaxConversations) +
                                       " conversations; it keeps the first " +
                                       std::to_string(kMaxConversations));
                break;
            }
            // Reported this late so that a conversation left out as a duplicate or past the limit
            // is not also said to be trimmed.
            if (capped)
                out.problems.push_back(where + " asks for more than " + std::to_string(kMaxLines) +
                                       " lines; it keeps " + std::to_string(kMaxLines));
            DialogueSCROB d;
            // Bank name and index run together: EarlyGame with index 1 is named EarlyGame1.
            d.name = std::string(DialogueBankManager::BankNameText(*bank)) + std::to_string(*index);
            d.BankName = value;
            d.Index = *index;
            // The number of elements carries the line count; LineIdentifiers makes one identifier
            // per element and does not read the strings.
            d.Lines.assign(static_cast<size_t>(*lines), std::string());
            scrob.Dialogues.push_back(std::move(d));
        }
        // A bank whose conversations were all rejected is still kept, with an empty list, and so
        // still counts for the duplicate check.
        out.banks.push_back(std::move(scrob));
    }
    return out;
}

} // namespace ms
