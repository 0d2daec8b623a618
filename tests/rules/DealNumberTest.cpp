/*
 * Checks how a deal number comes from a date, a typed text or raw bits, and how a CivilDate is
 * read and written. The three sources share one range of numbers, which IsDeal tests. The cases
 * hold no common state and can run in any order. Text that does not parse gives an empty optional,
 * not the nearest valid value.
 */
#include "rules/DealNumber.h"

#include <gtest/gtest.h>
#include <set>

namespace ms {
namespace {

TEST(DealNumber, TheDailyDealIsTheDatesAloneAndNoOtherDatesDeal) {
    const CivilDate day{2025, 6, 14};
    EXPECT_EQ(DealNumber::Daily(day), DealNumber::Daily(CivilDate{2025, 6, 14}));
    // Every day of many years gets a deal of its own, all of them deals a player can type.
    std::set<int64_t> seen;
    for (int32_t y = 2020; y <= 2040; ++y)
        for (int32_t m = 1; m <= 12; ++m)
            for (int32_t d = 1; d <= 31; ++d)
                if (CivilDate::IsValid(y, m, d)) {
                    const int64_t deal = DealNumber::Daily({y, m, d});
                    EXPECT_TRUE(DealNumber::IsDeal(deal));
                    // insert reports false for a number already in the set, so two dates that
                    // share a deal fail here, under the later date.
                    EXPECT_TRUE(seen.insert(deal).second) << CivilDate{y, m, d}.Format();
                }
}

TEST(DealNumber, DrawsDifferByDealAndByDrawAndRepeatForBoth) {
    EXPECT_EQ(DealNumber::DrawSeed(4821, 0), DealNumber::DrawSeed(4821, 0));
    EXPECT_NE(DealNumber::DrawSeed(4821, 0), DealNumber::DrawSeed(4821, 1));
    EXPECT_NE(DealNumber::DrawSeed(4821, 0), DealNumber::DrawSeed(4822, 0));
}

TEST(DealNumber, ATypedNumberIsNineDigitsAtMostAndNoNought) {
    struct Case {
        const char* typed;
        std::optional<int64_t> deal;
    } cases[] = {
        {"1", 1},
        {"4821", 4821},
        {"999999999", DealNumber::kLast},
        {"0", std::nullopt},
        {"000", std::nullopt},
        {"1000000000", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"-5", std::nullopt},
        {" 5", std::nullopt},
        {"0007", 7},
    };
    // Leading zeros do not change the value: "0007" is read as 7, while "000" comes to 0 and is
    // refused.
    for (const Case& c : cases)
        EXPECT_EQ(DealNumber::Parse(c.typed), c.deal) << "'" << c.typed << "'";
    EXPECT_EQ(DealNumber::FromBits(0), DealNumber::kFirst);
    // With all 64 bits set the value is far above nine digits, so FromBits has to bring it into
    // the range.
    EXPECT_TRUE(DealNumber::IsDeal(DealNumber::FromBits(~uint64_t{0})));
}

TEST(DealNumber, NumbersAreReadInGroupsOfThree) {
    EXPECT_EQ(DealNumber::Grouped(7), "7");
    EXPECT_EQ(DealNumber::Grouped(4821), "4 821");
    EXPECT_EQ(DealNumber::Grouped(482113907), "482 113 907");
    EXPECT_EQ(DealNumber::Grouped(-1000), "-1 000");
}

TEST(CivilDate, OnlyRealDaysWrittenInFullAreDates) {
    EXPECT_EQ(CivilDate::Parse("2024-02-29"), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(CivilDate::Parse("2000-02-29"), (CivilDate{2000, 2, 29}));
    // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one. A missing
    // zero, other separators or a trailing space are enough to refuse a real day.
    for (const char* bad : {"2023-02-29", "1900-02-29", "2025-13-01", "2025-04-31", "2025-6-14", "2025/06/14",
                            "0000-01-01", "2025-06-14 ", "20250614", ""})
        EXPECT_FALSE(CivilDate::Parse(bad)) << bad;
    EXPECT_EQ((CivilDate{2025, 6, 4}).Format(), "2025-06-04");
}

} // namespace
} // namespace ms
