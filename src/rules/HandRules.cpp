/*
 * Scores a hand of cards against the hand types of the game, either for one type or for the whole
 * set at once. Cards are first read into a small value-only Hand, which is then sorted, grouped by
 * value or narrowed to one suit, as the rule needs. The rule helpers return the sum of the
 * modifiers that count, or nothing when the hand does not qualify, and Doubled turns a base and
 * that sum into the final score. CalculateScore reads the hand for one type, while CalculateScores
 * shares one reading among them through the same helpers, so a rule written out in both places has
 * to be changed in both. No state is kept between calls.
 */
#include "rules/HandRules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace ms {

namespace {

// Held in 64 bits so that it compares directly with 64-bit products before they are narrowed to
// the 32-bit score.
constexpr int64_t kMaxScore = std::numeric_limits<int32_t>::max();
// The Ace is the high card, just above a King of 13. Its low uses are special cases: closing a
// straight that starts at 2, and counting as 1 in the under-ten sum.
constexpr int32_t kAce = 14;

// A card as the rules read it: the modifier already made non-negative.
struct Card {
    int64_t value;
    // Zero or more, so adding a card's modifier can leave a sum as it is or raise it, but not
    // lower it.
    int64_t mod;
    int32_t suit; // -1: not a suit
};

// A few elements on the stack; longer input (a caller's own array) spills to the heap rather than
// being cut.
template <class T, size_t N> class SmallVec {
public:
    void push_back(const T& x) {
        // The elements live in one place at a time: an empty m_heap means that the inline array
        // holds them. With N = 8 the ninth push copies the eight inline elements to the heap, and
        // later pushes go straight there. A pointer from data() must not be kept across a push,
        // since the storage may move.
        if (m_size < N && m_heap.empty())
            m_inline[m_size] = x;
        else {
            if (m_heap.empty())
                m_heap.assign(m_inline.begin(), m_inline.begin() + static_cast<std::ptrdiff_t>(m_size));
            m_heap.push_back(x);
        }
        ++m_size;
    }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_heap.empty() ? m_inline.data() : m_heap.data(); }
    const T* data() const { return m_heap.empty() ? m_inline.data() : m_heap.data(); }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }

private:
    std::array<T, N> m_inline; // only the first m_size are ever read
    std::vector<T> m_heap;
    // Counts the elements in both modes, so size() need not ask where they are.
    size_t m_size = 0;
};

// The largest hands that the rules ask for have six cards, so these fit without touching the heap.
constexpr size_t kInlineCards = 8;

// The hand the rules work on.
class Hand {
public:
    Hand() = default;
    // Null references are left out, so the positions in a Hand may differ from those in the
    // caller's array.
    explicit Hand(HandRules::Cards cards) {
        for (const CardRef& c : cards)
            if (c)
                Push(Read(*c));
    }

    static Card Read(const CardData& c) {
        // The suit later indexes four-element arrays, so a number outside 0 to 3 becomes -1, which
        // the counting loops pass over.
        const int32_t s = static_cast<int32_t>(c.Suit);
        return Card{c.Value, std::max<int64_t>(0, c.ScoreModifier), (s >= 0 && s <= 3) ? s : -1};
    }

    void Push(const Card& c) { m_cards.push_back(c); }
    size_t size() const { return m_cards.size(); }
    bool empty() const { return m_cards.empty(); }
    const Card& operator[](size_t i) const { return m_cards[i]; }

    // Ascending value; cards of equal value keep their order (an insertion sort is stable).
    void SortByValue() {
        Card* c = m_cards.data();
        for (size_t i = 1; i < m_cards.size(); ++i) {
            // A copy is needed because shifting the larger cards up overwrites slot i.
            const Card key = c[i];
            size_t j = i;
            // The strict comparison leaves equal values in place. With >= they would swap, and the
            // order of modifiers that RunAt sees would change.
            while (j > 0 && c[j - 1].value > key.value) {
                c[j] = c[j - 1];
                --j;
            }
            c[j] = key;
        }
    }

    // Leaves this hand in its dealt order, which grouping by first occurrence relies on.
    Hand SortedCopy() const {
        Hand h(*this);
        h.SortByValue();
        return h;
    }

    // A suit of -1 gives an empty hand. Without the test for suit >= 0 it would gather the cards
    // that have no suit.
    Hand OfSuit(int32_t suit) const {
        Hand h;
        for (const Card& c : m_cards)
            if (suit >= 0 && c.suit == suit)
                h.Push(c);
        return h;
    }

private:
    SmallVec<Card, kInlineCards> m_cards;
};

// The distinct values of a hand in order of first occurrence, each with its modifiers, largest first.
class Groups {
public:
    struct Group {
        int64_t value = 0;
        size_t count = 0;
        size_t offset = 0; // where the group's modifiers begin in m_mods
    };

