/*
 * Tests the card notation and the command-line tool's score command that reads it. The notation
 * tests parse tokens into cards and format them back. The command tests run the tool through Tool,
 * with a hand as arguments or lines on standard input, and check exit status, output and error
 * text. ExpectAnswerFor ties the two halves together by parsing the same hand in-process and
 * comparing the tool's JSON with what HandScorer computes, so the expected scores are not repeated
 * here.
 */
#include "game/scoring/HandScorer.h"
#include "rules/CardNotation.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ms {
namespace {

// Formatting is canonical and not an echo of the input: 11C comes back as JC, a zero modifier
// disappears, and QHd1x1 is written with x before d. Both limits of a 32-bit value are accepted.
TEST(CardNotation, ParsesEveryForm) {
    struct Case {
        const char* token;
        int32_t value;
        CardData::Suits suit;
        int32_t score;
        int32_t deals;
        const char* canonical;
    };
    using S = CardData::Suits;
    const Case cases[] = {
        {"AS", 14, S::Spades, 0, 0, "AS"},
        {"10H", 10, S::Hearts, 0, 0, "10H"},
        {"7Cx2", 7, S::Clubs, 2, 0, "7Cx2"},
        {"15D", 15, S::Diamonds, 0, 0, "15D"},
        {"QHd1x1", 12, S::Hearts, 1, 1, "QHx1d1"},
        {"QHx1d1", 12, S::Hearts, 1, 1, "QHx1d1"},
        {"JC", 11, S::Clubs, 0, 0, "JC"},
        {"11C", 11, S::Clubs, 0, 0, "JC"},
        {"KDx0", 13, S::Diamonds, 0, 0, "KD"},
        {"2Sd3", 2, S::Spades, 0, 3, "2Sd3"},
        {"0H", 0, S::Hearts, 0, 0, "0H"},
        {"-3Cx-1", -3, S::Clubs, -1, 0, "-3Cx-1"},
        {"2147483647S", 2147483647, S::Spades, 0, 0, "2147483647S"},
        {"-2147483648S", -2147483648, S::Spades, 0, 0, "-2147483648S"},
    };
    for (const Case& c : cases) {
        auto r = CardNotation::Parse(c.token);
        // ASSERT stops the test here and on the next line, because the checks that follow
        // dereference the card.
        ASSERT_TRUE(r.ok) << c.token << ": " << r.error;
        ASSERT_TRUE(r.card);
        EXPECT_EQ(r.card->Value, c.value) << c.token;
        EXPECT_EQ(r.card->Suit, c.suit) << c.token;
        EXPECT_EQ(r.card->ScoreModifier, c.score) << c.token;
        EXPECT_EQ(r.card->DealModifier, c.deals) << c.token;
        EXPECT_EQ(r.card->CardType, CardData::CardTypes::Standard);
        EXPECT_EQ(CardNotation::Format(r.card), c.canonical);
    }
    // An empty slot parses successfully yet yields no card, so callers must look at ok to detect
    // an error and at card to detect an empty slot.
    auto empty = CardNotation::Parse("--");
    EXPECT_TRUE(empty.ok);
    EXPECT_FALSE(empty.card);
    EXPECT_EQ(CardNotation::Format(CardRef{}), "--");
}

// Covers missing or unknown suits, lower-case letters, modifiers without a number or given twice,
// and numbers one past either 32-bit limit. The message must quote the token exactly as given,
// even the empty one, which appears as ''.
TEST(CardNotation, RejectsMalformedTokensByName) {
    for (const char* token : {"",
                              "Z",
                              "A",
                              "10",
                              "AX",
                              "aS",
                              "As",
                              "ASy",
                              "ASx",
                              "ASd",
                              "ASx1x2",
                              "ASd1d1",
                              "AS1",
                              "2147483648S",
                              "-2147483649S",
                              "ASx2147483648",
                              "99999999999999999999C",
                              "-",
                              "---",
                              "--x",
                              "1.5S",
                              "A S"}) {
        auto r = CardNotation::Parse(token);
        EXPECT_FALSE(r.ok) << token;
        EXPECT_NE(r.error.find(std::string("'") + token + "'"), std::string::npos) << r.error;
    }
}

// Any run of spaces or tabs separates cards, and formatting reduces it to single spaces. An empty
// slot keeps its position in the hand.
TEST(CardNotation, Hands) {
    std::vector<CardRef> cards;
    std::string error;
    ASSERT_TRUE(CardNotation::ParseHand("  AS\t10H  --  7Cx2 ", cards, error));
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_FALSE(cards[2]);
    EXPECT_EQ(CardNotation::FormatHand(cards), "AS 10H -- 7Cx2");
    EXPECT_FALSE(CardNotation::ParseHand("AS 10H 4Z 7C", cards, error));
    EXPECT_NE(error.find("'4Z'"), std::string::npos);
}

using test::Lines;
using test::ToolRun;

// The score command of the built tool; `input`, when given, goes to standard input.
ToolRun Tool(const std::string& args, const std::string* input = nullptr) {
    // Without an input pointer the tool gets empty standard input, the same as passing a pointer
    // to an empty string.
    return test::RunTool("score " + args, input ? *input : std::string());
}

// Checks one JSON answer against the in-process scorer. The ordered JSON type is needed because
// the default one sorts its keys and would lose the order being checked. A failed ASSERT leaves
// only this helper, so the calling test carries on with its next check.
void ExpectAnswerFor(const std::string& line, const std::string& hand) {
    std::vector<CardRef> cards;
    std::string error;
    ASSERT_TRUE(CardNotation::ParseHand(hand, cards, error)) << error;
    const auto json = nlohmann::ordered_json::parse(line);
    ASSERT_TRUE(json.is_object());
    // Checked before the loop so that the counter t stays within the enumeration.
    ASSERT_EQ(json.size(), static_cast<size_t>(HandScorer::kHandTypeCount));
    int32_t t = 0;
    for (const auto& [name, score] : json.items()) {
        const auto type = static_cast<HandScorer::HandTypes>(t++);
        EXPECT_EQ(name, HandScorer::HandTypeName(type)); // in enumeration order
        EXPECT_EQ(score.get<int64_t>(), HandScorer::CalculateScore(type, cards)) << name;
    }
}

TEST(ScoreCommand, ScoresOneHandFromArguments) {
    const ToolRun r = Tool("2C 3D 4H 5S 9Cx2");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also pins the compact form without spaces, which parsing the JSON would not reveal.
    EXPECT_EQ(lines[0].rfind("{\"Varnel\":92,\"AceHigh\":0,", 0), 0u) << lines[0];
    ExpectAnswerFor(lines[0], "2C 3D 4H 5S 9Cx2");

    const ToolRun six = Tool("AS AD AH AC AS AD");
    EXPECT_EQ(six.status, 0);
    EXPECT_NE(six.out.find("\"ElderFlush\":5000"), std::string::npos);

    // An empty slot counts towards the five cards, so the hand is accepted and scores 0 instead of
    // being refused for its length.
    const ToolRun slot = Tool("AS AD AH AC --");
    EXPECT_EQ(slot.status, 0);
    EXPECT_NE(slot.out.find("\"Varnel\":0,"), std::string::npos);
}

// Bad input gives status 2, and a hand with a bad card leaves standard output empty, so a caller
// never finds a partial answer there.
TEST(ScoreCommand, MalformedCardsAndHands) {
    const ToolRun bad = Tool("2C 3D 4Z 5S 9C");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("'4Z'"), std::string::npos) << bad.err;

