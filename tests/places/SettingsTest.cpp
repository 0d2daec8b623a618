/*
 * Plays the Settings place through the saloon fixture: a tap on an entry goes in, and the effects
 * are read from the player's flags, the entry's caption and the saved player.json. Each test
 * begins already standing at Settings, because the set-up walks there first. Tests that leave,
 * reload or reset must let the scene settle again before they look at it. The platform stands in
 * for the outside world, recording opened pages, log lines and the request to quit.
 */
#include "support/SaloonFixture.h"

#include "engine/TextMesh.h"
#include "game/audio/MusicManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/Credits.h"
#include "game/progress/SettingsManager.h"
#include "scene/SaloonLayout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

class Settings : public test::SaloonFixture {
protected:
    // The opening has to settle before the first move, and the way to Settings leads through the
    // Shop.
    void SetUp() override {
        Settle();
        GoTo(Location::Shop);
        GoTo(Location::Settings);
    }
    // With no file yet this gives a null JSON value. Indexing that yields null again, so a
    // comparison with a real value fails as an ordinary expectation instead of throwing.
    nlohmann::json SavedFile() {
        auto text = platform->GetStorage().ReadText("player.json");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // Compares by string key and not by the shown words, so the captions can be checked whatever
    // the language.
    std::string CaptionOf(Setting type) { return Entry(type)->m_text->GetStringID(); }
};

TEST_F(Settings, EachSwitchIsSavedAndRestored) {
    // The Vibration entry is hidden until something can vibrate, and it takes a frame to appear;
    // without these two lines the third case would have nothing to tap.
    platform->SetCanVibrate(true);
    Advance(0.1);
    struct Case {
        Setting type;
        const char* member;
        bool Player::*flag;
        const char* onKey;
        const char* offKey;
    };
    const Case cases[] = {
        {Setting::Music, "MusicOn", &Player::MusicOn, "SETTINGS_MUSIC_ON", "SETTINGS_MUSIC_OFF"},
        {Setting::SFX, "SFXOn", &Player::SFXOn, "SETTINGS_SFX_ON", "SETTINGS_SFX_OFF"},
        {Setting::Vibration, "VibrationOn", &Player::VibrationOn, "SETTINGS_VIBRATION_ON",
         "SETTINGS_VIBRATION_OFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The starting value is read and not assumed, as the three switches do not all start the
        // same way.
        const bool before = ThePlayer().*c.flag;
        EXPECT_EQ(CaptionOf(c.type), before ? c.onKey : c.offKey);
        ASSERT_TRUE(TapSetting(c.type));
        EXPECT_EQ(ThePlayer().*c.flag, !before);
        EXPECT_EQ(CaptionOf(c.type), !before ? c.onKey : c.offKey);
        EXPECT_EQ(SavedFile()[c.member], !before) << "written at once";
    }
    EXPECT_FALSE(S().Get<MusicManager>().IsEnabled()) << "the music follows its switch";
    runner->Reload();
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The loop flipped each switch once and left only Vibration on, so Music and SFX must come
        // back off. Captions are checked as well, since they have to follow the restored flags.
        EXPECT_EQ(ThePlayer().*c.flag, c.type == Setting::Vibration);
        EXPECT_EQ(CaptionOf(c.type), c.type == Setting::Vibration ? c.onKey : c.offKey);
    }
}

TEST_F(Settings, MusicTappedTwiceSavesTwiceAndEndsWhereItStarted) {
    const bool before = ThePlayer().MusicOn;
    // Drops the lines logged while walking here, so that the count below covers the two taps
    // alone.
    platform->GetLog().ClearLines();
    ASSERT_TRUE(TapSetting(Setting::Music));
    ASSERT_TRUE(TapSetting(Setting::Music));
    EXPECT_EQ(ThePlayer().MusicOn, before);
    EXPECT_EQ(std::count(platform->GetLog().Lines().begin(), platform->GetLog().Lines().end(), "Saving"), 2);
}

TEST_F(Settings, TheVibrationEntryShowsWhileSomethingCanVibrate) {
    GameObject& vibration = Entry(Setting::Vibration)->gameObject();
    GameObject& reset = Entry(Setting::ResetProgress)->gameObject();
    EXPECT_FALSE(vibration.ActiveSelf());
    std::string why;
    EXPECT_FALSE(TapTargets(S()).Find("settings Vibration", why));
    // Measured while Vibration is hidden. The entry below must move to a smaller z when it shows,
    // and return to this very depth when it hides.
    const float resetDepth = reset.localPosition.z;
    platform->SetCanVibrate(true); // a gamepad that rumbles is plugged in
    Advance(0.1);
    EXPECT_TRUE(vibration.ActiveSelf());
    EXPECT_LT(reset.localPosition.z, resetDepth) << "the entries below make room";
    EXPECT_GT(vibration.localPosition.z, reset.localPosition.z);
    platform->SetCanVibrate(false);
    Advance(0.1);
    EXPECT_FALSE(vibration.ActiveSelf());
    EXPECT_FLOAT_EQ(reset.localPosition.z, resetDepth);
}

TEST_F(Settings, ResetAsksFirstAndAVisitElsewhereCancelsTheQuestion) {
    ThePlayer().Bank = 120;
    ThePlayer().SavePlayerData();
    ASSERT_TRUE(TapSetting(Setting::ResetProgress));
    EXPECT_EQ(CaptionOf(Setting::ResetProgress), "SETTINGS_DELETE_PROGRESS_CONFIRM_BUTTON_TEXT");
    // The first Escape leaves Settings and the second comes back. Each is given 1.1 seconds, so
    // that the move is over before the next key.
    Escape();
    Advance(1.1);
    Escape();
    Advance(1.1);
    ASSERT_EQ(Game().m_location, Location::Settings);
    EXPECT_EQ(CaptionOf(Setting::ResetProgress), "SETTINGS_DELETE_PROGRESS_BUTTON_TEXT");
    ASSERT_TRUE(TapSetting(Setting::ResetProgress));
    // Had the first question survived the visit, this tap would have confirmed it and emptied the
    // bank.
    EXPECT_EQ(ThePlayer().Bank, 120) << "the second tap after a visit only asks again";
    EXPECT_EQ(SavedFile()["Bank"], 120);
}

TEST_F(Settings, ConfirmedResetStartsANewPlayerAndKeepsTheSettings) {
    ThePlayer().Bank = 120;
    ThePlayer().GamePlayed(300);
    ASSERT_TRUE(TapSetting(Setting::Music)); // music off, saved
    ASSERT_TRUE(TapSetting(Setting::ResetProgress));
    // The scene's clock tells whether the scene was rebuilt: it is past one second before the
    // confirming tap and must have started over right after it.
    ASSERT_GT(S().Time(), 1.0);
    ASSERT_TRUE(TapSetting(Setting::ResetProgress));
    ASSERT_LT(S().Time(), 0.1) << "the table is rebuilt";
    Settle();
    EXPECT_EQ(ThePlayer().Bank, 0);
    EXPECT_TRUE(ThePlayer().m_topScores.empty());
    EXPECT_FALSE(ThePlayer().MusicOn) << "settings are not progress";
    EXPECT_TRUE(ThePlayer().SFXOn);
    EXPECT_EQ(Game().m_location, Location::Table);
    EXPECT_EQ(static_cast<int32_t>(ThePlayer().TrackedChallenge), -1);
    EXPECT_NE(Row().GetCard(0), nullptr) << "a new game is dealt";
    EXPECT_EQ(SavedFile()["Bank"], 0);
    EXPECT_EQ(SavedFile()["MusicOn"], false);
}

TEST_F(Settings, TheOtherEntriesDoWhatTheySay) {
    ASSERT_TRUE(TapSetting(Setting::Ostrel));
    ASSERT_EQ(platform->OpenedUrls().size(), 1u);
    EXPECT_EQ(platform->OpenedUrls()[0], saloon::kMakerPage);

    ASSERT_TRUE(TapSetting(Setting::Language));
    // The next language of the cycle, as the L key goes; the entry names it in its own words.
    EXPECT_EQ(S().Get<LocalizationManager>().GetCurrentLanguage(), Language::French);
    // The expected text has a no-break space before the colon; an ordinary space would not match.
    EXPECT_EQ(Entry(Setting::Language)->m_text->m_text->text, "Langue\u00a0: fran\u00e7ais");

    ASSERT_TRUE(TapSetting(Setting::Credits));
    EXPECT_TRUE(S().Get<Credits>().IsActive());
    runner->Click({100.f, 100.f});
    EXPECT_FALSE(S().Get<Credits>().IsActive());

    // Checked before the tap too, so that the request seen afterwards can only come from the Quit
    // entry.
    EXPECT_FALSE(platform->QuitRequested());
    ASSERT_TRUE(TapSetting(Setting::Quit));
    EXPECT_TRUE(platform->QuitRequested());
}

TEST_F(Settings, TheVersionIsPrintedOnTheDesk) {
    bool found = false;
    for (VersionText* v : S().FindAll<VersionText>())
        found = found || v->m_text->text == "v" + platform->VersionText();
    EXPECT_TRUE(found);
}

} // namespace
} // namespace ms