    // Works in two passes: first the distinct values and their counts, then the modifiers laid out
    // group by group. The cards 7 (mod 1), 9 (mod 0), 7 (mod 3) give the groups 7 with count 2 at
    // offset 0 and 9 with count 1 at offset 2, over the modifiers 3, 1, 0.
    explicit Groups(const Hand& hand) {
        for (size_t i = 0; i < hand.size(); ++i) {
            bool seen = false;
            for (size_t g = 0; g < m_groups.size() && !seen; ++g)
                if (m_groups[g].value == hand[i].value) {
                    ++m_groups[g].count;
                    seen = true;
                }
            if (!seen)
                m_groups.push_back({hand[i].value, 1, 0});
        }
        // Each group's modifiers in a stretch of their own, largest first.
        for (size_t g = 0; g < m_groups.size(); ++g) {
            // Taken before the group's modifiers are pushed, so it marks where they start. An
            // offset stays valid when m_mods moves to the heap, which a stored pointer would not.
            m_groups[g].offset = m_mods.size();
            for (size_t i = 0; i < hand.size(); ++i)
                if (hand[i].value == m_groups[g].value)
                    m_mods.push_back(hand[i].mod);
            // Largest first; the groups are a few cards each, so an insertion sort.
            int64_t* mods = m_mods.data() + m_groups[g].offset;
            for (size_t i = 1; i < m_groups[g].count; ++i)
                for (size_t j = i; j > 0 && mods[j - 1] < mods[j]; --j)
                    std::swap(mods[j - 1], mods[j]);
        }
    }

    const SmallVec<Group, kInlineCards>& All() const { return m_groups; }

    // The sum of the k largest modifiers among the cards of this group.
    int64_t LargestModifiers(const Group& g, size_t k) const {
        // Relies on the stretch being sorted largest first, so the first k entries are the k
        // largest. A k above the group's count is cut to the count and so stays within the group's
        // own stretch.
        const int64_t* mods = m_mods.data() + g.offset;
        int64_t sum = 0;
        for (size_t i = 0; i < std::min(k, g.count); ++i)
            sum += mods[i];
        return sum;
    }

    int64_t AllModifiers(const Group& g) const { return LargestModifiers(g, g.count); }

private:
    SmallVec<Group, kInlineCards> m_groups;
    SmallVec<int64_t, kInlineCards> m_mods;
};

int64_t SumValues(const Hand& h) {
    int64_t sum = 0;
    for (size_t i = 0; i < h.size(); ++i)
        sum += h[i].value;
    return sum;
}

int64_t SumModifiers(const Hand& h) {
    int64_t sum = 0;
    for (size_t i = 0; i < h.size(); ++i)
        sum += h[i].mod;
    return sum;
}

// An Ace is 14, an even number, so it needs its own test here. It passes IsEven as well, and can
// therefore stand in an all-odd and in an all-even hand. Testing for != 0 also holds for negative
// odd values, whose remainder is -1.
bool IsOddOrAce(int64_t v) {
    return v % 2 != 0 || v == kAce;
}
bool IsEven(int64_t v) {
    return v % 2 == 0;
}
bool IsRed(int32_t suit) {
    return suit == static_cast<int32_t>(CardData::Suits::Diamonds) ||
           suit == static_cast<int32_t>(CardData::Suits::Hearts);
}
bool IsBlack(int32_t suit) {
    return suit == static_cast<int32_t>(CardData::Suits::Clubs) ||
           suit == static_cast<int32_t>(CardData::Suits::Spades);
}

// Unlike std::all_of, this is false for an empty hand, so that a hand without cards does not score
// as all odd, all red and so on.
template <class Pred> bool Every(const Hand& h, Pred pred) {
    if (h.empty())
        return false;
    for (size_t i = 0; i < h.size(); ++i)
        if (!pred(h[i]))
            return false;
    return true;
}

// Needs cards in ascending order. Length counts the distinct consecutive values from index on,
// while repeats are absorbed without lengthening the run. The cards 5 (mod 1), 5 (mod 3), 6 (mod
// 2), 8 give length 2 and the sum 1 + 2 + 2 = 5. An index past the end gives length 0.
HandRules::Chain RunAt(const Hand& sorted, size_t index) {
    if (index >= sorted.size())
        return {0, 0};
    int32_t length = 1;
    int64_t sum = sorted[index].mod;
    for (size_t j = index + 1; j < sorted.size(); ++j) {
        const Card& prev = sorted[j - 1];
        const Card& next = sorted[j];
        const int64_t diff = next.value - prev.value; // values are 32-bit: no overflow in 64
        if (diff == 0) {
            // For a pair of equal cards, adding the excess over the card just before has the
            // effect of counting the larger modifier: 1 then 3 adds 1 + 2 = 3, and 3 then 1 adds
            // nothing more.
            if (next.mod > prev.mod)
                sum += next.mod - prev.mod;
        } else if (diff == 1) {
            ++length;
            sum += next.mod;
        } else {
            // A gap of two or more ends the run; callers look for later runs by starting from a
            // higher index.
            break;
        }
    }
    return {length, sum};
}

// The suit with the most cards, or -1 when no card has a suit.
int32_t CommonSuit(const Hand& h) {
    std::array<size_t, 4> counts{};
    bool any = false;
    for (size_t i = 0; i < h.size(); ++i)
        if (h[i].suit >= 0) {
            ++counts[static_cast<size_t>(h[i].suit)];
            any = true;
        }
    if (!any)
        return -1;
    size_t best = 0;
    // The strict comparison gives a tie to the lower suit number: two cards of suit 1 and two of
    // suit 3 yield 1.
    for (size_t s = 1; s < counts.size(); ++s)
        if (counts[s] > counts[best])
            best = s;
    return static_cast<int32_t>(best);
}

