// The reader of extras.json on arbitrary text: it never crashes or throws; an accepted record holds
// only values play can reach and writes back to a record that reads the same, with nothing to note.
#include "FuzzCheck.h"
#include "rules/ExtrasData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using ms::fuzz::Require;

// Works through the record group by group and gives up at the first value out of range, so a true
// result means every check below passed.
bool Reachable(const ms::ExtrasData& d) {
    const auto& s = d.Settings;
    if (s.Speed != 1 && s.Speed != 2 && s.Speed != 4)
        return false;
    if (s.InterfaceScale != 100 && s.InterfaceScale != 125 && s.InterfaceScale != 150)
        return false;
    if (d.Deal.Number != ms::DealNumber::kNone && !ms::DealNumber::IsDeal(d.Deal.Number))
        return false;
    // Daily has to be true exactly when Date is non-empty. Daily with an empty date compares true
    // with false and is refused, and so is a date without Daily.
    if (d.Deal.Daily != !d.Deal.Date.empty() || d.Deal.Draws < 0)
        return false;
    const auto& st = d.Stats;
    if (st.GamesPlayed < 0 || st.BestTotal < 0 || st.SumOfTotals < 0 || st.ChipsEarned < 0 ||
        st.ChipsSpent < 0 || st.ChallengesCompleted < 0 || st.RunesUsed < 0)
        return false;
    for (const auto& h : st.Hands)
        if (h.Written < 0 || h.Best < 0)
            return false;
    if (d.History.size() > ms::ExtrasData::kHistoryLength || d.DailyBests.size() > ms::ExtrasData::kDailyDays)
        return false;
    for (const auto& g : d.History)
        if (!ms::CivilDate::Parse(g.Date) || g.Total < 0)
            return false;
    for (size_t i = 0; i < d.DailyBests.size(); ++i) {
        const auto& day = d.DailyBests[i];
        // Scores run from high to low: read backwards they must not fall, so 90, 70, 70 passes and
        // 70, 90 fails. Days must strictly ascend, so the same date twice fails.
        if (!ms::CivilDate::Parse(day.Date) || day.Scores.size() > ms::ExtrasData::kDailyScoresPerDay ||
            !std::is_sorted(day.Scores.rbegin(), day.Scores.rend()) ||
            (i > 0 && !(d.DailyBests[i - 1].Date < day.Date)))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ms::SaveNotes notes;
    std::string error;
    const auto record = ms::ExtrasData::FromJson(text, &notes, &error);
    if (!record) {
        Require(!error.empty());
        return 0;
    }
    Require(Reachable(*record));
    ms::SaveNotes again;
    // The first read's notes go unchecked, as arbitrary text may earn some. This read gets its own
    // notes, which must stay empty because its input came from ToJson.
    const auto back = ms::ExtrasData::FromJson(record->ToJson(), &again, nullptr);
    Require(back && *back == *record && again.Empty());
    return 0;
}
