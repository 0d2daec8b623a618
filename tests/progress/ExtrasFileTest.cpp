// The record beside the save, extras.json: read as carefully as the save, never at player.json's cost.
#include "support/SaloonFixture.h"

#include "game/cards/DealNumbers.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/ExtrasFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

// Each test runs the whole game on the fixture's storage and then looks at the record's file, the
// live settings and the log. Some write a bad record by hand and call Restart, so the game has to
// read it as it would at start-up. Changes made through the settings or the record reach the file
// only when a frame has run, which is why tests call Advance before they read it back. Restart
// empties the log before the reload, so a message found afterwards comes from that reload.
class Extras : public test::SaloonFixture {
protected:
    std::optional<std::string> File(const std::string& name) { return platform->GetStorage().ReadText(name); }
    void Write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(platform->GetStorage().WriteAtomic(name, text));
    }
    ExtrasFile& Record() { return S().Get<ExtrasFile>(); }
    DisplaySettings& Display() { return S().Get<DisplaySettings>(); }
    void Restart() {
        platform->GetLog().ClearLines();
        runner->Reload();
        Settle();
    }
};

TEST_F(Extras, TheSettingsAndTheDealOutliveTheTable) {
    Settle();
    ASSERT_TRUE(File(ExtrasFile::kFileName)) << "the first game's deal is kept as it begins";
    Display().NextSpeed();
    Display().ToggleFourColourDeck();
    Display().NextInterfaceScale();
    const int64_t deal = S().Get<DealNumbers>().Current();
    Advance(0.1);
    const auto saved = File(ExtrasFile::kFileName);
    ASSERT_TRUE(saved) << "a change is written at the end of its frame";
    EXPECT_EQ(nlohmann::json::parse(*saved)["Settings"]["Speed"], 2);
    Restart();
    EXPECT_EQ(Display().Speed(), 2);
    EXPECT_EQ(S().TimeScale(), 2.f) << "the game's clock runs at the saved speed";
    EXPECT_TRUE(Display().FourColourDeck());
    EXPECT_EQ(Display().Current().InterfaceScale, 125);
    EXPECT_EQ(S().Get<DealNumbers>().Current(), deal) << "the game on the table keeps its deal";
}

// The first two texts differ in kind: one is no JSON, the other is valid JSON but an array instead
// of an object. Both, and the object cut short, must be set aside byte for byte, and each pass
// must replace the copy left by the pass before.
TEST_F(Extras, AnUnreadableRecordIsKeptAsideAndTheSaveIsUntouched) {
    Settle();
    Advance(1.0);
    const auto save = File(Player::GetSaveFileName());
    ASSERT_TRUE(save);
    for (const char* text : {"not json at all", "[1, 2, 3]", "{\"Settings\": "}) {
        SCOPED_TRACE(text);
        Write(ExtrasFile::kFileName, text);
        Restart();
        EXPECT_EQ(File(std::string(ExtrasFile::kFileName) + ExtrasFile::kCorruptSuffix), text);
        EXPECT_TRUE(platform->GetLog().Contains("kept it as extras.json.corrupt and starting a new record"));
        EXPECT_EQ(Display().Current(), ExtrasData::Options{});
        EXPECT_TRUE(Record().IsLoaded());
    }
    EXPECT_EQ(File(Player::GetSaveFileName()), save) << "player.json is never touched by the record";
    EXPECT_FALSE(File(std::string(Player::GetSaveFileName()) + Player::kCorruptSuffix));
}

// This record parses, so it is used with its values pulled into range: speed 3 becomes 2 and scale
// 990 becomes 150. The original text is still copied aside, since the next write would lose it.
TEST_F(Extras, ValuesPlayCannotReachAreReadAsTheNearestAndTheFileKeptFirst) {
    const std::string text = R"({"Settings": {"Speed": 3, "InterfaceScale": 990}})";
    Write(ExtrasFile::kFileName, text);
    Restart();
    EXPECT_EQ(Display().Speed(), 2);
    EXPECT_EQ(Display().Current().InterfaceScale, 150);
    EXPECT_TRUE(platform->GetLog().Contains("extras.json: Settings.Speed 3 is no speed the game offers"));
    EXPECT_EQ(File(std::string(ExtrasFile::kFileName) + ExtrasFile::kCorruptSuffix), text);
}

TEST_F(Extras, AFolderInTheRecordsPlaceIsNoRecordAndTheGamePlaysOn) {
    // A folder under the record's name makes the read itself fail, unlike a file with bad text.
    std::filesystem::create_directory(platform->GetStorage().PathOf(ExtrasFile::kFileName));
    Restart();
    EXPECT_TRUE(Record().IsLoaded());
    EXPECT_TRUE(platform->GetLog().Contains("extras.json cannot be read"));
    EXPECT_NE(Row().GetCard(0), nullptr) << "the table is dealt all the same";
}

TEST_F(Extras, ResettingTheProgressClearsTheRecordButKeepsTheDisplaySettings) {
    Settle();
    Display().ToggleHighContrast();
    // One recorded game gives the reset something to clear, and high contrast gives it something
    // to keep.
    Record().Edit().RecordGame({"2025-06-01", 300, 7, false});
    Advance(0.1);
    GoTo(Location::Shop);
    GoTo(Location::Settings);
    ASSERT_TRUE(TapSetting(Setting::ResetProgress));
    ASSERT_TRUE(TapSetting(Setting::ResetProgress));
    Settle();
    EXPECT_TRUE(Display().HighContrast());
    EXPECT_EQ(Record().Data().Stats.GamesPlayed, 0);
    EXPECT_TRUE(Record().Data().History.empty());
}

} // namespace
} // namespace ms
