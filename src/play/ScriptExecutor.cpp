/*
 * Turns parsed script commands into pointer, keyboard and gamepad actions on the running scene.
 * RunScriptCommand resolves a named target to a point before it sends input, so a target that
 * cannot be found fails with the pointer untouched. Failures go through one helper that puts the
 * script's line number in front of the reason. The read command hands over to HearOut, which taps
 * or steps frames until the dialogue is over or its budget is spent.
 */
#include "play/ScriptExecutor.h"

#include "game/dialogue/DialogueManager.h"
#include "play/ScriptPointer.h"
#include "play/StateDump.h"
#include "play/TablePointer.h"
#include "play/TapTargets.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

namespace ms {

namespace {

void PrintLine(const std::string& line) {
    // Joins the line break to the text and flushes at once, so a program reading through a pipe
    // gets the answer without waiting for the buffer to fill.
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

bool HearOut(ScriptPointer& pointer, double maxSeconds) {
    auto* dialogue = pointer.GetScene().Find<DialogueManager>();
    TablePointer table(pointer.GetScene());
    std::string why;
    // The budget counts turns of this loop at 60 to the second, so 120 seconds allow 7200 turns.
    // With no dialogue manager the loop is skipped and the talk counts as over.
    for (int frame = 0; dialogue && dialogue->IsBusy() && frame < static_cast<int>(maxSeconds * 60);
         ++frame) {
        // Busy without an open box or a line means there is nothing to tap yet; the plain step
        // below lets the scene move on to it.
        if (dialogue->IsActive() && !dialogue->CurrentLine().empty())
            if (auto p = table.Point("dialogue", why)) {
                // Click runs frames of its own, hence no extra Step on this path.
                pointer.Click(*p);
                continue;
            }
        pointer.Step();
    }
    return !dialogue || !dialogue->IsBusy();
}

bool RunScriptCommand(ScriptPointer& pointer, const ScriptCommand& cmd, std::string& error) {
    TablePointer table(pointer.GetScene());
    // Returns false so that a case can set the error and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(cmd.line) + ": " + why;
        return false;
    };
    std::string why;
    switch (cmd.kind) {
    case ScriptCommand::Kind::Tap: {
        auto p = table.Point(cmd.target, why);
        if (!p)
            return fail(why);
        pointer.Click(*p);
        return true;
    }
    case ScriptCommand::Kind::Hover: {
        // The mouse comes to rest over the target, no button pressed.
        auto p = table.Point(cmd.target, why);
        if (!p)
            return fail(why);
        pointer.Move(*p);
        return true;
    }
    case ScriptCommand::Kind::Paint: {
        // Looks up all the cards before the drag starts, so an empty slot late in the list does
        // not leave a half-painted row behind.
        std::vector<glm::vec2> points;
        for (int slot : cmd.slots) {
            auto p = table.CardPoint(slot);
            if (!p)
                return fail("no card in slot " + std::to_string(slot));
            points.push_back(*p);
        }
        pointer.Drag(points);
        return true;
    }
    case ScriptCommand::Kind::Hold: {
        auto p = table.Point(cmd.target, why);
        if (!p)
            return fail(why);
        pointer.Press(*p);
        pointer.Advance(cmd.seconds);
        pointer.Release(*p);
        return true;
    }
    case ScriptCommand::Kind::Wait:
        pointer.Advance(cmd.seconds);
        return true;
    case ScriptCommand::Kind::Frames:
        for (int i = 0; i < cmd.frames; ++i)
            pointer.Step();
        return true;
    case ScriptCommand::Kind::Click:
        pointer.Click(cmd.point);
        return true;
    case ScriptCommand::Kind::Key:
        pointer.KeyTap(cmd.key);
        return true;
    case ScriptCommand::Kind::Pointer:
        pointer.SetTouch(cmd.touch);
        return true;
    case ScriptCommand::Kind::Targets:
        PrintLine(nlohmann::json(TapTargets(pointer.GetScene()).LiveNames()).dump());
        return true;
    case ScriptCommand::Kind::Dump:
        PrintLine(DumpState(pointer.GetScene()));
        return true;
    case ScriptCommand::Kind::Pad:
        switch (cmd.padAction) {
        case ScriptCommand::PadAction::Press:
            // The pad call fills `why` before the right side of || reads it; on success fail is
            // skipped and `error` keeps its old value.
            return pointer.PadTap(cmd.button, why) || fail(why);
        case ScriptCommand::PadAction::Hold:
            return pointer.PadHold(cmd.button, cmd.seconds, why) || fail(why);
        case ScriptCommand::PadAction::Connect:
            return pointer.PadConnect(cmd.padType, why) || fail(why);
        case ScriptCommand::PadAction::Disconnect:
            return pointer.PadDisconnect(why) || fail(why);
        }
        return true;
    case ScriptCommand::Kind::Read:
        return HearOut(pointer) || fail("the barkeep was still talking after " +
                                        std::to_string(static_cast<int>(kLongestTalkSeconds)) + " s");
    case ScriptCommand::Kind::Resize:
        return pointer.Resize(cmd.width, cmd.height, why) || fail(why);
    case ScriptCommand::Kind::Screenshot:
        return pointer.Screenshot(cmd.file, why) || fail(why);
    }
    return true;
}

} // namespace ms
