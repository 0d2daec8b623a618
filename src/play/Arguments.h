#pragma once
#include <charconv>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace ms {

// How scripts and both programs' command lines read what people type.

// True when `text` holds only decimal digits, with at most one '.' when `fraction` allows it and a
// leading '-' when `minus` does, and at least one digit. So "0x10", "1e3", "+5", " 5", "inf" and "nan"
// are never numbers here, whatever a C library would make of them.
bool IsDecimalNumber(std::string_view text, bool fraction, bool minus);

// A decimal number into `out`: false when `text` is not one (see IsDecimalNumber) or does not fit.
// Whole numbers for integer types; a fraction for floating-point ones. A minus sign only when `minus`
// says so (and the type is signed or floating-point).
template <class T> bool ParseDecimal(std::string_view text, T& out, bool minus = false) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    constexpr bool kFloating = std::is_floating_point_v<T>;
    if (!IsDecimalNumber(text, kFloating, minus && (kFloating || std::is_signed_v<T>)))
        return false;
    T value{};
    std::from_chars_result r;
    if constexpr (kFloating)
        r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    else
        r = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return false;
    out = value;
    return true;
}

// True when a command-line argument is an option rather than a value: it starts with '-' and is neither
// "-" alone (standard input) nor a negative number. A flag whose value is missing must not take the
// next flag as its value.
bool IsOption(std::string_view argument);

} // namespace ms