int64_t LargestAceModifier(const Hand& h) {
    // Modifiers are not negative, so 0 serves both as the starting point and as the answer when
    // there is no Ace.
    int64_t best = 0;
    for (size_t i = 0; i < h.size(); ++i)
        if (h[i].value == kAce)
            best = std::max(best, h[i].mod);
    return best;
}

// Whether the lowest card is a 2 and an Ace closes Ace-2-3-4(-5) from the fifth, or in a six-card hand
// the sixth, position; the modifier of that Ace (fifth position first).
std::optional<int64_t> WrapAroundAce(const Hand& sorted) {
    // Needs the hand sorted by value. This checks just the 2 and the Ace; the caller has to have
    // found the run 2-3-4 or 2-3-4-5 from index 0 itself.
    if (sorted.size() < 5 || sorted[0].value != 2)
        return std::nullopt;
    if (sorted[4].value == kAce)
        return sorted[4].mod;
    if (sorted.size() == 6 && sorted[5].value == kAce)
        return sorted[5].mod;
    return std::nullopt;
}

// The straights read the hand sorted by value.
std::optional<int64_t> SmallStraight(const Hand& s) {
    // Starting from the lowest card means that the first run found is returned, with the modifiers
    // of its whole length: 5-6-7-8-9 qualifies here and adds five modifiers, not four.
    for (size_t i = 0; i < s.size(); ++i) {
        auto [length, sum] = RunAt(s, i);
        if (length >= 4)
            return sum;
        // The low Ace is sorted last, out of RunAt's reach. For 2, 3, 4, 9, Ace the run from index
        // 0 has length 3, and the Ace in fifth position supplies the fourth card and its modifier.
        if (i == 0 && length == 3)
            if (auto ace = WrapAroundAce(s))
                return sum + *ace;
    }
    return std::nullopt;
}

std::optional<int64_t> LargeStraight(const Hand& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        auto [length, sum] = RunAt(s, i);
        // The test is for exactly five. A run from 4 to 9 has length 6 at i = 0 and is passed
        // over, then matches at i = 1 as 5 to 9, so the modifier of the 4 is left out.
        if (length == 5)
            return sum;
        // Covers Ace-2-3-4-5. WrapAroundAce is used just as a yes or no; the modifier comes from
        // the best Ace, so 2, 3, 4, 5 with two Aces counts the larger of their modifiers.
        if (length == 4 && i == 0 && WrapAroundAce(s))
            return sum + LargestAceModifier(s);
    }
    return std::nullopt;
}

// Counts by suit, so the order of the cards does not matter. The sum takes in the whole suit, not
// just the needed number: six hearts tested with needed = 5 add six modifiers.
std::optional<int64_t> Flush(const Hand& h, size_t needed) {
    std::array<size_t, 4> counts{};
    std::array<int64_t, 4> modifiers{};
    for (size_t i = 0; i < h.size(); ++i)
        if (h[i].suit >= 0) {
            ++counts[static_cast<size_t>(h[i].suit)];
            modifiers[static_cast<size_t>(h[i].suit)] += h[i].mod;
        }
    // Suits are tried in number order and the first with enough cards wins, which matters just for
    // an input long enough to hold two flushes.
    for (size_t s = 0; s < counts.size(); ++s)
        if (counts[s] >= needed)
            return modifiers[s];
    return std::nullopt;
}

HandRules::NOfAKind NKind(const Groups& groups, int32_t n) {
    bool found = false;
    int64_t sum = 0;
    // An n of zero or less becomes 0, which each group meets while adding no modifiers.
    const size_t need = n > 0 ? static_cast<size_t>(n) : 0;
    // Each group that is large enough contributes. With n = 3, the cards 7, 7, 7, 9, 9, 9 add the
    // modifiers of both triples, though the constant is scored once.
    for (const auto& g : groups.All())
        if (g.count >= need) {
            sum += groups.LargestModifiers(g, need);
            found = true;
        }
    return {found, sum};
}

std::optional<int64_t> TwoPairs(const Groups& groups) {
    int64_t sum = 0;
    bool pairSeen = false;
    bool qualified = false;
    for (const auto& g : groups.All()) {
        if (g.count < 2)
            continue;
        // Four of one value stand as two pairs on their own, so no second group is needed and the
        // visit ends here.
        if (g.count >= 4) {
            sum += groups.LargestModifiers(g, 4);
            qualified = true;
            break;
        }
        sum += groups.LargestModifiers(g, 2); // both of a pair, the two largest of a triple
        // The second group of two or three completes the hand, but the loop goes on: 3, 3, 5, 5,
        // 9, 9 adds the modifiers of three pairs.
        if (pairSeen)
            qualified = true;
        pairSeen = true;
    }
    return qualified ? std::optional<int64_t>(sum) : std::nullopt;
}

