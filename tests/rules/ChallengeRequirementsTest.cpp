/*
 * Checks the challenge rules against a table of situations: for each challenge one that meets it
 * and the closest ones that do not. Met turns a situation into the context the rules read, so a
 * case names only the facts that matter to it. The walk over the cases also tries each challenge
 * as the other kind and compares those covered with the rules' own list, so a challenge added
 * without a case fails here. The other tests pin that list's order, kinds and names, and what
 * numbers outside it give.
 */
#include "rules/ChallengeRequirements.h"
#include "rules/CardNotation.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ms {
namespace {

using C = CardData::Challenges;
using H = HandRules::HandTypes;
using Kind = ChallengeRequirements::Kind;

// One situation at the table; the row in card notation.
struct Facts {
    // Empty when no hand type was written, which is a situation of its own: two pairs must miss on
    // it.
    std::optional<H> scored;
    const char* row = "";
    bool gameOver = false;
    // Empty stands for no score sheet, which is not the same as a low total: The Hermit is met at
    // 49 but not without a sheet.
    std::optional<int32_t> total;
    int32_t dealt = 0;
    const char* what = "";
};

// A row that does not parse throws instead of returning false, since false would let a mistyped
// row pass as a correct miss. The exception fails the test that called it.
bool Met(Kind kind, C challenge, const Facts& f) {
    std::vector<CardRef> cards;
    std::string error;
    if (!CardNotation::ParseHand(f.row, cards, error))
        throw std::invalid_argument(error);
    ChallengeRequirements::Context context;
    context.scoredHandType = f.scored;
    context.row = cards;
    context.gameOver = f.gameOver;
    context.sheetTotal = f.total;
    context.cardsDealtThisGame = f.dealt;
    return ChallengeRequirements::IsMet(kind, challenge, context);
}

struct Case {
    C challenge;
    // The kind the challenge belongs to; the test also asks with the opposite kind and expects a
    // miss.
    Kind kind;
    Facts meets;
    std::vector<Facts> misses; // the nearest situations that do not
};

// The misses sit right at the limits: a total of 49 meets The Hermit and 50 does not, 105 cards
// dealt meet The Wheel and 104 do not. For The Lovers the same six cards are used twice, five of
// them Hearts, and only swapping the first two turns a hit into a miss. Designated initialisers
// must follow the order of the fields in Facts.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {C::SmallStraight,
         Kind::Base,
         {.scored = H::SmallStraight},
         {{.scored = H::LargeStraight, .what = "a large straight is written as its own type"}}},
        {C::TwoPairs,
         Kind::Base,
         {.scored = H::TwoPairs},
         {{.scored = H::FullHouse}, {.scored = std::nullopt}}},
        {C::ThreeOfAKind, Kind::Base, {.scored = H::ThreeOfAKind}, {{.scored = H::FourOfAKind}}},
        {C::LargeStraight, Kind::Base, {.scored = H::LargeStraight}, {{.scored = H::SmallStraight}}},
        {C::Flush,
         Kind::Base,
         {.scored = H::Flush},
         {{.scored = H::StraightFlush}, {.scored = H::GreaterFlush}}},
        // The row, the split-off card first, decides the suit.
        {C::TheLovers,
         Kind::Tarot,
         {.row = "2H 2D 5H 7H 9H KH"},
         {{.row = "2D 2H 5H 7H 9H KH", .what = "a heart flush behind a diamond split-off card"},
          {.row = "2D 5D 7D 9D KD", .what = "a diamond flush"},
          {.row = "2H 5H 7H 9H KS", .what = "four hearts"}}},
        {C::TheHermit,
         Kind::Tarot,
         {.gameOver = true, .total = 49},
         {{.gameOver = true, .total = 50},
          {.gameOver = false, .total = 49, .what = "the game still running"},
          {.gameOver = true, .total = std::nullopt, .what = "no score sheet"}}},
        {C::TheWheel, Kind::Tarot, {.dealt = 105}, {{.dealt = 104}}},
        {C::TheDevil,
         Kind::Tarot,
         {.row = "6C 6D 6H KS KD"},
         {{.row = "6C 6D 5H KS KD", .what = "two sixes"}, {.row = "6C 6D 6H KS QD", .what = "one King"}}},
        {C::HighPriestess,
         Kind::Tarot,
         {.row = "QC QD QH QS QC"},
         {{.row = "QC QD QH QS KC", .what = "four Queens"}}},
        {C::TheHierophant,
         Kind::Tarot,
         {.row = "10S JS QS KS AS"},
         {{.row = "9S 10S JS QS KS", .what = "a straight flush below the Ten"},
          {.row = "10S JS QS KS AH", .what = "a straight from the Ten in two suits"}}},
    };
    return cases;
}

