/*
 * Turns a hand into one JSON line of scores, and answers a whole stream of hands in the same way.
 * Each line from the LineReader is parsed, checked for its number of cards and scored; a bad one
 * is reported and sets the status to 2, and reading goes on.
 */
#include "ScoreLines.h"

#include "rules/CardNotation.h"
#include "rules/HandRules.h"

#include <nlohmann/json.hpp>

namespace ms::tool {

// Leaves the error text untouched when the hand is accepted.
bool IsScorableHand(const std::vector<CardRef>& cards, std::string& error) {
    if (cards.size() == 5 || cards.size() == 6)
        return true;
    error = "a hand has 5 or 6 cards (-- for an empty slot), got " + std::to_string(cards.size());
    return false;
}

std::string ScoreAnswer(const std::vector<CardRef>& cards) {
    // The ordered variant keeps the keys as inserted; plain nlohmann::json would sort them by
    // name.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    const HandRules::Scores scores = HandRules::CalculateScores(cards);
    for (int32_t t = 0; t < HandRules::kHandTypeCount; ++t)
        out[HandRules::HandTypeName(static_cast<HandRules::HandTypes>(t))] = scores[static_cast<size_t>(t)];
    return out.dump();
}

int AnswerHandLines(std::istream& in, std::ostream& out, std::ostream& err, size_t maxLineLength) {
    LineReader reader(in, maxLineLength);
    std::vector<CardRef> cards;
    std::string line;
    int status = 0;
    // The reader is captured by reference, so the number printed is that of the line just read.
    auto report = [&](const std::string& why) {
        err << "moonstone-tool score: line " << reader.Number() << ": " << why << '\n' << std::flush;
        status = 2;
    };
    for (;;) {
        const LineReader::Result r = reader.Next(line);
        if (r == LineReader::Result::End)
            break;
        // Unlike a bad line, a failed read ends the run at once.
        if (r == LineReader::Result::Failed) {
            err << "moonstone-tool score: standard input could not be read after line " << reader.Number()
                << '\n';
            return 2;
        }
        if (r == LineReader::Result::TooLong) {
            report("longer than " + std::to_string(reader.MaxLength()) + " bytes; a hand is 5 or 6 cards");
            continue;
        }
        if (line.find_first_not_of(" \t\v\f") == std::string::npos)
            continue;
        std::string error;
        // The count is checked only if parsing succeeded, so the error reported belongs to the
        // first check that failed.
        if (!CardNotation::ParseHand(line, cards, error) || !IsScorableHand(cards, error)) {
            report(error);
            continue;
        }
        // Flushed for each hand, so a program feeding hands through a pipe gets its answer before
        // sending the next.
        out << ScoreAnswer(cards) << '\n' << std::flush;
    }
    return status;
}

} // namespace ms::tool
