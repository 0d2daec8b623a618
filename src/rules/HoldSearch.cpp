#include "rules/HoldSearch.h"

#include "rules/DeckOrder.h"
#include "rules/HandRules.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace ms {

namespace {

constexpr int32_t kAllHeld = (1 << HoldSearch::kSlots) - 1;
// A row aimed for takes at least one deal in this many.
constexpr int32_t kFairShare = 10;

// A small generator of its own: the advice for a seed is the same on every standard library.
class Draws {
public:
    explicit Draws(uint64_t seed) : m_state(seed) {}
    uint32_t Below(uint32_t n) {
        // Rejection keeps the draw fair.
        const uint64_t limit =
            std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % n;
        uint64_t r = Next();
        while (r >= limit)
            r = Next();
        return static_cast<uint32_t>(r % n);
    }

private:
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t m_state;
};

// A row of cards with the slot each sits in.
struct Row {
    std::vector<CardRef> cards;
    std::vector<int32_t> slotOf;
};

bool Held(int32_t mask, int32_t slot) {
    return slot >= 0 && slot < HoldSearch::kSlots && ((mask >> slot) & 1) != 0;
}

class Search {
public:
    Search(const HoldSearch::Table& table, const HoldSearch::Budget& budget, uint64_t seed)
        : m_table(table), m_budget(budget), m_draws(seed) {
        for (HandTypes r : table.openRows)
            m_lost += table.par[static_cast<size_t>(r)];
    }

    double Worth(const std::vector<CardRef>& hand, std::optional<HandTypes>* row) const {
        double best = -std::numeric_limits<double>::infinity();
        std::optional<HandTypes> bestRow;
        for (HandTypes r : m_table.openRows) {
            const int32_t s = HandRules::CalculateScore(r, hand);
            if (s <= 0)
                continue;
            double v = static_cast<double>(s) - m_table.par[static_cast<size_t>(r)];
            if (m_table.openRows.size() == 1)
                v += m_table.fullSheetValue;
            if (v > best) {
                best = v;
                bestRow = r;
            }
        }
        if (row)
            *row = bestRow;
        return bestRow ? best : -m_lost;
    }

    // The slots a deal holding `mask` fills, with what stays.
    Row Kept(const Row& from, int32_t mask) const {
        Row kept;
        for (size_t i = 0; i < from.cards.size(); ++i)
            if (Held(mask, from.slotOf[i])) {
                kept.cards.push_back(from.cards[i]);
                kept.slotOf.push_back(from.slotOf[i]);
            }
        return kept;
    }

    // Fills the free slots of `kept` from the remaining deck, at random.
    void Deal(const Row& kept, int32_t mask, Row& out) {
        out = kept;
        int32_t free[HoldSearch::kSlots];
        int32_t freeCount = 0;
        for (int32_t s = 0; s < HoldSearch::kSlots; ++s)
            if (!Held(mask, s))
                free[freeCount++] = s;
        const std::vector<CardRef>& pile = m_table.pile;
        const bool refills = static_cast<int32_t>(pile.size()) < freeCount;
        // Short of cards, the deal takes the whole pile and the rest from a fresh deck.
        if (refills && m_refillFor != &kept) {
            m_refillFor = &kept;
            m_refill.clear();
            for (const CardRef& c : m_table.refill) {
                const auto same = [&](const CardRef& o) { return o && c && DeckOrder::SameCard(*o, *c); };
                if (std::none_of(kept.cards.begin(), kept.cards.end(), same) &&
                    std::none_of(pile.begin(), pile.end(), same))
                    m_refill.push_back(c);
            }
        }
        const std::vector<CardRef>& pool = refills ? m_refill : pile;
        int32_t taken = 0;
        if (refills)
            for (; taken < static_cast<int32_t>(pile.size()); ++taken) {
                out.cards.push_back(pile[static_cast<size_t>(taken)]);
                out.slotOf.push_back(free[taken]);
            }
        m_order.resize(pool.size());
        std::iota(m_order.begin(), m_order.end(), 0u);
        for (uint32_t i = 0; taken < freeCount && i < m_order.size(); ++i, ++taken) {
            const uint32_t j = i + m_draws.Below(static_cast<uint32_t>(m_order.size()) - i);
            std::swap(m_order[i], m_order[j]);
            out.cards.push_back(pool[m_order[i]]);
            out.slotOf.push_back(free[taken]);
        }
    }

    // What each row took of the deals: how often, and the worth it gave.
    struct RowTally {
        std::array<int32_t, kHandTypeCount> count{};
        std::array<double, kHandTypeCount> worth{};
    };

