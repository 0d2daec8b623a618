#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ms {

// One command of a play script: `tap card 2`, `paint 0 1 2`, `deal`, `score FullHouse`,
// `hold Flush 0.8`, `rune Join`, `wait 1.5`, `dump`. `#` starts a comment.
struct ScriptCommand {
    enum class Kind { TapCard, Paint, Deal, Score, Hold, Rune, Wait, Dump };
    Kind kind = Kind::Dump;
    std::vector<int> slots; // tap card, paint
    std::string handType;   // score, hold
    std::string rune;       // rune: its Modifier name
    double seconds = 0;     // hold, wait
    int line = 0;
};

// Parses one line; nullopt with `error` set when the line is malformed, nullopt with `error` empty for
// a blank or comment line.
std::optional<ScriptCommand> ParseScriptLine(const std::string& line, int lineNumber, std::string& error);

} // namespace ms
