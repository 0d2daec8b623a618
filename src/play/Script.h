#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ms {

// One command of a play script: `tap card 2`, `paint 0 1 2`, `deal`, `score FullHouse`,
// `hold Flush 0.8`, `wait 1.5`, `dump`, and the economy's targets: `tap shop 1`, `hold shop 1 0.8`,
// `tap coin`, `tap loan Cash`, `tap item HeartLens`. `#` starts a comment.
struct ScriptCommand {
    enum class Kind { TapCard, Paint, Deal, Score, Hold, Wait, Dump, TapTarget, HoldTarget };
    Kind kind = Kind::Dump;
    std::vector<int> slots;          // tap card, paint
    std::string handType;            // score, hold
    std::vector<std::string> target; // tap and hold of a named target: its words
    double seconds = 0;              // hold, wait
    int line = 0;
};

// Parses one line; nullopt with `error` set when the line is malformed, nullopt with `error` empty for
// a blank or comment line.
std::optional<ScriptCommand> ParseScriptLine(const std::string& line, int lineNumber, std::string& error);

} // namespace ms