TEST(ChallengeRequirements, EachIsMetByItsSituationAndNotByTheNearestOther) {
    std::set<C> covered;
    for (const Case& c : Cases()) {
        const std::string name = ChallengeRequirements::Name(c.challenge);
        covered.insert(c.challenge);
        EXPECT_TRUE(Met(c.kind, c.challenge, c.meets)) << name;
        for (const Facts& miss : c.misses)
            EXPECT_FALSE(Met(c.kind, c.challenge, miss)) << name << ": " << miss.what << " " << miss.row;
        // Tracked as the other kind the same situation completes nothing.
        const Kind other = c.kind == Kind::Base ? Kind::Tarot : Kind::Base;
        EXPECT_FALSE(Met(other, c.challenge, c.meets)) << name << " as the other kind";
    }
    std::set<C> all;
    for (const auto& r : ChallengeRequirements::All())
        all.insert(r.challenge);
    // Equal sets check both ways: a challenge in the rules with no case fails, and so does a case
    // for a challenge the rules do not list.
    EXPECT_EQ(covered, all) << "every challenge has a case";
}

TEST(ChallengeRequirements, TheTableIsInNumberOrderWithTheLogsNames) {
    const auto all = ChallengeRequirements::All();
    // ASSERT, as the index checks below mean little if the length is wrong.
    ASSERT_EQ(all.size(), 11u);
    for (size_t i = 0; i < all.size(); ++i) {
        // The number doubles as the index: 0 to 4 are the base challenges and 5 to 10 the tarot
        // ones, so an entry put in the middle breaks this.
        EXPECT_EQ(static_cast<size_t>(all[i].challenge), i);
        EXPECT_EQ(all[i].kind, i < 5 ? Kind::Base : Kind::Tarot) << all[i].name;
    }
    EXPECT_STREQ(ChallengeRequirements::Name(C::SmallStraight), "SmallStraight");
    EXPECT_STREQ(ChallengeRequirements::Name(C::HighPriestess), "HighPriestess");
    EXPECT_STREQ(ChallengeRequirements::Name(C::TheHierophant), "TheHierophant");
}

TEST(ChallengeRequirements, NoneAndNumbersOutsideTheTableAreNeverMet) {
    // Facts that would satisfy many challenges at once, so a miss can only come from the challenge
    // number. They need not agree with each other: the scored type is a plain flush while the row
    // is a royal one.
    const Facts everything{
        .scored = H::Flush, .row = "10S JS QS KS AS", .gameOver = true, .total = 1, .dealt = 500};
    // -1 and 11 lie just outside the table's 0 to 10; the others lie further out.
    for (int32_t n : {-2, -1, 11, 12, 1000}) {
        const auto challenge = static_cast<C>(n);
        EXPECT_FALSE(Met(Kind::Base, challenge, everything)) << n;
        EXPECT_FALSE(Met(Kind::Tarot, challenge, everything)) << n;
        // Find gives null for such a number while Name still gives a printable string, so a caller
        // may log the name unchecked but must test what Find returns.
        EXPECT_EQ(ChallengeRequirements::Find(challenge), nullptr) << n;
        EXPECT_STREQ(ChallengeRequirements::Name(challenge), "None") << n;
    }
}

} // namespace
} // namespace ms
