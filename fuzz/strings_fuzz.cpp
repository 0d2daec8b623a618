// Feeds arbitrary bytes to the string-file parser, and every text it accepts to the formatter the
// localisable texts use. Neither may crash or throw; an accepted file must read back the same.
#include "FuzzCheck.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LocalizationManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ms::fuzz::Require;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ms::LocalizationManager::StringTable table;
    std::string error;
    const bool ok = ms::LocalizationManager::ParseStringFile(text, &table, &error);
    Require(ok == error.empty());

    const std::vector<std::string> args{"<color=\"yellow\">", "</color>"};
    std::string rebuilt;
    for (const auto& [id, value] : table) {
        Require(!id.empty() && !value.empty());
        Require(id.find(',') == std::string::npos);
        Require(id.find("\r\n") == std::string::npos && value.find("\r\n") == std::string::npos);
        std::string out, why;
        if (!ms::FormatComposite(value, args, &out, &why))
            Require(!why.empty());
        if (!rebuilt.empty())
            rebuilt += "\r\n";
        rebuilt += id + "," + value;
    }

    // What was accepted, written out again, is accepted as the same table (a byte-order mark the
    // parser skipped would change the first identifier, so it is not written back).
    if (ok && !table.empty() && rebuilt.rfind("\xEF\xBB\xBF", 0) != 0) {
        ms::LocalizationManager::StringTable again;
        Require(ms::LocalizationManager::ParseStringFile(rebuilt, &again));
        Require(again == table);
    }
    return 0;
}
