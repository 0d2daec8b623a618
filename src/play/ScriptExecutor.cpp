#include "play/ScriptExecutor.h"

#include "play/EconomyPointer.h"
#include "play/ScriptPointer.h"
#include "play/StateDump.h"
#include "play/TablePointer.h"

#include <cstdio>
#include <vector>

namespace ms {

bool RunScriptCommand(ScriptPointer& pointer, const ScriptCommand& cmd, std::string& error) {
    TablePointer table(pointer.GetScene());
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(cmd.line) + ": " + why;
        return false;
    };
    switch (cmd.kind) {
    case ScriptCommand::Kind::TapCard:
    case ScriptCommand::Kind::Paint: {
        std::vector<glm::vec2> points;
        for (int slot : cmd.slots) {
            auto p = table.CardPoint(slot);
            if (!p)
                return fail("no card in slot " + std::to_string(slot));
            points.push_back(*p);
        }
        if (cmd.kind == ScriptCommand::Kind::TapCard)
            pointer.Click(points.front());
        else
            pointer.Drag(points);
        return true;
    }
    case ScriptCommand::Kind::Deal: {
        auto p = table.DealPoint();
        if (!p)
            return fail("the deal button is not on the table");
        pointer.Click(*p);
        return true;
    }
    case ScriptCommand::Kind::Score:
    case ScriptCommand::Kind::Hold: {
        std::string why;
        auto p = table.RowPoint(cmd.handType, why);
        if (!p)
            return fail(why);
        pointer.Press(*p);
        if (cmd.kind == ScriptCommand::Kind::Hold)
            pointer.Advance(cmd.seconds);
        pointer.Release(*p);
        return true;
    }
    case ScriptCommand::Kind::TapTarget:
    case ScriptCommand::Kind::HoldTarget: {
        std::string why;
        auto p = EconomyPointer(pointer.GetScene()).Point(cmd.target, why);
        if (!p)
            return fail(why);
        pointer.Press(*p);
        if (cmd.kind == ScriptCommand::Kind::HoldTarget)
            pointer.Advance(cmd.seconds);
        else
            pointer.Step();
        pointer.Release(*p);
        return true;
    }
    case ScriptCommand::Kind::Wait:
        pointer.Advance(cmd.seconds);
        return true;
    case ScriptCommand::Kind::Dump:
        std::fputs((DumpState(pointer.GetScene()) + "\n").c_str(), stdout);
        std::fflush(stdout);
        return true;
    }
    return true;
}

} // namespace ms
