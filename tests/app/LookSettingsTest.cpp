// The display settings as the renderer draws them: the four-colour deck and the high-contrast sheet.
#include "backend/sdl/CardArt.h"
#include "backend/sdl/OnceLog.h"
#include "backend/sdl/UiArt.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <utility>

namespace ms::test {
namespace {

// Members are built from top to bottom, so each one here exists before a later one takes it: the
// log first, then the once-log and fonts, then the art. Moving `art` up would hand it members not
// yet constructed.
struct Kit {
    Log log;
    OnceLog once{log};
    FontLibrary fonts{log};
    CardArt art{fonts, once};
};

// The share of a card's pixels that lean to each hue: red, green, blue.
struct Hues {
    float red = 0, green = 0, blue = 0;
};
Hues HuesOf(const Canvas& c) {
    Hues h;
    // The share is of the whole canvas, clear corners included. A 140 by 196 face has 27,440
    // pixels, so a share of 0.01 is about 274 of them.
    const float n = static_cast<float>(c.Width() * c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const Rgba p = c.Get(x, y);
            if (p.a < 0.5f)
                continue;
            if (p.r > p.g + 0.25f && p.r > p.b + 0.25f)
                h.red += 1.f / n;
            // Green needs only a small lead over blue, so a bluish green such as (0.1, 0.5, 0.4)
            // still counts as green. No pixel can count for two hues, since each test wants its
            // own channel to be the largest.
            if (p.g > p.r + 0.15f && p.g > p.b + 0.05f)
                h.green += 1.f / n;
            if (p.b > p.r + 0.25f && p.b > p.g + 0.15f)
                h.blue += 1.f / n;
        }
    return h;
}

Canvas Face(Kit& kit, int index, bool fourColour) {
    CardLook look;
    look.kind = CardLook::Kind::Standard;
    look.index = index;
    look.fourColour = fourColour;
    return kit.art.Paint(look, 140, 196);
}

TEST(LookSettings, TheFourColourDeckInksClubsGreenAndDiamondsBlueAndLeavesTheOthers) {
    Kit kit;
    // Thirteen cards to a suit, so the same rank lies 13 apart: 5, 5 + 13 = 18, 5 + 26 = 31, 5 +
    // 39 = 44.
    constexpr int kSevenOf[4] = {5, 18, 31, 44}; // clubs, diamonds, hearts, spades
    const Hues clubs = HuesOf(Face(kit, kSevenOf[0], true)), diamonds = HuesOf(Face(kit, kSevenOf[1], true));
    EXPECT_GT(clubs.green, 0.01f);
    EXPECT_GT(diamonds.blue, 0.01f);
    EXPECT_LT(diamonds.red, 0.001f) << "no red ink is left on a diamond";
    // Exactly zero is a fair demand: the share starts at 0 and grows only when a pixel passes the
    // test.
    EXPECT_EQ(HuesOf(Face(kit, kSevenOf[1], false)).blue, 0.f);
    EXPECT_GT(HuesOf(Face(kit, kSevenOf[1], false)).red, 0.01f);
    for (int hearts : {kSevenOf[2], kSevenOf[3]}) {
        const Hues with = HuesOf(Face(kit, hearts, true)), without = HuesOf(Face(kit, hearts, false));
        // Equal floats are expected because both sums add the same 1/n once for each matching
        // pixel.
        EXPECT_EQ(with.red, without.red) << hearts;
        EXPECT_EQ(with.green, without.green) << hearts;
    }
    CardLook a, b;
    b.fourColour = true;
    EXPECT_NE(a.Key(), b.Key()) << "each look is a texture of its own";
}

TEST(LookSettings, TheHighContrastSheetIsPlainWhiteInsideAFirmEdge) {
    const Canvas paper = UiArt::PlainPaper(200, 300, 1.f);
    const Rgba inside = paper.Get(100, 150), edge = paper.Get(1, 150);
    EXPECT_GT(inside.r, 0.99f);
    EXPECT_GT(inside.b, 0.99f);
    EXPECT_LT(edge.r + edge.g + edge.b, 0.3f);
}

TEST(LookSettings, TheHighContrastCursorIsBrightYellowOnBlack) {
    // The frame's corner arms: along the top edge, a little in from the corner.
    auto arm = [](const Canvas& c) {
        // The starting values make an empty column fail: with no opaque pixel, `darkest` stays
        // white and `brightest` stays black.
        Rgba brightest{0.f, 0.f, 0.f, 0.f}, darkest{1.f, 1.f, 1.f, 0.f};
        for (int y = 0; y < 16; ++y) {
            const Rgba p = c.Get(30, y);
            if (p.a < 0.5f)
                continue;
            // Blue has no say in this ranking, so white could win over yellow; the check on
            // `yellow.b` tells them apart.
            if (p.r + p.g > brightest.r + brightest.g)
                brightest = p;
            if (p.r + p.g + p.b < darkest.r + darkest.g + darkest.b)
                darkest = p;
        }
        return std::pair{brightest, darkest};
    };
    const auto [brass, rim] = arm(UiArt::Cursor(120, 120, 1.f, false, false));
    const auto [yellow, black] = arm(UiArt::Cursor(120, 120, 1.f, false, true));
    EXPECT_GT(yellow.r, 0.99f);
    EXPECT_GT(yellow.g, 0.85f);
    EXPECT_LT(yellow.b, 0.1f);
    EXPECT_GT(yellow.g, brass.g) << "brighter than the brass";
    EXPECT_LT(black.r + black.g + black.b, 0.05f);
    EXPECT_GT(rim.r + rim.g + rim.b, black.r + black.g + black.b) << "the plain rim is dark brown";
}

} // namespace
} // namespace ms::test