    const ToolRun shortHand = Tool("2C 3D");
    EXPECT_EQ(shortHand.status, 2);
    EXPECT_NE(shortHand.err.find("5 or 6 cards"), std::string::npos) << shortHand.err;

    const ToolRun longHand = Tool("2C 3D 4H 5S 6C 7D 8H");
    EXPECT_EQ(longHand.status, 2);
}

TEST(ScoreCommand, AnswersEveryLineOfStandardInput) {
    const std::string input =
        "2C 3D 4H 5S 9C\r\n2C 3D 4Z 5S 9C\n\n   \nAS AD AH AC AS AD\n2C\n10S JS QS KS AS";
    const ToolRun r = Tool("", &input);
    EXPECT_EQ(r.status, 2);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    ExpectAnswerFor(lines[0], "2C 3D 4H 5S 9C");
    ExpectAnswerFor(lines[1], "AS AD AH AC AS AD");
    ExpectAnswerFor(lines[2], "10S JS QS KS AS");
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("'4Z'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 6"), std::string::npos) << r.err;

    const std::string good = "5H 6H 7H 8H 9H\n";
    const ToolRun ok = Tool("", &good);
    EXPECT_EQ(ok.status, 0);
    EXPECT_NE(ok.out.find("\"StraightFlush\":250"), std::string::npos);

    const std::string nothing;
    const ToolRun none = Tool("", &nothing);
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

TEST(ScoreCommand, RefusesOverlongLinesAndAnswersTheRest) {
    const std::string hand = "5H 6H 7H 8H 9H";
    // Padded with spaces to exactly the bound, and one byte past it.
    const std::string atBound = hand + std::string(4096 - hand.size(), ' ');
    const std::string pastBound = atBound + " ";
    struct Case {
        std::string input;
        size_t answers;
        std::vector<int> refusedLines;
    };
    const Case cases[] = {
        {atBound + "\n" + hand + "\n", 2, {}},
        {hand + "\n" + pastBound + "\n" + hand + "\n", 2, {2}},
        {std::string(1 << 20, 'A') + "\n\n" + hand, 1, {1}},
        {pastBound + "\r\n" + pastBound, 0, {1, 2}},
        {hand + "\n" + std::string(8000, '\0') + "\n2C 3D\n" + hand + "\n", 2, {2, 3}},
    };
    for (const Case& c : cases) {
        const ToolRun r = Tool("", &c.input);
        EXPECT_EQ(r.status, c.refusedLines.empty() ? 0 : 2);
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), c.answers) << r.err;
        for (const auto& line : lines)
            ExpectAnswerFor(line, hand);
        const auto refusals = Lines(r.err);
        // Each refusal takes exactly one line on standard error, in input order, so refusal i can
        // be matched with the expected number i.
        ASSERT_EQ(refusals.size(), c.refusedLines.size()) << r.err;
        for (size_t i = 0; i < refusals.size(); ++i)
            EXPECT_EQ(refusals[i].rfind(
                          "moonstone-tool score: line " + std::to_string(c.refusedLines[i]) + ": ", 0),
                      0u)
                << refusals[i];
    }
    EXPECT_NE(Tool("", &cases[1].input).err.find("line 2: longer than 4096 bytes"), std::string::npos);
}

// Help goes to standard output with status 0, unlike the refusals, and it documents the modifier
// syntax.
TEST(ScoreCommand, Help) {
    const ToolRun r = Tool("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: moonstone-tool score"), std::string::npos);
    EXPECT_NE(r.out.find("x<N>"), std::string::npos);
}

} // namespace
} // namespace ms
