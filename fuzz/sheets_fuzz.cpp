// The score sheet's layouts file (data/sheets.json) on arbitrary text. A refused file says why, and the
// game then falls back to a sheet of every type; an accepted one has a grid the sheet can draw, and
// layouts that fill every row with distinct types a hand can write. Written back, it reads the same.
#include "FuzzCheck.h"
#include "engine/Log.h"
#include "game/scoring/ScoreSheetSCROB.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace {

using ms::fuzz::Require;

using ms::HandScorer;
using ms::ScoreSheetLayouts;
using ms::ScoreSheetSCROB;

void CheckLayout(const ScoreSheetSCROB& layout, size_t rows) {
    Require(layout.HandTypes.size() >= rows);
    std::set<HandScorer::HandTypes> seen;
    for (HandScorer::HandTypes t : layout.HandTypes) {
        Require(HandScorer::IsValidHandType(t));
        Require(t != HandScorer::HandTypes::LargerStraight);
        Require(seen.insert(t).second);
    }
}

void CheckLayouts(const ScoreSheetLayouts& l) {
    Require(!l.Columns.empty() && l.Columns.size() <= ScoreSheetLayouts::kMaxColumns);
    for (int32_t c : l.Columns)
        Require(c >= 1 && static_cast<size_t>(c) <= ScoreSheetLayouts::kMaxRowsPerColumn);
    CheckLayout(l.Basic, l.RowCount());
    CheckLayout(l.Casino, l.RowCount());
}

nlohmann::json Names(const ScoreSheetSCROB& layout) {
    nlohmann::json names = nlohmann::json::array();
    for (HandScorer::HandTypes t : layout.HandTypes)
        names.push_back(HandScorer::HandTypeName(t));
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto layouts = ScoreSheetLayouts::Parse(text, &error);
    Require(layouts.has_value() == error.empty());

    // What the game uses is always a drawable sheet, from the file or the fallback.
    ms::Log log;
    CheckLayouts(ScoreSheetLayouts::Load(text, log));
    if (!layouts)
        return 0;
    CheckLayouts(*layouts);

    const nlohmann::json written = {
        {"columns", layouts->Columns}, {"Basic", Names(layouts->Basic)}, {"Casino", Names(layouts->Casino)}};
    const auto again = ScoreSheetLayouts::Parse(written.dump(), &error);
    Require(again.has_value());
    Require(again->Columns == layouts->Columns);
    Require(again->Basic.HandTypes == layouts->Basic.HandTypes);
    Require(again->Casino.HandTypes == layouts->Casino.HandTypes);
    return 0;
}
