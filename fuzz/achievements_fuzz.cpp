// The achievement record's reader on arbitrary text: it never crashes or throws, keeps only
// identifiers, each once, and whatever it accepts writes back to a record that reads the same.
#include "FuzzCheck.h"
#include "engine/LocalPlatformServices.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using ms::fuzz::Require;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using ms::LocalPlatformServices;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto ids = LocalPlatformServices::ParseRecord(text, &error);
    if (!ids) {
        Require(!error.empty());
        return 0;
    }
    Require(ids->size() <= LocalPlatformServices::kMaxRecorded);
    for (size_t i = 0; i < ids->size(); ++i) {
        Require(LocalPlatformServices::IsIdentifier((*ids)[i]));
        Require(std::find(ids->begin(), ids->begin() + static_cast<std::ptrdiff_t>(i), (*ids)[i]) ==
                ids->begin() + static_cast<std::ptrdiff_t>(i));
    }
    const auto again = LocalPlatformServices::ParseRecord(LocalPlatformServices::FormatRecord(*ids), nullptr);
    Require(again && *again == *ids);
    return 0;
}
