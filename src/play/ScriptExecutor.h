#pragma once
#include "play/Script.h"

#include <string>

namespace ms {

class ScriptPointer;

// Carries out one play-script command on the table through `pointer`: taps the named targets where a
// player would press them, presses keys, waits; `dump` and `targets` print one JSON line on standard
// output. False with `error` (naming the line) when the table has nothing there.
bool RunScriptCommand(ScriptPointer& pointer, const ScriptCommand& cmd, std::string& error);

// Long enough for the longest conversation read at a player's pace; a box that stays open longer is
// a fault worth stopping on.
inline constexpr double kLongestTalkSeconds = 120.0;

// Hears the barkeep out: taps his box as each line shows, until the talk (and any line still waiting
// its turn) is over. False when it is still going after `maxSeconds`.
bool HearOut(ScriptPointer& pointer, double maxSeconds = kLongestTalkSeconds);

} // namespace ms
