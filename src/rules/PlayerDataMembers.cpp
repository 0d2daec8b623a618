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
// The highest numbers a file may name: kLastChallenge bounds the completed list and the tracked
// tarot challenge, kLastBaseChallenge the tracked base challenge. A challenge added after either
// one needs its constant moved, or saved values naming it are thrown out on loading.
constexpr int32_t kLastChallenge = static_cast<int32_t>(CardData::Challenges::TheHierophant);
constexpr int32_t kLastBaseChallenge = static_cast<int32_t>(CardData::Challenges::Flush);

std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Takes 64 bits so that callers can add and multiply first and saturate once at the end:
// 3000000000 becomes 2147483647, and Clamp32(-5, 0) becomes 0. `lo` must not exceed `hi`, as
// std::clamp requires.
int32_t Clamp32(int64_t v, int32_t lo = kInt32Min, int32_t hi = kInt32Max) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

// A card's face: what no two cards of a deck share.
std::pair<int32_t, int32_t> Face(const CardData& c) {
    return {static_cast<int32_t>(c.Suit), c.Value};
}

// ---- How a member is written and read ----

template <auto Field> SaveMember Flag(const char* name, bool reset) {
    // The braces fill a SaveMember in order: name, writer, reader, range check, reset flag. The
    // empty range check means either value is reachable, and FromJson skips it. The lambdas keep
    // `name` as a bare pointer, so it has to outlive the table; the string literals passed in
    // BuildMembers do.
    return {name,
            [name](const PlayerData& d, Written& j) { j[name] = d.*Field; },
            [name](const Json& v, PlayerData& d, SaveNotes& notes) {
                // The wrong-kind branch leaves the field alone. It reads as false because FromJson
                // starts from a default record, where the flags are false, and not from NewPlayer,
                // which turns music and sound on.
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
    // Unset, a value out of range moves to the nearer end. Set, it replaces the value whichever
    // side it missed on, so a tracked challenge beyond the last one becomes -1 and not some other
    // challenge.
    std::optional<int32_t> outside;
};
using BoundsOf = std::function<Bounds(const PlayerData&, const SaveLimits&)>;

// For ranges that depend on neither the record nor the limits. Fixed(0) only forbids negatives,
// and Fixed(kInt32Min) accepts every value.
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
                // Comparing the wide value with the stored one detects saturation: 5000000000 is
                // stored as 2147483647, the two differ, and a note is added. A value that fits
                // compares equal and passes silently.
                if (*i != d.*Field)
                    notes.Add(name, std::to_string(*i) + " does not fit 32 bits; read as " +
                                        std::to_string(d.*Field));
            },
            [name, bounds](PlayerData& d, const SaveLimits& limits, SaveNotes& notes) {
                // The bounds are worked out now and not when the table is built, so they see the
                // record with the corrections of members earlier in the table already made.
                // Members later in the table have been read but not yet checked.
                const Bounds b = bounds(d, limits);
                int32_t& v = d.*Field;
                if (v >= b.lo && v <= b.hi)
                    return;
                // With bounds 0..10 and no replacement, 14 reads as 10 and -3 as 0; with a
                // replacement of -1 both would read as -1.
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
        // Starting from an explicit array makes an empty list come out as [] and not as null.
        Written a = Written::array();
        for (const auto& v : d.*Field)
            a.push_back(v);
        j[name] = std::move(a);
    };
}

