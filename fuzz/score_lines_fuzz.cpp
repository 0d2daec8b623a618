// The score command's standard input on arbitrary bytes. Every line that is not blank gets exactly one
// answer, in order: a JSON object of every hand type's score, or a message on the error stream naming
// its line; a line past the bound is refused without being read whole, and the exit status says
// whether any line was refused. The bound comes from the first byte, so short lines reach it too.
#include "FuzzCheck.h"
#include "ScoreLines.h"
#include "game/scoring/HandScorer.h"
#include "rules/CardNotation.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ms::fuzz::Require;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // Most inputs get a bound of 1 to 64 bytes, so long lines are common; a few get the command's own.
    const size_t bound = data[0] >= 0xF0 ? ms::LineReader::kDefaultMaxLength : 1 + data[0] % 64u;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);

    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = ms::tool::AnswerHandLines(in, out, err, bound);

    // What each line should get, worked out here from the raw text.
    size_t expectAnswers = 0, expectRefusals = 0;
    std::vector<int> refusedLines;
    int number = 0;
    for (size_t start = 0; start < input.size();) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        ++number;
        std::string_view line(input.data() + start, end - start);
        start = end + 1;
        if (line.size() > bound) {
            ++expectRefusals;
            refusedLines.push_back(number);
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t\v\f") == std::string_view::npos)
            continue;
        std::vector<ms::CardRef> cards;
        std::string error;
        if (ms::CardNotation::ParseHand(line, cards, error) && ms::tool::IsScorableHand(cards, error)) {
            ++expectAnswers;
        } else {
            ++expectRefusals;
            refusedLines.push_back(number);
        }
    }

    const auto answers = Lines(out.str());
    const auto refusals = Lines(err.str());
    Require(answers.size() == expectAnswers);
    Require(refusals.size() == expectRefusals);
    Require(status == (expectRefusals == 0 ? 0 : 2));
    for (const std::string& a : answers) {
        const auto json = nlohmann::json::parse(a);
        Require(json.is_object() && json.size() == static_cast<size_t>(ms::HandScorer::kHandTypeCount));
    }
    for (size_t i = 0; i < refusals.size(); ++i)
        Require(refusals[i].rfind("moonstone-tool score: line " + std::to_string(refusedLines[i]) + ": ",
                                  0) == 0);
    return 0;
}
