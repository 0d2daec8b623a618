// moonstone-tool score: the score of one hand as every hand type.
#include "Command.h"
#include "ScoreLines.h"
#include "rules/CardNotation.h"
#include "rules/HandRules.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace ms::tool {
namespace {

// The raw string is printed just as it stands, line breaks included. It ends with a newline of its
// own because fputs adds none.
constexpr const char* kUsage =
    R"(usage: moonstone-tool score CARD...
       moonstone-tool score < hands.txt

Scores one hand as every hand type and prints one JSON object on one line, the hand
types in their order, e.g. {"Varnel":23,"AceHigh":0,...}.

A hand is 5 cards, or 6 with a split-off card (which comes first). A CARD is a rank
(2-10, J, Q, K, A, or any integer such as 15), a suit letter (C, D, H, S), then
optionally x<N> (score doublings) and d<N> (extra deals), in either order:
  AS  10H  7Cx2  15D  QHd1x1
"--" is an empty slot (every type then scores 0).

With no CARD arguments the hands are read from standard input, one per line, and
each is answered on one line; blank lines are skipped. A bad line, or one longer than
4096 bytes (which is not read whole), is reported on standard error with its line
number and the remaining lines are still answered.

Exit status: 0 when every hand was scored, 2 when a card or hand was malformed.
)";

// Takes all the arguments as one hand and stops at the first malformed card, so standard output
// stays empty unless the whole hand is good.
int FromArguments(int argc, char** argv) {
    std::vector<CardRef> cards;
    for (int i = 1; i < argc; ++i) {
        const CardNotation::ParseResult r = CardNotation::Parse(argv[i]);
        if (!r.ok) {
            std::fprintf(stderr, "moonstone-tool score: %s\n", r.error.c_str());
            return 2;
        }
        cards.push_back(r.card);
    }
    std::string error;
    // The count is checked after every card has parsed: seven arguments with a bad one among them
    // report the bad card, not the number.
    if (!IsScorableHand(cards, error)) {
        std::fprintf(stderr, "moonstone-tool score: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", ScoreAnswer(cards).c_str());
    return 0;
}

// Help is looked for among all the arguments before any is parsed, so "AS --help" prints the usage
// instead of failing on a card.
int Run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    // With argc at 1 there is only the command's name, and the hands come from standard input.
    return argc > 1 ? FromArguments(argc, argv) : AnswerHandLines(std::cin, std::cout, std::cerr);
}

// Its constructor makes Run available in Commands() under "score".
const CommandRegistrar kRegistrar("score", "score one hand as every hand type (JSON)", Run);

} // namespace
} // namespace ms::tool
