/*
 * Keeps settings, the current deal, statistics, history and daily bests, and moves them to and
 * from JSON. FromJson starts from the defaults and lays each section over them. A value it cannot
 * take is clamped, replaced by its default or dropped, with a note, so one bad member does not
 * cost the rest. ToJson writes the sections under the same key constants the readers use.
 * RecordGame updates the live data and holds to the same list lengths, score limits and date order
 * that the readers enforce.
 */
#include "rules/ExtrasData.h"

#include "rules/SaveJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ms {

namespace {

using Read = SaveJson::Read;
using Written = SaveJson::Written;

// The ceiling of a 32-bit count, held in 64 bits so that values can be compared with it before
// they are narrowed.
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();
// Sums of chips and totals: far beyond any play, short of overflowing when a game is added.
constexpr int64_t kMaxSum = std::numeric_limits<int64_t>::max() / 4;

// Shared by the readers, the writer and the notes. Renaming one makes the section in files already
// written look absent, and it would load as defaults without a note.
const char* const kSettings = "Settings";
const char* const kDeal = "CurrentDeal";
const char* const kStats = "Statistics";
const char* const kHistory = "History";
const char* const kDaily = "DailyBests";

// Reads members of one object, noting what it cannot take as it stands.
class Reader {
public:
    // Keeps references to the object and the notes, so both must outlive the reader; the path is
    // its own copy.
    Reader(const Read& object, std::string where, SaveNotes& notes)
        : m_object(object), m_where(std::move(where)), m_notes(notes) {}

    // An absent member gives null without a note. The methods below rely on that to leave defaults
    // alone.
    const Read* Find(const char* key) const {
        if (!m_object.is_object())
            return nullptr;
        auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }
    // Builds the path shown in notes, such as CurrentDeal.Draws. The reader of the root has an
    // empty path and gives the bare key.
    std::string Where(const char* key) const { return m_where.empty() ? key : m_where + "." + key; }