// For std::array members, whose size is fixed: the file's length never changes the record's.
// Elements that are missing or of the wrong kind keep the false they have in a default record.
template <auto Field> SaveMember Flags(const char* name, bool reset) {
    return {name,
            ArrayWriter<Field>(name),
            [name](const Json& v, PlayerData& d, SaveNotes& notes) {
                // Null counts as an empty list and gets no note, unlike any other kind that is not
                // an array.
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
                // Stops at the shorter of the two lengths. With six flags and a file that has
                // four, the last two stay false; with eight, the last two are not looked at, nor
                // counted in `wrong`.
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
                    // The range is tested before the cast to 32 bits. The other way round,
                    // 4294967297 would wrap to 1 and pass as a valid entry.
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
    // Returns the check for the table to run later, with the field bound at compile time and the
    // two texts captured as pointers, so these have to be literals or live as long.
    return [=](PlayerData& d, const SaveLimits&, SaveNotes& notes) {
        auto& list = d.*Field;
        // insert reports false for a value it already holds, which marks a repeat: 3, 5, 3 becomes
        // 3, 5. The predicate holds the set by reference, so copies of it that the algorithm makes
        // still share one set.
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
                // The cap counts note lines, not entries, since one card can produce several. Five
                // lines in all give three copied as they are and then "2 more problems like
                // these".
                constexpr size_t kNotesPerList = 3;
                if (v.is_null())
                    return;
                if (!v.is_array()) {
                    notes.Add(name, SaveJson::Kind(v) + ", not an array; read as empty");
                    return;
                }
                size_t dropped = 0, kept = 0, more = 0;
                for (size_t i = 0; i < v.size(); ++i) {
                    // Each card writes into its own notes first, so that the cap can be applied
                    // before anything reaches the caller's list.
                    SaveNotes cardNotes;
                    // The label carries the entry's position in the file, such as GoldCards[7].
                    // That can differ from its position in the list read, because dropped entries
                    // leave no gap there.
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
                    // Only real cards are stored. ReachDeck and ReachGold dereference each entry
                    // without a null test and depend on this.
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

// Has no range check of its own. Whether the card may stay depends on its slot and on the rest of
// the row, so ReachRow decides that under DisplayedCards.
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
                // HandTypeName is asked only about valid types; an entry under any other key is
                // left out of the file.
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
                    // The value is converted only when the name is known, so an entry that is
                    // wrong in both ways is counted once, as unknown. `convert` returns nothing
                    // for a value of the wrong kind.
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

// Faces on the table that no rune touched: no second card of the deck can show one of them.
std::set<std::pair<int32_t, int32_t>> PlainFacesOnTable(const PlayerData& d) {
    // ReachDeck calls this after ReachRow has settled the table, since DisplayedCards comes before
    // DeckCards in the table. An additional card dropped for want of a slot therefore no longer
    // keeps its face out of the pile.
    std::set<std::pair<int32_t, int32_t>> faces;
    for (const auto& c : d.DisplayedCards)
        if (c && !c->RuneAffected)
            faces.insert(Face(*c));
    if (d.AdditionalCardData && !d.AdditionalCardData->RuneAffected)
        faces.insert(Face(*d.AdditionalCardData));
    return faces;
}

// The row as play leaves it: cards first in slot order; no two cards a rune never touched share a face
// (a rune can make any face, and before the introduction is over a refilled pile may deal one again);
// the additional card on a slot that holds a card.
void ReachRow(PlayerData& d, const SaveLimits&, SaveNotes& notes) {
    CardRef extra = d.AdditionalCardData;
    int32_t index = d.AdditionalCardIndex;
    // The index must lie in 0..4 before it is used as a subscript into movedTo further down. It is
    // checked only when there is a card; without one, whatever index the file gave is replaced by
    // -1 at the end, without a note.
    if (extra && (index < 0 || static_cast<size_t>(index) >= PlayerData::kSlotCount)) {
        notes.AddLine(index == -1 ? "AdditionalCardData has no slot (AdditionalCardIndex -1); dropped"
                                  : "AdditionalCardIndex " + std::to_string(index) +
                                        " names no slot; the additional card is dropped");
        extra = nullptr;
    }
    std::set<std::pair<int32_t, int32_t>> faces;
    // Asking also records the face, so each card must be asked about once only; a second call
    // would report the card as a repeat of itself. Before the introduction is over, and for cards
    // a rune touched, the test stops early and records nothing.
    const auto repeats = [&](const CardRef& c) {
        return d.HasSeenIntro && !c->RuneAffected && !faces.insert(Face(*c)).second;
    };
    std::vector<CardRef> packed;
    // Old slot to new slot, with -1 for a slot that was empty or whose card was dropped. A row of
    // card, empty, card, empty, empty gives 0, -1, 1, -1, -1, so an additional card on slot 2
    // follows its partner to slot 1.
    std::vector<int32_t> movedTo(PlayerData::kSlotCount, -1);
    size_t repeated = 0;
    bool moved = false;
    for (size_t i = 0; i < d.DisplayedCards.size() && i < PlayerData::kSlotCount; ++i) {
        const CardRef& c = d.DisplayedCards[i];
        if (!c)
            continue;
        if (repeats(c)) {
            ++repeated;
            continue;
        }
        // A card moves up when fewer cards were kept before it than its slot number, whether the
        // gap was an empty slot or a dropped repeat. Once set, the flag stays set for the rest of
        // the row.
        moved = moved || packed.size() != i;
        movedTo[i] = static_cast<int32_t>(packed.size());
        packed.push_back(c);
    }
    // Asked after the whole row, so when the additional card and a row card share a face, the row
    // card is the one that stays.
    if (extra && repeats(extra)) {
        notes.AddLine("AdditionalCardData shows a card already in the row; dropped");
        extra = nullptr;
    }
    if (repeated)
        notes.Add("DisplayedCards",
                  "shows " + Count(repeated, "card", "cards") + " already in the row; dropped");
    if (moved)
        notes.Add("DisplayedCards", "has an empty slot before a card; the cards move up");
    if (extra) {
        // A slot whose card was dropped as a repeat is -1 here too, so the additional card goes
        // with it and is not attached to a neighbour.
        if (movedTo[static_cast<size_t>(index)] < 0) {
            notes.AddLine("AdditionalCardIndex " + std::to_string(index) +
                          " names an empty slot; the additional card is dropped");
            extra = nullptr;
        } else {
            index = movedTo[static_cast<size_t>(index)];
        }
    }
    // Pads with empty slots up to five, which also completes a row that the file left out or gave
    // too short.
    packed.resize(PlayerData::kSlotCount);
    d.DisplayedCards = std::move(packed);
    d.AdditionalCardData = extra;
    // Card and index leave here in step: either there is a card and the index names a slot that
    // holds one, or there is no card and the index is -1.
    d.AdditionalCardIndex = extra ? index : -1;
}

// Every card of the deck at most once across the pile and the table.
void ReachDeck(PlayerData& d, const SaveLimits&, SaveNotes& notes) {
    // While the introduction is not over, the table is left out of the comparison, because a
    // refilled pile may hold faces that are also on the row. Repeats within the pile are dropped
    // in both cases.
    const auto onTable = d.HasSeenIntro ? PlainFacesOnTable(d) : std::set<std::pair<int32_t, int32_t>>{};
    std::set<std::pair<int32_t, int32_t>> faces;
    auto& pile = d.DeckCards;
    const size_t before = pile.size();
    // Keeps the first card of each face and leaves the others in their order, so the sequence in
    // which the pile will be dealt changes only by the cards removed.
    pile.erase(std::remove_if(pile.begin(), pile.end(),
                              [&](const CardRef& c) {
                                  return onTable.count(Face(*c)) > 0 || !faces.insert(Face(*c)).second;
                              }),
               pile.end());
    if (pile.size() != before)
        notes.Add("DeckCards", "holds " + Count(before - pile.size(), "card", "cards") +
                                   " already in the pile or on the table; dropped");
}

// One record per upgraded card, one upgrade per base challenge.
void ReachGold(PlayerData& d, const SaveLimits&, SaveNotes& notes) {
    std::set<std::pair<int32_t, int32_t>> faces;
    auto& gold = d.GoldCards;
    const size_t before = gold.size();
    // Repeats go before the count is checked, so they do not use up places that distinct cards
    // could have. The trimmed list is what MostDoublings and MostExtraDeals add up afterwards for
    // ScoredHands, BaseScore and DealCount, which come later in the table.
    gold.erase(std::remove_if(gold.begin(), gold.end(),
                              [&](const CardRef& c) { return !faces.insert(Face(*c)).second; }),
               gold.end());
    if (gold.size() != before)
        notes.Add("GoldCards", "lists " + Count(before - gold.size(), "card", "cards") + " twice; read once");
    if (gold.size() > static_cast<size_t>(SaveLimits::kBaseChallengeCount)) {
        notes.Add("GoldCards", "has " + std::to_string(gold.size()) + " cards, more than the " +
                                   std::to_string(SaveLimits::kBaseChallengeCount) +
                                   " challenges can give; the first ones are kept");
        gold.resize(SaveLimits::kBaseChallengeCount);
    }
}

// Values only for the rows of the layout the game is played on, and only scores that row's hand type
// can make with the doublings the cards carry.
void ReachScoredHands(PlayerData& d, const SaveLimits& limits, SaveNotes& notes) {
    // AtCasino stands later in the file than the scores, but the reading pass has already filled
    // it, so the right layout is chosen here.
    const auto& rows = limits.Rows(d.AtCasino);
    size_t foreign = 0;
    const int32_t doublings = d.MostDoublings();
    for (auto it = d.ScoredHands.begin(); it != d.ScoredHands.end();) {
        // An empty list of rows means the layout is not known; each row is then kept and only its
        // score is checked. erase returns the following entry, which is why this branch continues
        // without advancing the iterator.
        if (!rows.empty() && std::find(rows.begin(), rows.end(), it->first) == rows.end()) {
            ++foreign;
            it = d.ScoredHands.erase(it);
            continue;
        }
        const int32_t reachable = limits.ScoreAtMost(it->first, it->second, doublings);
        if (reachable != it->second) {
            notes.Add(std::string("ScoredHands.") + HandTypeName(it->first),
                      std::to_string(it->second) + " is no score that hand can make; read as " +
                          std::to_string(reachable));
            it->second = reachable;
        }
        ++it;
    }
    if (foreign)
        notes.Add("ScoredHands",
                  "has " + Count(foreign, "row", "rows") + " the sheet does not have; dropped");
}

// What full sheets carry over: nothing, or the prestige bonus and more for each sheet the game can
// have filled with the cards dealt so far, every row at its best.
void ReachBaseScore(PlayerData& d, const SaveLimits& limits, SaveNotes& notes) {
    const auto& rows = limits.Rows(d.AtCasino);
    // Without rows there is nothing to judge by, and the division below would be by zero. A base
    // score of 0 is valid whatever has been dealt.
    if (rows.empty() || d.BaseScore == 0)
        return;
    // CardsDealtThisGame is checked after BaseScore in the table, so it can still be negative at
    // this point and is taken as 0 then.
    const int64_t dealt = std::max(d.CardsDealtThisGame, 0);
    // Integer division drops a sheet that is only partly filled. If a hand took 5 cards and the
    // sheet had 10 rows, a sheet would cost 50 cards, and 120 cards dealt would make 2 full
    // sheets.
    const int64_t fullSheets =
        dealt / (int64_t{SaveLimits::kCardsPerHand} * static_cast<int64_t>(rows.size()));
    const int32_t doublings = d.MostDoublings();
    int64_t perSheet = int64_t{limits.SheetBonus} + limits.PrestigeBonus;
    for (HandTypes row : rows)
        perSheet += limits.RowMaximum(row, doublings);
    const int64_t most = std::min<int64_t>(fullSheets * perSheet, kInt32Max);
    // With no full sheet the range becomes 1..0, which nothing fits, so any base score other than
    // 0 falls through to the correction.
    const int32_t lowest = fullSheets > 0 ? limits.PrestigeBonus : 1;
    if (d.BaseScore >= lowest && d.BaseScore <= most)
        return;
    // Too high a value is cut to the maximum if a sheet can have been filled; one below the
    // prestige bonus, or any without a full sheet, becomes 0. Given a bonus of 100 and 2 sheets of
    // at most 1000 each, 2500 reads as 2000 and 40 as 0.
    const int32_t reading = d.BaseScore > most && fullSheets > 0 ? static_cast<int32_t>(most) : 0;
    notes.Add("BaseScore", std::to_string(d.BaseScore) + " is not what " +
                               Count(static_cast<size_t>(fullSheets), "full sheet", "full sheets") +
                               " can carry over (" + std::to_string(lowest) + ".." + std::to_string(most) +
                               "); read as " + std::to_string(reading));
    d.BaseScore = reading;
}

void ReachTopScores(PlayerData& d, const SaveLimits&, SaveNotes& notes) {
    // The best four at most, highest first (the reading has dropped totals that are not positive).
    std::vector<int32_t> sorted = d.TopScores;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    if (sorted.size() > PlayerData::kTopScoreCount)
        sorted.resize(PlayerData::kTopScoreCount);
    // Sorting a copy lets the original be compared, so a list already in order passes without a
    // note. 50, 90, 10, 70, 30 becomes 90, 70, 50, 30; equal scores are all kept, as two games may
    // end alike.
    if (sorted != d.TopScores)
        notes.Add("TopScores", "is not the best four, highest first; read as the highest four");
    d.TopScores = std::move(sorted);
}

void ReachDialogueBanks(PlayerData& d, const SaveLimits& limits, SaveNotes& notes) {
    // Once only builds the check; the second pair of parentheses runs it straight away. The filter
    // for known banks comes after it, so a repeated unknown bank is noted as a repeat first.
    Once<&PlayerData::UnlockedDialogueBanks>("UnlockedDialogueBanks", "bank")(d, limits, notes);
    // With no banks in the limits there is nothing to compare with, and without this return every
    // unlocked bank would be dropped.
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

// The dialogue index runs through the conversations of the unlocked banks; at their end there is no
// more to tell.
Bounds DialogueIndexBounds(const PlayerData& d, const SaveLimits& limits) {
    // The total can be trusted only if the limits list banks and none has a negative count.
    // Otherwise the index is merely kept from being negative.
    const bool known =
        !limits.DialogueBanks.empty() && std::all_of(limits.DialogueBanks.begin(), limits.DialogueBanks.end(),
                                                     [](const auto& bank) { return bank.second >= 0; });
    if (!known)
        return {0, kInt32Max, std::nullopt};
    int64_t conversations = 0;
    // DialogueIndex is checked before UnlockedDialogueBanks, so the list may still hold repeats
    // and unknown banks, and both are skipped here. If bank 1 has 4 conversations and bank 2 has
    // 6, an unlocked list of 1, 2, 2, 9 gives 10.
    std::set<int32_t> counted;
    for (int32_t b : d.UnlockedDialogueBanks) {
        auto it = limits.DialogueBanks.find(b);
        if (it != limits.DialogueBanks.end() && counted.insert(b).second)
            conversations += it->second;
    }
    // The upper end is the count itself, not the last position: with 10 conversations, index 10
    // says that all have been told.
    return {0, Clamp32(conversations, 0), std::nullopt};
}

// A written score is never negative; 0 is the sheet's "looked up, not written".
std::optional<int32_t> SheetValue(const Json& v) {
    const auto i = SaveJson::AsInteger(v);
    if (!i)
        return std::nullopt;
    // Only brings the value into 0..2147483647. Whether the hand can make such a score is settled
    // later by ReachScoredHands, once the cards and the layout have been read.
    return Clamp32(*i, 0);
}

// The converter for TutorializedHands. It accepts true and false only, so a number such as 1 is
// counted as a value of the wrong kind and its entry ignored.
std::optional<bool> Seen(const Json& v) {
    if (!v.is_boolean())
        return std::nullopt;
    return v.get<bool>();
}

// The order of the entries is the order of the file and also the order in which the range checks
// run. DisplayedCards has to stay ahead of DeckCards, and both DisplayedCards and GoldCards ahead
// of ScoredHands, BaseScore and DealCount, whose limits are computed from the corrected cards. The
// names are the JSON keys: after a rename, the value in an existing file is no longer found.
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
             // Empty slots are written as well, so an entry's position in the array is its slot.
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
             // An unreadable card is appended as an empty slot and not skipped, since
             // AdditionalCardIndex refers to slots as the file numbers them. Appending relies on
             // the list being empty at first, as it is in a default record.
             for (size_t i = 0; i < v.size() && i < D::kSlotCount; ++i)
                 d.DisplayedCards.push_back(
                     SaveJson::CardFromJson(v[i], "DisplayedCards[" + std::to_string(i) + "]", notes));
         },
         ReachRow, kKeep});
    m.push_back(Cards<&D::DeckCards>("DeckCards", kKeep, ReachDeck));
    m.push_back(Cards<&D::GoldCards>("GoldCards", kReset, ReachGold));
    m.push_back(HandMap<&D::ScoredHands>("ScoredHands", kKeep, SheetValue, ReachScoredHands));
    m.push_back(HandMap<&D::TutorializedHands>("TutorializedHands", kReset, Seen, {}));
    {
        SaveMember base = Integer<&D::BaseScore>("BaseScore", kKeep, Fixed(0));
        // The capture copies the plain range check before the assignment replaces it. It runs
        // first: -7 is noted and set to 0, and ReachBaseScore then returns at once, so a negative
        // value gets one note and not two.
        base.Reach = [notNegative = base.Reach](D& d, const SaveLimits& limits, SaveNotes& notes) {
            notNegative(d, limits, notes);
            ReachBaseScore(d, limits, notes);
        };
        m.push_back(std::move(base));
    }
    // A hand starts with its deals; the gold cards dealt into it add theirs.
    m.push_back(Integer<&D::DealCount>("DealCount", kKeep, [](const D& d, const SaveLimits& limits) {
        // The sum is taken in 64 bits and then saturated. With 2 deals a hand and 3 extra ones
        // from the cards, the range is 0..5.
        return Bounds{0, Clamp32(int64_t{limits.HandDeals} + d.MostExtraDeals(), 0), std::nullopt};
    }));
    // Never filled by the game: always written as 0, ignored when read.
    m.push_back({"CardsDealt",
                 [](const D& d, Written& j) { j["CardsDealt"] = d.CardsDealt; },
                 [](const Json&, D&, SaveNotes&) {},
                 {},
                 kKeep});
    m.push_back(Flag<&D::MusicOn>("MusicOn", kKeep));
    m.push_back(Flag<&D::SFXOn>("SFXOn", kKeep));
    m.push_back(Flag<&D::VibrationOn>("VibrationOn", kKeep));
    // No rule reads how often a challenge is listed, and none is offered again once completed.
    m.push_back(
        Integers<&D::CompletedChallenges>("CompletedChallenges", kReset, 0, kLastChallenge, "challenges",
                                          Once<&D::CompletedChallenges>("CompletedChallenges", "challenge")));
    m.push_back(Integer<&D::GamesPlayed>("GamesPlayed", kReset, Fixed(0)));
    // The shop offers base challenges only; a reading tracks a tarot challenge.
    m.push_back(Integer<&D::TrackedChallenge>("TrackedChallenge", kReset, Fixed(-1, kLastBaseChallenge, -1)));
    // Any number out of range is replaced by -1 and not clamped, because the nearest valid number
    // would be a challenge the player never chose.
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
    m.push_back(Integer<&D::Bank>("Bank", kReset, Fixed(0, SaveLimits::kMaxBank)));
    // Its lower limit is applied only after BaseScore has used the count, which is why
    // ReachBaseScore guards against a negative one itself.
    m.push_back(Integer<&D::CardsDealtThisGame>("CardsDealtThisGame", kReset, Fixed(0)));
    m.push_back(Flag<&D::GameOver>("GameOver", kReset));
    m.push_back(Flags<&D::RuneCharges>("RuneCharges", kKeep));
    // Brought into range with the row (ReachRow).
    m.push_back(Integer<&D::AdditionalCardIndex>("AdditionalCardIndex", kReset, Fixed(kInt32Min)));
    m.push_back(OneCard<&D::AdditionalCardData>("AdditionalCardData", kReset));
    // The upper limit is computed from the unlocked banks, so it is passed as a function and
    // evaluated when the check runs.
    m.push_back(Integer<&D::DialogueIndex>("DialogueIndex", kReset, DialogueIndexBounds));
    // Any 32-bit number passes the reader, which is not given the limits; ReachDialogueBanks sorts
    // out the unknown banks in the second pass.
    m.push_back(Integers<&D::UnlockedDialogueBanks>("UnlockedDialogueBanks", kReset, kInt32Min, kInt32Max,
                                                    "dialogue banks", ReachDialogueBanks));
    m.push_back(Flag<&D::AtCasino>("AtCasino", kKeep));
    // The lower limit of 1 drops zero and negative totals while reading, so ReachTopScores has
    // only to sort and shorten.
    m.push_back(
        Integers<&D::TopScores>("TopScores", kReset, 1, kInt32Max, "positive scores", ReachTopScores));
    m.push_back(
        {"PreferredLanguage", [](const D& d, Written& j) { j["PreferredLanguage"] = d.PreferredLanguage; },
         [](const Json& v, D& d, SaveNotes& notes) {
             // Null gets a note here like any other kind that is not a string, whereas the lists
             // and maps accept it silently.
             if (!v.is_string()) {
                 notes.Add("PreferredLanguage", SaveJson::Kind(v) + ", not a string; read as empty");
                 return;
             }
             d.PreferredLanguage = v.get<std::string>();
         },
         [](D& d, const SaveLimits&, SaveNotes& notes) {
             // The length is counted in bytes. A name that is too long is emptied and not
             // shortened, since a cut could fall inside a UTF-8 character and what is left would
             // name no language.
             if (d.PreferredLanguage.size() <= SaveLimits::kMaxLanguageName)
                 return;
             notes.Add("PreferredLanguage", "is " + std::to_string(d.PreferredLanguage.size()) +
                                                " bytes long, longer than any language name; read as empty");
             d.PreferredLanguage.clear();
         },
         kKeep});
    // Has the same ceiling as the number of gold cards in ReachGold: one upgrade for each base
    // challenge.
    m.push_back(
        Integer<&D::CardsUpgraded>("CardsUpgraded", kReset, Fixed(0, SaveLimits::kBaseChallengeCount)));
    m.push_back(Integer<&D::SlotMachineCoinsSpent>("SlotMachineCoinsSpent", kReset, Fixed(0)));
    m.push_back(Flag<&D::FirstDrinkBought>("FirstDrinkBought", kReset));
    return m;
}

} // namespace

const std::vector<SaveMember>& PlayerData::Members() {
    // Built on the first call and shared by later ones. Initialisation of a local static is
    // thread-safe in C++, and the reference returned stays valid until the program's static
    // objects are destroyed.
    static const std::vector<SaveMember> members = BuildMembers();
    return members;
}

namespace {

// The sum of one modifier over cards, negatives counting as none.
int64_t Sum(const std::vector<CardRef>& cards, int32_t CardData::*modifier) {
    // Adds in 64 bits so that large modifiers cannot overflow before the callers clamp. Empty
    // slots are skipped, as the row normally contains some. Counting negatives as 0 keeps one card
    // from lowering the limit the others allow.
    int64_t sum = 0;
    for (const auto& c : cards)
        if (c)
            sum += std::max(c.get()->*modifier, 0);
    return sum;
}

int64_t OnTable(const PlayerData& d, int32_t CardData::*modifier) {
    // The additional card is wrapped in a list of one so that the same loop serves it; when there
    // is none, Sum skips the null entry.
    return Sum(d.DisplayedCards, modifier) + Sum({d.AdditionalCardData}, modifier);
}

} // namespace

int32_t PlayerData::MostDoublings() const {
    // Gold cards adding up to 4 and table cards to 2 give 3 * 4 + 2 = 14. The result is held to
    // 0..64, whatever the modifiers add up to.
    return Clamp32(3 * Sum(GoldCards, &CardData::ScoreModifier) + OnTable(*this, &CardData::ScoreModifier), 0,
                   64);
}

int32_t PlayerData::MostExtraDeals() const {
    // Gold cards count once here, not three times: a gold total of 3 and a table total of 2 give
    // 5. A split half lying on the table is the additional card, so OnTable has already included
    // it.
    return Clamp32(Sum(GoldCards, &CardData::DealModifier) + OnTable(*this, &CardData::DealModifier), 0);
}

} // namespace ms
