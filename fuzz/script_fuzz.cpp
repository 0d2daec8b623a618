// Play scripts on arbitrary bytes, read as both programs read them: line by line through the bounded
// reader, each line through the script-line parser. Every line is a command, a blank or comment line,
// or an error naming its line; a command's slots and seconds are within what the table can take, and
// its numbers were written in decimal.
#include "FuzzCheck.h"
#include "play/Arguments.h"
#include "play/Script.h"
#include "rules/LineReader.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ms::fuzz::Require;

using ms::ScriptCommand;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

void CheckCommand(const ScriptCommand& cmd, const std::vector<std::string>& words) {
    for (int slot : cmd.slots)
        Require(slot >= 0 && slot <= 4);
    Require(std::isfinite(cmd.seconds) && cmd.seconds >= 0 && cmd.seconds <= ScriptCommand::kMaxSeconds);
    switch (cmd.kind) {
    case ScriptCommand::Kind::Tap:
        // Every shorthand (deal, score, rune) names a target in the registry's form.
        Require(!cmd.target.empty());
        break;
    case ScriptCommand::Kind::Paint:
        Require(!cmd.slots.empty() && cmd.slots.size() == words.size() - 1);
        break;
    case ScriptCommand::Kind::Wait:
        Require(ms::IsDecimalNumber(words.back(), true, false));
        break;
    case ScriptCommand::Kind::Hold:
        Require(ms::IsDecimalNumber(words.back(), true, false));
        // A row by its hand type, a slot of the counter, or the deal button.
        if (words[1] == "deal")
            Require(words.size() == 3 && cmd.target == "deal");
        else if (words[1] == "shop")
            Require(words.size() == 4 && cmd.target == "shop " + words[2]);
        else
            Require(!cmd.handType.empty() && cmd.handType == words[1]);
        break;
    case ScriptCommand::Kind::Frames:
        Require(cmd.frames >= 0 && cmd.frames <= ScriptCommand::kMaxFrames &&
                ms::IsDecimalNumber(words[1], false, false));
        break;
    case ScriptCommand::Kind::Click:
        Require(std::isfinite(cmd.point.x) && std::isfinite(cmd.point.y));
        break;
    case ScriptCommand::Kind::Pad:
        // A pad line names one of the pad's buttons by SDL's name, or plugs the pad in or out.
        Require(words[0] == "pad" && words.size() >= 2 && words.size() <= 4);
        if (cmd.padAction == ScriptCommand::PadAction::Press ||
            cmd.padAction == ScriptCommand::PadAction::Hold)
            Require(ms::PadButtonFromName(ms::PadButtonName(cmd.button)) == cmd.button &&
                    words[cmd.padAction == ScriptCommand::PadAction::Hold ? 2 : 1] ==
                        ms::PadButtonName(cmd.button));
        if (cmd.padAction == ScriptCommand::PadAction::Hold)
            Require(ms::IsDecimalNumber(words.back(), true, false));
        break;
    case ScriptCommand::Kind::Resize:
        Require(cmd.width >= ScriptCommand::kMinWindowWidth && cmd.width <= ScriptCommand::kMaxWindow);
        Require(cmd.height >= ScriptCommand::kMinWindowHeight && cmd.height <= ScriptCommand::kMaxWindow);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks a short bound for most inputs, so overlong lines are common.
    const size_t bound = data[0] >= 0xF0 ? ms::LineReader::kDefaultMaxLength : 1 + data[0] % 64u;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    ms::LineReader reader(in, bound);
    std::string line;
    int lastNumber = 0;
    for (ms::LineReader::Result r; (r = reader.Next(line)) != ms::LineReader::Result::End;) {
        Require(r != ms::LineReader::Result::Failed);
        Require(reader.Number() == lastNumber + 1);
        lastNumber = reader.Number();
        if (r == ms::LineReader::Result::TooLong) {
            Require(line.empty());
            continue;
        }
        Require(line.size() <= bound && line.find('\n') == std::string::npos);
        std::string error;
        const auto cmd = ms::ParseScriptLine(line, reader.Number(), error);
        const auto words = Words(line);
        if (cmd) {
            Require(error.empty() && !words.empty() && cmd->line == reader.Number());
            CheckCommand(*cmd, words);
        } else if (error.empty()) {
            Require(words.empty()); // blank or comment only
        } else {
            Require(!words.empty());
            Require(error.rfind("line " + std::to_string(reader.Number()) + ": ", 0) == 0);
        }
    }
    return 0;
}
