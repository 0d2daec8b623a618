/*
 * Rewrites composite format strings into fmt's syntax and fills them with string arguments.
 * CompositeToFmt scans the text once, copying literals and turning each item into a numbered fmt
 * field while it collects the indices. FormatComposite checks those indices against the arguments
 * before calling fmt, and assigns the result only when everything has succeeded.
 */
#include "game/localisation/CompositeFormat.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

namespace ms {

namespace {

// Indices and widths above this are refused, as the format's original runtime refuses them.
constexpr int kLimit = 1000000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ')
        ++i;
}

// Reads a decimal number below kLimit starting at s[i]; false when there is none or it is too big.
bool ReadNumber(std::string_view s, size_t& i, int* value) {
    if (i >= s.size() || !IsDigit(s[i]))
        return false;
    long long v = 0;
    while (i < s.size() && IsDigit(s[i])) {
        v = v * 10 + (s[i] - '0');
        // Testing after each digit keeps v below ten times the limit, so a long run of digits
        // cannot overflow: 999999 passes, 1000000 is refused at its seventh digit.
        if (v >= kLimit)
            return false;
        ++i;
    }
    *value = static_cast<int>(v);
    return true;
}

// Returns false so that a bool caller can report and leave in one statement; with a null error the
// message is dropped.
bool Fail(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
    return false;
}

} // namespace

// For example, "Bet {0,-5:x}!" becomes "Bet {0:<5}!" and 0 is added to indices. The list is
// appended to, not cleared, and may already hold entries when a later item fails.
std::optional<std::string> CompositeToFmt(std::string_view s, std::string* error, std::vector<int>* indices) {
    std::string out;
    out.reserve(s.size() + 8);
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '}') {
            if (i + 1 < s.size() && s[i + 1] == '}') {
                out += "}}";
                i += 2;
                continue;
            }
            Fail(error, fmt::format("a lone '}}' at offset {}", i));
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '{') {
            out += "{{";
            i += 2;
            continue;
        }
        // A format item: {index[,alignment][:format]}
        const size_t start = i;
        ++i;
        int index = 0;
        if (!ReadNumber(s, i, &index)) {
            Fail(error, fmt::format("the item at offset {} has no valid argument number", start));
            return std::nullopt;
        }
        // Spaces may follow the number and surround the alignment, but not precede the number: "{0
        // , 5}" is valid, "{ 0}" is not.
        SkipSpaces(s, i);
        int width = 0;
        bool leftAligned = false;
        if (i < s.size() && s[i] == ',') {
            ++i;
            SkipSpaces(s, i);
            if (i < s.size() && s[i] == '-') {
                leftAligned = true;
                ++i;
            }
            if (!ReadNumber(s, i, &width)) {
                Fail(error, fmt::format("the item at offset {} has no valid alignment", start));
                return std::nullopt;
            }
            SkipSpaces(s, i);
        }
        if (i < s.size() && s[i] == ':') {
            // Format strings mean nothing to text arguments; skip to the end of the item.
            ++i;
            // An opening brace stops the skip too, so "{0:a{b}" is refused as not closed.
            while (i < s.size() && s[i] != '}' && s[i] != '{')
                ++i;
        }
        if (i >= s.size() || s[i] != '}') {
            Fail(error, fmt::format("the item at offset {} is not closed", start));
            return std::nullopt;
        }
        ++i;
        if (indices)
            indices->push_back(index);
        // A zero width pads nothing and must be left out, because fmt reads a 0 after the
        // alignment as its zero-padding flag.
        if (width == 0)
            out += fmt::format("{{{}}}", index);
        else
            out += fmt::format("{{{}:{}{}}}", index, leftAligned ? '<' : '>', width);
    }
    return out;
}

bool FormatComposite(std::string_view format, const std::vector<std::string>& args, std::string* out,
                     std::string* error) {
    std::vector<int> indices;
    std::optional<std::string> converted = CompositeToFmt(format, error, &indices);
    if (!converted)
        return false;
    // Indices count from 0, so with two arguments {2} is refused; arguments that no item uses are
    // accepted.
    for (int index : indices)
        if (static_cast<size_t>(index) >= args.size())
            return Fail(error, fmt::format("it asks for argument {{{}}} but {} {} given", index, args.size(),
                                           args.size() == 1 ? "was" : "were"));
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    store.reserve(args.size(), 0);
    // The store holds views, not copies, so the strings in args must stay unchanged until vformat
    // returns.
    for (const auto& a : args)
        store.push_back(fmt::string_view(a));
    try {
        *out = fmt::vformat(*converted, store);
    } catch (const fmt::format_error& e) {
        return Fail(error, e.what());
    }
    return true;
}

} // namespace ms
