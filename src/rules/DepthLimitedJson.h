#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

// Reads JSON text in one pass, linear in its size, with every array or object nested deeper than
// `maxDepth` levels (the outermost value is level 1) read as null (the key or the slot stays, so a
// loader can say which entry it could not use) or left out; no input can make the reader recurse or
// dig deep. (nlohmann's own depth limit, a parser callback, looks through the enclosing object each
// time a value closes, which makes a wide file quadratic to read.)
struct DepthLimitedJson {
    enum class TooDeep { ReadAsNull, LeftOut };

    nlohmann::json value;
    bool tooDeep = false; // something was read as null or left out for its depth
    std::string error;    // why the text is not JSON; empty when it is

    static DepthLimitedJson Parse(std::string_view text, size_t maxDepth,
                                  TooDeep beyond = TooDeep::ReadAsNull);
    bool Ok() const { return error.empty(); }

    // A data file's text: one JSON object holding `member` of `type`. Nothing, with `why` set ("not
    // JSON: ...", "not a JSON object" or `wrongMember`), when it is not.
    static std::optional<DepthLimitedJson> ParseObjectWith(std::string_view text, size_t maxDepth,
                                                           const char* member, nlohmann::json::value_t type,
                                                           const std::string& wrongMember, std::string* why);
};

} // namespace ms
