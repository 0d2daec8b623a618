/*
 * Does the integer arithmetic behind deal numbers and dates. A date becomes a day count, a linear
 * step modulo the number of deals turns that into the daily deal, and a mixing function turns a
 * deal and a draw index into a seed. Nothing is stored, so equal input gives equal output on every
 * run; changing a constant here changes which cards an existing number or date stands for.
 */
#include "rules/DealNumber.h"

#include <fmt/format.h>

namespace ms {

namespace {

constexpr int64_t kSpan = DealNumber::kLast - DealNumber::kFirst + 1;
// Coprime with kSpan (3^4 x 37 x 333667), so days map to deals one to one.
constexpr int64_t kDailyStride = 104'729;
// Shifts where the sequence starts and has no effect on its being one to one.
constexpr int64_t kDailyOffset = 271'828'182;

// The splitmix64 step. Each operation is reversible in wrapping 64-bit arithmetic, so different
// inputs give different outputs.
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Days since 0001-01-01 (day 0), proleptic Gregorian.
int64_t DayIndex(const CivilDate& d) {
    // January and February count as the end of the previous year, which puts the leap day last.
    // March is then month 0 and February month 11.
    const int64_t y = d.Month <= 2 ? d.Year - 1 : d.Year;
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (d.Month + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before the month: 31 for April (mp 1), 61 for May
    // (mp 2).
    const int64_t doy = (153 * mp + 2) / 5 + d.Day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. 0001-01-01 gives year 0, mp 10 and doy 306, so taking off 306
    // makes it day 0.
    return era * 146097 + doe - 306;
}

bool IsLeap(int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

} // namespace

bool CivilDate::IsValid(int32_t year, int32_t month, int32_t day) {
    // The month is checked here because it indexes the table below.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int32_t last = month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
    return day <= last;
}

std::string CivilDate::Format() const {
    return fmt::format("{:04}-{:02}-{:02}", Year, Month, Day);
}

std::optional<CivilDate> CivilDate::Parse(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    auto number = [&](size_t from, size_t count) -> int32_t {
        int32_t v = 0;
        for (size_t i = from; i < from + count; ++i) {
            // The -1 needs no check of its own: IsValid refuses any part below 1.
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    const int32_t y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!IsValid(y, m, d))
        return std::nullopt;
    return CivilDate{y, m, d};
}

int64_t DealNumber::Daily(const CivilDate& date) {
    const int64_t day = DayIndex(date);
    // Day 0 gives 1 + 271828182 = 271828183. Even the last day of year 9999 keeps the product near
    // 3.8e11, well within 64 bits.
    return kFirst + (day * kDailyStride + kDailyOffset) % kSpan;
}

int64_t DealNumber::FromBits(uint64_t bits) {
    return kFirst + static_cast<int64_t>(bits % static_cast<uint64_t>(kSpan));
}

uint64_t DealNumber::DrawSeed(int64_t number, int32_t draw) {
    // Adding 1 to the draw keeps draw 0 from reducing the second term to zero. The multiplier is
    // odd, so the draws of one deal get different seeds.
    return SplitMix(SplitMix(static_cast<uint64_t>(number)) ^
                    (static_cast<uint64_t>(draw) + 1) * 0xD1B54A32D192ED03ull);
}

std::string DealNumber::Grouped(int64_t number) {
    const std::string digits = std::to_string(number);
    const size_t sign = digits[0] == '-' ? 1 : 0;
    std::string out(digits, 0, sign);
    for (size_t i = sign; i < digits.size(); ++i) {
        // Counts from the right: in 482113907 a space goes in where 6 and 3 digits remain. The
        // sign is passed over, so -123 does not become "- 123".
        if (i > sign && (digits.size() - i) % 3 == 0)
            out.push_back(' ');
        out.push_back(digits[i]);
    }
    return out;
}

std::optional<int64_t> DealNumber::Parse(std::string_view digits) {
    // The length limit also keeps `v` from overflowing. Leading zeros are accepted, so 007 is deal
    // 7, while 000 fails IsDeal.
    if (digits.empty() || digits.size() > static_cast<size_t>(kMaxDigits))
        return std::nullopt;
    int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (!IsDeal(v))
        return std::nullopt;
    return v;
}

} // namespace ms
