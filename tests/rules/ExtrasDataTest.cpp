/*
 * Checks the extras record: its way into JSON text and back, the bookkeeping when a game is
 * recorded, and the repair of values out of range. Played builds a filled record to start from,
 * and Read parses text and fails the test if no record comes back. FromJson answers bad input in
 * two ways: text that is no JSON object gives no record and an error, while a bad member inside an
 * object is replaced or dropped and leaves a line in SaveNotes. RecordGame updates statistics,
 * history and daily bests together.
 */
#include "rules/ExtrasData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

// Puts values into the settings, the deal, the statistics and the lists, so that a member lost in
// writing or reading makes the comparison with the original fail.
ExtrasData Played() {
    ExtrasData d;
    d.Settings = {4, true, true, true, 125};
    d.Deal = {4821, false, "", 3, false};
    d.Stats.ChipsEarned = 120;
    d.Stats.ChipsSpent = 40;
    d.Stats.ChallengesCompleted = 2;
    d.Stats.RunesUsed = 5;
    d.Stats.Hands[static_cast<size_t>(HandTypes::FullHouse)] = {3, 90};
    d.RecordGame({"2025-06-13", 412, 4821, false});
    // The number is the daily deal of the same date and the game is flagged as daily, so it enters
    // that day's bests. The game before it is not daily and joins only the history and the counts.
    d.RecordGame({"2025-06-14", 300, DealNumber::Daily({2025, 6, 14}), true});
    return d;
}

ExtrasData Read(const std::string& text, SaveNotes* notes = nullptr) {
    std::string error;
    auto d = ExtrasData::FromJson(text, notes, &error);
    EXPECT_TRUE(d) << error;
    // After a failed parse the test goes on with a new record, because reading an empty optional
    // would be undefined.
    return d.value_or(ExtrasData{});
}

TEST(ExtrasData, WritesBackToTheSameRecord) {
    const ExtrasData d = Played();
    SaveNotes notes;
    EXPECT_EQ(Read(d.ToJson(), &notes), d);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(notes.Empty()) << notes.Lines().front();
    EXPECT_EQ(Read("{}"), ExtrasData{}) << "every member missing reads as a new record";
}

TEST(ExtrasData, AGameJoinsTheStatisticsTheHistoryAndItsDaysBests) {
    ExtrasData d = Played();
    EXPECT_EQ(d.Stats.GamesPlayed, 2);
    EXPECT_EQ(d.Stats.BestTotal, 412);
    // (412 + 300) / 2 = 356.
    EXPECT_EQ(d.Stats.AverageTotal(), 356);
    ASSERT_EQ(d.History.size(), 2u);
    EXPECT_EQ(d.History.back().Total, 300);
    // The daily deal's date keeps its four best, best first; other deals do not count there.
    for (int32_t total : {100, 500, 250, 280})
        d.RecordGame({"2025-06-14", total, DealNumber::Daily({2025, 6, 14}), true});
    // Played already left 300 on this day, so five totals compete for four places and 100 drops
    // out.
    EXPECT_EQ(d.DailyScores("2025-06-14"), (std::vector<int32_t>{500, 300, 280, 250}));
    EXPECT_TRUE(d.DailyScores("2025-06-13").empty());
    // Only the last fifty games are kept, the counts go on.
    for (int i = 0; i < 60; ++i)
        d.RecordGame({"2025-06-15", i + 1, 7, false});
    EXPECT_EQ(d.History.size(), ExtrasData::kHistoryLength);
    EXPECT_EQ(d.History.back().Total, 60);
    // 2 + 4 + 60 = 66 games are counted, while the history holds the last 50, the totals 11 to 60.
    EXPECT_EQ(d.Stats.GamesPlayed, 66);
}

