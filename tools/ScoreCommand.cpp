// moonstone-tool score: the score of one hand as every hand type.
#include "Command.h"
#include "rules/CardNotation.h"
#include "rules/HandRules.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ms::tool {
namespace {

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
each is answered on one line; blank lines are skipped. A bad line is reported on
standard error with its line number and the remaining lines are still answered.

Exit status: 0 when every hand was scored, 2 when a card or hand was malformed.
)";

bool BuildHand(const std::vector<CardRef>& cards, std::string& error) {
    if (cards.size() == 5 || cards.size() == 6)
        return true;
    error = "a hand has 5 or 6 cards (-- for an empty slot), got " + std::to_string(cards.size());
    return false;
}

std::string Answer(const std::vector<CardRef>& cards) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (int32_t t = 0; t < HandRules::kHandTypeCount; ++t) {
        const auto type = static_cast<HandRules::HandTypes>(t);
        out[HandRules::HandTypeName(type)] = HandRules::CalculateScore(type, cards);
    }
    return out.dump();
}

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
    if (!BuildHand(cards, error)) {
        std::fprintf(stderr, "moonstone-tool score: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", Answer(cards).c_str());
    return 0;
}

int FromStandardInput() {
    std::string line;
    std::vector<CardRef> cards;
    int status = 0;
    for (long lineNumber = 1; std::getline(std::cin, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t\v\f") == std::string::npos)
            continue;
        std::string error;
        if (!CardNotation::ParseHand(line, cards, error) || !BuildHand(cards, error)) {
            std::fprintf(stderr, "moonstone-tool score: line %ld: %s\n", lineNumber, error.c_str());
            status = 2;
            continue;
        }
        std::printf("%s\n", Answer(cards).c_str());
        std::fflush(stdout);
    }
    return status;
}

int Run(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    return argc > 1 ? FromArguments(argc, argv) : FromStandardInput();
}

const CommandRegistrar kRegistrar("score", "score one hand as every hand type (JSON)", Run);

} // namespace
} // namespace ms::tool
