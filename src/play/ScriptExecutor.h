#pragma once
#include "play/Script.h"

#include <string>

namespace ms {

class ScriptPointer;

// Carries out one play-script command on the table through `pointer`: taps at the cards, the deal
// button and the sheet's rows where a player would press; `dump` prints the state on standard output.
// False with `error` (naming the line) when the table has nothing there.
bool RunScriptCommand(ScriptPointer& pointer, const ScriptCommand& cmd, std::string& error);

} // namespace ms
