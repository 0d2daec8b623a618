/*
 * Checks the text of a controller mapping file line by line before it is used, and says in words
 * what is wrong with the first bad line. Check splits the text into lines, skips blanks and
 * comments, and hands the others to ProblemWith. That splits a line at its commas and tests the
 * GUID, the name and then each binding with the small helpers above it. The helpers work on views
 * into the caller's text, so that text must outlive the call; only the messages are copies.
 */
#include "engine/ControllerMappings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace ms {

namespace {

// The controller's parts a binding may name; the axes may also be named by one half ("+leftx").
constexpr std::array<std::string_view, 21> kButtons{"a",
                                                    "b",
                                                    "x",
                                                    "y",
                                                    "back",
                                                    "guide",
                                                    "start",
                                                    "leftstick",
                                                    "rightstick",
                                                    "leftshoulder",
                                                    "rightshoulder",
                                                    "dpup",
                                                    "dpdown",
                                                    "dpleft",
                                                    "dpright",
                                                    "misc1",
                                                    "paddle1",
                                                    "paddle2",
                                                    "paddle3",
                                                    "paddle4",
                                                    "touchpad"};
constexpr std::array<std::string_view, 6> kAxes{"leftx",  "lefty",       "rightx",
                                                "righty", "lefttrigger", "righttrigger"};

bool IsOneOf(std::string_view word, const auto& list) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool Digits(std::string_view s) {
    // At most five digits, and an empty string is refused, which is how a bare "a~" or "h.4" fails
    // in IsSource.
    return !s.empty() && s.size() <= 5 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A joystick input: "b3" (button), "a1", "-a1", "a2~" (axis, half or inverted), "h0.4" (hat, direction).
bool IsSource(std::string_view s) {
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
        s.remove_prefix(1);
    // A kind letter and at least one more character are needed, which also makes the front() and
    // back() calls below valid.
    if (s.size() < 2)
        return false;
    const char kind = s.front();
    s.remove_prefix(1);
    if (kind == 'b')
        return Digits(s);
    if (kind == 'a') {
        if (s.back() == '~')
            s.remove_suffix(1);
        return Digits(s);
    }
    if (kind == 'h') {
        const size_t dot = s.find('.');
        // "h0.4" is split at the dot into "0" and "4", and both must be numbers.
        return dot != std::string_view::npos && Digits(s.substr(0, dot)) && Digits(s.substr(dot + 1));
    }
    return false;
}

bool IsControllerPart(std::string_view key) {
    // Buttons are compared before a sign is taken off, so "+leftx" is a part but "+a" is not.
    if (IsOneOf(key, kButtons))
        return true;
    if (!key.empty() && (key.front() == '+' || key.front() == '-'))
        key.remove_prefix(1);
    return IsOneOf(key, kAxes);
}

bool IsGuid(std::string_view s) {
    if (s == "xinput")
        return true;
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               // isxdigit is undefined for negative values, which a plain char above 0x7f may
               // have.
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// Splits at every comma and keeps empty fields: "x,,y" gives three and "x," gives two. Even an
// empty line gives one field, so ProblemWith may read fields[0] without a check.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        out.push_back(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
        if (comma == std::string_view::npos)
            return out;
        start = comma + 1;
    }
}

std::string Shown(std::string_view s) {
    // A long field is cut to 40 characters so the message stays readable.
    constexpr size_t kShown = 40;
    return "'" + std::string(s.substr(0, kShown)) + (s.size() > kShown ? "...'" : "'");
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string ControllerMappings::ProblemWith(std::string_view raw) {
    // Measured before trimming, so surrounding spaces count towards the limit.
    if (raw.size() > kMaxLineLength)
        return "longer than " + std::to_string(kMaxLineLength) + " bytes";
    const std::string_view line = Trimmed(raw);
    if (std::any_of(line.begin(), line.end(), [](char c) {
            // Unsigned, so the bytes of a UTF-8 controller name are not taken for negative values
            // below 0x20.
            const auto u = static_cast<unsigned char>(c);
            return (u < 0x20 && c != '\t') || u == 0x7f;
        }))
        return "a control character in it";
    const auto fields = Fields(line);
    if (!IsGuid(fields[0]))
        return "it does not start with a controller's GUID (32 hexadecimal digits)";
    if (fields.size() < 2 || Trimmed(fields[1]).empty())
        return "no controller name after the GUID";
    int bindings = 0;
    bool platform = false;
    // Bindings start after the GUID and the name. In a line ending "a:b0,platform:X," the final
    // comma yields an empty last field, so the platform field has one after it and counts; without
    // that comma it is the last field and does not.
    for (size_t i = 2; i < fields.size(); ++i) {
        const std::string_view field = Trimmed(fields[i]);
        // The line may end with a comma.
        if (field.empty() && i + 1 == fields.size())
            break;
        const size_t colon = field.find(':');
        // Both sides of the colon must be non-empty; ":b0" and "a:" are refused.
        if (colon == std::string_view::npos || colon == 0 || colon + 1 == field.size())
            return "field " + Shown(field) + " is not 'name:value'";
        const std::string_view key = field.substr(0, colon), value = field.substr(colon + 1);
        // The reader takes a line only with its platform field, and only when a comma ends that.
        if (key == "platform")
            platform = i + 1 < fields.size();
        // Other keys ("hint", "crc"...) are the reader's business.
        if (IsControllerPart(key)) {
            if (!IsSource(value))
                return "binding " + Shown(field) + " names no joystick button, axis or hat";
            ++bindings;
        }
    }
    if (bindings == 0)
        return "it binds nothing";
    if (!platform)
        return "no 'platform:' field ended by a comma, without which the line is skipped";
    // An empty string means the line is acceptable; Check relies on this.
    return {};
}

ControllerMappings::Verdict ControllerMappings::Check(std::string_view text) {
    Verdict v;
    if (text.size() > kMaxBytes) {
        v.why = "larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return v;
    }
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        // find gives npos when the last line has no newline; min turns that into the end of the
        // text, and start then moves past it and ends the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are counted too, so the number reported matches what an editor
        // shows.
        ++number;
        const std::string_view content = Trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        // The first bad line ends the check, leaving its number and reason in the verdict.
        // ProblemWith gets the untrimmed line so that its length limit sees every byte.
        if (std::string why = ProblemWith(line); !why.empty()) {
            v.line = number;
            v.why = std::move(why);
            return v;
        }
        ++v.mappings;
    }
    // Reached also when the text held no mappings at all; a caller that needs at least one must
    // look at the count.
    v.ok = true;
    return v;
}

} // namespace ms
