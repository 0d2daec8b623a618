/*
 * Checks how a placed quad becomes an image on the CPU. Place settles centre, size, angle,
 * mirroring and tint, Make samples the source pixels into a bounding box, and Key names the
 * placement. The small tests share one texture and compare output pixels with it by index, so a
 * wrong row, column or channel shows up at once. The larger one turns a white square to look at
 * coverage instead of colour.
 */
#include "backend/sdl/ResampledQuad.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

// A 4x3 texture whose every pixel is different.
std::vector<uint32_t> Source() {
    // The channels rise or fall by different steps, so a swapped channel is caught as surely as a
    // moved pixel. Pixel 5 is 0xff648c23: red 100, green 140, blue 35. At 11 the values are 220,
    // 20 and 77, so no channel spills into the next.
    std::vector<uint32_t> px;
    for (uint32_t i = 0; i < 12; ++i)
        px.push_back(0xff000000u | (i * 20u) << 16 | (240u - i * 20u) << 8 | (i * 7u));
    return px;
}

// The texture at its own size with texel centres on pixel centres: (2, 1.5) is the middle of 4x3.
ResampledQuad::Image Turn(float angle, bool flip = false, SDL_Color tint = {255, 255, 255, 255}) {
    const auto src = Source();
    return ResampledQuad::Make(
        src.data(), 4, 3, ResampledQuad::Place({2.f, 1.5f}, {4.f, 3.f}, angle, flip, {0, 0, 0, 0}, tint));
}

TEST(ResampledQuad, UnturnedAtItsOwnSizeIsTheTextureItself) {
    const auto img = Turn(0.f);
    ASSERT_EQ(img.width, 4);
    ASSERT_EQ(img.height, 3);
    EXPECT_EQ(img.pixels, Source());
}

TEST(ResampledQuad, AHalfTurnAndAMirrorMoveEveryPixel) {
    const auto src = Source();
    const auto half = Turn(180.f);
    const auto mirror = Turn(0.f, true);
    ASSERT_EQ(half.pixels.size(), 12u);
    ASSERT_EQ(mirror.pixels.size(), 12u);
    // The size checks above keep this indexing in range. At (0,0) the half turn must show source
    // pixel 11, the last one, while the mirror must show pixel 3, the end of the same row.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(half.pixels[static_cast<size_t>(y * 4 + x)],
                      src[static_cast<size_t>((2 - y) * 4 + (3 - x))])
                << x << "," << y;
            EXPECT_EQ(mirror.pixels[static_cast<size_t>(y * 4 + x)],
                      src[static_cast<size_t>(y * 4 + (3 - x))]);
        }
}

TEST(ResampledQuad, TheTintMultipliesColourAndAlpha) {
    const auto img = Turn(0.f, false, {128, 255, 0, 51});
    // Source red is 100, and 100 * 128 / 255 is about 50.2, so the tolerance of 0.5 leaves room
    // only for rounding. Alpha becomes 51 and red is not scaled by it: the result is not
    // premultiplied.
    const uint32_t s = Source()[5], t = img.pixels[5];
    EXPECT_EQ(t >> 24, 51u);
    EXPECT_NEAR(static_cast<double>((t >> 16) & 0xff), ((s >> 16) & 0xff) * 128 / 255.0, 0.5);
    EXPECT_EQ((t >> 8) & 0xff, (s >> 8) & 0xff);
    EXPECT_EQ(t & 0xff, 0u);
}

TEST(ResampledQuad, ATurnedQuadLeavesTheCornersOfItsBoxClear) {
    std::vector<uint32_t> white(20 * 20, 0xffffffffu);
    const auto at =
        ResampledQuad::Place({50.f, 50.f}, {20.f, 20.f}, 45.f, false, {0, 0, 0, 0}, {255, 255, 255, 255});
    const auto img = ResampledQuad::Make(white.data(), 20, 20, at);
    const SDL_Rect box = ResampledQuad::Box(at);
    ASSERT_EQ(img.width, box.w);
    // The diagonal is 20 * sqrt(2), about 28.3.
    ASSERT_GE(box.w, 28) << "the diagonal of a 20 pixel square";
    EXPECT_EQ(img.pixels.front(), 0u) << "a corner of the box lies outside the quad";
    EXPECT_EQ(img.pixels[static_cast<size_t>(box.h / 2 * box.w + box.w / 2)], 0xffffffffu)
        << "the middle inside";
    // The same placement, the same name; another angle, another.
    EXPECT_EQ(ResampledQuad::Key("k", at), ResampledQuad::Key("k", at));
    EXPECT_NE(ResampledQuad::Key("k", at),
              ResampledQuad::Key("k", ResampledQuad::Place({50.f, 50.f}, {20.f, 20.f}, 46.f, false,
                                                           {0, 0, 0, 0}, {255, 255, 255, 255})));
}

TEST(ResampledQuad, NothingToTurnGivesNothing) {
    const auto src = Source();
    // A zero width and a null source both come back as an empty image.
    EXPECT_TRUE(
        ResampledQuad::Make(src.data(), 4, 3,
                            ResampledQuad::Place({2.f, 2.f}, {0.f, 3.f}, 10.f, false, {0, 0, 0, 0}, {}))
            .pixels.empty());
    EXPECT_TRUE(
        ResampledQuad::Make(nullptr, 4, 3, ResampledQuad::Place({2.f, 2.f}, {4.f, 3.f}, 10.f, false, {}, {}))
            .pixels.empty());
    // A place nowhere in particular is kept finite.
    const auto far = ResampledQuad::Place({1e30f, -1e30f}, {4.f, 3.f}, 1e30f, false, {}, {});
    // Converting 1e30 to a 32-bit integer would be undefined, so the origin has to be bounded
    // first, here below 33554432.
    EXPECT_LT(std::abs(far.originX), 1 << 25);
}

} // namespace
} // namespace ms
