#pragma once
#include "engine/Input.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ms {

// One command of a play script, the same for moonstone-tool play and the window's --script:
// `tap <target>` (`tap card 2`, `tap end-game`...), `hover <target>`, `targets`, `key Space`, `paint 0 1 2`,
// `deal`, `score FullHouse`, `hold Flush 0.8`, `wait 1.5`, `frames 10`, `click 960 540`, `pointer touch`,
// `pad a`, `pad hold a 0.8`, `pad connect`, `pad disconnect`, `dump`, and the window's own
// `resize 1280x720` and `screenshot shot.png`. `#` starts a comment.
struct ScriptCommand {
    // What a line may ask for: a day of game time, a million frames, a window the renderer can hold.
    static constexpr double kMaxSeconds = 24 * 60 * 60;
    static constexpr int kMaxFrames = 1000000;
    static constexpr int kMinWindowWidth = 320;
    static constexpr int kMinWindowHeight = 240;
    static constexpr int kMaxWindow = 16384;

    enum class Kind {
        Tap,
        Hover,
        Paint,
        Hold,
        Wait,
        Frames,
        Click,
        Key,
        Pointer,
        Targets,
        Read,
        Dump,
        Resize,
        Screenshot,
        Pad
    };
    // What a `pad` line does with the script's own pad.
    enum class PadAction { Press, Hold, Connect, Disconnect };
    Kind kind = Kind::Dump;
    std::string target;     // tap, hover, hold: a target name as TapTargets knows it
    std::vector<int> slots; // paint
    std::string handType;   // hold of a sheet row
    double seconds = 0;     // hold, wait
    int frames = 0;         // frames
    glm::vec2 point{0.f};   // click, in reference-canvas pixels
    Key key = Key::Space;   // key
    bool touch = false;     // pointer: presses as finger touches instead of mouse buttons
    int width = 0;          // resize
    int height = 0;         // resize
    std::string file;       // screenshot
    PadAction padAction = PadAction::Press;
    GamepadButton button = GamepadButton::South; // pad <button>, pad hold
    GamepadType padType = GamepadType::Generic;  // pad connect [xbox|playstation|nintendo|generic]
    int line = 0;
};

// Parses one line; nullopt with `error` set when the line is malformed, nullopt with `error` empty for
// a blank or comment line.
std::optional<ScriptCommand> ParseScriptLine(const std::string& line, int lineNumber, std::string& error);

// The key of an SDL key name (`Space`, `L`, `Left`, `Return`, `Escape`...), or nothing.
std::optional<Key> KeyFromName(const std::string& name);
// A pad button by SDL's name for it (`a`, `b`, `x`, `y`, `dpup`, `dpdown`, `dpleft`, `dpright`,
// `start`, `back`), or nothing; and SDL's name of a button.
std::optional<GamepadButton> PadButtonFromName(const std::string& name);
const char* PadButtonName(GamepadButton button);

} // namespace ms