    // `out` arrives holding the default and keeps it when the member is absent or of another kind,
    // so the note can name the value in force.
    void Bool(const char* key, bool& out) const {
        const Read* v = Find(key);
        if (!v)
            return;
        if (v->is_boolean())
            out = v->get<bool>();
        else
            m_notes.Add(Where(key),
                        SaveJson::Kind(*v) + ", not true or false; read as " + (out ? "true" : "false"));
    }
    // An integer within lo..hi: outside it, the nearest end; not an integer, the default kept.
    template <class T> void Integer(const char* key, T& out, int64_t lo, int64_t hi) const {
        const Read* v = Find(key);
        if (!v)
            return;
        const auto i = SaveJson::AsInteger(*v);
        if (!i) {
            m_notes.Add(Where(key), SaveJson::Kind(*v) + ", not an integer; read as " + std::to_string(out));
            return;
        }
        // A Draws of -3 with the range 0..2147483647 becomes 0 and is noted. The caller must pass
        // a range that fits T, since the cast below does not check.
        const int64_t kept = std::clamp<int64_t>(*i, lo, hi);
        if (kept != *i)
            m_notes.Add(Where(key), std::to_string(*i) + " is outside " + std::to_string(lo) + ".." +
                                        std::to_string(hi) + "; read as " + std::to_string(kept));
        out = static_cast<T>(kept);
    }
    // A date as Format() writes it; anything else is noted and read as none. An empty text is none
    // too, without a note, where `emptyIsNone` (a deal that is no daily deal has no date).
    std::optional<std::string> Date(const char* key, bool emptyIsNone = false) const {
        const Read* v = Find(key);
        if (!v || (emptyIsNone && v->is_string() && v->get_ref<const std::string&>().empty()))
            return std::nullopt;
        // A text that is no real date and a value that is no text both fall through to the same
        // note.
        if (v->is_string())
            if (auto d = CivilDate::Parse(v->get_ref<const std::string&>()))
                return d->Format();
        m_notes.Add(Where(key), SaveJson::Brief(*v) + " is no date (YYYY-MM-DD)");
        return std::nullopt;
    }
    // A member that must be an object or an array, as `wanted` says.
    const Read* Nested(const char* key, bool wantArray) const {
        // Null means either absent, which is silent, or of the wrong shape, which is noted. In
        // both cases the caller skips the section and its defaults stand.
        const Read* v = Find(key);
        if (!v)
            return nullptr;
        if (wantArray ? v->is_array() : v->is_object())
            return v;
        m_notes.Add(Where(key), SaveJson::Kind(*v) + ", not " + (wantArray ? "a list" : "an object") +
                                    "; read as " + (wantArray ? "empty" : "the defaults"));
        return nullptr;
    }
    SaveNotes& Notes() const { return m_notes; }

private:
    const Read& m_object;
    std::string m_where;
    SaveNotes& m_notes;
};

void ReadSettings(const Read& v, ExtrasData::Options& s, SaveNotes& notes) {
    const Reader r(v, kSettings, notes);
    // Read into 64 bits over the full range, so Integer has nothing to clamp and a large number is
    // noted once, by the check below. A speed of 3 is read as 2 with that note.
    int64_t speed = s.Speed;
    r.Integer("Speed", speed, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    s.Speed = ExtrasData::NearestSpeed(speed);
    if (s.Speed != speed)
        notes.Add(r.Where("Speed"),
                  std::to_string(speed) + " is no speed the game offers; read as " + std::to_string(s.Speed));
    r.Bool("ReducedMotion", s.ReducedMotion);
    r.Bool("FourColourDeck", s.FourColourDeck);
    r.Bool("HighContrast", s.HighContrast);
    // Handled like the speed: read in full, moved to an offered step, and noted only if that
    // changed it.
    int64_t scale = s.InterfaceScale;
    r.Integer("InterfaceScale", scale, std::numeric_limits<int64_t>::min(),
              std::numeric_limits<int64_t>::max());
    s.InterfaceScale = ExtrasData::NearestInterfaceScale(scale);
    if (s.InterfaceScale != scale)
        notes.Add(r.Where("InterfaceScale"), std::to_string(scale) +
                                                 " is no interface scale the game offers; read as " +
                                                 std::to_string(s.InterfaceScale));
}

void ReadDeal(const Read& v, ExtrasData::DealInPlay& d, SaveNotes& notes) {
    const Reader r(v, kDeal, notes);
    // Goes through a 64-bit local, and a number past either end is clamped: -5 becomes 0, which
    // stands for no deal.
    int64_t number = d.Number;
    r.Integer("Number", number, DealNumber::kNone, DealNumber::kLast);
    d.Number = number;
    r.Bool("Daily", d.Daily);
    // An empty date is normal for a deal that is not daily, so it passes without a note.
    if (auto date = r.Date("Date", true))
        d.Date = *date;
    r.Integer("Draws", d.Draws, 0, kMaxCount);
    r.Bool("Recorded", d.Recorded);
    // A daily deal is the deal of its date: one without a date, or with another's number, is none.
    if (d.Daily && (d.Date.empty() || d.Number != DealNumber::Daily(*CivilDate::Parse(d.Date)))) {
        // The condition tests for an empty date first, because the result of CivilDate::Parse is
        // dereferenced unchecked and an empty text would give none. The deal itself stays playable
        // under its number; only the daily claim goes.
        notes.Add(r.Where("Daily"), "names no daily deal of its date; read as another deal");
        d.Daily = false;
    }
    // A date belongs to a daily deal alone. One found beside Daily = false is cleared without a
    // note.
    if (!d.Daily)
        d.Date.clear();
}

void ReadStats(const Read& v, ExtrasData::Statistics& s, SaveNotes& notes) {
    const Reader r(v, kStats, notes);
    r.Integer("GamesPlayed", s.GamesPlayed, 0, kMaxCount);
    r.Integer("BestTotal", s.BestTotal, 0, kMaxCount);
    // Sums get the higher ceiling, as they may pass 32 bits long before the counts do.
    r.Integer("SumOfTotals", s.SumOfTotals, 0, kMaxSum);
    r.Integer("ChipsEarned", s.ChipsEarned, 0, kMaxSum);
    r.Integer("ChipsSpent", s.ChipsSpent, 0, kMaxSum);
    r.Integer("ChallengesCompleted", s.ChallengesCompleted, 0, kMaxCount);
    r.Integer("RunesUsed", s.RunesUsed, 0, kMaxCount);
    if (const Read* hands = r.Nested("Hands", false))
        for (auto it = hands->begin(); it != hands->end(); ++it) {
            // The key is the hand's name, and the parsed type becomes the index into `Hands`.
            // Unknown names are noted and passed over, so the other hands still load.
            const auto type = ParseHandTypeName(it.key());
            const std::string where = r.Where("Hands") + "." + it.key();
            if (!type) {
                notes.Add(where, "names no hand type; ignored");
                continue;
            }
            if (!it->is_object()) {
                notes.Add(where, SaveJson::Kind(*it) + ", not an object; ignored");
                continue;
            }
            ExtrasData::HandRecord& h = s.Hands[static_cast<size_t>(*type)];
            // A second reader with the longer path, so notes on these two members name the hand
            // they belong to.
            const Reader hr(*it, where, notes);
            hr.Integer("Written", h.Written, 0, kMaxCount);
            hr.Integer("Best", h.Best, 0, kMaxCount);
        }
}

// Each entry of a list of dated objects (the history's games, the daily deals' days), as `read` takes
// it with its reader and its date; an entry that is no object or has no date is dropped with a note.
template <class Take>
void ForEachDated(const Read& list, const char* name, const char* what, SaveNotes& notes, Take read) {
    for (size_t i = 0; i < list.size(); ++i) {
        // The index is the position in the file, counted from 0 and including dropped entries, so
        // a note such as History[3] points to the right entry.
        const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
        const Read& v = list[i];
        if (!v.is_object()) {
            notes.Add(where, SaveJson::Kind(v) + ", not " + what + "; dropped");
            continue;
        }
        const Reader r(v, where, notes);
        const auto date = r.Date("Date");
        if (!date) {
            // Date() is silent when the member is absent, so the drop is noted here. A malformed
            // date gets both notes.
            notes.Add(where, "has no date; dropped");
            continue;
        }
        read(r, where, *date);
    }
}

// Only the last `keep` of `list` stay.
template <class T>
void KeepLast(std::vector<T>& list, size_t keep, const char* name, const char* what, SaveNotes& notes) {
    // Drops from the front, so the list must already run from oldest to newest. With 7 entries and
    // `keep` 5, the first two go.
    if (list.size() <= keep)
        return;
    notes.Add(name, "holds " + std::to_string(list.size()) + " " + what + "; the last " +
                        std::to_string(keep) + " are kept");
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(keep));
}

void ReadHistory(const Read& list, std::vector<ExtrasData::GameRecord>& out, SaveNotes& notes) {
    ForEachDated(list, kHistory, "a game", notes,
                 [&](const Reader& r, const std::string& where, const std::string& date) {
                     // A fresh record for each entry, so members the file leaves out keep their
                     // defaults instead of the previous game's values.
                     ExtrasData::GameRecord g;
                     g.Date = date;
                     r.Integer("Total", g.Total, 0, kMaxCount);
                     r.Integer("Deal", g.Deal, DealNumber::kNone, DealNumber::kLast);
                     r.Bool("Daily", g.Daily);
                     // ForEachDated passes only dates that have parsed, so dereferencing the
                     // second parse holds. A game whose number does not match its date stays in
                     // the history as an ordinary game.
                     if (g.Daily && g.Deal != DealNumber::Daily(*CivilDate::Parse(g.Date))) {
                         notes.Add(where + ".Daily", "names no daily deal of its date; read as false");
                         g.Daily = false;
                     }
                     out.push_back(std::move(g));
                 });
    // The history is not sorted: which games count as last follows their order in the file.
    KeepLast(out, ExtrasData::kHistoryLength, kHistory, "games", notes);
}

void ReadDaily(const Read& list, std::vector<ExtrasData::DailyBest>& out, SaveNotes& notes) {
    ForEachDated(list, kDaily, "a day", notes,
                 [&](const Reader& r, const std::string& where, const std::string& date) {
                     // The first entry for a date wins. RecordGame looks up a day by its date and
                     // expects to find at most one.
                     if (std::any_of(out.begin(), out.end(),
                                     [&](const ExtrasData::DailyBest& d) { return d.Date == date; })) {
                         notes.Add(where, "repeats the date " + date + "; dropped");
                         return;
                     }
                     ExtrasData::DailyBest day;
                     day.Date = date;
                     if (const Read* scores = r.Nested("Scores", true))
                         for (const Read& v : *scores) {
                             const auto n = SaveJson::AsInteger(v);
                             // Totals of 0 or less are dropped, matching RecordGame, which never
                             // adds them. A day left without any score still stays in the list.
                             if (!n || *n <= 0 || *n > kMaxCount) {
                                 notes.Add(where + ".Scores", SaveJson::Brief(v) + " is no total; dropped");
                                 continue;
                             }
                             day.Scores.push_back(static_cast<int32_t>(*n));
                         }
                     // Highest first, so that the cut below removes the lowest scores.
                     std::sort(day.Scores.begin(), day.Scores.end(), std::greater<>());
                     if (day.Scores.size() > ExtrasData::kDailyScoresPerDay) {
                         notes.Add(where + ".Scores", "holds more than " +
                                                          std::to_string(ExtrasData::kDailyScoresPerDay) +
                                                          " scores; the best are kept");
                         day.Scores.resize(ExtrasData::kDailyScoresPerDay);
                     }
                     out.push_back(std::move(day));
                 });
    // Dates written as Format() writes them sort as the calendar does.
    const auto byDate = [](const auto& a, const auto& b) { return a.Date < b.Date; };
    // Must come before KeepLast, which takes the front of the list for the oldest days.
    // RecordGame's binary search also depends on this order.
    if (!std::is_sorted(out.begin(), out.end(), byDate)) {
        notes.Add(kDaily, "is out of date order; read in order");
        std::sort(out.begin(), out.end(), byDate);
    }
    KeepLast(out, ExtrasData::kDailyDays, kDaily, "days", notes);
}

int64_t SaturatingSum(int64_t a, int64_t b) {
    // Compares by subtraction, so the sum is formed only when it fits. `b` must not be negative.
    return a > kMaxSum - b ? kMaxSum : a + b;
}

} // namespace

