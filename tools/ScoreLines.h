#pragma once
#include "rules/CardData.h"
#include "rules/LineReader.h"

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace ms::tool {

// The score command's answers, shared by its arguments and its standard input.

// False with `error` set unless `cards` is a hand: 5 cards, or 6 with the split-off card first.
bool IsScorableHand(const std::vector<CardRef>& cards, std::string& error);
// Every hand type's score for the hand as one JSON object on one line, the types in their order.
std::string ScoreAnswer(const std::vector<CardRef>& cards);

// Reads hands from `in`, one a line, and answers each on one line of `out` at once. Blank lines are
// skipped; a bad line, or one longer than `maxLineLength` (never read whole), is reported on `err`
// with its number and the lines after it are still answered. 0 when every hand was scored, else 2.
int AnswerHandLines(std::istream& in, std::ostream& out, std::ostream& err,
                    size_t maxLineLength = LineReader::kDefaultMaxLength);

} // namespace ms::tool
