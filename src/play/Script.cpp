#include "play/Script.h"

#include "play/EconomyPointer.h"

#include <cmath>
#include <sstream>

namespace ms {

namespace {

constexpr int kSlots = 5;
constexpr double kMaxSeconds = 24 * 60 * 60;

bool ParseSlot(const std::string& word, int& slot) {
    if (word.size() != 1 || word[0] < '0' || word[0] > '0' + kSlots - 1)
        return false;
    slot = word[0] - '0';
    return true;
}

bool ParseSeconds(const std::string& word, double& seconds) {
    try {
        size_t used = 0;
        seconds = std::stod(word, &used);
        return used == word.size() && std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxSeconds;
    } catch (...) {
        return false;
    }
}

} // namespace

std::optional<ScriptCommand> ParseScriptLine(const std::string& raw, int lineNumber, std::string& error) {
    error.clear();
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty())
        return std::nullopt;
    ScriptCommand cmd;
    cmd.line = lineNumber;
    const std::string& verb = words[0];
    auto fail = [&](const std::string& why) -> std::optional<ScriptCommand> {
        error = "line " + std::to_string(lineNumber) + ": " + why + ": " + line;
        return std::nullopt;
    };
    if (verb == "tap" && words.size() > 1 && words[1] != "card") {
        cmd.target.assign(words.begin() + 1, words.end());
        std::string why;
        if (!EconomyPointer::IsTarget(cmd.target, why))
            return fail(why);
        cmd.kind = ScriptCommand::Kind::TapTarget;
    } else if (verb == "tap") {
        int slot = 0;
        if (words.size() != 3 || words[1] != "card" || !ParseSlot(words[2], slot))
            return fail("expected 'tap card <slot 0-4>'");
        cmd.kind = ScriptCommand::Kind::TapCard;
        cmd.slots = {slot};
    } else if (verb == "hold" && words.size() > 1 && words[1] == "shop") {
        cmd.target.assign(words.begin() + 1, words.end() - (words.size() > 3 ? 1 : 0));
        std::string why;
        if (words.size() != 4 || !EconomyPointer::IsTarget(cmd.target, why) ||
            !ParseSeconds(words[3], cmd.seconds))
            return fail("expected 'hold shop <slot 0-3> <seconds>'");
        cmd.kind = ScriptCommand::Kind::HoldTarget;
    } else if (verb == "paint") {
        if (words.size() < 2)
            return fail("expected 'paint <slot> <slot>...'");
        for (size_t i = 1; i < words.size(); ++i) {
            int slot = 0;
            if (!ParseSlot(words[i], slot))
                return fail("bad slot '" + words[i] + "'");
            cmd.slots.push_back(slot);
        }
        cmd.kind = ScriptCommand::Kind::Paint;
    } else if (verb == "deal" || verb == "dump") {
        if (words.size() != 1)
            return fail("'" + verb + "' takes no arguments");
        cmd.kind = verb == "deal" ? ScriptCommand::Kind::Deal : ScriptCommand::Kind::Dump;
    } else if (verb == "score") {
        if (words.size() != 2)
            return fail("expected 'score <HandType>'");
        cmd.kind = ScriptCommand::Kind::Score;
        cmd.handType = words[1];
    } else if (verb == "hold") {
        if (words.size() != 3 || !ParseSeconds(words[2], cmd.seconds))
            return fail("expected 'hold <HandType> <seconds>'");
        cmd.kind = ScriptCommand::Kind::Hold;
        cmd.handType = words[1];
    } else if (verb == "wait") {
        if (words.size() != 2 || !ParseSeconds(words[1], cmd.seconds))
            return fail("expected 'wait <seconds>'");
        cmd.kind = ScriptCommand::Kind::Wait;
    } else {
        return fail("unknown command '" + verb + "'");
    }
    return cmd;
}

} // namespace ms