// The full-house visit: `whole` cards of one value qualify alone, `big` (up to whole - 1) of one value
// make the first part, any other two or more the second.
std::optional<int64_t> House(const Groups& groups, size_t big, size_t whole) {
    int64_t sum = 0;
    bool bigSeen = false;
    bool pairSeen = false;
    for (const auto& g : groups.All()) {
        // With whole = 5, five equal cards fill both parts by themselves, so both flags are set
        // together.
        if (g.count >= whole) {
            sum += groups.LargestModifiers(g, whole);
            bigSeen = pairSeen = true;
            break;
        }
        // Once the big part is filled, a later group of the same size falls through to the pair
        // branch. For 4, 4, 4, 9, 9, 9 with big = 3, the first triple gives three modifiers and
        // the second its two largest.
        if (g.count >= big && !bigSeen) {
            sum += groups.LargestModifiers(g, big);
            bigSeen = true;
        } else if (g.count >= 2) {
            sum += groups.LargestModifiers(g, 2);
            pairSeen = true;
        }
    }
    // Both parts must come from somewhere: four 8s and a 3 fill the big part of a 3-and-2 house
    // but leave no pair, so the result is empty.
    return bigSeen && pairSeen ? std::optional<int64_t>(sum) : std::nullopt;
}

std::optional<int64_t> FullHouse(const Groups& groups) {
    return House(groups, 3, 5);
}

// The modifier sum of a straight flush, found on the cards of the common suit.
int64_t StraightFlushModifiers(const Hand& suited) {
    // Expects the sorted cards of one suit that have already passed the flush and straight tests
    // in StraightFlush.
    const size_t n = suited.size();
    const bool wrapSix = n == 6 && suited[0].value == 2 && suited[5].value == kAce;
    const bool wrapFive = n == 5 && suited[0].value == 2 && suited[4].value == kAce;
    for (size_t i = 0; i < n; ++i) {
        auto [length, sum] = RunAt(suited, i);
        if (length == 6) {
            int64_t m = 0;
            // A run of six holds two runs of five, which differ just in their end cards, so
            // comparing the two ends picks the better sum. With modifiers 4, 1, 1, 1, 1, 2 the
            // lower five give 8 against 6. Equal ends take the upper five.
            if (suited[0].mod > suited[n - 1].mod)
                for (size_t k = 0; k < 5; ++k)
                    m += suited[k].mod;
            else
                for (size_t k = n - 5; k < n; ++k)
                    m += suited[k].mod;
            return m;
        }
        // Six suited cards where 2-3-4-5 is closed by an Ace and one card is spare, such as 2, 3,
        // 4, 5, 9, Ace. The run does not reach the Ace, so its modifier is added separately.
        if (length == 4 && i == 0 && wrapSix)
            return sum + LargestAceModifier(suited);
        if (length == 5) {
            if (i == 0 && wrapSix) {
                int64_t m = 0;
                for (size_t k = n - 5; k < n; ++k)
                    m += suited[k].mod;
                return m;
            }
            return sum;
        }
        // The five-card form, exactly 2, 3, 4, 5, Ace, again with the Ace outside the run.
        if (length == 4 && i == 0 && wrapFive)
            return sum + LargestAceModifier(suited);
    }
    return 0;
}

// The cards of the common suit, sorted by value; `sorted` is the whole hand sorted (filtering keeps
// the stable order, so this is the suit's cards sorted on their own).
Hand SuitedSorted(const Hand& h, const Hand& sorted) {
    // The suit is chosen first and the straight then sought within it, so a card of another suit
    // cannot complete a straight flush. With no common suit the result is an empty hand, which
    // fails the tests that follow.
    return sorted.OfSuit(CommonSuit(h));
}

// The straight and royal flushes read the common suit's cards, sorted.
std::optional<int64_t> StraightFlush(const Hand& suited) {
    // These are tests for presence, not for a sum above zero: a straight flush whose modifiers are
    // all 0 still qualifies.
    if (!Flush(suited, 5) || !LargeStraight(suited))
        return std::nullopt;
    return StraightFlushModifiers(suited);
}

// `straightFlush`: the same cards make a straight flush.
std::optional<int64_t> RoyalFlushOf(const Hand& suited, bool straightFlush) {
    if (!straightFlush)
        return std::nullopt;
    // With six suited cards the 10 may be first, as in 10, 10, J, Q, K, Ace, or second behind one
    // lower card, as in 9, 10, J, Q, K, Ace.
    const bool fromTen = (suited.size() == 5 && suited[0].value == 10) ||
                         (suited.size() == 6 && (suited[0].value == 10 || suited[1].value == 10));
    if (!fromTen)
        return std::nullopt;
    for (size_t i = 0; i < suited.size(); ++i) {
        auto [length, sum] = RunAt(suited, i);
        // For 9, 10, J, Q, K, Ace the run at i = 0 has length 6 and does not match; the one at i =
        // 1 has length 5, so the 9 adds nothing.
        if (length == 5)
            return sum;
    }
    // This is a present result with the sum 0, not an empty one, so the caller scores it as a
    // royal flush without modifiers.
    return 0;
}

std::optional<int64_t> RoyalFlush(const Hand& suited) {
    return RoyalFlushOf(suited, StraightFlush(suited).has_value());
}

