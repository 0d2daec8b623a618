#pragma once
#include "support/ReturningPlayer.h"
#include "support/ToolRun.h"

#include <fstream>
#include <string>

namespace ms::test {

// `moonstone-tool play` for a player who has played here before, in a folder of their own: the
// script first hears out the welcome line, then plays.
inline ToolRun RunReturning(const std::string& args, const std::string& script) {
    TempFolder data;
    std::ofstream(data.path / "player.json") << ReturningPlayerSave();
    return RunTool("play --data-dir '" + data.path.string() + "' " + args,
                   std::string(kPastTheWelcome) + script);
}

} // namespace ms::test
