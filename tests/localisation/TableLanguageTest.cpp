// The language on the whole table: the start-up choice, the L key, the saved preference.
#include "LocalisationTestSupport.h"
#include "backend/headless/HeadlessRunner.h"
#include "engine/TextMesh.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "scene/TableScene.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

// Every English text with a marker in front stands in for a translation.
std::string MarkedCopy(const std::string& english, const std::string& marker) {
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t end = english.find("\r\n", pos);
        const std::string line =
            english.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        const size_t comma = line.find(',');
        out += line.substr(0, comma + 1) + marker + line.substr(comma + 1);
        if (end == std::string::npos)
            return out;
        out += "\r\n";
        pos = end + 2;
    }
}

class TableLanguage : public testing::Test {
protected:
    test::StringsPlatform platform{true};
    std::unique_ptr<HeadlessRunner> runner;

    void Start(const std::string& deviceLanguage) {
        platform.SetSystemLanguage(deviceLanguage);
        platform.RemoveStrings("French");
        platform.WriteStrings("French", MarkedCopy(platform.ReadStrings("English"), "FR "));
        platform.RemoveStrings("Italian"); // stands for a language whose file is still to come
        // A player who has been here before, so the table opens on a welcome line, confirmed away.
        if (!platform.GetStorage().Exists("player.json"))
            platform.GetStorage().WriteAtomic("player.json", test::ReturningPlayerSave());
        if (runner)
            runner->Reload();
        else
            runner =
                std::make_unique<HeadlessRunner>(platform, [](Platform& p) { return BuildTableScene(p); });
        runner->Advance(3.0);
        runner->KeyTap(Key::Enter);
        runner->Advance(2.0); // the box closes and the table's first cards are dealt
    }
    LocalizationManager& Loc() { return runner->GetScene().Get<LocalizationManager>(); }
    std::string DealLabel() {
        GameObject* label = runner->GetScene().FindObject("Deal Label");
        return label && label->GetComponent<TextMesh>() ? label->GetComponent<TextMesh>()->text : "<none>";
    }
    std::string SavedLanguage() {
        const auto text = platform.GetStorage().ReadText("player.json");
        if (!text)
            return "<no save>";
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        return j.is_object() && j.contains("PreferredLanguage") ? j["PreferredLanguage"].get<std::string>()
                                                                : "<none>";
    }
};

TEST_F(TableLanguage, FirstStartTakesTheDeviceLanguage) {
    Start("French");
    EXPECT_EQ(Loc().GetCurrentLanguage(), Language::French);
    EXPECT_EQ(DealLabel(), "FR DEAL");
}

TEST_F(TableLanguage, ADeviceLanguageWithoutStringsStartsInEnglish) {
    Start("Korean");
    EXPECT_EQ(Loc().GetCurrentLanguage(), Language::English);
    EXPECT_EQ(DealLabel(), "DEAL");
}

TEST_F(TableLanguage, TheLKeyChangesEveryTextAndTheChoiceIsSavedAndRestored) {
    Start("English");
    platform.GetLog().ClearLines();
    runner->KeyTap(Key::L);
    EXPECT_EQ(Loc().GetCurrentLanguage(), Language::French);
    EXPECT_EQ(DealLabel(), "FR DEAL");
    EXPECT_TRUE(platform.GetLog().Contains("Saving"));
    EXPECT_EQ(SavedLanguage(), "French");

    // The next start takes the saved choice over the device's language.
    Start("English");
    EXPECT_EQ(Loc().GetCurrentLanguage(), Language::French);
    EXPECT_EQ(DealLabel(), "FR DEAL");

    // On to a language without strings: English. (The save is dropped while the saved table waits
    // for the welcome line; the next save point writes the language then current.)
    runner->KeyTap(Key::L);
    EXPECT_EQ(Loc().GetCurrentLanguage(), Language::English);
    EXPECT_EQ(DealLabel(), "DEAL");
    EXPECT_TRUE(platform.GetLog().Contains("Strings/Italian: no such string file; using English"));
}

} // namespace
} // namespace ms
