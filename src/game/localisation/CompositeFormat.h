#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// Translations are composite format strings: "{0}" inserts the first argument, "{1,5}" pads the
// second to five columns (right-aligned; "{1,-5}" left-aligned), "{0:x}" carries a format that
// string arguments ignore, and "{{" / "}}" are literal braces. fmt's syntax is close but not the
// same ("{}" and "{:>5}" mean something to fmt, nothing here), so a translation is checked and
// rewritten into fmt's syntax before fmt fills it in.

// The translation rewritten for fmt, or nothing (and why, in `error`) when it is not a valid
// composite format string. `indices` receives every argument index the string uses, in order.
std::optional<std::string> CompositeToFmt(std::string_view format, std::string* error = nullptr,
                                          std::vector<int>* indices = nullptr);

// Fills `format` with `args`. False (and why, in `error`) when the format is invalid or asks for an
// argument that was not given; `out` is then left alone. Never throws for a bad format.
bool FormatComposite(std::string_view format, const std::vector<std::string>& args, std::string* out,
                     std::string* error = nullptr);

} // namespace ms
