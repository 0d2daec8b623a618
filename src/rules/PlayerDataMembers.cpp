// The member table of player.json: every member once, in file order, with how it is written and read
// and the range play can reach.
#include "rules/PlayerData.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace ms {

namespace {

using Json = SaveJson::Read;
using Written = SaveJson::Written;
using Reach = std::function<void(PlayerData&, const SaveLimits&, SaveNotes&)>;

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr bool kReset = true; // deleting the progress gives the member its new player's value
constexpr bool kKeep = false; // deleting the progress leaves it as it is
constexpr int32_t kLastChallenge = static_cast<int32_t>(CardData::Challenges::TheHierophant);

std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

int32_t Clamp32(int64_t v, int32_t lo = kInt32Min, int32_t hi = kInt32Max) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

// ---- How a member is written and read ----

template <auto Field> SaveMember Flag(const char* name, bool reset) {
    return {name,
            [name](const PlayerData& d, Written& j) { j[name] = d.*Field; },
            [name](const Json& v, PlayerData& d, SaveNotes& notes) {
                if (v.is_boolean())
                    d.*Field = v.get<bool>();
                else
                    notes.Add(name, SaveJson::Kind(v) + ", not true or false; read as false");
            },
            {},
            reset};
}

// The range of an integer member; outside it the value is clamped into it, or replaced by `outside`.
struct Bounds {
    int32_t lo = kInt32Min;
    int32_t hi = kInt32Max;
    std::optional<int32_t> outside;
};
using BoundsOf = std::function<Bounds(const PlayerData&, const SaveLimits&)>;

BoundsOf Fixed(int32_t lo, int32_t hi = kInt32Max, std::optional<int32_t> outside = std::nullopt) {
    return [=](const PlayerData&, const SaveLimits&) { return Bounds{lo, hi, outside}; };
}

// Integers beyond 32 bits saturate at the nearest 32-bit value before the range is applied.
template <auto Field> SaveMember Integer(const char* name, bool reset, BoundsOf bounds) {
    return {name, [name](const PlayerData& d, Written& j) { j[name] = d.*Field; },
            [name](const Json& v, PlayerData& d, SaveNotes& notes) {
                const auto i = SaveJson::AsInteger(v);
                if (!i) {
                    notes.Add(name, SaveJson::Kind(v) + ", not an integer; read as 0");
                    d.*Field = 0;
                    return;
                }
                d.*Field = Clamp32(*i);
                if (*i != d.*Field)
                    notes.Add(name, std::to_string(*i) + " does not fit 32 bits; read as " +
                                        std::to_string(d.*Field));
            },
            [name, bounds](PlayerData& d, const SaveLimits& limits, SaveNotes& notes) {
                const Bounds b = bounds(d, limits);
                int32_t& v = d.*Field;
                if (v >= b.lo && v <= b.hi)
                    return;
                const int32_t reading = b.outside ? *b.outside : std::clamp(v, b.lo, b.hi);
                notes.Add(name, std::to_string(v) + " is outside " + std::to_string(b.lo) + ".." +
                                    std::to_string(b.hi) + "; read as " + std::to_string(reading));
                v = reading;
            },
            reset};
}

// Writes a list or array of plain values as a JSON array.
template <auto Field> std::function<void(const PlayerData&, Written&)> ArrayWriter(const char* name) {
    return [name](const PlayerData& d, Written& j) {
        Written a = Written::array();
        for (const auto& v : d.*Field)
            a.push_back(v);
        j[name] = std::move(a);
    };
}

template <auto Field> SaveMember Flags(const char* name, bool reset) {
    return {name,
            ArrayWriter<Field>(name),
            [name](const Json& v, PlayerData& d, SaveNotes& notes) {
                if (v.is_null())
                    return;
                if (!v.is_array()) {
                    notes.Add(name, SaveJson::Kind(v) + ", not an array; read as empty");
                    return;
                }
                auto& out = d.*Field;
                const size_t n = out.size();
                if (v.size() != n)
                    notes.Add(name, "has " + std::to_string(v.size()) + " elements, not " +
                                        std::to_string(n) +
                                        (v.size() < n ? "; the missing ones read as false"
                                                      : "; the extra ones are ignored"));
                size_t wrong = 0;
                for (size_t i = 0; i < n && i < v.size(); ++i) {
                    if (v[i].is_boolean())
                        out[i] = v[i].get<bool>();
                    else
                        ++wrong;
                }
                if (wrong)
                    notes.Add(name, "has " + std::to_string(wrong) +
                                        " elements that are not true or false; read as false");
            },
            {},
            reset};
}

// A list of integers; entries that are no integer, or outside lo..hi, are dropped.
template <auto Field>
SaveMember Integers(const char* name, bool reset, int32_t lo, int32_t hi, const char* what, Reach reach) {
    return {name, ArrayWriter<Field>(name),
            [=](const Json& v, PlayerData& d, SaveNotes& notes) {
                if (v.is_null())
                    return;
                if (!v.is_array()) {
                    notes.Add(name, SaveJson::Kind(v) + ", not an array; read as empty");
                    return;
                }
                size_t dropped = 0;
                for (const Json& e : v) {
                    const auto i = SaveJson::AsInteger(e);
                    if (i && *i >= lo && *i <= hi)
                        (d.*Field).push_back(static_cast<int32_t>(*i));
                    else
                        ++dropped;
                }
                if (dropped)
                    notes.Add(name, "has " + std::to_string(dropped) + " entries that are not " + what +
                                        "; dropped");
            },
            std::move(reach), reset};
}

// A list keeps the first of each value; no play repeats one.
template <auto Field> Reach Once(const char* name, const char* what) {
    return [=](PlayerData& d, const SaveLimits&, SaveNotes& notes) {
        auto& list = d.*Field;
        std::set<int32_t> seen;
        const size_t before = list.size();
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](int32_t v) { return !seen.insert(v).second; }),
            list.end());
        if (list.size() != before)
            notes.Add(name, "lists " + Count(before - list.size(), what, what) + " twice; read once");
    };
}

