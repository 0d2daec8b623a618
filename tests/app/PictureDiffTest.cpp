/*
 * Tests how two pictures, each a list of draw commands in painting order, are turned into the few
 * rectangles that must be painted again. Damage compares the hashes and bounds of two such lists,
 * and Merge joins and clips rectangles to an area. At makes the commands, while Covers and Touches
 * judge the result without fixing its exact rectangles. Most cases check both sides: what changed
 * is covered, and what did not is left alone.
 */
#include "backend/sdl/PictureDiff.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using Entry = PictureDiff::Entry;
const SDL_Rect kArea{0, 0, 1000, 1000};

// A command at (x, y), 10 pixels square; its hash says what it draws there.
Entry At(uint64_t what, int x, int y) {
    // The place is part of the hash, so a moved command is a different one: At(2, 100, 100) gives
    // 2,101,006 and At(2, 120, 100) gives 2,121,186.
    return {what * 1000003u + static_cast<uint64_t>(x) * 1009u + static_cast<uint64_t>(y), {x, y, 10, 10}};
}

// One rectangle must hold all of `r`; two that cover it only between them do not count.
bool Covers(const std::vector<SDL_Rect>& damage, const SDL_Rect& r) {
    for (const SDL_Rect& d : damage)
        if (d.x <= r.x && d.y <= r.y && d.x + d.w >= r.x + r.w && d.y + d.h >= r.y + r.h)
            return true;
    return false;
}

bool Touches(const std::vector<SDL_Rect>& damage, const SDL_Rect& r) {
    for (const SDL_Rect& d : damage)
        if (PictureDiff::Overlaps(d, r))
            return true;
    return false;
}

TEST(PictureDiff, DamageIsWhereCommandsDiffer) {
    const std::vector<Entry> table = {At(1, 0, 0), At(2, 100, 100), At(3, 300, 300), At(4, 500, 500)};
    EXPECT_TRUE(PictureDiff::Damage(table, table, kArea).empty()) << "the same picture";

    std::vector<Entry> moved = table;
    moved[1] = At(2, 120, 100);
    auto damage = PictureDiff::Damage(table, moved, kArea);
    EXPECT_TRUE(Covers(damage, table[1].bounds)) << "where it was";
    EXPECT_TRUE(Covers(damage, moved[1].bounds)) << "where it is";
    EXPECT_FALSE(Touches(damage, table[3].bounds)) << "nothing else";

    std::vector<Entry> added = table;
    // The insertion moves the last two commands one index on. Comparing the lists index by index
    // would report both as changed.
    added.insert(added.begin() + 2, At(9, 700, 100));
    damage = PictureDiff::Damage(table, added, kArea);
    EXPECT_TRUE(Covers(damage, added[2].bounds));
    EXPECT_FALSE(Touches(damage, table[2].bounds));
    EXPECT_FALSE(Touches(damage, table[3].bounds));
    damage = PictureDiff::Damage(added, table, kArea);
    EXPECT_TRUE(Covers(damage, added[2].bounds)) << "taken away";
}

TEST(PictureDiff, TwoCommandsTradingPlacesInTheOrderAreDamage) {
    // Unchanged, but the one painted last is now painted first: where they overlap, the other shows.
    const Entry a = At(1, 100, 100), b = At(2, 105, 105), c = At(3, 600, 600);
    const auto damage = PictureDiff::Damage({a, b, c}, {b, a, c}, kArea);
    // Either one will do: both contain the 5 by 5 overlap at (105, 105), the only place where the
    // order shows.
    EXPECT_TRUE(Covers(damage, a.bounds) || Covers(damage, b.bounds));
    EXPECT_FALSE(Touches(damage, c.bounds));
}

TEST(PictureDiff, ALongRunOfChangesDoesNotSpillOntoWhatFollows) {
    // A pile whose every card shifted a pixel (one card was dealt), then a sheet that did not change.
    std::vector<Entry> before, after;
    for (int i = 0; i < 47; ++i)
        before.push_back(At(5, 100, 100 + i));
    // One card fewer, at y = 101, 103, up to 191. The odd places up to 145 also occur in the old
    // pile, so some commands match in the middle of the run, and every sheet row sits one index
    // earlier than before.
    for (int i = 0; i < 46; ++i)
        after.push_back(At(5, 100, 101 + i * 2));
    for (int i = 0; i < 20; ++i) {
        before.push_back(At(6, 700, 40 * i));
        after.push_back(At(6, 700, 40 * i));
    }
    const auto damage = PictureDiff::Damage(before, after, kArea);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(Touches(damage, At(6, 700, 40 * i).bounds)) << "sheet row " << i;
    EXPECT_TRUE(Touches(damage, {100, 100, 10, 10}));
}

TEST(PictureDiff, RepeatedCommandsPairInOrder) {
    // Equal commands (the same texture at the same place) pair one to one.
    const Entry twice = At(7, 10, 10), other = At(8, 400, 400);
    EXPECT_TRUE(PictureDiff::Damage({twice, twice, other}, {twice, twice, other}, kArea).empty());
    // Matching by hash alone, as in a set, would miss this: the same command is still in the list,
    // only once instead of twice.
    const auto damage = PictureDiff::Damage({twice, twice, other}, {twice, other}, kArea);
    EXPECT_TRUE(Covers(damage, twice.bounds)) << "one of them is gone";
    EXPECT_FALSE(Touches(damage, other.bounds));
}

TEST(PictureDiff, MergingKeepsFewRectanglesAndCoversEveryPart) {
    const std::vector<SDL_Rect> apart = {{0, 0, 10, 10}, {500, 500, 10, 10}};
    EXPECT_EQ(PictureDiff::Merge(apart, kArea).size(), 2u) << "far apart: joining would paint much more";
    // The joined box is 15 by 15, or 225 pixels, against 175 that the two really cover, so joining
    // costs little.
    const auto joined = PictureDiff::Merge({{0, 0, 10, 10}, {5, 5, 10, 10}}, kArea);
    ASSERT_EQ(joined.size(), 1u) << "overlapping";
    EXPECT_TRUE(Covers(joined, {0, 0, 15, 15}));

    std::vector<SDL_Rect> many;
    // Eight columns and five rows, 120 pixels apart, so none overlap and the limit on the count
    // has to force the joining.
    for (int i = 0; i < 40; ++i)
        many.push_back({(i % 8) * 120, (i / 8) * 120, 10, 10});
    const auto few = PictureDiff::Merge(many, kArea);
    EXPECT_LE(few.size(), PictureDiff::kMaxRects);
    for (const SDL_Rect& r : many)
        EXPECT_TRUE(Covers(few, r));

    // Together they fill 802,500 of 1,000,000 pixels, about 80 %.
    const auto whole = PictureDiff::Merge({{0, 0, 1000, 800}, {900, 900, 50, 50}}, kArea);
    ASSERT_EQ(whole.size(), 1u) << "most of the area: all of it";
    EXPECT_EQ(whole[0].w, 1000);
    EXPECT_EQ(whole[0].h, 1000);

    // The first runs from -50 to 50 and keeps its part from 0 to 50; the second starts beyond the
    // right edge at 1000 and is dropped.
    const auto clipped = PictureDiff::Merge({{-50, -50, 100, 100}, {2000, 0, 10, 10}}, kArea);
    ASSERT_EQ(clipped.size(), 1u) << "outside the area: nothing";
    EXPECT_EQ(clipped[0].x, 0);
    EXPECT_EQ(clipped[0].w, 50);
}

} // namespace
} // namespace ms