int32_t ExtrasData::Statistics::AverageTotal() const {
    // Also keeps the division below from dividing by zero.
    if (GamesPlayed <= 0)
        return 0;
    // Adding half the divisor rounds to the nearest: totals of 7 over 2 games give (7 + 1) / 2 =
    // 4, and 10 over 3 give 11 / 3 = 3. The cap is needed because a loaded sum may be far larger
    // than its game count can explain.
    return static_cast<int32_t>(std::min<int64_t>(kMaxCount, (SumOfTotals + GamesPlayed / 2) / GamesPlayed));
}

int32_t ExtrasData::NearestSpeed(int64_t speed) {
    // The offered speeds are 1, 2 and 4. 3 lies midway and goes down to 2; anything past either
    // end goes to that end.
    if (speed <= 1)
        return 1;
    return speed < 4 ? 2 : 4;
}

int32_t ExtrasData::NearestInterfaceScale(int64_t percent) {
    // Clamping first keeps the subtraction below from overflowing on extreme input and the step
    // count from being negative.
    const int64_t p = std::clamp<int64_t>(percent, kMinInterfaceScale, kMaxInterfaceScale);
    // Half a step is added before dividing, so the nearest step wins: were the step 10, a value 7
    // above the minimum would give (7 + 5) / 10 = 1 step. The maximum has to lie a whole number of
    // steps above the minimum for the result to land on it.
    const int64_t steps = (p - kMinInterfaceScale + kInterfaceScaleStep / 2) / kInterfaceScaleStep;
    return static_cast<int32_t>(kMinInterfaceScale + steps * kInterfaceScaleStep);
}