// A list of card objects; entries that are no card are dropped. A few lines say what was wrong: a
// hostile file must not flood the log with one per entry.
template <auto Field> SaveMember Cards(const char* name, bool reset, Reach reach) {
    return {name,
            [name](const PlayerData& d, Written& j) {
                Written a = Written::array();
                for (const auto& c : d.*Field)
                    a.push_back(SaveJson::CardToJson(c));
                j[name] = std::move(a);
            },
            [name](const Json& v, PlayerData& d, SaveNotes& notes) {
                constexpr size_t kNotesPerList = 3;
                if (v.is_null())
                    return;
                if (!v.is_array()) {
                    notes.Add(name, SaveJson::Kind(v) + ", not an array; read as empty");
                    return;
                }
                size_t dropped = 0, kept = 0, more = 0;
                for (size_t i = 0; i < v.size(); ++i) {
                    SaveNotes cardNotes;
                    CardRef c = SaveJson::CardFromJson(
                        v[i], std::string(name) + "[" + std::to_string(i) + "]", cardNotes);
                    for (const auto& n : cardNotes.Lines()) {
                        if (kept < kNotesPerList) {
                            notes.AddLine(n);
                            ++kept;
                        } else {
                            ++more;
                        }
                    }
                    if (c)
                        (d.*Field).push_back(std::move(c));
                    else
                        ++dropped;
                }
                if (more)
                    notes.Add(std::string(name) + ":",
                              Count(more, "more problem like these", "more problems like these"));
                if (dropped)
                    notes.Add(std::string(name) + ":",
                              Count(dropped, "entry is no card", "entries are no card") + "; dropped");
            },
            std::move(reach), reset};
}

template <auto Field> SaveMember OneCard(const char* name, bool reset) {
    return {name,
            [name](const PlayerData& d, Written& j) { j[name] = SaveJson::CardToJson(d.*Field); },
            [name](const Json& v, PlayerData& d, SaveNotes& notes) {
                d.*Field = SaveJson::CardFromJson(v, name, notes);
            },
            {},
            reset};
}

