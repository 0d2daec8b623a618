/*
 * Turns the text of the score sheet's JSON into row counts per column and one list of hand types
 * for each of two layouts. Load is the entry that copes with failure: it hands the text to Parse
 * and, when there is no text or Parse rejects it, logs the reason and uses Fallback. Parse stops
 * at the first fault and returns nothing, so a half-read layout does not get out. The columns are
 * read before the lists because ReadLayout checks each list against their total.
 */
#include "game/scoring/ScoreSheetSCROB.h"

#include "engine/Log.h"
#include "rules/DepthLimitedJson.h"

#include <nlohmann/json.hpp>
#include <set>

namespace ms {

namespace {

using Json = nlohmann::json;
// A valid file nests two levels, an object holding arrays, so this limit leaves it ample room.
constexpr size_t kMaxDepth = 8;

// The result is false so that a caller can report and give up in one return statement; `error` may
// be null.
bool Fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

bool ReadLayout(const Json& root, const char* key, size_t rows, ScoreSheetSCROB& out, std::string* error) {
    auto it = root.find(key);
    if (it == root.end() || !it->is_array())
        return Fail(error, std::string("\"") + key + "\" must be an array of hand type names");
    std::set<HandScorer::HandTypes> seen;
    for (const Json& entry : *it) {
        if (!entry.is_string())
            return Fail(error, std::string("\"") + key + "\" holds something other than a hand type name");
        const std::string name = entry.get<std::string>();
        const auto type = HandScorer::ParseHandTypeName(name);
        if (!type)
            return Fail(error, std::string("\"") + key + "\" names an unknown hand type \"" + name + "\"");
        if (*type == HandScorer::HandTypes::LargerStraight)
            return Fail(error, std::string("\"") + key + "\" holds LargerStraight, which no hand can write");
        // ScoreSheet keeps written scores in a map keyed by hand type, so two rows of one type
        // would share a single entry.
        if (!seen.insert(*type).second)
            return Fail(error, std::string("\"") + key + "\" names " + name + " twice");
        out.HandTypes.push_back(*type);
    }
    // Only a shortage is refused. For columns of 8 and 8, a list of 15 fails while 17 passes and
    // keeps its extra entry.
    if (out.HandTypes.size() < rows)
        return Fail(error, std::string("\"") + key + "\" lists " + std::to_string(out.HandTypes.size()) +
                               " hand types for " + std::to_string(rows) + " rows");
    return true;
}

} // namespace

size_t ScoreSheetLayouts::RowCount() const {
    size_t n = 0;
    // A negative count cast straight to size_t would become a huge number, so it counts as 0 here.
    for (int32_t c : Columns)
        n += static_cast<size_t>(std::max(0, c));
    return n;
}

std::optional<ScoreSheetLayouts> ScoreSheetLayouts::Parse(std::string_view text, std::string* error) {
    const DepthLimitedJson parsed = DepthLimitedJson::Parse(text, kMaxDepth);
    if (!parsed.Ok()) {
        Fail(error, "not JSON: " + parsed.error);
        return std::nullopt;
    }
    const Json& root = parsed.value;
    if (!root.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    ScoreSheetLayouts out;
    auto columns = root.find("columns");
    if (columns == root.end() || !columns->is_array() || columns->empty() || columns->size() > kMaxColumns) {
        Fail(error, "\"columns\" must be an array of 1 to " + std::to_string(kMaxColumns) + " row counts");
        return std::nullopt;
    }
    for (const Json& c : *columns) {
        // The type test comes first because get throws on a string or null. The range makes the
        // later narrowing to int32_t lossless.
        if (!c.is_number_integer() || c.get<int64_t>() < 1 || c.get<int64_t>() > int64_t{kMaxRowsPerColumn}) {
            Fail(error, "a column must hold 1 to " + std::to_string(kMaxRowsPerColumn) + " rows");
            return std::nullopt;
        }
        out.Columns.push_back(static_cast<int32_t>(c.get<int64_t>()));
    }
    const size_t rows = out.RowCount();
    if (!ReadLayout(root, "Basic", rows, out.Basic, error) ||
        !ReadLayout(root, "Casino", rows, out.Casino, error))
        return std::nullopt;
    return out;
}

ScoreSheetLayouts ScoreSheetLayouts::Fallback() {
    ScoreSheetLayouts out;
    // The cast relies on the enumerators running from 0 without gaps.
    for (int32_t t = 0; t < HandScorer::kHandTypeCount; ++t)
        if (static_cast<HandScorer::HandTypes>(t) != HandScorer::HandTypes::LargerStraight)
            out.Basic.HandTypes.push_back(static_cast<HandScorer::HandTypes>(t));
    out.Casino = out.Basic;
    const auto n = static_cast<int32_t>(out.Basic.HandTypes.size());
    // With an odd count the first column takes the extra row: 17 types give 9 and 8, so each type
    // has its row.
    out.Columns = {(n + 1) / 2, n / 2};
    return out;
}

ScoreSheetLayouts ScoreSheetLayouts::Load(const std::optional<std::string>& text, Log& log) {
    if (!text) {
        log.Write(std::string("Score sheet: ") + kPath + " is missing; every hand type gets a row");
        return Fallback();
    }
    std::string error;
    if (auto layouts = Parse(*text, &error))
        return *layouts;
    log.Write(std::string("Score sheet: ") + kPath + " is unusable (" + error +
              "); every hand type gets a row");
    return Fallback();
}

} // namespace ms
