#pragma once
#include "game/scoring/HandScorer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class Log;

// One layout of the score sheet: the hand type of every row, in row order (row i takes element i).
struct ScoreSheetSCROB {
    std::vector<HandScorer::HandTypes> HandTypes;
};

// The two layouts and the sheet's grid, as assets/data/sheets.json gives them:
//   { "columns": [8, 8], "Basic": ["Varnel", ...], "Casino": ["Varnel", ...] }
// "columns" is the number of rows in each column of the sheet, left to right; rows are numbered
// down the first column, then down the next.
struct ScoreSheetLayouts {
    static constexpr const char* kPath = "data/sheets.json";
    static constexpr size_t kMaxColumns = 8;
    static constexpr size_t kMaxRowsPerColumn = 16;

    std::vector<int32_t> Columns;
    ScoreSheetSCROB Basic;
    ScoreSheetSCROB Casino;

    size_t RowCount() const;

    // Parses the file. Nothing, with the reason in `error`, when the file is not such an object, a
    // layout names a type that does not exist, names one twice, names LargerStraight (no hand ever
    // writes it, so the sheet could never be full) or lists fewer types than the sheet has rows.
    static std::optional<ScoreSheetLayouts> Parse(std::string_view text, std::string* error = nullptr);
    // Every type a hand can write, in enumeration order, on two columns: the fallback when the file
    // is missing or unusable.
    static ScoreSheetLayouts Fallback();
    // The file through the scene's resources, or the fallback with a log line saying why.
    static ScoreSheetLayouts Load(const std::optional<std::string>& text, Log& log);
};

} // namespace ms
