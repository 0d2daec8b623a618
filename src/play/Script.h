#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ms {

// One command of a play script: `tap card 2`, `tap sign Shop`, `tap settings Music`, `paint 0 1 2`,
// `deal`, `score FullHouse`, `hold Flush 0.8`, `wait 1.5`, `dump`. `#` starts a comment.
struct ScriptCommand {
    enum class Kind { TapCard, TapTarget, Paint, Deal, Score, Hold, Wait, Dump };
    Kind kind = Kind::Dump;
    std::vector<int> slots;          // tap card, paint
    std::vector<std::string> target; // tap <target>: the target's name, word by word
    std::string handType;            // score, hold
    double seconds = 0;              // hold, wait
    int line = 0;
};

// Parses one line; nullopt with `error` set when the line is malformed, nullopt with `error` empty for
// a blank or comment line.
std::optional<ScriptCommand> ParseScriptLine(const std::string& line, int lineNumber, std::string& error);

} // namespace ms
