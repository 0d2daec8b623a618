#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ms {

class AudioSource;

// One music track at a time: fades between tracks, fades the music in and out with its switch, and
// bends its pitch per place.
class MusicManager : public Manager<MusicManager> {
public:
    // Also the index into the track list.
    enum class MusicType : int32_t { Normal = 0, Tarot = 1, Boss = 2, BossPhaseTwo = 3 };
    static constexpr int kMusicTypeCount = 4;
    static const char* Name(MusicType type);

    AudioSource* m_audioSource = nullptr;
    float m_maxVolume = 0.15f;
    // Volume a second; the scene sets the table's speed.
    float m_rampDelta = 0.001f;
    std::vector<std::string> m_musicTracks;
    RoutineHandle m_pitchLerp;
    RoutineHandle m_volumeTask;
    MusicType m_musicType = MusicType::Normal;
    bool m_enabled = true;

    void Start() override;

    void ChangeMusic(MusicType newMusicType);
    void ToggleMusic(bool enabled);
    void LerpToPitch(float pitch);

    Routine RampVolumeUp();
    Routine RampVolumeDown();
    Routine SwapMusic();
    Routine LerpToPitchAsync(float pitch);

    MusicType GetMusicType() const { return m_musicType; }
    bool IsEnabled() const { return m_enabled; }
    bool IsSwapping() const { return m_swapTask.IsRunning(); }
    // The clip of a track, or "" when the scene gave none.
    std::string Track(MusicType type) const;

    // A glide ends on its pitch once it is this close: the remaining step would never reach it in
    // floating point, and the difference (under a cent) cannot be heard.
    static constexpr float kPitchSnap = 0.0005f;

private:
    // Volume change for this frame's fade; a fade with no speed set goes the whole way at once.
    float RampStep() const;
    RoutineHandle m_swapTask;
};

} // namespace ms