// A map keyed by hand type names; names the game does not have and values of the wrong kind are ignored.
template <auto Field, class Convert>
SaveMember HandMap(const char* name, bool reset, Convert convert, Reach reach) {
    return {name,
            [name](const PlayerData& d, Written& j) {
                Written o = Written::object();
                for (const auto& [hand, value] : d.*Field)
                    if (IsValidHandType(hand))
                        o[HandTypeName(hand)] = value;
                j[name] = std::move(o);
            },
            [name, convert](const Json& v, PlayerData& d, SaveNotes& notes) {
                if (v.is_null())
                    return;
                if (!v.is_object()) {
                    notes.Add(name, SaveJson::Kind(v) + ", not an object; read as empty");
                    return;
                }
                size_t unknown = 0, wrong = 0;
                for (auto it = v.begin(); it != v.end(); ++it) {
                    const auto hand = ParseHandTypeName(it.key());
                    const auto value = hand ? convert(it.value()) : std::nullopt;
                    if (!hand)
                        ++unknown;
                    else if (!value)
                        ++wrong;
                    else
                        (d.*Field)[*hand] = *value;
                }
                if (unknown)
                    notes.Add(name, "names " + Count(unknown, "hand type", "hand types") +
                                        " the game does not have; ignored");
                if (wrong)
                    notes.Add(name, "has " + Count(wrong, "value", "values") + " of the wrong kind; ignored");
            },
            std::move(reach), reset};
}

// ---- The ranges play can reach ----

// The row as the game writes it: cards first in slot order, the additional card on a slot that holds a
// card.
void ReachRow(PlayerData& d, const SaveLimits&, SaveNotes& notes) {
    CardRef extra = d.AdditionalCardData;
    int32_t index = d.AdditionalCardIndex;
    if (extra && (index < 0 || static_cast<size_t>(index) >= PlayerData::kSlotCount)) {
        notes.AddLine(index == -1 ? "AdditionalCardData has no slot (AdditionalCardIndex -1); dropped"
                                  : "AdditionalCardIndex " + std::to_string(index) +
                                        " names no slot; the additional card is dropped");
        extra = nullptr;
    }
    std::vector<CardRef> packed;
    std::vector<int32_t> movedTo(PlayerData::kSlotCount, -1);
    for (size_t i = 0; i < d.DisplayedCards.size() && i < PlayerData::kSlotCount; ++i) {
        const CardRef& c = d.DisplayedCards[i];
        if (!c)
            continue;
        movedTo[i] = static_cast<int32_t>(packed.size());
        packed.push_back(c);
    }
    if (extra) {
        if (movedTo[static_cast<size_t>(index)] < 0) {
            notes.AddLine("AdditionalCardIndex " + std::to_string(index) +
                          " names an empty slot; the additional card is dropped");
            extra = nullptr;
        } else {
            index = movedTo[static_cast<size_t>(index)];
        }
    }
    packed.resize(PlayerData::kSlotCount);
    d.DisplayedCards = std::move(packed);
    d.AdditionalCardData = extra;
    d.AdditionalCardIndex = extra ? index : -1;
}

void ReachTopScores(PlayerData& d, const SaveLimits&, SaveNotes& notes) {
    // Only positive totals enter the list, highest first, at most four (read: positive only).
    std::vector<int32_t> sorted = d.TopScores;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    if (sorted.size() > PlayerData::kTopScoreCount)
        sorted.resize(PlayerData::kTopScoreCount);
    if (sorted != d.TopScores)
        notes.Add("TopScores", "is not the best four, highest first; read as the highest four");
    d.TopScores = std::move(sorted);
}

void ReachDialogueBanks(PlayerData& d, const SaveLimits& limits, SaveNotes& notes) {
    Once<&PlayerData::UnlockedDialogueBanks>("UnlockedDialogueBanks", "bank")(d, limits, notes);
    if (limits.DialogueBanks.empty())
        return;
    auto& banks = d.UnlockedDialogueBanks;
    const size_t before = banks.size();
    banks.erase(std::remove_if(banks.begin(), banks.end(),
                               [&](int32_t b) { return limits.DialogueBanks.count(b) == 0; }),
                banks.end());
    if (banks.size() != before)
        notes.Add("UnlockedDialogueBanks", "has " + Count(before - banks.size(), "entry", "entries") +
                                               " that are not dialogue banks; dropped");
}

