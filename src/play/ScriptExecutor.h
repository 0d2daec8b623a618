#pragma once
#include "play/Script.h"

#include <string>

namespace ms {

class ScriptPointer;

// Carries out one play-script command on the table through `pointer`: taps the named targets where a
// player would press them, presses keys, waits; `dump` and `targets` print one JSON line on standard
// output. False with `error` (naming the line) when the table has nothing there.
bool RunScriptCommand(ScriptPointer& pointer, const ScriptCommand& cmd, std::string& error);

} // namespace ms
