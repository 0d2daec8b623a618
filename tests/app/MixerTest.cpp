/*
 * Checks sound from the mixer's arithmetic up to the sound files and the SDL device. The mixer
 * tests need no device: they start voices on made-up clips, pull blocks with Left and measure the
 * samples. Rendering is what moves a voice along, so the number of frames pulled is the clock of
 * these tests, and a block whose result is dropped still counts as time passing. The later tests
 * load the rendered clips from the sounds folder, then drive sources through SdlAudio, which may
 * have no driver to open.
 */
#include "backend/sdl/Mixer.h"
#include "backend/sdl/SdlAudio.h"
#include "backend/sdl/SoundBank.h"
#include "engine/Log.h"
#include "scene/AudioValues.h"
#include "scene/CardValues.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ms {
namespace {

constexpr int kRate = 48000;

// A sine of `cycles` whole cycles over `frames` frames: it loops without a seam of its own.
std::shared_ptr<SoundClip> Sine(size_t frames, int cycles, int rate = kRate, float level = 0.5f) {
    auto clip = std::make_shared<SoundClip>();
    clip->rate = rate;
    // Sample number `frames` would equal sample 0, which is why the end joins the start. With
    // 1,000 frames and 10 cycles a period is 100 frames, or 480 Hz at 48 kHz.
    for (size_t i = 0; i < frames; ++i)
        clip->samples.push_back(static_cast<int16_t>(
            32767.f * level *
            std::sin(2.0 * M_PI * cycles * static_cast<double>(i) / static_cast<double>(frames))));
    return clip;
}

// Render fills interleaved stereo, left then right, so the buffer holds two floats a frame and the
// left channel is every second one. Each call carries on where the last one stopped.
std::vector<float> Left(Mixer& m, size_t frames) {
    std::vector<float> out(frames * 2), left(frames);
    m.Render(out.data(), frames);
    for (size_t i = 0; i < frames; ++i)
        left[i] = out[2 * i];
    return left;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

TEST(Mixer, ALoopRunsOnAcrossItsEndWithoutAStep) {
    Mixer m(kRate);
    // After the clip come volume, pitch, whether it loops, and whether it is music, which the
    // effects volume leaves alone.
    m.Start(Sine(1000, 10), 1.f, 1.f, true, true);
    const auto s = Left(m, 5000);
    // A 480 Hz sine at 48 kHz moves at most 2 pi 480 / 48000 x 0.5 a frame.
    float biggest = 0;
    // 5,000 frames play the 1,000-frame clip five times, so four seams are among the steps
    // measured.
    for (size_t i = 1; i < s.size(); ++i)
        biggest = std::max(biggest, std::fabs(s[i] - s[i - 1]));
    // The bound comes to 0.0314 a frame, with 5 % to spare. The peak check below keeps silence
    // from passing, since silence has no steps either.
    EXPECT_LT(biggest, 0.5f * 2.f * static_cast<float>(M_PI) * 480.f / kRate * 1.05f);
    EXPECT_GT(Peak(s), 0.45f);
}

TEST(Mixer, APitchChangedEachFrameGlidesSampleBySample) {
    // The game moves the pitch once a frame (800 frames at 48 kHz); the period of the sound must
    // change smoothly, never by the frame's whole step at once.
    Mixer m(kRate);
    const auto voice = m.Start(Sine(4800, 48), 1.f, 1.f, true, true); // 480 Hz
    std::vector<float> s;
    float pitch = 1.f;
    for (int frame = 0; frame < 60; ++frame) {
        // The pitch runs 1, 0.98, 0.962 and so on; after 60 frames it is within 0.0004 of 0.8.
        pitch += (0.8f - pitch) * 0.1f; // a quick glide: steps of up to 2 %
        m.SetPitch(voice, pitch);
        const auto block = Left(m, 800);
        s.insert(s.end(), block.begin(), block.end());
    }
    std::vector<double> crossings;
    // An upward crossing is placed between two samples by a straight line: from -0.01 to 0.03 it
    // lies 0.75 of a sample before `i`. Whole samples would be too coarse, as one sample in a
    // period of 100 is already 1 %, more than the limit below.
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0)
            crossings.push_back(static_cast<double>(i) - s[i] / (s[i] - s[i - 1]));
    // One second at 384 to 480 Hz gives roughly 400 crossings. The check also guards the reads of
    // the last two crossings further down.
    ASSERT_GT(crossings.size(), 100u);
    double worst = 0;
    for (size_t i = 2; i < crossings.size(); ++i) {
        const double a = crossings[i - 1] - crossings[i - 2], b = crossings[i] - crossings[i - 1];
        worst = std::max(worst, std::fabs(b - a) / a);
    }
    // A 2 % step taken at once would show as 0.02 between two periods. Spread over the 800 frames,
    // about eight periods, it is near 0.0025 for each.
    EXPECT_LT(worst, 0.006) << "no period jumps by the frame's step";
    const double last = crossings.back() - crossings[crossings.size() - 2];
    EXPECT_NEAR(kRate / last, 480.0 * 0.8, 5.0) << "arrives at its pitch";
}

TEST(Mixer, PausedVoicesHoldTheirPlaceAndReleasedOnesEnd) {
    Mixer m(kRate);
    auto ramp = std::make_shared<SoundClip>();
    ramp->rate = kRate;
    // Each sample's value is its own index, so the output times 32768 reads back the place in the
    // clip. 20,000 stays within the 16-bit range.
    for (int i = 0; i < 20000; ++i)
        ramp->samples.push_back(static_cast<int16_t>(i));
    const auto voice = m.Start(ramp, 1.f, 1.f, false, false);
    Left(m, 4000);
    m.SetPaused(voice, true);
    const auto fading = Left(m, 2000);
    EXPECT_EQ(fading.back(), 0.f) << "silent within the block";
    const auto held = Left(m, 4000);
    EXPECT_EQ(Peak(held), 0.f);
    m.SetPaused(voice, false);
    // Had the voice run on while paused, it would now be near frame 12,000 (4,000 + 2,000 + 4,000
    // + 2,000), far above the limit of 7,100.
    const auto resumed = Left(m, 2000);
    // The ramp's value says where it was: it went on from about 4,000 frames plus the pause's fade.
    EXPECT_LT(resumed.back() * 32768.f, 4000 + 1000 + 2000 + 100);
    EXPECT_TRUE(m.IsAlive(voice));
    m.Release(voice);
    // The id is dead as soon as it is released, but the voice count is asked for only after 2,000
    // more frames have been rendered.
    EXPECT_FALSE(m.IsAlive(voice));
    Left(m, 2000);
    EXPECT_EQ(m.VoiceCount(), 0u);
}

TEST(Mixer, TheEffectsVolumeSilencesEffectsAndLeavesTheMusic) {
    Mixer m(kRate);
    m.Start(Sine(1000, 10), 1.f, 1.f, true, false);
    m.SetEffectsVolume(0.f);
    // This block is thrown away to give the new volume time to take hold; the next one is
    // measured.
    Left(m, 4800);
    EXPECT_LT(Peak(Left(m, 4800)), 1e-3f);
    // Volume 0.5 on a clip of level 0.5 peaks at 0.25, so 0.2 is passed by the music alone while
    // the looping effect stays silent.
    m.Start(Sine(1000, 5), 0.5f, 1.f, true, true);
    EXPECT_GT(Peak(Left(m, 4800)), 0.2f);
}

TEST(Mixer, OneShotsOverlapEndOnTheirOwnAndNeverPassTheVoiceLimit) {
    Mixer m(kRate);
    std::vector<Mixer::VoiceId> shots;
    // Nothing is rendered between the starts, so no shot can end and make room for another.
    for (size_t i = 0; i < Mixer::kMaxVoices + 10; ++i)
        shots.push_back(m.Start(Sine(2000, 20, 22050, 0.2f), 1.f, 1.f, false, false));
    EXPECT_EQ(m.VoiceCount(), Mixer::kMaxVoices);
    // The shots run in step at a level of 0.2, so a plain sum would pass 1 from the sixth voice
    // on.
    const auto loud = Left(m, 100);
    EXPECT_LE(Peak(loud), 1.f) << "the sum is limited, never wrapped";
    // 2,000 frames at 22,050 Hz last about 4,354 frames at 48 kHz.
    Left(m, 10000);
    EXPECT_EQ(m.VoiceCount(), 0u) << "a 22 kHz clip of 2,000 frames is over well within 10,000 at 48 kHz";
    EXPECT_FALSE(m.IsAlive(shots.back()));
    EXPECT_EQ(m.Start(nullptr, 1.f, 1.f, false, false), 0u) << "a missing clip plays nothing";
}

TEST(SoundFiles, EveryClipTheSaloonPlaysIsRenderedAndTheMusicLoopsAMinuteOrMore) {
    std::vector<std::string> clips{
        audiovalues::kTap,          audiovalues::kPianoGlitch,   audiovalues::kChip,
        audiovalues::kShuffle,      audiovalues::kSteps,         audiovalues::kBossDamage,
        audiovalues::kPlayerDamage, audiovalues::kFlame,         audiovalues::kChipPickup,
        audiovalues::kGlassSlide,   audiovalues::kPencilScratch, audiovalues::kCube,
        audiovalues::kWheelClick,   audiovalues::kSlotLever,     audiovalues::kSlotWheels,
        audiovalues::kBossKeyHum};
    // These two lists are taken whole from the card values, so a sound added there is checked here
    // too.
    clips.insert(clips.end(), cardvalues::kPlaceSounds.begin(), cardvalues::kPlaceSounds.end());
    clips.insert(clips.end(), cardvalues::kSelectSounds.begin(), cardvalues::kSelectSounds.end());
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        std::string error;
        const auto sound = SoundBank::LoadWav(std::string(MOONSTONE_SOUNDS_DIR) + "/" + clip + ".wav", error);
        // This must stop the test, not just note a failure, because the lines below read through
        // the pointer.
        ASSERT_TRUE(sound) << error;
        EXPECT_GT(sound->Frames(), 1000u);
        EXPECT_LT(static_cast<double>(sound->Frames()) / sound->rate, 3.0) << "an effect is short";
    }
    for (const char* track : audiovalues::kMusicTracks) {
        SCOPED_TRACE(track);
        std::string error;
        const auto sound =
            SoundBank::LoadWav(std::string(MOONSTONE_SOUNDS_DIR) + "/" + track + ".wav", error);
        ASSERT_TRUE(sound) << error;
        EXPECT_GE(static_cast<double>(sound->Frames()) / sound->rate, 60.0);
    }
    Log log;
    SoundBank bank(MOONSTONE_SOUNDS_DIR, log);
    EXPECT_EQ(bank.Get("../sounds/tap"), nullptr) << "never outside the folder";
    EXPECT_EQ(bank.Get("no such clip"), nullptr);
    EXPECT_NE(bank.Get("tap"), nullptr);
}