int32_t ExtrasData::NextSpeed(int32_t current) {
    // Runs 1, 2, 4 and back to 1. A value that is not offered is moved to its neighbour first, so
    // 3 counts as 2 and leads to 4.
    const int32_t s = NearestSpeed(current);
    return s == 4 ? 1 : s * 2;
}

int32_t ExtrasData::NextInterfaceScale(int32_t current) {
    // Steps up from the nearest offered scale and wraps from the maximum to the minimum.
    const int32_t s = NearestInterfaceScale(current);
    return s >= kMaxInterfaceScale ? kMinInterfaceScale : s + kInterfaceScaleStep;
}

void ExtrasData::RecordGame(const GameRecord& game) {
    // Added in 64 bits, so a full counter stays at its maximum instead of overflowing.
    Stats.GamesPlayed = static_cast<int32_t>(std::min<int64_t>(kMaxCount, int64_t{Stats.GamesPlayed} + 1));
    Stats.BestTotal = std::max(Stats.BestTotal, game.Total);
    // A negative total adds nothing to the sum, though the game still counts in the average. The
    // clamp also meets SaturatingSum's need for a non-negative second term.
    Stats.SumOfTotals = SaturatingSum(Stats.SumOfTotals, std::max(0, game.Total));
    History.push_back(game);
    if (History.size() > kHistoryLength)
        History.erase(History.begin(), History.end() - static_cast<std::ptrdiff_t>(kHistoryLength));
    // Ordinary games, and daily ones without a positive total, end here: they are in the
    // statistics and the history but get no daily score.
    if (!game.Daily || game.Total <= 0)
        return;
    auto day = std::find_if(DailyBests.begin(), DailyBests.end(),
                            [&](const DailyBest& d) { return d.Date == game.Date; });
    if (day == DailyBests.end()) {
        // Kept in date order: a date earlier than the last (the clock put back) goes in its place.
        day = std::upper_bound(DailyBests.begin(), DailyBests.end(), game.Date,
                               [](const std::string& date, const DailyBest& d) { return date < d.Date; });
        // Inserting may move the vector's storage, so `day` has to be taken again from the result.
        day = DailyBests.insert(day, DailyBest{game.Date, {}});
    }
    // The score is added and sorted before the cut, so in a full day a new score lower than all
    // the others falls off again. Equal scores are each kept.
    day->Scores.push_back(game.Total);
    std::sort(day->Scores.begin(), day->Scores.end(), std::greater<>());
    if (day->Scores.size() > kDailyScoresPerDay)
        day->Scores.resize(kDailyScoresPerDay);
    // Left until last because erasing from the front invalidates `day`. If the list was full and
    // the new day is earlier than all the others, it is itself the one removed.
    if (DailyBests.size() > kDailyDays)
        DailyBests.erase(DailyBests.begin(), DailyBests.end() - static_cast<std::ptrdiff_t>(kDailyDays));
}