// Finds the best single group rather than adding pairs up. `royal` selects values above 10, Aces
// included; otherwise values up to 10 are read.
int32_t Pairs(const Groups& groups, bool royal) {
    int32_t best = 0;
    // Every card of a value leads to the same group, so one visit per distinct value is the same search.
    for (const auto& g : groups.All()) {
        // Compares the group's kind with the one asked for, so a single condition serves both
        // scores.
        if ((g.value > 10) != royal || g.count < 2)
            continue;
        // The count is bounded so the product stays in 64 bits for any caller's array.
        const int64_t base = g.value * static_cast<int64_t>(std::min<size_t>(g.count, size_t{1} << 24));
        // The base grows with the group, so three 9s give 27 and not 18. Groups are compared after
        // their own modifiers are applied, since those can change which one is best.
        best = std::max(best, HandRules::Doubled(base, groups.AllModifiers(g)));
    }
    return best;
}

// An empty result means that the hand does not qualify and scores 0; a present sum of 0 still
// scores from the constant.
int32_t Scored(int32_t constant, const std::optional<int64_t>& modifiers) {
    return modifiers ? HandRules::Doubled(constant, *modifiers) : 0;
}

int32_t KindScore(int32_t constant, const HandRules::NOfAKind& r) {
    return r.first ? HandRules::Doubled(constant, r.second) : 0;
}

} // namespace

// The single place where modifiers act on a score. A base of zero or less gives 0 whatever the
// modifiers are.
int32_t HandRules::Doubled(int64_t base, int64_t modifierSum) {
    if (base <= 0)
        return 0;
    // Limiting the base before multiplying is what keeps the product within 64 bits; the second
    // limit makes the narrowing cast exact. A base of 2147483647 with a factor of 2 returns
    // 2147483647 instead of wrapping.
    base = std::min(base, kMaxScore);
    const int64_t product = base * CardData::DoublingFactor(modifierSum); // both within 2^31: fits
    return static_cast<int32_t>(std::min(product, kMaxScore));
}

int32_t HandRules::CalculateScore(HandTypes handType, Cards cards) {
    if (cards.empty())
        return 0;
    // One null card makes the whole hand score 0 here. The Score methods called directly pass over
    // nulls and score the remaining cards instead.
    for (const CardRef& c : cards)
        if (!c)
            return 0;
    switch (handType) {
    case HandTypes::Varnel:
        return ScoreVarnel(cards);
    case HandTypes::AceHigh:
        return ScoreAceHigh(cards);
    case HandTypes::Peasant:
        return ScorePeasantPair(cards);
    case HandTypes::Royal:
        return ScoreRoyalPair(cards);
    case HandTypes::SmallStraight:
        return ScoreSmallStraight(cards);
    case HandTypes::TwoPairs:
        return ScoreTwoPairs(cards);
    case HandTypes::ThreeOfAKind:
        return ScoreThreeOfAKind(cards);
    case HandTypes::LargeStraight:
        return ScoreLargeStraight(cards);
    case HandTypes::Flush:
        return ScoreFlush(cards);
    case HandTypes::FullHouse:
        return ScoreFullHouse(cards);
    case HandTypes::FourOfAKind:
        return ScoreFourOfAKind(cards);
    case HandTypes::StraightFlush:
        return ScoreStraightFlush(cards);
    case HandTypes::RoyalFlush:
        return ScoreRoyalFlush(cards);
    case HandTypes::AllOdds:
        return ScoreAllOdds(cards);
    case HandTypes::AllEvens:
        return ScoreAllEvens(cards);
    case HandTypes::AllRed:
        return ScoreAllRed(cards);
    case HandTypes::AllBlack:
        return ScoreAllBlack(cards);
    case HandTypes::UnderTen:
        return ScoreUnderTen(cards);
    case HandTypes::FiveOfAKind:
        return ScoreFiveOfAKind(cards);
    case HandTypes::SixOfAKind:
        return ScoreSixOfAKind(cards);
    case HandTypes::FullerHouse:
        return ScoreFullerHouse(cards);
    case HandTypes::GreaterFlush:
        return ScoreGreaterFlush(cards);
    // This type scores 0 for whatever hand is given, and CalculateScores sets the same, even
    // though DeclaredScore has a constant for it.
    case HandTypes::LargerStraight:
        return 0;
    case HandTypes::ElderFlush:
        return ScoreElderFlush(cards);
    case HandTypes::EvenFullHouse:
        return ScoreEvenFullHouse(cards);
    case HandTypes::OddFullHouse:
        return ScoreOddFullHouse(cards);
    }
    // Reached just for a number outside the enumerators. Leaving out a default case lets a
    // compiler warn when a new type is not handled.
    return 0;
}