TEST(ExtrasData, ValuesPlayCannotReachAreReadAsTheNearestItCanWithANote) {
    // A value between two offered ones goes to the nearer: InterfaceScale 137 is 12 away from 125
    // and 13 from 150, so it becomes 125. Speed 3 lies midway between 2 and 4 and becomes 2. A
    // value of the wrong type falls back to the default.
    struct Case {
        const char* json;
        const char* what;
        std::function<bool(const ExtrasData&)> read;
    } cases[] = {
        {R"({"Settings": {"Speed": 3}})", "Settings.Speed",
         [](const ExtrasData& d) { return d.Settings.Speed == 2; }},
        {R"({"Settings": {"Speed": 1000}})", "Settings.Speed",
         [](const ExtrasData& d) { return d.Settings.Speed == 4; }},
        {R"({"Settings": {"InterfaceScale": 137}})", "Settings.InterfaceScale",
         [](const ExtrasData& d) { return d.Settings.InterfaceScale == 125; }},
        {R"({"Settings": {"InterfaceScale": 10}})", "Settings.InterfaceScale",
         [](const ExtrasData& d) { return d.Settings.InterfaceScale == 100; }},
        {R"({"Settings": {"HighContrast": "yes"}})", "Settings.HighContrast",
         [](const ExtrasData& d) { return !d.Settings.HighContrast; }},
        {R"({"Statistics": {"ChipsSpent": -40}})", "Statistics.ChipsSpent",
         [](const ExtrasData& d) { return d.Stats.ChipsSpent == 0; }},
        {R"({"Statistics": {"GamesPlayed": 1e30}})", "Statistics.GamesPlayed",
         [](const ExtrasData& d) { return d.Stats.GamesPlayed == INT32_MAX; }},
        {R"({"Statistics": {"Hands": {"Nonsense": {"Written": 1}}}})", "Statistics.Hands.Nonsense",
         [](const ExtrasData& d) { return d.Stats == ExtrasData::Statistics{}; }},
        {R"({"CurrentDeal": {"Number": 1000000000}})", "CurrentDeal.Number",
         [](const ExtrasData& d) { return d.Deal.Number == DealNumber::kLast; }},
        {R"({"CurrentDeal": {"Number": 5, "Daily": true, "Date": "2025-06-14"}})", "CurrentDeal.Daily",
         [](const ExtrasData& d) { return !d.Deal.Daily && d.Deal.Date.empty(); }},
        {R"({"History": [{"Total": 5}, {"Date": "2025-06-14", "Total": 9}]})", "History[0]",
         [](const ExtrasData& d) { return d.History.size() == 1 && d.History[0].Total == 9; }},
        {R"({"History": {"Date": "2025-06-14"}})", "History",
         [](const ExtrasData& d) { return d.History.empty(); }},
        {R"({"DailyBests": [{"Date": "2025-06-14", "Scores": [3, 9, -1, 7, 8, 1]}]})", "DailyBests[0].Scores",
         [](const ExtrasData& d) {
             // In falling order the list starts 9, 8, 7, 3. The cut at four leaves out 1, and -1
             // gets no place either.
             return d.DailyScores("2025-06-14") == std::vector<int32_t>{9, 8, 7, 3};
         }},
        {R"({"DailyBests": [{"Date": "2025-06-15"}, {"Date": "2025-06-14"}, {"Date": "2025-06-14"}]})",
         "DailyBests",
         [](const ExtrasData& d) {
             // The two entries for the same date become one, and the result is in date order
             // although the later date came first in the text.
             return d.DailyBests.size() == 2 && d.DailyBests[0].Date == "2025-06-14";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        SaveNotes notes;
        const ExtrasData d = Read(c.json, &notes);
        EXPECT_TRUE(c.read(d));
        // This has to stop the test, since the next line takes the first note.
        ASSERT_FALSE(notes.Empty());
        // rfind from position 0 can match only at the start, so the note must begin with the path
        // of the member; the wording after it is free.
        EXPECT_EQ(notes.Lines().front().rfind(c.what, 0), 0u) << notes.Lines().front();
    }
}

TEST(ExtrasData, TextThatIsNoRecordIsRefusedWithWhy) {
    for (const char* text : {"", "not json", "[1, 2]", "\"Settings\"", "{\"Settings\": {}", "null"}) {
        std::string error;
        // The notes may be null here and the error is null in the nesting check below: a caller
        // passes only the outputs it wants.
        EXPECT_FALSE(ExtrasData::FromJson(text, nullptr, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Deep nesting is dropped, not recursed into.
    std::string deep = "{\"Statistics\": ";
    for (int i = 0; i < 10000; ++i)
        deep += "[";
    SaveNotes notes;
    // The brackets balance, so the text is well-formed and a record comes back; the nested value
    // in place of an object costs only a note.
    EXPECT_TRUE(ExtrasData::FromJson(deep + std::string(10000, ']') + "}", &notes, nullptr));
    EXPECT_FALSE(notes.Empty());
}

TEST(ExtrasData, TheSettingsStepThroughWhatTheyOffer) {
    EXPECT_EQ(ExtrasData::NextSpeed(1), 2);
    EXPECT_EQ(ExtrasData::NextSpeed(2), 4);
    // The last value offered leads back to the first, so repeated steps go round.
    EXPECT_EQ(ExtrasData::NextSpeed(4), 1);
    EXPECT_EQ(ExtrasData::NextInterfaceScale(100), 125);
    EXPECT_EQ(ExtrasData::NextInterfaceScale(125), 150);
    EXPECT_EQ(ExtrasData::NextInterfaceScale(150), 100);
}

} // namespace
} // namespace ms
