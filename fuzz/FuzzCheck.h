#pragma once
#include <cctype>
#include <string_view>

// What the fuzz targets check with: a broken promise stops the run where the fuzzer records the input.
namespace ms::fuzz {

inline void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

// Text a player or a log may be shown: no control bytes, nothing outside ASCII.
inline bool Printable(std::string_view s) {
    for (char c : s)
        if (!std::isprint(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace ms::fuzz
