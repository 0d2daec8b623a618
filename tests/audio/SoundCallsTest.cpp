#include "support/ReturningRun.h"
#include "support/SaloonFixture.h"
#include "support/ToolRun.h"

#include "engine/AudioSource.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SFX.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

class SoundCalls : public test::SaloonFixture {
protected:
    void SetUp() override { Settle(); }
    std::vector<std::string> Heard() { return platform->RecordedAudio().TakeEffects(); }
    AudioSource& MusicSource() { return *S().Get<MusicManager>().m_audioSource; }
};

// Every effect is named after its clip; the cards' come in variants ("card_place_2").
bool AllStartWith(const std::vector<std::string>& names, const std::string& prefix) {
    return !names.empty() && std::all_of(names.begin(), names.end(),
                                         [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
}

TEST_F(SoundCalls, TheMusicFadesInOnceTheSaveIsReadAndFollowsThePlaces) {
    Advance(1.5);
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_GE(MusicSource().volume, 0.15f);
    EXPECT_EQ(MusicSource().clip, "music_table");
    Unlock();
    GoTo(Location::Shop);
    GoTo(Location::Tarot);
    Advance(3);
    EXPECT_LT(MusicSource().pitch, 0.92f) << "the tarot reader's table bends the music down";
    GoTo(Location::Shop);
    Advance(3);
    EXPECT_GT(MusicSource().pitch, 0.98f) << "and the shop brings it back";
}

TEST_F(SoundCalls, EachSwitchSilencesItsOwnSoundsOnly) {
    ThePlayer().VibrationOn = true;
    Heard();
    const size_t pulses = platform->Haptics().size();
    TapCard(0);
    EXPECT_TRUE(AllStartWith(Heard(), "card_select_"));
    EXPECT_EQ(platform->Haptics().size(), pulses + 1);

    // Sound effects off: nothing is played, what still sounds is silenced, vibration stays.
    ThePlayer().SFXOn = false;
    Advance(0.05);
    EXPECT_EQ(platform->RecordedAudio().EffectsVolume(), 0.f);
    TapCard(1);
    Tap("cube");
    GoTo(Location::Shop);
    EXPECT_TRUE(Heard().empty());
    EXPECT_GT(platform->Haptics().size(), pulses + 1) << "a tap vibrates without sound";
    EXPECT_TRUE(MusicSource().IsPlaying()) << "the music has its own switch";

    // Vibration off: no pulse; sound back on: the effects play and sound again.
    ThePlayer().VibrationOn = false;
    ThePlayer().SFXOn = true;
    const size_t silentPulses = platform->Haptics().size();
    GoTo(Location::Table);
    EXPECT_EQ(platform->RecordedAudio().EffectsVolume(), 1.f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"tap", "steps"}));
    EXPECT_EQ(platform->Haptics().size(), silentPulses);

    // Music off: it fades to silence and pauses; the effects go on.
    S().Get<MusicManager>().ToggleMusic(false);
    Advance(2);
    EXPECT_FALSE(MusicSource().IsPlaying());
    EXPECT_EQ(MusicSource().volume, 0.f);
    Tap("cube");
    EXPECT_EQ(Heard(), std::vector<std::string>{"cube"});
}

TEST(SoundScript, AScriptedGameHearsWhatEachStepPlays) {
    // Each step of the script, the effects its dump lists: the deal's cards land, a held card moves,
    // a written row is crossed off with the pencil (its tap on the felt first, the next hand dealt
    // after, its last card landing meanwhile), a sign is tapped and the steps follow on the boards, the cube
    // knocks.
    // (The dumps after the barkeep's word on the first row and after his word at the counter take
    // away the taps that carried his talk on.)
    const char* script = "wait 3\ndump\n"
                         "tap card 0\ndump\n"
                         "score Varnel\nwait 0.2\ndump\n"
                         "read\nwait 1\ndump\n"
                         "tap sign Shop\nwait 1.5\ndump\n"
                         "read\ndump\n"
                         "tap sign Table\nwait 2\ntap cube\ndump\n";
    auto r = test::RunReturning("--seed 4 -", script);
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = test::Lines(r.out);
    ASSERT_EQ(lines.size(), 7u);
    lines.erase(lines.begin() + 5);
    lines.erase(lines.begin() + 3);
    std::vector<std::vector<std::string>> heard;
    for (const auto& line : lines)
        heard.push_back(nlohmann::json::parse(line)["sfx"].get<std::vector<std::string>>());
    ASSERT_EQ(heard[0].size(), 6u);
    EXPECT_EQ(heard[0][0], "tap") << "the welcome line carried on";
    heard[0].erase(heard[0].begin());
    EXPECT_TRUE(AllStartWith(heard[0], "card_place_")) << "five cards dealt";
    EXPECT_TRUE(AllStartWith(heard[1], "card_select_"));
    ASSERT_GE(heard[2].size(), 3u);
    EXPECT_EQ(heard[2][0], "tap") << "the felt under the row";
    EXPECT_NE(std::find(heard[2].begin(), heard[2].end(), "pencil_scratch"), heard[2].end());
    EXPECT_EQ(std::vector<std::string>(heard[3].end() - 1, heard[3].end()),
              std::vector<std::string>{"steps"});
    EXPECT_NE(std::find(heard[3].begin(), heard[3].end(), "tap"), heard[3].end()) << "the sign";
    EXPECT_EQ(heard[4], (std::vector<std::string>{"tap", "steps", "cube"}));

    const auto music = nlohmann::json::parse(lines[4])["music"];
    EXPECT_EQ(music["track"], "Normal");
    EXPECT_EQ(music["playing"], true);
    EXPECT_GE(music["volume"].get<double>(), 0.15);
    EXPECT_LT(music["volume"].get<double>(), 0.153);
    EXPECT_EQ(music["pitch"], 1.0);
}

} // namespace
} // namespace ms