HandRules::Scores HandRules::CalculateScores(Cards cards) {
    // Starts with zeros throughout, so the early returns for an empty hand or a null card report 0
    // for each type, as CalculateScore does.
    Scores out{};
    if (cards.empty())
        return out;
    for (const CardRef& c : cards)
        if (!c)
            return out;
    // One reading, one sort, one grouping and one suit of the hand serve every type.
    const Hand h(cards);
    // The sorted copy serves the straights, while the groups are built from the hand as dealt,
    // just as in the single-type methods, so both routes visit the groups in the same order.
    const Hand sorted = h.SortedCopy();
    const Groups groups(h);
    const Hand suited = SuitedSorted(h, sorted);
    // The all-flags start true and are cleared by the first card that fails. That would be wrong
    // for an empty hand, but the returns above guarantee at least one card.
    bool anyAce = false, allOdd = true, allEven = true, allRed = true, allBlack = true, allAces = true;
    int64_t values = 0, modifiers = 0, underTen = 0;
    for (size_t i = 0; i < h.size(); ++i) {
        const Card& c = h[i];
        values += c.value;
        modifiers += c.mod;
        // An Ace counts as 1 here but as 14 in `values`: Ace, Ace, 2, 2, 3 gives 9 and stays under
        // ten, while its plain value sum is 35.
        underTen += c.value == kAce ? 1 : c.value;
        anyAce = anyAce || c.value == kAce;
        allAces = allAces && c.value == kAce;
        allOdd = allOdd && IsOddOrAce(c.value);
        allEven = allEven && IsEven(c.value);
        allRed = allRed && IsRed(c.suit);
        allBlack = allBlack && IsBlack(c.suit);
    }
    // The enumerator's number is the index into the result, so Scores must have a slot for each
    // type set below.
    auto set = [&out](HandTypes t, int32_t score) { out[static_cast<size_t>(t)] = score; };
    // Kept because the plain, the even and the odd full house all depend on it. The plain one uses
    // the modifier sum; the other two ask just whether it is present.
    const std::optional<int64_t> fullHouse = FullHouse(groups);
    set(HandTypes::Varnel, Doubled(values, modifiers));
    set(HandTypes::AceHigh, anyAce ? Doubled(values, modifiers) : 0);
    set(HandTypes::Peasant, Pairs(groups, false));
    set(HandTypes::Royal, Pairs(groups, true));
    set(HandTypes::SmallStraight, Scored(SmallStraight_Score, SmallStraight(sorted)));
    set(HandTypes::TwoPairs, Scored(TwoPairs_Score, TwoPairs(groups)));
    set(HandTypes::ThreeOfAKind, KindScore(ThreeOfAKind_Score, NKind(groups, 3)));
    set(HandTypes::LargeStraight, Scored(LargeStraight_Score, LargeStraight(sorted)));
    set(HandTypes::Flush, Scored(Flush_Score, Flush(h, 5)));
    set(HandTypes::FullHouse, Scored(FullHouse_Score, fullHouse));
    set(HandTypes::FourOfAKind, KindScore(FourOfAKind_Score, NKind(groups, 4)));
    // Found once and handed to RoyalFlushOf as a flag, which saves repeating the flush and
    // straight tests.
    const std::optional<int64_t> straightFlush = StraightFlush(suited);
    set(HandTypes::StraightFlush, Scored(StraightFlush_Score, straightFlush));
    set(HandTypes::RoyalFlush, Scored(RoyalFlush_Score, RoyalFlushOf(suited, straightFlush.has_value())));
    set(HandTypes::AllOdds, allOdd ? AllOdd_Score : 0);
    set(HandTypes::AllEvens, allEven ? AllEven_Score : 0);
    set(HandTypes::AllRed, allRed ? AllRed_Score : 0);
    set(HandTypes::AllBlack, allBlack ? AllBlack_Score : 0);
    set(HandTypes::UnderTen, underTen < 10 ? UnderTen_Score : 0);
    set(HandTypes::FiveOfAKind, KindScore(FiveOfAKind_Score, NKind(groups, 5)));
    set(HandTypes::SixOfAKind, KindScore(SixOfAKind_Score, NKind(groups, 6)));
    set(HandTypes::FullerHouse, Scored(FullerHouse_Score, House(groups, 4, 6)));
    set(HandTypes::GreaterFlush, Scored(GreaterFlush_Score, Flush(h, 6)));
    set(HandTypes::LargerStraight, 0);
    set(HandTypes::ElderFlush, h.size() >= 6 && allAces ? ElderFlush_Evaluated : 0);
    set(HandTypes::EvenFullHouse, fullHouse && allEven ? EvenFullHouse_Score : 0);
    set(HandTypes::OddFullHouse, fullHouse && allOdd ? OddFullHouse_Score : 0);
    return out;
}