TEST(SdlAudio, OnTheDummyDriverSourcesPlayPauseAndResumeAndAMissingClipIsOneLogLine) {
    // The test presets set SDL_AUDIODRIVER=dummy: a device that opens and hears nothing.
    Log log;
    // Recording has to be on before the missing clip is played, as the log lines are counted
    // afterwards.
    log.SetRecording(true);
    SdlAudio audio(log);
    const int music = audio.CreateSource(true);
    audio.Play(music, "music_table", 0.15f, 1.f, true); // before the device: kept, started on opening
    audio.Open(MOONSTONE_SOUNDS_DIR);
    if (!audio.IsOpen())
        GTEST_SKIP() << "no audio driver here";
    EXPECT_GT(audio.DeviceRate(), 0);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Pause(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Play(music, "music_table", 0.15f, 0.9f, true);
    EXPECT_TRUE(audio.IsPlaying(music));
    const int effect = audio.CreateSource(false);
    audio.PlayOneShot(effect, "no_such_clip", 1.f, 1.f);
    audio.PlayOneShot(effect, "no_such_clip", 1.f, 1.f);
    // Exactly one: none would mean a missing clip goes unnoticed, two that every play repeats the
    // complaint.
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& l) {
                                return l.find("No sound 'no_such_clip'") != std::string::npos;
                            }),
              1);
    audio.SetEffectsVolume(0.f);
    audio.Play(effect, "tap", 1.f, 1.f, false);
    audio.DestroySource(effect);
    audio.DestroySource(music);
    // A destroyed source's id may still be asked about; it simply is not playing.
    EXPECT_FALSE(audio.IsPlaying(music));
}

} // namespace
} // namespace ms
