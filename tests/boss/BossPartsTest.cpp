// The boss's small parts on a bare scene: the corruption of a name, the health bar, the rune flash.

#include "platform/SceneTestSupport.h"

#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/boss/GlitchText.h"
#include "game/boss/HealthBar.h"
#include "game/boss/StepGlitch.h"

#include <gtest/gtest.h>
#include <string>

namespace ms {
namespace {

size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

TEST(StepGlitch, EachStepCorruptsAFlooredShareOfTheCharacters) {
    test::BareScene t;
    auto& obj = t.scene->CreateObject("Name");
    auto& text = obj.AddComponent<TextMesh>();
    text.text = "FLUSH";
    auto& glitch = obj.AddComponent<StepGlitch>();
    glitch.m_text = &text;
    glitch.Initialize(3);
    // A third of five is one character, two thirds three, the whole five (spaces would go too).
    for (int expected : {1, 3, 5}) {
        glitch.Step();
        EXPECT_EQ(Count(text.text, "AncientRunes SDF"), static_cast<size_t>(expected)) << text.text;
    }
    EXPECT_TRUE(glitch.FullyGlitched());
    glitch.Step();
    EXPECT_FLOAT_EQ(glitch.m_glitchPercent, 1.f) << "it never passes whole";
    glitch.Reset();
    EXPECT_FLOAT_EQ(glitch.m_glitchPercent, 0.f);
    EXPECT_EQ(Count(text.text, "AncientRunes SDF"), 5u) << "a reset leaves the text as it shows";
    // A name in another script is corrupted a whole character at a time.
    text.text = "フラッシュ";
    glitch.Initialize(5);
    glitch.Step();
    EXPECT_EQ(Count(text.text, "AncientRunes SDF"), 1u);
    EXPECT_EQ(StepGlitch::Characters("フラッシュ").size(), 5u);
}

struct Bar {
    test::BareScene t;
    HealthBar* bar = nullptr;
    UIRect* red = nullptr;
    UIRect* yellow = nullptr;

    Bar() {
        auto& obj = t.scene->CreateObject("Health");
        obj.SetActive(false);
        auto rect = [&](const char* name) {
            auto& r = t.scene->CreateObject(name, &obj).AddComponent<UIRect>();
            r.size = {500.f, 20.f};
            return &r;
        };
        red = rect("Red");
        yellow = rect("Yellow");
        bar = &obj.AddComponent<HealthBar>();
        bar->m_redBar = red;
        bar->m_yellowBar = yellow;
        bar->m_maxHealthInHitPoints = 100;
        bar->m_spawnInSpeed = 1000.f;
        obj.SetActive(true);
        t.Step(60);
    }
};

TEST(HealthBar, FillsThenTrailsBlowsAndRunsAheadOfHeals) {
    Bar b;
    EXPECT_EQ(b.bar->GetHealth(), 100);
    EXPECT_FLOAT_EQ(b.red->size.x, 500.f);
    EXPECT_FLOAT_EQ(b.yellow->size.x, 500.f);
    // A blow: the red bar drops at once, the yellow follows half a second later.
    b.bar->DealDamage(30);
    EXPECT_EQ(b.bar->GetHealth(), 70);
    EXPECT_FLOAT_EQ(b.red->size.x, 350.f);
    EXPECT_FLOAT_EQ(b.yellow->size.x, 500.f);
    b.t.Step(20);
    b.bar->DealDamage(20); // a second blow cancels the first catch-up and starts its own
    b.t.Step(20);
    EXPECT_FLOAT_EQ(b.yellow->size.x, 500.f);
    b.t.Step(12);
    EXPECT_FLOAT_EQ(b.yellow->size.x, 250.f);
    // A heal: the yellow bar runs ahead, the red catches up.
    b.bar->DealDamage(-10);
    EXPECT_EQ(b.bar->GetHealth(), 60);
    EXPECT_FLOAT_EQ(b.yellow->size.x, 300.f);
    EXPECT_FLOAT_EQ(b.red->size.x, 250.f);
    b.t.Step(32);
    EXPECT_FLOAT_EQ(b.red->size.x, 300.f);
    // The hit points stay within 0 .. maximum.
    b.bar->DealDamage(1000);
    EXPECT_EQ(b.bar->GetHealth(), 0);
    b.bar->DealDamage(-1000);
    EXPECT_EQ(b.bar->GetHealth(), 100);
    b.bar->DealDamage(INT32_MIN);
    EXPECT_EQ(b.bar->GetHealth(), 100);
    // Charged up again, the red bar grows from where it stands.
    b.bar->DealDamage(100);
    b.t.Step(40);
    b.bar->ChargeHealthUp();
    EXPECT_EQ(b.bar->GetHealth(), 100);
    b.t.Step(6);
    EXPECT_NEAR(b.red->size.x, 100.f, 1.f);
    b.t.Step(60);
    EXPECT_FLOAT_EQ(b.red->size.x, 500.f);
}

TEST(GlitchText, FlashesItsMarkedPartInRunesEachTimeItIsShown) {
    test::BareScene t;
    auto& obj = t.scene->CreateObject("Title");
    obj.SetActive(false);
    auto& text = obj.AddComponent<TextMesh>();
    auto& flash = obj.AddComponent<GlitchText>();
    flash.m_string = "THE {0}SLEEPER{1} BELOW";
    flash.m_realText = &text;
    obj.SetActive(true);
    EXPECT_EQ(text.text, "THE <size=140%><font=\"AncientRunes SDF\">SLEEPER</font></size>  BELOW");
    t.Step(10);
    EXPECT_EQ(text.text, "THE SLEEPER BELOW");
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_NE(text.text.find("AncientRunes"), std::string::npos);
}

} // namespace
} // namespace ms