// Returns string literals, which live as long as the program and must not be freed. Most are
// HAND_TYPE_ identifiers, but four types return plain words, so a caller that looks names up meets
// both forms.
const char* HandRules::GetHandName(HandTypes handType) {
    switch (handType) {
    case HandTypes::Varnel:
        return "HAND_TYPE_VARNEL";
    case HandTypes::AceHigh:
        return "HAND_TYPE_ACE_HIGH";
    case HandTypes::Peasant:
        return "HAND_TYPE_PEASANTS";
    case HandTypes::Royal:
        return "HAND_TYPE_ROYALS";
    case HandTypes::SmallStraight:
        return "HAND_TYPE_SMALL_STRAIGHT";
    case HandTypes::TwoPairs:
        return "HAND_TYPE_TWO_PAIR";
    case HandTypes::ThreeOfAKind:
        return "HAND_TYPE_THREE_OF_A_KIND";
    case HandTypes::LargeStraight:
        return "HAND_TYPE_LARGE_STRAIGHT";
    case HandTypes::Flush:
        return "HAND_TYPE_FLUSH";
    case HandTypes::FullHouse:
        return "HAND_TYPE_FULL_HOUSE";
    case HandTypes::FourOfAKind:
        return "HAND_TYPE_FOUR_OF_A_KIND";
    case HandTypes::StraightFlush:
        return "HAND_TYPE_STRAIGHT_FLUSH";
    case HandTypes::RoyalFlush:
        return "HAND_TYPE_ROYAL_FLUSH";
    case HandTypes::AllOdds:
        return "HAND_TYPE_ALL_ODD";
    case HandTypes::AllEvens:
        return "HAND_TYPE_ALL_EVEN";
    case HandTypes::AllRed:
        return "HAND_TYPE_ALL_RED";
    case HandTypes::AllBlack:
        return "HAND_TYPE_ALL_BLACK";
    case HandTypes::UnderTen:
        return "HAND_TYPE_UNDER_TEN";
    case HandTypes::FiveOfAKind:
        return "HAND_TYPE_FIVE_OF_A_KIND";
    case HandTypes::SixOfAKind:
        return "HAND_TYPE_SIX_OF_A_KIND";
    case HandTypes::FullerHouse:
        return "FULL CITADEL";
    case HandTypes::GreaterFlush:
        return "GREAT FLUSH";
    case HandTypes::LargerStraight:
        return "ULTRA STRAIT";
    case HandTypes::ElderFlush:
        return "ELDER FLUSH";
    case HandTypes::EvenFullHouse:
        return "HAND_TYPE_EVEN_FULL_HOUSE";
    case HandTypes::OddFullHouse:
        return "HAND_TYPE_ODD_FULL_HOUSE";
    }
    return "Unknown";
}

// Gives the constant of a type without looking at a hand, before any modifiers.
int32_t HandRules::DeclaredScore(HandTypes handType) {
    switch (handType) {
    case HandTypes::Varnel:
    case HandTypes::AceHigh:
    case HandTypes::Peasant:
    case HandTypes::Royal:
        // These four take their base from the values of the cards, so they have no fixed constant
        // to report.
        return 0;
    case HandTypes::SmallStraight:
        return SmallStraight_Score;
    case HandTypes::TwoPairs:
        return TwoPairs_Score;
    case HandTypes::ThreeOfAKind:
        return ThreeOfAKind_Score;
    case HandTypes::LargeStraight:
        return LargeStraight_Score;
    case HandTypes::Flush:
        return Flush_Score;
    case HandTypes::FullHouse:
        return FullHouse_Score;
    case HandTypes::FourOfAKind:
        return FourOfAKind_Score;
    case HandTypes::StraightFlush:
        return StraightFlush_Score;
    case HandTypes::RoyalFlush:
        return RoyalFlush_Score;
    case HandTypes::AllOdds:
        return AllOdd_Score;
    case HandTypes::AllEvens:
        return AllEven_Score;
    case HandTypes::AllRed:
        return AllRed_Score;
    case HandTypes::AllBlack:
        return AllBlack_Score;
    case HandTypes::UnderTen:
        return UnderTen_Score;
    case HandTypes::FiveOfAKind:
        return FiveOfAKind_Score;
    case HandTypes::SixOfAKind:
        return SixOfAKind_Score;
    case HandTypes::FullerHouse:
        return FullerHouse_Score;
    case HandTypes::GreaterFlush:
        return GreaterFlush_Score;
    case HandTypes::LargerStraight:
        return LargerStraight_Score;
    case HandTypes::ElderFlush:
        // A different constant from the ElderFlush_Evaluated that scoring a hand uses; the two
        // must not be swapped.
        return ElderFlush_Score;
    case HandTypes::EvenFullHouse:
        return EvenFullHouse_Score;
    case HandTypes::OddFullHouse:
        return OddFullHouse_Score;
    }
    return 0;
}

int32_t HandRules::FindCommonSuit(Cards cards) {
    return CommonSuit(Hand(cards));
}

HandRules::Chain HandRules::CheckStraightChain(Cards sortedCards, int32_t index) {
    // The negative test has to come first, because casting a negative index to size_t would turn
    // it into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= sortedCards.size() ||
        !sortedCards[static_cast<size_t>(index)])
        return {0, 0};
    Hand run;
    // Stops at the first null instead of passing over it, so 4, 5, null, 6 from index 0 has length
    // 2. Building a Hand from the whole array would drop the null, join the 6 to the run and shift
    // the indices. The caller must supply the cards in ascending order.
    for (size_t i = static_cast<size_t>(index); i < sortedCards.size() && sortedCards[i]; ++i)
        run.Push(Hand::Read(*sortedCards[i]));
    return RunAt(run, 0);
}

HandRules::NOfAKind HandRules::ScoreNOfAKind(Cards cards, int32_t n) {
    const Hand h(cards);
    return NKind(Groups(h), n);
}

int32_t HandRules::ScoreVarnel(Cards cards) {
    // No pattern is required, so any cards count: 3, 8 and a King of 13 give a base of 24.
    const Hand h(cards);
    return Doubled(SumValues(h), SumModifiers(h));
}

int32_t HandRules::ScoreAceHigh(Cards cards) {
    const Hand h(cards);
    // One Ace is enough to score the whole hand, with the Ace at 14: 3, 5 and an Ace give a base
    // of 22.
    for (size_t i = 0; i < h.size(); ++i)
        if (h[i].value == kAce)
            return Doubled(SumValues(h), SumModifiers(h));
    return 0;
}