std::vector<SaveMember> BuildMembers() {
    using D = PlayerData;
    std::vector<SaveMember> m;
    m.push_back(Flag<&D::HasSeenIntro>("HasSeenIntro", kReset));
    m.push_back(Flag<&D::HasSeenShopIntro>("HasSeenShopIntro", kReset));
    m.push_back(Flag<&D::HasSeenCasinoIntro>("HasSeenCasinoIntro", kReset));
    m.push_back(Flag<&D::HasSeenTarotChallengeTutorial>("HasSeenTarotChallengeTutorial", kReset));
    m.push_back(Flag<&D::HasFinishedFirstGame>("HasFinishedFirstGame", kReset));
    m.push_back(Flag<&D::HasSeenRuneGameOverTutorial>("HasSeenRuneGameOverTutorial", kReset));
    // The row keeps its slots as read (an unreadable card leaves its slot empty) until ReachRow puts
    // the cards first; the additional card is brought into range with it.
    m.push_back(
        {"DisplayedCards",
         [](const D& d, Written& j) {
             Written a = Written::array();
             for (const auto& c : d.DisplayedCards)
                 a.push_back(SaveJson::CardToJson(c));
             j["DisplayedCards"] = std::move(a);
         },
         [](const Json& v, D& d, SaveNotes& notes) {
             if (v.is_null())
                 return;
             if (!v.is_array()) {
                 notes.Add("DisplayedCards", SaveJson::Kind(v) + ", not an array; read as empty");
                 return;
             }
             if (v.size() != D::kSlotCount)
                 notes.Add("DisplayedCards", "has " + std::to_string(v.size()) + " slots, not 5" +
                                                 (v.size() > D::kSlotCount ? "; the extra ones are ignored"
                                                                           : "; the missing ones are empty"));
             for (size_t i = 0; i < v.size() && i < D::kSlotCount; ++i)
                 d.DisplayedCards.push_back(
                     SaveJson::CardFromJson(v[i], "DisplayedCards[" + std::to_string(i) + "]", notes));
         },
         ReachRow, kKeep});
    m.push_back(Cards<&D::DeckCards>("DeckCards", kKeep, {}));
    m.push_back(Cards<&D::GoldCards>("GoldCards", kReset, {}));
    m.push_back(HandMap<&D::ScoredHands>("ScoredHands", kKeep,
                                         [](const Json& v) -> std::optional<int32_t> {
                                             const auto i = SaveJson::AsInteger(v);
                                             if (!i)
                                                 return std::nullopt;
                                             // A written score is never negative; 0 is the sheet's "looked
                                             // up, not written".
                                             return Clamp32(*i, 0);
                                         },
                                         {}));
    m.push_back(HandMap<&D::TutorializedHands>("TutorializedHands", kReset,
                                               [](const Json& v) -> std::optional<bool> {
                                                   if (!v.is_boolean())
                                                       return std::nullopt;
                                                   return v.get<bool>();
                                               },
                                               {}));
    m.push_back(Integer<&D::BaseScore>("BaseScore", kKeep, Fixed(0)));
    m.push_back(Integer<&D::DealCount>("DealCount", kKeep, Fixed(0)));
    // Never filled by the game: always written as 0, ignored when read.
    m.push_back({"CardsDealt",
                 [](const D& d, Written& j) { j["CardsDealt"] = d.CardsDealt; },
                 [](const Json&, D&, SaveNotes&) {},
                 {},
                 kKeep});
    m.push_back(Flag<&D::MusicOn>("MusicOn", kKeep));
    m.push_back(Flag<&D::SFXOn>("SFXOn", kKeep));
    m.push_back(Flag<&D::VibrationOn>("VibrationOn", kKeep));
    m.push_back(Integers<&D::CompletedChallenges>("CompletedChallenges", kReset, 0, kLastChallenge,
                                                  "challenges", {}));
    m.push_back(Integer<&D::GamesPlayed>("GamesPlayed", kReset, Fixed(0)));
    m.push_back(Integer<&D::TrackedChallenge>("TrackedChallenge", kReset, Fixed(-1, kLastChallenge, -1)));
    m.push_back(
        Integer<&D::TrackedTarotChallenge>("TrackedTarotChallenge", kReset, Fixed(-1, kLastChallenge, -1)));
    m.push_back(Flag<&D::HasUnlockedCasino>("HasUnlockedCasino", kReset));
    m.push_back(Flag<&D::HasUnlockedTarot>("HasUnlockedTarot", kReset));
    m.push_back(Flag<&D::HasUnlockedTarotChallenges>("HasUnlockedTarotChallenges", kReset));
    m.push_back(Flag<&D::HasPendingTarotUnlock>("HasPendingTarotUnlock", kReset));
    m.push_back(Flag<&D::HasSuitLensClub>("HasSuitLensClub", kReset));
    m.push_back(Flag<&D::HasSuitLensDiamond>("HasSuitLensDiamond", kReset));
    m.push_back(Flag<&D::HasSuitLensSpade>("HasSuitLensSpade", kReset));
    m.push_back(Flag<&D::HasSuitLensHeart>("HasSuitLensHeart", kReset));
    m.push_back(Flag<&D::HasGoldLens>("HasGoldLens", kReset));
    m.push_back(Flag<&D::HasCardLens>("HasCardLens", kReset));
    m.push_back(Flag<&D::HasCardCounter>("HasCardCounter", kReset));
    m.push_back(Flag<&D::HasBarkeepsFavor>("HasBarkeepsFavor", kReset));
    m.push_back(Flags<&D::UnlockedRunes>("UnlockedRunes", kReset));
    m.push_back(Flags<&D::HasSeenRuneTutorial>("HasSeenRuneTutorial", kReset));
    m.push_back(Flag<&D::HasTopCardLens>("HasTopCardLens", kReset));
    m.push_back(Flag<&D::HasBossKey>("HasBossKey", kReset));
    m.push_back(Flag<&D::HasBeatBoss>("HasBeatBoss", kReset));
    m.push_back(Integer<&D::Bank>("Bank", kReset, Fixed(kInt32Min)));
    m.push_back(Integer<&D::CardsDealtThisGame>("CardsDealtThisGame", kReset, Fixed(0)));
    m.push_back(Flag<&D::GameOver>("GameOver", kReset));
    m.push_back(Flags<&D::RuneCharges>("RuneCharges", kKeep));
    // Brought into range with the row (ReachRow).
    m.push_back(Integer<&D::AdditionalCardIndex>("AdditionalCardIndex", kReset, Fixed(kInt32Min)));
    m.push_back(OneCard<&D::AdditionalCardData>("AdditionalCardData", kReset));
    m.push_back(Integer<&D::DialogueIndex>("DialogueIndex", kReset, Fixed(0)));
    m.push_back(Integers<&D::UnlockedDialogueBanks>("UnlockedDialogueBanks", kReset, kInt32Min, kInt32Max,
                                                    "dialogue banks", ReachDialogueBanks));
    m.push_back(Flag<&D::AtCasino>("AtCasino", kKeep));
    m.push_back(
        Integers<&D::TopScores>("TopScores", kReset, 1, kInt32Max, "positive scores", ReachTopScores));
    m.push_back({"PreferredLanguage",
                 [](const D& d, Written& j) { j["PreferredLanguage"] = d.PreferredLanguage; },
                 [](const Json& v, D& d, SaveNotes& notes) {
                     if (!v.is_string()) {
                         notes.Add("PreferredLanguage", SaveJson::Kind(v) + ", not a string; read as empty");
                         return;
                     }
                     d.PreferredLanguage = v.get<std::string>();
                 },
                 {},
                 kKeep});
    m.push_back(Integer<&D::CardsUpgraded>("CardsUpgraded", kReset, Fixed(0)));
    m.push_back(Integer<&D::SlotMachineCoinsSpent>("SlotMachineCoinsSpent", kReset, Fixed(0)));
    m.push_back(Flag<&D::FirstDrinkBought>("FirstDrinkBought", kReset));
    return m;
}

} // namespace

const std::vector<SaveMember>& PlayerData::Members() {
    static const std::vector<SaveMember> members = BuildMembers();
    return members;
}

const SaveMember* PlayerData::FindMember(std::string_view name) {
    for (const auto& m : Members())
        if (name == m.Name)
            return &m;
    return nullptr;
}

} // namespace ms
