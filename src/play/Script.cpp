/*
 * Turns one line of a play script into a ScriptCommand, and translates key and pad button names.
 * ParseScriptLine cuts off the comment, splits the rest into words and passes them to the function
 * that kVerbs gives for the first word, or to its own chain of branches. Parsing settles form and
 * range: numbers are held to the limits in ScriptCommand and target names go through
 * TapTargets::CheckName. Whether a target can be reached is left until the command runs. No state
 * is kept here from one line to the next.
 */
#include "play/Script.h"

#include "play/Arguments.h"
#include "play/TapTargets.h"

#include <cmath>
#include <sstream>

namespace ms {

namespace {

constexpr int kSlots = 5;
constexpr double kMaxSeconds = ScriptCommand::kMaxSeconds;
constexpr int kMaxFrames = ScriptCommand::kMaxFrames;
constexpr int kMinWindowWidth = ScriptCommand::kMinWindowWidth;
constexpr int kMinWindowHeight = ScriptCommand::kMinWindowHeight;
constexpr int kMaxWindow = ScriptCommand::kMaxWindow;

// Accepts exactly one character from '0' to '4', the upper bound being '0' + 5 - 1. "5", "04" and
// an empty word are refused, and `slot` is then left as it was.
bool ParseSlot(const std::string& word, int& slot) {
    if (word.size() != 1 || word[0] < '0' || word[0] > '0' + kSlots - 1)
        return false;
    slot = word[0] - '0';
    return true;
}

// Decimal only ("1.5"): no hexadecimal, exponent, sign or "inf".
bool ParseSeconds(const std::string& word, double& seconds) {
    // The value is looked at only after ParseDecimal succeeds. The limit is inclusive: 86400
    // passes, 86400.5 does not.
    return ParseDecimal(word, seconds) && std::isfinite(seconds) && seconds <= kMaxSeconds;
}

// ---- The named targets, keys and the window's commands -------------------------------------------

using Words = std::vector<std::string>;

// `tap <target>` and `hover <target>`: the target's form is checked here, its presence on the table
// when the line runs.
bool ParseTargetCommand(const Words& words, ScriptCommand& cmd, std::string& why, ScriptCommand::Kind kind) {
    std::string name;
    // Joins the words after the verb again with single spaces, so `tap   card   2` gives the
    // target "card 2" however the line was spaced.
    for (size_t i = 1; i < words.size(); ++i)
        name += (i > 1 ? " " : "") + words[i];
    if (name.empty()) {
        why = "expected '" + words[0] + " <target>' (targets: " + TapTargets::Forms() + ")";
        return false;
    }
    // CheckName supplies the reason in `why` when it refuses. The command is filled in only after
    // this test.
    if (!TapTargets::CheckName(name, why))
        return false;
    cmd.kind = kind;
    cmd.target = name;
    return true;
}

bool ParseTap(const Words& words, ScriptCommand& cmd, std::string& why) {
    return ParseTargetCommand(words, cmd, why, ScriptCommand::Kind::Tap);
}

bool ParseHover(const Words& words, ScriptCommand& cmd, std::string& why) {
    return ParseTargetCommand(words, cmd, why, ScriptCommand::Kind::Hover);
}

bool ParseKey(const Words& words, ScriptCommand& cmd, std::string& why) {
    if (words.size() != 2) {
        why = "expected 'key <name>'";
        return false;
    }
    auto key = KeyFromName(words[1]);
    if (!key) {
        why = "unknown key '" + words[1] + "'";
        return false;
    }
    cmd.kind = ScriptCommand::Kind::Key;
    cmd.key = *key;
    return true;
}

// Both limits are inclusive. `out` may already hold a number that is out of range when this
// returns false, so callers must go by the result.
bool ParseWhole(std::string_view word, int low, int high, int& out) {
    return ParseDecimal(word, out) && out >= low && out <= high;
}

// A point may lie left of or above the canvas, in the letterbox's bars.
bool ParseCoordinate(const std::string& word, float& out) {
    return ParseDecimal(word, out, true) && std::isfinite(out);
}

bool ParseClick(const Words& words, ScriptCommand& cmd, std::string& why) {
    // The parts are read straight into cmd, so x may be set when y turns out to be malformed. That
    // does no harm because ParseScriptLine drops the command when a parser fails.
    if (words.size() != 3 || !ParseCoordinate(words[1], cmd.point.x) ||
        !ParseCoordinate(words[2], cmd.point.y)) {
        why = "click takes a point of the canvas, such as 960 540";
        return false;
    }
    cmd.kind = ScriptCommand::Kind::Click;
    return true;
}

bool ParseFrames(const Words& words, ScriptCommand& cmd, std::string& why) {
    // Zero is accepted, as is kMaxFrames itself.
    if (words.size() != 2 || !ParseWhole(words[1], 0, kMaxFrames, cmd.frames)) {
        why = "frames takes a number from 0 to " + std::to_string(kMaxFrames);
        return false;
    }
    cmd.kind = ScriptCommand::Kind::Frames;
    return true;
}

bool ParsePointer(const Words& words, ScriptCommand& cmd, std::string& why) {
    if (words.size() != 2 || (words[1] != "mouse" && words[1] != "touch")) {
        why = "pointer takes 'mouse' or 'touch'";
        return false;
    }
    cmd.kind = ScriptCommand::Kind::Pointer;
    // The test above leaves just "mouse" and "touch", so one comparison settles the flag.
    cmd.touch = words[1] == "touch";
    return true;
}

bool ParseResize(const Words& words, ScriptCommand& cmd, std::string& why) {
    // A wrong number of words and a size without an 'x' both give npos and so share one error. For
    // "1280x720" the 'x' is at index 4, which leaves "1280" and "720" for the two ParseWhole
    // calls.
    const size_t x = words.size() == 2 ? words[1].find('x') : std::string::npos;
    if (x == std::string::npos ||
        !ParseWhole(words[1].substr(0, x), kMinWindowWidth, kMaxWindow, cmd.width) ||
        !ParseWhole(words[1].substr(x + 1), kMinWindowHeight, kMaxWindow, cmd.height)) {
        why = "resize takes a size such as 1280x720";
        return false;
    }
    cmd.kind = ScriptCommand::Kind::Resize;
    return true;
}

// The pad types `pad connect` may plug in, for the button pictures each one shows.
struct PadTypeName {
    const char* name;
    GamepadType type;
};
constexpr PadTypeName kPadTypes[] = {{"generic", GamepadType::Generic},
                                     {"xbox", GamepadType::Xbox},
                                     {"playstation", GamepadType::PlayStation},
                                     {"nintendo", GamepadType::Nintendo}};

// The forms are tried from the most particular to the least: disconnect, connect, hold, and last a
// bare button name. Those three words must therefore be dealt with before the final lookup, which
// would report them as unknown buttons. The kind is set at once, since a command that fails is
// thrown away.
bool ParsePad(const Words& words, ScriptCommand& cmd, std::string& why) {
    using A = ScriptCommand::PadAction;
    cmd.kind = ScriptCommand::Kind::Pad;
    // Shared by the press and hold forms: fills cmd.button or sets `why`, and its result is the
    // parser's result.
    const auto button = [&](const std::string& name) {
        if (auto b = PadButtonFromName(name)) {
            cmd.button = *b;
            return true;
        }
        why = "unknown pad button '" + name + "' (a, b, x, y, dpup, dpdown, dpleft, dpright, start, back)";
        return false;
    };
    if (words.size() == 2 && words[1] == "disconnect") {
        cmd.padAction = A::Disconnect;
        return true;
    }
    if (words.size() >= 2 && words.size() <= 3 && words[1] == "connect") {
        cmd.padAction = A::Connect;
        // Without a type word, padType keeps its default, Generic.
        if (words.size() == 2)
            return true;
        for (const PadTypeName& t : kPadTypes)
            if (words[2] == t.name) {
                cmd.padType = t.type;
                return true;
            }
        why = "unknown pad type '" + words[2] + "' (generic, xbox, playstation, nintendo)";
        return false;
    }
    if (words.size() >= 2 && words[1] == "hold") {
        cmd.padAction = A::Hold;
        // The length and the duration are checked before the button name, so a line wrong in both
        // reports the expected form and not the unknown button.
        if (words.size() != 4 || !ParseSeconds(words[3], cmd.seconds)) {
            why = "expected 'pad hold <button> <seconds>'";
            return false;
        }
        return button(words[2]);
    }
    // Also catches the forms above when they carry too many words, such as `pad disconnect now` or
    // `pad connect xbox 2`.
    if (words.size() != 2) {
        why = "expected 'pad <button>', 'pad hold <button> <seconds>', 'pad connect [type]' or 'pad "
              "disconnect'";
        return false;
    }
    cmd.padAction = A::Press;
    return button(words[1]);
}

bool ParseScreenshot(const Words& words, ScriptCommand& cmd, std::string& why) {
    if (words.size() != 2) {
        why = "screenshot takes a file name";
        return false;
    }
    cmd.kind = ScriptCommand::Kind::Screenshot;
    cmd.file = words[1];
    return true;
}

// The verbs parsed by the functions above.
struct Verb {
    const char* word;
    bool (*parse)(const Words& words, ScriptCommand& cmd, std::string& why);
};
// ParseScriptLine tries this table before its own branches, so a verb added here takes precedence
// over a branch of the same name. A new parser needs the same signature and a declaration above
// the table.
constexpr Verb kVerbs[] = {
    {"tap", ParseTap},       {"hover", ParseHover},           {"key", ParseKey},
    {"click", ParseClick},   {"frames", ParseFrames},         {"pointer", ParsePointer},
    {"resize", ParseResize}, {"screenshot", ParseScreenshot}, {"pad", ParsePad}};

// SDL's names of the pad's buttons.
struct PadButtonWord {
    const char* name;
    GamepadButton button;
};
// Read in both directions, by PadButtonFromName and by PadButtonName. If a button were given two
// names, the first would be the one that PadButtonName returns.
constexpr PadButtonWord kPadButtons[] = {
    {"a", GamepadButton::South},         {"b", GamepadButton::East},
    {"x", GamepadButton::West},          {"y", GamepadButton::North},
    {"dpup", GamepadButton::DpadUp},     {"dpdown", GamepadButton::DpadDown},
    {"dpleft", GamepadButton::DpadLeft}, {"dpright", GamepadButton::DpadRight},
    {"start", GamepadButton::Start},     {"back", GamepadButton::Back}};

} // namespace

std::optional<Key> KeyFromName(const std::string& name) {
    struct KeyName {
        const char* name;
        Key key;
    };
    // SDL's key names; "Enter" is kept for older scripts.
    static constexpr KeyName kKeys[] = {
        {"A", Key::A},         {"D", Key::D},         {"L", Key::L},           {"Left", Key::Left},
        {"Right", Key::Right}, {"Up", Key::Up},       {"Down", Key::Down},     {"Return", Key::Enter},
        {"Enter", Key::Enter}, {"Space", Key::Space}, {"Escape", Key::Escape}, {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},     {"F11", Key::F11},     {"H", Key::H},           {"0", Key::Digit0},
        {"1", Key::Digit1},    {"2", Key::Digit2},    {"3", Key::Digit3},      {"4", Key::Digit4},
        {"5", Key::Digit5},    {"6", Key::Digit6},    {"7", Key::Digit7},      {"8", Key::Digit8},
        {"9", Key::Digit9}};
    // The comparison is exact, including case: "Space" is found, "space" is not.
    for (const KeyName& k : kKeys)
        if (name == k.name)
            return k.key;
    return std::nullopt;
}

std::optional<GamepadButton> PadButtonFromName(const std::string& name) {
    for (const PadButtonWord& b : kPadButtons)
        if (name == b.name)
            return b.button;
    return std::nullopt;
}

const char* PadButtonName(GamepadButton button) {
    for (const PadButtonWord& b : kPadButtons)
        if (button == b.button)
            return b.name;
    // A button that the table doesn't list still gives a printable string, so callers never get
    // null.
    return "?";
}

std::optional<ScriptCommand> ParseScriptLine(const std::string& raw, int lineNumber, std::string& error) {
    // An empty error is how the caller tells a blank line from a malformed one, so text left from
    // an earlier call must go first.
    error.clear();
    // Without a '#', find returns npos and substr takes the whole line. The cut falls at the first
    // '#' even inside a word: `screenshot a#b.png` asks for a file named "a".
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    // Covers empty lines, lines of spaces and lines holding nothing but a comment; `error` is
    // still empty here.
    if (words.empty())
        return std::nullopt;
    ScriptCommand cmd;
    cmd.line = lineNumber;
    const std::string& verb = words[0];
    auto fail = [&](const std::string& why) -> std::optional<ScriptCommand> {
        error = "line " + std::to_string(lineNumber) + ": " + why + ": " + line;
        return std::nullopt;
    };
    for (const Verb& v : kVerbs)
        if (verb == v.word) {
            std::string why;
            // A refused line returns here, together with whatever the parser had already written
            // into cmd.
            if (!v.parse(words, cmd, why))
                return fail(why);
            return cmd;
        }
    if (verb == "paint") {
        if (words.size() < 2)
            return fail("expected 'paint <slot> <slot>...'");
        // Slots are kept in the order written, and repeats are kept too: `paint 1 1 3` gives 1, 1,
        // 3. One bad slot rejects the whole line.
        for (size_t i = 1; i < words.size(); ++i) {
            int slot = 0;
            if (!ParseSlot(words[i], slot))
                return fail("bad slot '" + words[i] + "'");
            cmd.slots.push_back(slot);
        }
        cmd.kind = ScriptCommand::Kind::Paint;
    } else if (verb == "read") {
        if (words.size() != 1)
            return fail("'read' takes no arguments");
        cmd.kind = ScriptCommand::Kind::Read;
    } else if (verb == "deal" || verb == "dump" || verb == "targets") {
        if (words.size() != 1)
            return fail("'" + verb + "' takes no arguments");
        // `deal` has no kind of its own; it becomes the same command as a tap on the target
        // "deal".
        if (verb == "deal") {
            cmd.kind = ScriptCommand::Kind::Tap;
            cmd.target = "deal";
        } else {
            cmd.kind = verb == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Targets;
        }
    } else if (verb == "score") {
        std::string why;
        if (words.size() != 2)
            return fail("expected 'score <HandType>'");
        cmd.kind = ScriptCommand::Kind::Tap;
        // `score FullHouse` becomes a tap on "row FullHouse". CheckName judges the hand's name, so
        // no list of hands is needed here.
        cmd.target = "row " + words[1];
        if (!TapTargets::CheckName(cmd.target, why))
            return fail(why);
    } else if (verb == "hold" && words.size() > 1 && words[1] == "shop") {
        // A long press on a slot of the counter: its description.
        std::string why;
        // Here the duration is the fourth word, as in `hold shop 2 0.8`. The slot is not parsed as
        // a number; it goes into the target as text and CheckName decides on it.
        if (words.size() != 4 || !ParseSeconds(words[3], cmd.seconds))
            return fail("expected 'hold shop <slot 0-3> <seconds>'");
        cmd.kind = ScriptCommand::Kind::Hold;
        cmd.target = "shop " + words[2];
        if (!TapTargets::CheckName(cmd.target, why))
            return fail(why);
    } else if (verb == "hold" && words.size() > 1 && words[1] == "deal") {
        // A long press on the deal button: the barkeep's hint.
        if (words.size() != 3 || !ParseSeconds(words[2], cmd.seconds))
            return fail("expected 'hold deal <seconds>'");
        cmd.kind = ScriptCommand::Kind::Hold;
        cmd.target = "deal";
    } else if (verb == "hold") {
        // Must come after the shop and deal branches: otherwise `hold deal 0.8` would be taken for
        // a hand type called "deal". A lone `hold` also lands here, because those branches test
        // the word count before reading words[1], and gets this form's error.
        std::string why;
        if (words.size() != 3 || !ParseSeconds(words[2], cmd.seconds))
            return fail("expected 'hold <HandType> <seconds>'");
        cmd.kind = ScriptCommand::Kind::Hold;
        // Kept beside the target, which holds the same word behind "row ". The shop and deal holds
        // leave handType empty.
        cmd.handType = words[1];
        cmd.target = "row " + words[1];
        if (!TapTargets::CheckName(cmd.target, why))
            return fail(why);
    } else if (verb == "rune") {
        std::string why;
        if (words.size() != 2)
            return fail("expected 'rune <Modifier>'");
        cmd.kind = ScriptCommand::Kind::Tap;
        // Gives the same kind and target as writing `tap rune <Modifier>`.
        cmd.target = "rune " + words[1];
        if (!TapTargets::CheckName(cmd.target, why))
            return fail(why);
    } else if (verb == "wait") {
        if (words.size() != 2 || !ParseSeconds(words[1], cmd.seconds))
            return fail("expected 'wait <seconds>'");
        cmd.kind = ScriptCommand::Kind::Wait;
    } else {
        return fail("unknown command '" + verb + "'");
    }
    // Reached by the verbs of the chain above once their checks have passed; those from kVerbs
    // have already returned.
    return cmd;
}

} // namespace ms
