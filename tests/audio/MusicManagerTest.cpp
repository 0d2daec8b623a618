#include "platform/SceneTestSupport.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "game/audio/MusicManager.h"

#include <cmath>
#include <gtest/gtest.h>

namespace ms {
namespace {

using Type = MusicManager::MusicType;

// The music manager alone, on the headless backend, with the table's values: fades of 0.1 a second
// up to 0.15, frames of a chosen length.
struct Music {
    HeadlessPlatform platform;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(platform);
    MusicManager* music = nullptr;
    AudioSource* source = nullptr;
    float frame = 1.f / 60.f;

    Music() {
        auto& obj = scene->CreateObject("Music");
        music = &obj.AddComponent<MusicManager>();
        source = &obj.AddComponent<AudioSource>();
        source->isMusic = true;
        source->loop = true;
        source->volume = 0.f;
        music->m_audioSource = source;
        music->m_musicTracks = {"table", "tarot", "boss", "boss two"};
        music->m_maxVolume = 0.15f;
        music->m_rampDelta = 0.1f;
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene->Frame(frame);
    }
    // Frames until `done` holds, at most `limit`; the count, or -1.
    template <class F> int StepUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return i;
            Step();
        }
        return -1;
    }
    const RecordingAudio::Source& Played() {
        const RecordingAudio::Source* s = nullptr;
        for (int id = 1; id < 8 && !s; ++id)
            if (const auto* candidate = platform.RecordedAudio().Find(id); candidate && candidate->music)
                s = candidate;
        static const RecordingAudio::Source none;
        return s ? *s : none;
    }
    bool Playing() { return source->IsPlaying(); }
};

TEST(MusicManager, FadesReachTheirEndWithinAFrameWhateverTheFrameTime) {
    // The fade adds rampDelta x frame time each frame: it ends in ceil(0.15 / step) frames and passes
    // 0.15 by less than one step; the fade out pauses the player once it reaches silence.
    for (float frame : {1.f / 144.f, 1.f / 60.f, 1.f / 30.f, 0.1f}) {
        SCOPED_TRACE(frame);
        Music m;
        m.frame = frame;
        const float step = 0.1f * frame;
        m.music->ToggleMusic(true);
        EXPECT_TRUE(m.Playing());
        EXPECT_EQ(m.Played().clip, "table");
        const int up = m.StepUntil([&] { return m.source->volume >= 0.15f; });
        EXPECT_NEAR(up, std::ceil(0.15f / step) - 1, 1) << "the first step is taken at the call";
        m.Step(3);
        EXPECT_GE(m.source->volume, 0.15f);
        EXPECT_LT(m.source->volume, 0.15f + step + 1e-6f) << "overshoots by at most a frame's step";
        EXPECT_FLOAT_EQ(m.Played().volume, m.source->volume) << "the backend hears every step";

        const float full = m.source->volume;
        m.music->ToggleMusic(false);
        const int down = m.StepUntil([&] { return !m.Playing(); });
        EXPECT_NEAR(down, std::ceil(full / step), 1);
        EXPECT_EQ(m.source->volume, 0.f) << "silence, never below";
    }
}

TEST(MusicManager, AFadeOfNoSpeedGoesTheWholeWayAtOnce) {
    Music m;
    m.music->m_rampDelta = 0.f;
    m.music->ToggleMusic(true);
    EXPECT_GE(m.source->volume, 0.15f);
    m.music->ToggleMusic(false);
    m.Step(2);
    EXPECT_FALSE(m.Playing());
}

TEST(MusicManager, SwitchingOnResumesWhereItPausedAndAnotherToggleReplacesTheFade) {
    Music m;
    m.music->ToggleMusic(true);
    m.Step(30);
    const float halfway = m.source->volume;
    ASSERT_GT(halfway, 0.f);
    ASSERT_LT(halfway, 0.15f);
    // Off in the middle of the fade-in: the fade-in stops, the fade-out starts from where it was.
    m.music->ToggleMusic(false);
    m.Step();
    EXPECT_LT(m.source->volume, halfway);
    m.StepUntil([&] { return !m.Playing(); });
    const size_t plays = m.platform.RecordedAudio().CountClip("table");
    m.music->ToggleMusic(true);
    EXPECT_EQ(m.platform.RecordedAudio().CountClip("table"), plays + 1);
    EXPECT_EQ(m.Played().clip, "table") << "the same clip again: the backend resumes it";
    EXPECT_GE(m.StepUntil([&] { return m.source->volume >= 0.15f; }), 0);
}

TEST(MusicManager, ATrackChangeWhileTheMusicFadesInTakesOverTheVolume) {
    // The switch's fade-in, still running, would hold the volume against the swap's fade-out.
    Music m;
    m.music->ToggleMusic(true);
    m.Step(45);
    m.music->ChangeMusic(Type::Boss);
    ASSERT_GE(m.StepUntil([&] { return !m.music->IsSwapping(); }), 0);
    EXPECT_EQ(m.Played().clip, "boss");
    EXPECT_GE(m.source->volume, 0.15f);
}