    // The mean worth of dealing once holding `mask`, and what each row took.
    double OneDeal(const Row& from, int32_t mask, int32_t samples, RowTally* rows) {
        const Row kept = Kept(from, mask);
        double sum = 0.0;
        for (int32_t i = 0; i < samples; ++i) {
            Deal(kept, mask, m_scratch);
            std::optional<HandTypes> row;
            const double w = Worth(m_scratch.cards, rows ? &row : nullptr);
            sum += w;
            if (rows && row) {
                ++rows->count[static_cast<size_t>(*row)];
                rows->worth[static_cast<size_t>(*row)] += w;
            }
        }
        m_refillFor = nullptr;
        return samples > 0 ? sum / samples : Worth(from.cards, nullptr);
    }

    // The mean worth of dealing holding `mask` with a second deal after it, whose holds are tried
    // again among those that keep what the first kept.
    double TwoDeals(const Row& from, int32_t mask) {
        const Row kept = Kept(from, mask);
        double sum = 0.0;
        for (int32_t i = 0; i < m_budget.outerSamples; ++i) {
            Row first;
            Deal(kept, mask, first);
            m_refillFor = nullptr;
            double best = Worth(first.cards, nullptr);
            for (int32_t next = mask; next < kAllHeld; next = (next + 1) | mask)
                best = std::max(best, OneDeal(first, next, m_budget.innerSamples, nullptr));
            sum += best;
        }
        return m_budget.outerSamples > 0 ? sum / m_budget.outerSamples : OneDeal(from, mask, 1, nullptr);
    }

    HoldSearch::Advice Advise() {
        HoldSearch::Advice advice;
        const Row now{m_table.cards, m_table.slotOf};
        advice.expected = Worth(now.cards, &advice.row);
        advice.writeNow = true;
        if (m_table.dealsLeft <= 0 || m_table.openRows.empty())
            return advice;
        // Every choice of holds with one deal to go; with more, the best of them looked at further.
        std::array<double, kAllHeld> once{};
        for (int32_t mask = 0; mask < kAllHeld; ++mask)
            once[static_cast<size_t>(mask)] = OneDeal(now, mask, m_budget.samples, nullptr);
        std::array<int32_t, kAllHeld> order{};
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            return once[static_cast<size_t>(a)] > once[static_cast<size_t>(b)];
        });
        int32_t bestMask = order[0];
        double bestValue = once[static_cast<size_t>(bestMask)];
        if (m_table.dealsLeft >= 2) {
            bestValue = -std::numeric_limits<double>::infinity();
            const int32_t top = std::clamp(m_budget.topChoices, 1, kAllHeld);
            for (int32_t i = 0; i < top; ++i) {
                const double v = TwoDeals(now, order[static_cast<size_t>(i)]);
                if (v > bestValue) {
                    bestValue = v;
                    bestMask = order[static_cast<size_t>(i)];
                }
            }
        }
        // Writing now is a choice only when some row takes the cards; otherwise the deal is the move.
        if (advice.row && bestValue <= advice.expected)
            return advice;
        advice.writeNow = false;
        advice.expected = bestValue;
        for (int32_t s = 0; s < HoldSearch::kSlots; ++s)
            advice.hold[static_cast<size_t>(s)] = Held(bestMask, s);
        // The row the held cards aim for: of the rows that take a fair share of what the deal brings,
        // the one worth most when it does (a flush drawn to, not the sum it falls back on).
        RowTally rows;
        OneDeal(now, bestMask, m_budget.samples, &rows);
        const int32_t fair = std::max(1, m_budget.samples / kFairShare);
        advice.row.reset();
        double bestWorth = -std::numeric_limits<double>::infinity();
        for (int32_t r = 0; r < kHandTypeCount; ++r) {
            const int32_t n = rows.count[static_cast<size_t>(r)];
            if (n < fair)
                continue;
            const double mean = rows.worth[static_cast<size_t>(r)] / n;
            if (mean > bestWorth) {
                bestWorth = mean;
                advice.row = static_cast<HandTypes>(r);
            }
        }
        if (!advice.row) {
            const auto most = std::max_element(rows.count.begin(), rows.count.end());
            if (*most > 0)
                advice.row = static_cast<HandTypes>(most - rows.count.begin());
        }
        return advice;
    }

private:
    const HoldSearch::Table& m_table;
    const HoldSearch::Budget& m_budget;
    Draws m_draws;
    double m_lost = 0.0; // what ending the game now gives up
    Row m_scratch;
    std::vector<uint32_t> m_order;
    // The fresh deck without the cards on the row, for the row it was made for.
    std::vector<CardRef> m_refill;
    const Row* m_refillFor = nullptr;
};

} // namespace

HoldSearch::Advice HoldSearch::Advise(const Table& table, const Budget& budget, uint64_t seed) {
    return Search(table, budget, seed).Advise();
}

double HoldSearch::Worth(const Table& table, const std::vector<CardRef>& hand,
                         std::optional<HandTypes>* row) {
    return Search(table, Budget{}, 0).Worth(hand, row);
}

} // namespace ms