// Returns a copy, best score first; a date without an entry gives an empty list.
std::vector<int32_t> ExtrasData::DailyScores(const std::string& date) const {
    for (const DailyBest& d : DailyBests)
        if (d.Date == date)
            return d.Scores;
    return {};
}

std::string ExtrasData::ToJson() const {
    Written j = Written::object();
    j["Version"] = kVersion;
    j[kSettings] = {{"Speed", Settings.Speed},
                    {"ReducedMotion", Settings.ReducedMotion},
                    {"FourColourDeck", Settings.FourColourDeck},
                    {"HighContrast", Settings.HighContrast},
                    {"InterfaceScale", Settings.InterfaceScale}};
    j[kDeal] = {{"Number", Deal.Number},
                {"Daily", Deal.Daily},
                {"Date", Deal.Date},
                {"Draws", Deal.Draws},
                {"Recorded", Deal.Recorded}};
    Written hands = Written::object();
    for (int32_t t = 0; t < kHandTypeCount; ++t) {
        const HandRecord& h = Stats.Hands[static_cast<size_t>(t)];
        // Hands with neither a count nor a best score are left out, and reading the file back
        // leaves their records at the defaults.
        if (h.Written > 0 || h.Best > 0)
            hands[HandTypeName(static_cast<HandTypes>(t))] = {{"Written", h.Written}, {"Best", h.Best}};
    }
    j[kStats] = {{"GamesPlayed", Stats.GamesPlayed}, {"BestTotal", Stats.BestTotal},
                 {"SumOfTotals", Stats.SumOfTotals}, {"ChipsEarned", Stats.ChipsEarned},
                 {"ChipsSpent", Stats.ChipsSpent},   {"ChallengesCompleted", Stats.ChallengesCompleted},
                 {"RunesUsed", Stats.RunesUsed},     {"Hands", hands}};
    // Created as an array so that an empty history is written as [] and not as null, which Nested
    // would note as the wrong shape. The daily list below does the same.
    Written history = Written::array();
    for (const GameRecord& g : History)
        history.push_back({{"Date", g.Date}, {"Total", g.Total}, {"Deal", g.Deal}, {"Daily", g.Daily}});
    j[kHistory] = history;
    Written daily = Written::array();
    for (const DailyBest& d : DailyBests)
        daily.push_back({{"Date", d.Date}, {"Scores", d.Scores}});
    j[kDaily] = daily;
    // Indents by two spaces and leaves non-ASCII text unescaped. With the replace handler, invalid
    // UTF-8 in a string becomes a replacement character; the default handler would throw and lose
    // the whole save.
    return j.dump(2, ' ', false, Written::error_handler_t::replace) + "\n";
}

std::optional<ExtrasData> ExtrasData::FromJson(std::string_view text, SaveNotes* notes, std::string* error) {
    // Stands in when the caller wants no notes, so the readers can take a reference and need no
    // null test.
    SaveNotes local;
    SaveNotes& n = notes ? *notes : local;
    const std::optional<Read> root = SaveJson::ParseObject(text, kMaxDepth, n, error);
    // The one way to fail: once the root has been read, trouble inside a section ends in notes.
    if (!root)
        return std::nullopt;
    const Reader r(*root, "", n);
    ExtrasData d;
    // Each section is read on its own, so one that is absent or of the wrong shape keeps its
    // defaults and leaves the others unaffected.
    if (const Read* v = r.Nested(kSettings, false))
        ReadSettings(*v, d.Settings, n);
    if (const Read* v = r.Nested(kDeal, false))
        ReadDeal(*v, d.Deal, n);
    if (const Read* v = r.Nested(kStats, false))
        ReadStats(*v, d.Stats, n);
    if (const Read* v = r.Nested(kHistory, true))
        ReadHistory(*v, d.History, n);
    if (const Read* v = r.Nested(kDaily, true))
        ReadDaily(*v, d.DailyBests, n);
    return d;
}

} // namespace ms