int32_t HandRules::ScorePeasantPair(Cards cards) {
    const Hand h(cards);
    return Pairs(Groups(h), false);
}
int32_t HandRules::ScoreRoyalPair(Cards cards) {
    const Hand h(cards);
    return Pairs(Groups(h), true);
}

int32_t HandRules::ScoreSmallStraight(Cards cards) {
    // Sorting comes first because the straight search compares neighbouring cards.
    return Scored(SmallStraight_Score, SmallStraight(Hand(cards).SortedCopy()));
}

int32_t HandRules::ScoreTwoPairs(Cards cards) {
    const Hand h(cards);
    return Scored(TwoPairs_Score, TwoPairs(Groups(h)));
}

int32_t HandRules::ScoreThreeOfAKind(Cards cards) {
    return KindScore(ThreeOfAKind_Score, ScoreNOfAKind(cards, 3));
}
int32_t HandRules::ScoreFourOfAKind(Cards cards) {
    return KindScore(FourOfAKind_Score, ScoreNOfAKind(cards, 4));
}
int32_t HandRules::ScoreFiveOfAKind(Cards cards) {
    return KindScore(FiveOfAKind_Score, ScoreNOfAKind(cards, 5));
}
int32_t HandRules::ScoreSixOfAKind(Cards cards) {
    return KindScore(SixOfAKind_Score, ScoreNOfAKind(cards, 6));
}

int32_t HandRules::ScoreLargeStraight(Cards cards) {
    return Scored(LargeStraight_Score, LargeStraight(Hand(cards).SortedCopy()));
}

int32_t HandRules::ScoreFlush(Cards cards) {
    return Scored(Flush_Score, Flush(Hand(cards), 5));
}
int32_t HandRules::ScoreGreaterFlush(Cards cards) {
    // Differs from the plain flush just in needing six cards of a suit.
    return Scored(GreaterFlush_Score, Flush(Hand(cards), 6));
}

int32_t HandRules::ScoreFullHouse(Cards cards) {
    const Hand h(cards);
    return Scored(FullHouse_Score, FullHouse(Groups(h)));
}
int32_t HandRules::ScoreFullerHouse(Cards cards) {
    const Hand h(cards);
    // Four of one value with two of another, or six of one value. Two triples do not qualify,
    // since neither reaches four.
    return Scored(FullerHouse_Score, House(Groups(h), 4, 6));
}

int32_t HandRules::ScoreStraightFlush(Cards cards) {
    const Hand h(cards);
    // The common suit is counted on the hand as dealt and the cards are drawn from the sorted
    // copy, so the suited hand needs no sort of its own.
    return Scored(StraightFlush_Score, StraightFlush(SuitedSorted(h, h.SortedCopy())));
}
int32_t HandRules::ScoreRoyalFlush(Cards cards) {
    const Hand h(cards);
    return Scored(RoyalFlush_Score, RoyalFlush(SuitedSorted(h, h.SortedCopy())));
}

int32_t HandRules::ScoreAllOdds(Cards cards) {
    // A flat score: the modifiers have no part in it, as with the all-even, all-red, all-black and
    // under-ten hands.
    return Every(Hand(cards), [](const Card& c) { return IsOddOrAce(c.value); }) ? AllOdd_Score : 0;
}

int32_t HandRules::ScoreAllEvens(Cards cards) {
    return Every(Hand(cards), [](const Card& c) { return IsEven(c.value); }) ? AllEven_Score : 0;
}

int32_t HandRules::ScoreAllRed(Cards cards) {
    return Every(Hand(cards), [](const Card& c) { return IsRed(c.suit); }) ? AllRed_Score : 0;
}

int32_t HandRules::ScoreAllBlack(Cards cards) {
    return Every(Hand(cards), [](const Card& c) { return IsBlack(c.suit); }) ? AllBlack_Score : 0;
}

int32_t HandRules::ScoreUnderTen(Cards cards) {
    const Hand h(cards);
    // Needed because an empty hand would sum to 0 and so pass the test for under ten.
    if (h.empty())
        return 0;
    int64_t sum = 0;
    for (size_t i = 0; i < h.size(); ++i)
        sum += h[i].value == kAce ? 1 : h[i].value;
    return sum < 10 ? UnderTen_Score : 0;
}

int32_t HandRules::ScoreEvenFullHouse(Cards cards) {
    const Hand h(cards);
    // The modifier sum of the full house is dropped and the score is flat. Aces pass both parity
    // tests, so five Aces score as an even and as an odd full house.
    return FullHouse(Groups(h)) && Every(h, [](const Card& c) { return IsEven(c.value); })
               ? EvenFullHouse_Score
               : 0;
}

int32_t HandRules::ScoreOddFullHouse(Cards cards) {
    const Hand h(cards);
    return FullHouse(Groups(h)) && Every(h, [](const Card& c) { return IsOddOrAce(c.value); })
               ? OddFullHouse_Score
               : 0;
}

int32_t HandRules::ScoreElderFlush(Cards cards) {
    const Hand h(cards);
    // Six or more cards, every one an Ace; despite the name, suits are not looked at.
    if (h.size() < 6)
        return 0;
    // Only 14 reads "Ace".
    return Every(h, [](const Card& c) { return c.value == kAce; }) ? ElderFlush_Evaluated : 0;
}

} // namespace ms
