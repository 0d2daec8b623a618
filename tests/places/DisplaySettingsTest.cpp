// The settings table's second column: the deals, the statistics and how the game moves and looks.
#include "support/SaloonFixture.h"

#include "engine/UI.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/SettingsManager.h"
#include "play/StateDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

// Each test begins at the settings table, reached through the bar, so the column's entries are in
// view and can be tapped.
class SecondColumn : public test::SaloonFixture {
protected:
    void SetUp() override {
        Settle();
        GoTo(Location::Shop);
        GoTo(Location::Settings);
    }
    std::string CaptionOf(Setting type) { return Entry(type)->m_text->GetStringID(); }
    // The dump is taken and parsed anew on each call, so a value read after a tap is not one left
    // over from before it.
    nlohmann::json Dump() { return nlohmann::json::parse(DumpState(S())); }
};

TEST_F(SecondColumn, EachDisplaySettingStepsThroughItsValuesAndSaysSo) {
    struct Step {
        Setting type;
        const char* field;
        std::vector<std::pair<nlohmann::json, const char*>> values; // after each tap, from the start
    };
    const Step steps[] = {
        {Setting::Speed,
         "speed",
         {{1, "SETTINGS_SPEED_1X"}, {2, "SETTINGS_SPEED_2X"}, {4, "SETTINGS_SPEED_4X"}}},
        {Setting::ReducedMotion,
         "reducedMotion",
         {{false, "SETTINGS_REDUCED_MOTION_OFF"}, {true, "SETTINGS_REDUCED_MOTION_ON"}}},
        {Setting::FourColourDeck,
         "fourColourDeck",
         {{false, "SETTINGS_FOUR_COLOUR_OFF"}, {true, "SETTINGS_FOUR_COLOUR_ON"}}},
        {Setting::Contrast,
         "contrast",
         {{"normal", "SETTINGS_CONTRAST_NORMAL"}, {"high", "SETTINGS_CONTRAST_HIGH"}}},
        {Setting::InterfaceScale,
         "interfaceScale",
         {{100, "SETTINGS_INTERFACE_SCALE"},
          {125, "SETTINGS_INTERFACE_SCALE"},
          {150, "SETTINGS_INTERFACE_SCALE"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.field);
        // The loop runs one pass beyond the list to prove that the values wrap. Speed has three,
        // so i goes from 0 to 3, and 3 % 3 expects 1X again. The checks come before the tap, so
        // the first pass sees the starting value untouched.
        for (size_t i = 0; i <= step.values.size(); ++i) {
            const auto& [value, caption] = step.values[i % step.values.size()];
            EXPECT_EQ(Dump()[step.field], value);
            EXPECT_EQ(CaptionOf(step.type), caption);
            ASSERT_TRUE(TapSetting(step.type));
        }
    }
    // The three scales share one caption key, so only the argument tells them apart. The loop
    // above tapped this entry four times from 100, through 125, 150 and 100, to 125.
    EXPECT_EQ(Entry(Setting::InterfaceScale)->m_text->m_formatterArgs, (std::vector<std::string>{"125"}));
}

TEST_F(SecondColumn, TheInterfaceScaleGrowsThePanelsAsFarAsTheScreenHasRoom) {
    auto& display = S().Get<DisplaySettings>();
    // With no panels the loop below would pass without checking anything.
    ASSERT_FALSE(display.m_scaledPanels.empty());
    display.NextInterfaceScale();
    display.NextInterfaceScale();
    for (UIRect* panel : display.m_scaledPanels) {
        SCOPED_TRACE(panel->gameObject().name);
        // A panel may stop short of 1.5 where the canvas has no room for it, but it may not shrink
        // below its normal size.
        EXPECT_GE(panel->scale, 1.f);
        EXPECT_LE(panel->scale, 1.5f);
        // The rectangle is x, y, width and height, so x + z and y + w are its far edges. Half a
        // canvas unit is left for rounding.
        const glm::vec4 r = panel->CanvasRect();
        EXPECT_GE(r.x, -0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.x + r.z, UIRect::kCanvasWidth + 0.5f);
        EXPECT_LE(r.y + r.w, UIRect::kCanvasHeight + 0.5f);
    }
    // The pad grows and its keys still take a press where they are drawn.
    ASSERT_TRUE(TapSetting(Setting::DealNumber));
    ASSERT_TRUE(TapTarget({"dealpad", "7"}));
    EXPECT_EQ(Dump()["dealPad"], "7");
}

TEST_F(SecondColumn, BothColumnsStandSideBySideFromTheTop) {
    auto& panel = S().Get<SettingsManager>();
    ASSERT_EQ(panel.m_secondColumn.size(), 9u) << "a header and eight entries";
    // Rows run down the table with falling z: equal z puts the tops of the two columns level, and
    // each later entry must lie below the one before.
    EXPECT_EQ(panel.m_secondColumn[0]->localPosition.z, panel.m_elements[0]->localPosition.z);
    for (size_t i = 1; i < panel.m_secondColumn.size(); ++i)
        EXPECT_LT(panel.m_secondColumn[i]->localPosition.z, panel.m_secondColumn[i - 1]->localPosition.z);
    const auto names = PlacesInView();
    for (const char* name : {"settings DealNumber", "settings DailyDeal", "settings Statistics",
                             "settings Speed", "settings ReducedMotion", "settings FourColourDeck",
                             "settings Contrast", "settings InterfaceScale"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(CaptionOf(Setting::DealNumber), "SETTINGS_DEAL_NUMBER")
        << "the game on the table has its number";
}

} // namespace
} // namespace ms