TEST(MusicManager, ChangingTracksFadesOutSwapsAndFadesIn) {
    Music m;
    m.music->ToggleMusic(true);
    m.StepUntil([&] { return m.source->volume >= 0.15f; });
    m.music->ChangeMusic(Type::Normal);
    EXPECT_FALSE(m.music->IsSwapping()) << "the track already playing: nothing";

    m.music->ChangeMusic(Type::Boss);
    EXPECT_EQ(m.music->GetMusicType(), Type::Boss);
    EXPECT_TRUE(m.music->IsSwapping());
    EXPECT_EQ(m.Played().clip, "table") << "the old track fades out first";
    ASSERT_GE(m.StepUntil([&] { return m.Played().clip == "boss"; }), 0);
    EXPECT_TRUE(m.Playing());
    EXPECT_LT(m.source->volume, 0.01f) << "the new track starts from silence";
    ASSERT_GE(m.StepUntil([&] { return !m.music->IsSwapping(); }), 0);
    EXPECT_GE(m.source->volume, 0.15f);
}

TEST(MusicManager, WithTheMusicOffATrackChangeIsSilentAndSwitchingOnPlaysTheNewTrack) {
    Music m;
    m.music->ToggleMusic(false);
    m.Step(2);
    m.music->ChangeMusic(Type::Boss);
    m.Step(5);
    EXPECT_FALSE(m.music->IsSwapping());
    EXPECT_FALSE(m.Playing());
    EXPECT_EQ(m.source->clip, "boss");
    EXPECT_EQ(m.source->volume, 0.f);
    m.music->ToggleMusic(true);
    EXPECT_TRUE(m.Playing());
    EXPECT_EQ(m.Played().clip, "boss");
}

TEST(MusicManager, AToggleDuringASwapNeverHoldsTheFadesAgainstEachOther) {
    // Each row switches the music at a point of a swap from the table to the boss; the swap and the
    // switch must each end, with the boss's track on the player and the volume where the switch says.
    struct Case {
        const char* when;
        int framesIntoSwap; // 0: at once; the fade-out of 0.15 lasts 90 frames, the fade-in 90 more
        std::vector<bool> toggles;
        bool heard;
    };
    const Case cases[] = {
        {"off during the fade-out", 30, {false}, false},
        {"off and on during the fade-out", 30, {false, true}, true},
        {"off during the fade-in", 120, {false}, false},
        {"off and on during the fade-in", 120, {false, true}, true},
        {"on during the fade-out, music already on", 30, {true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Music m;
        m.music->ToggleMusic(true);
        m.StepUntil([&] { return m.source->volume >= 0.15f; });
        m.music->ChangeMusic(Type::Boss);
        m.Step(c.framesIntoSwap);
        for (bool on : c.toggles) {
            m.music->ToggleMusic(on);
            m.Step(3);
        }
        EXPECT_GE(m.StepUntil([&] { return !m.music->IsSwapping() && !m.music->m_volumeTask.IsRunning(); }),
                  0)
            << "every fade ends";
        EXPECT_EQ(m.source->clip, "boss");
        EXPECT_EQ(m.Playing(), c.heard);
        if (c.heard)
            EXPECT_GE(m.source->volume, 0.15f);
        else
            EXPECT_EQ(m.source->volume, 0.f);
    }
}

TEST(MusicManager, ASecondTrackChangeTakesOverTheSwapInProgress) {
    Music m;
    m.music->ToggleMusic(true);
    m.StepUntil([&] { return m.source->volume >= 0.15f; });
    m.music->ChangeMusic(Type::Boss);
    m.StepUntil([&] { return m.Played().clip == "boss"; });
    m.Step(40); // the boss's track fading in
    m.music->ChangeMusic(Type::BossPhaseTwo);
    ASSERT_GE(m.StepUntil([&] { return !m.music->IsSwapping(); }), 0);
    EXPECT_EQ(m.Played().clip, "boss two");
    EXPECT_GE(m.source->volume, 0.15f);
}

TEST(MusicManager, APitchGlideEndsOnItsPitchAndANewOneReplacesIt) {
    Music m;
    m.music->ToggleMusic(true);
    m.music->LerpToPitch(0.9f);
    m.Step(60);
    const float second = m.source->pitch;
    // (1 - 1/60)^60 of the way is left after a second.
    EXPECT_NEAR(second, 0.9f + 0.1f * std::pow(59.f / 60.f, 61.f), 0.002f);
    float last = m.source->pitch;
    bool monotonic = true;
    m.StepUntil([&] {
        monotonic = monotonic && m.source->pitch <= last;
        last = m.source->pitch;
        return m.source->pitch == 0.9f;
    });
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(m.source->pitch, 0.9f) << "ends exactly on its pitch";
    m.Step();
    EXPECT_FALSE(m.music->m_pitchLerp.IsRunning());
    EXPECT_FLOAT_EQ(m.Played().pitch, 0.9f);

    // Back to the shop's 1.0 half-way, then towards 0.9 again: only the latest glide moves the pitch.
    m.music->LerpToPitch(1.f);
    m.Step(30);
    const float between = m.source->pitch;
    m.music->LerpToPitch(0.9f);
    m.Step();
    EXPECT_LT(m.source->pitch, between);
    m.StepUntil([&] { return !m.music->m_pitchLerp.IsRunning(); });
    EXPECT_EQ(m.source->pitch, 0.9f);
}

} // namespace
} // namespace ms
