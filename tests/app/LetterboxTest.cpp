/*
 * Checks two separate helpers of the SDL backend. Letterbox fits the 1920x1080 canvas into an
 * output of another shape and maps points both ways between them. The locale functions turn the
 * system's language and country codes into the game's language names and choose one from a list in
 * order of preference.
 */
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/LocaleLanguage.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

TEST(Letterbox, FitsTheCanvasCentredWithBarsOnTheLongSides) {
    struct Case {
        int w, h;
        float scale;
        int x, y, width, height;
    };
    // The smaller of the two side ratios is the scale, and what is left over is split evenly. For
    // 800x800 that is 800/1920, giving a picture 450 high with (800 - 450) / 2 = 175 above it.
    const Case cases[] = {
        {1920, 1080, 1.f, 0, 0, 1920, 1080},
        {3840, 2160, 2.f, 0, 0, 3840, 2160}, // high-DPI output
        {1280, 720, 2.f / 3.f, 0, 0, 1280, 720},
        {1920, 1440, 1.f, 0, 180, 1920, 1080}, // 4:3: bars above and below
        {2560, 1080, 1.f, 320, 0, 1920, 1080}, // ultra-wide: bars at the sides
        {800, 800, 800.f / 1920.f, 0, 175, 800, 450},
    };
    for (const Case& c : cases) {
        Letterbox lb(c.w, c.h);
        EXPECT_FLOAT_EQ(lb.Scale(), c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(lb.X(), c.x) << c.w << "x" << c.h;
        EXPECT_EQ(lb.Y(), c.y) << c.w << "x" << c.h;
        EXPECT_EQ(lb.Width(), c.width) << c.w << "x" << c.h;
        EXPECT_EQ(lb.Height(), c.height) << c.w << "x" << c.h;
        // The canvas's corners land inside the output.
        const glm::vec2 br = lb.ToOutput({1920.f, 1080.f});
        EXPECT_LE(br.x, static_cast<float>(c.w) + 0.5f);
        EXPECT_LE(br.y, static_cast<float>(c.h) + 0.5f);
    }
}

TEST(Letterbox, PointsRoundTripAndFingersMapThroughTheBars) {
    Letterbox lb(1920, 1440);
    const glm::vec2 p{123.f, 456.f};
    const glm::vec2 back = lb.ToCanvas(lb.ToOutput(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    // The middle of the window is the middle of the canvas; the very top is above it (in the bar).
    const glm::vec2 mid = lb.NormalizedToCanvas({0.5f, 0.5f});
    EXPECT_NEAR(mid.x, 960.f, 1e-3f);
    EXPECT_NEAR(mid.y, 540.f, 1e-3f);
    // The scale is 1 here with bars of 180, so the top edge maps to -180: points in a bar are not
    // clamped to the canvas.
    EXPECT_LT(lb.NormalizedToCanvas({0.5f, 0.f}).y, 0.f);
    EXPECT_FALSE(lb.ContainsOutput({10.f, 10.f}));
    EXPECT_TRUE(lb.ContainsOutput({10.f, 200.f}));
}

TEST(Letterbox, DegenerateSizesStayUsable) {
    // A positive scale matters because mapping back to the canvas has to undo it.
    Letterbox lb(0, 0);
    EXPECT_GT(lb.Scale(), 0.f);
    EXPECT_GE(lb.Width(), 1);
    EXPECT_GE(lb.Height(), 1);
}

TEST(LocaleLanguage, NamesTheGamesLanguages) {
    struct Case {
        const char* lang;
        const char* country;
        const char* name;
    };
    // The country decides only between the two Chinese scripts, and a script tag in the language
    // can do so by itself. Case is ignored, a region may be joined on as in "pt-BR", and an
    // unknown code gives an empty name.
    const Case cases[] = {
        {"en", "US", "English"},
        {"en", "", "English"},
        {"de", "DE", "German"},
        {"de", "AT", "German"},
        {"fr", "CA", "French"},
        {"es", "MX", "Spanish"},
        {"it", "", "Italian"},
        {"pt", "BR", "Portuguese"},
        {"ja", "JP", "Japanese"},
        {"zh", "CN", "ChineseSimplified"},
        {"zh", "", "ChineseSimplified"},
        {"zh", "SG", "ChineseSimplified"},
        {"zh", "TW", "ChineseTraditional"},
        {"zh", "HK", "ChineseTraditional"},
        {"zh_Hant", "", "ChineseTraditional"},
        {"DE", "", "German"},
        {"pt-BR", "", "Portuguese"},
        {"nl", "NL", "Dutch"},
        {"ru", "", "Russian"},
        {"xx", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageNameForLocale(c.lang, c.country), c.name) << c.lang << "_" << c.country;
}

TEST(LocaleLanguage, PrefersTheFirstLanguageWithStrings) {
    // Dutch comes first but is passed over for German, which is playable. When nothing in the list
    // is playable, as with Dutch and Russian below, the first language that has a name is
    // returned.
    EXPECT_EQ(SystemLanguageFromLocales({{"nl", "NL"}, {"de", "DE"}}), "German");
    EXPECT_EQ(SystemLanguageFromLocales({{"fr", "FR"}, {"de", "DE"}}), "French");
    EXPECT_EQ(SystemLanguageFromLocales({{"nl", "NL"}, {"ru", ""}}), "Dutch");
    EXPECT_EQ(SystemLanguageFromLocales({{"xx", ""}}), "");
    EXPECT_EQ(SystemLanguageFromLocales({}), "");
    EXPECT_TRUE(IsPlayableLanguage("ChineseSimplified"));
    EXPECT_FALSE(IsPlayableLanguage("ChineseTraditional"));
}

} // namespace
} // namespace ms
