#pragma once
#include "rules/DealNumber.h"
#include "rules/HandTypes.h"
#include "rules/SaveNotes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// What the game keeps beside player.json, whose format has no place for it (extras.json): the
// settings the save lacks, the deal number of the game in progress, the statistics and history of
// the games played, and the daily deals' best scores. Read with the same care as the save: a value
// play cannot reach is read as the nearest one that it can, with a note saying so.
struct ExtrasData {
    static constexpr int32_t kVersion = 1;
    static constexpr size_t kHistoryLength = 50;
    static constexpr size_t kDailyDays = 30;        // the dates whose daily bests are kept
    static constexpr size_t kDailyScoresPerDay = 4; // as many as the top scores
    static constexpr int32_t kMinInterfaceScale = 100;
    static constexpr int32_t kMaxInterfaceScale = 150;
    static constexpr int32_t kInterfaceScaleStep = 25;
    static constexpr int32_t kMaxDepth = 8;

    struct Options {
        int32_t Speed = 1; // animation speed: 1x, 2x or 4x
        bool ReducedMotion = false;
        bool FourColourDeck = false;
        bool HighContrast = false;
        int32_t InterfaceScale = kMinInterfaceScale; // per cent
        bool operator==(const Options&) const = default;
    };
    // The game in progress: its deal, whether it is a daily deal and of which date, and how many of
    // the deal's random draws it has used (so a resumed game goes on with the deal's next ones).
    struct DealInPlay {
        int64_t Number = DealNumber::kNone;
        bool Daily = false;
        std::string Date; // the daily deal's date, "" for another deal
        int32_t Draws = 0;
        bool Recorded = false; // the game is in the statistics already (it is over)
        bool operator==(const DealInPlay&) const = default;
    };
    struct HandRecord {
        int32_t Written = 0; // times written
        int32_t Best = 0;    // the best value written
        bool operator==(const HandRecord&) const = default;
    };
    struct Statistics {
        int32_t GamesPlayed = 0;
        int32_t BestTotal = 0;
        int64_t SumOfTotals = 0; // for the average
        int64_t ChipsEarned = 0;
        int64_t ChipsSpent = 0;
        int32_t ChallengesCompleted = 0;
        int32_t RunesUsed = 0;
        std::array<HandRecord, kHandTypeCount> Hands{};
        bool operator==(const Statistics&) const = default;
        // The average total, rounded; 0 before any game.
        int32_t AverageTotal() const;
    };
    struct GameRecord {
        std::string Date;
        int32_t Total = 0;
        int64_t Deal = DealNumber::kNone;
        bool Daily = false;
        bool operator==(const GameRecord&) const = default;
    };
    struct DailyBest {
        std::string Date;
        std::vector<int32_t> Scores; // best first
        bool operator==(const DailyBest&) const = default;
    };

    Options Settings;
    DealInPlay Deal;
    Statistics Stats;
    std::vector<GameRecord> History;   // oldest first, at most kHistoryLength
    std::vector<DailyBest> DailyBests; // by date, oldest first, at most kDailyDays

    bool operator==(const ExtrasData&) const = default;

    // Adds a finished game to the statistics, the history and (for a daily deal) its date's bests.
    void RecordGame(const GameRecord& game);
    // The best scores of the daily deal of `date`, best first (empty when none was played).
    std::vector<int32_t> DailyScores(const std::string& date) const;

    // Indented JSON, one member a line.
    std::string ToJson() const;
    // The record in `text`: nothing, with why in `error`, when it is not a JSON object; otherwise
    // every member read (missing ones at their defaults), each value out of reach read as the nearest
    // reachable one with a line in `notes`.
    static std::optional<ExtrasData> FromJson(std::string_view text, SaveNotes* notes, std::string* error);

    // The nearest speed the setting offers, and the nearest interface scale.
    static int32_t NearestSpeed(int64_t speed);
    static int32_t NearestInterfaceScale(int64_t percent);
    // The setting after `current` when its entry is tapped: 1x, 2x, 4x, 1x...; 100, 125, 150, 100...
    static int32_t NextSpeed(int32_t current);
    static int32_t NextInterfaceScale(int32_t current);
};

} // namespace ms
