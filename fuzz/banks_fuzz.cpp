// The barkeep's dialogue banks file (data/banks.json) on arbitrary text. A refused file says why; an
// accepted one keeps only known banks, once each, whose conversations have whole indexes and line
// counts in range and no index twice, says what it left out or trimmed in printable text, and written
// back reads as the same banks with nothing to say.
#include "FuzzCheck.h"
#include "game/dialogue/DialogueBankAssets.h"
#include "game/dialogue/DialogueBankManager.h"

#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace {

using ms::fuzz::Printable;
using ms::fuzz::Require;

using ms::DialogueBankAssets;
using ms::DialogueBankManager;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto assets = DialogueBankAssets::Parse(text, &error);
    Require(assets.has_value() == error.empty());
    if (!assets)
        return 0;
    for (const auto& p : assets->problems)
        Require(Printable(p) && p.size() < 512);

    std::set<int32_t> banks;
    nlohmann::json written = nlohmann::json::array();
    for (const auto& bank : assets->banks) {
        Require(DialogueBankManager::IsValidBank(bank.BankName) && banks.insert(bank.BankName).second);
        Require(bank.Dialogues.size() <= DialogueBankAssets::kMaxConversations);
        std::set<int32_t> indexes;
        nlohmann::json conversations = nlohmann::json::array();
        for (const auto& d : bank.Dialogues) {
            Require(d.BankName == bank.BankName && indexes.insert(d.Index).second);
            Require(d.Index >= 0 && d.Index <= DialogueBankAssets::kMaxIndex);
            Require(d.Lines.size() <= static_cast<size_t>(DialogueBankAssets::kMaxLines));
            // Every line identifier is one the string files can hold.
            for (const auto& id : DialogueBankManager::LineIdentifiers(d))
                Require(!id.empty() && id.find(',') == std::string::npos && Printable(id));
            conversations.push_back({{"index", d.Index}, {"lines", d.Lines.size()}});
        }
        written.push_back({{"bank", DialogueBankManager::BankNameText(
                                        static_cast<DialogueBankManager::BankName>(bank.BankName))},
                           {"conversations", conversations}});
    }
    const auto again = DialogueBankAssets::Parse(nlohmann::json({{"banks", written}}).dump());
    Require(again.has_value() && again->problems.empty());
    Require(again->banks.size() == assets->banks.size());
    for (size_t b = 0; b < again->banks.size(); ++b) {
        Require(again->banks[b].BankName == assets->banks[b].BankName);
        Require(again->banks[b].Dialogues.size() == assets->banks[b].Dialogues.size());
        for (size_t c = 0; c < again->banks[b].Dialogues.size(); ++c) {
            Require(again->banks[b].Dialogues[c].Index == assets->banks[b].Dialogues[c].Index);
            Require(again->banks[b].Dialogues[c].Lines.size() == assets->banks[b].Dialogues[c].Lines.size());
        }
    }
    return 0;
}
