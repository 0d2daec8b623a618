// Feeds arbitrary bytes to the check of the controller mapping file beside the save. It may not crash
// or throw; a refusal names a line of the file and says why in printable words, and an accepted file
// stays accepted with its lines ended by CRLF and a comment put in front.
#include "FuzzCheck.h"
#include "engine/ControllerMappings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using ms::fuzz::Require;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto verdict = ms::ControllerMappings::Check(text);
    Require(verdict.ok == verdict.why.empty());
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    Require(verdict.mappings >= 0 && verdict.mappings <= lines);
    if (!verdict.ok) {
        Require(verdict.line >= 0 && verdict.line <= lines);
        // The reason may quote a piece of the line, never a control character from it.
        Require(std::none_of(verdict.why.begin(), verdict.why.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; }));
        return 0;
    }
    std::string crlf = "# a player's own pads\r\n";
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (crlf.size() <= ms::ControllerMappings::kMaxBytes) {
        const auto again = ms::ControllerMappings::Check(crlf);
        Require(again.ok && again.mappings == verdict.mappings);
    }
    return 0;
}
