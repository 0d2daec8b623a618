#pragma once
#include "rules/CardData.h"
#include "rules/HandTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ms {

// The barkeep's advice: an expected-score search over the cards still to come. For each choice of
// slots to hold it draws the rest from the remaining deck many times over and scores what comes out;
// with two deals left it looks one deal further, trying again what to hold after the first. A hand is
// worth its best row's score less what that row is worth kept open for later (its par); a hand no row
// takes ends the game and loses what every open row was still worth.
class HoldSearch {
public:
    static constexpr int32_t kSlots = 5;

    // The moment of the hand the advice is for.
    struct Table {
        // The row as the rules read it (a split-off card first), and the slot of each card: a split-off
        // half shares its slot, and leaves with it.
        std::vector<CardRef> cards;
        std::vector<int32_t> slotOf;
        int32_t dealsLeft = 0;
        // What the next deals draw from, in an order nobody knows: the pile, and once it runs out the
        // fresh deck a refill builds (the cards then on the row are kept out of it).
        std::vector<CardRef> pile;
        std::vector<CardRef> refill;
        // The rows that can still be written, and each hand type's par.
        std::vector<HandTypes> openRows;
        std::array<int32_t, kHandTypeCount> par{};
        // What writing the sheet's last open row adds beyond its score (the full sheet's bonus and the
        // fresh sheet's pars).
        int32_t fullSheetValue = 0;
    };

    // How much drawing the search may do: a phone answers a hint in a few tens of milliseconds with
    // the defaults (bench/hint_bench.cpp).
    struct Budget {
        int32_t samples = 160;     // draws per choice of holds with one deal to go
        int32_t topChoices = 4;    // the best choices that are looked at one deal further
        int32_t outerSamples = 20; // first deals per choice looked at further
        int32_t innerSamples = 16; // second deals per choice after each first deal
    };

    struct Advice {
        // Write `row` now (no deal is left, or none is worth more), or deal holding `hold`.
        bool writeNow = false;
        std::array<bool, kSlots> hold{};
        // The row to write now, or the one the held cards aim for; none when no row can be reached.
        std::optional<HandTypes> row;
        double expected = 0.0; // the advice's worth, as the search counts it
    };

    // Deterministic for a seed.
    static Advice Advise(const Table& table, const Budget& budget, uint64_t seed);

    // What a hand is worth on `table`'s sheet, and the row that gives it (none: the hand ends the game).
    static double Worth(const Table& table, const std::vector<CardRef>& hand, std::optional<HandTypes>* row);
};

} // namespace ms
