#include "game/audio/MusicManager.h"

#include "engine/AudioSource.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ms {

namespace {
constexpr std::array<const char*, MusicManager::kMusicTypeCount> kTypeNames{"Normal", "Tarot", "Boss",
                                                                            "BossPhaseTwo"};
} // namespace

const char* MusicManager::Name(MusicType type) {
    const auto i = static_cast<size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : "Normal";
}

std::string MusicManager::Track(MusicType type) const {
    const auto i = static_cast<size_t>(type);
    return i < m_musicTracks.size() ? m_musicTracks[i] : std::string();
}

void MusicManager::Start() {
    if (m_audioSource && m_audioSource->clip.empty())
        m_audioSource->clip = Track(m_musicType);
}

float MusicManager::RampStep() const {
    if (!(m_rampDelta > 0.f) || !std::isfinite(m_rampDelta))
        return 1.f;
    return m_rampDelta * scene().DeltaTime();
}

void MusicManager::ChangeMusic(MusicType newMusicType) {
    if (newMusicType == m_musicType)
        return;
    m_musicType = newMusicType;
    // The swap takes the volume over: a swap still running, or the switch's fade, would otherwise
    // hold the volume against this one's fade-out forever. It fades down from wherever the volume
    // is and then puts the latest track on.
    StopRoutine(m_swapTask);
    StopRoutine(m_volumeTask);
    m_swapTask = StartRoutine(SwapMusic());
}

void MusicManager::ToggleMusic(bool enabled) {
    StopRoutine(m_volumeTask);
    m_enabled = enabled;
    if (!m_audioSource)
        return;
    if (enabled) {
        // During a swap the swap fades the new track in itself once its fade-out is done; a fade-in of
        // our own would hold the volume against the swap's fade-out and neither would end.
        if (IsSwapping())
            return;
        m_audioSource->Play();
        m_volumeTask = StartRoutine(RampVolumeUp());
    } else {
        m_volumeTask = StartRoutine(RampVolumeDown());
    }
}

void MusicManager::LerpToPitch(float pitch) {
    StopRoutine(m_pitchLerp);
    if (!std::isfinite(pitch))
        return;
    m_pitchLerp = StartRoutine(LerpToPitchAsync(pitch));
}

Routine MusicManager::RampVolumeUp() {
    // Switching the music off ends a fade-in at once (the swap's included), so it never fights the
    // fade-out the switch starts.
    while (m_audioSource && m_enabled && m_audioSource->volume < m_maxVolume) {
        m_audioSource->SetVolume(m_audioSource->volume + RampStep());
        co_await WaitNextFrame{};
    }
}

Routine MusicManager::RampVolumeDown() {
    if (!m_audioSource)
        co_return;
    while (m_audioSource->volume > 0.f) {
        m_audioSource->SetVolume(m_audioSource->volume - RampStep());
        co_await WaitNextFrame{};
    }
    m_audioSource->Pause();
}

Routine MusicManager::SwapMusic() {
    co_await RampVolumeDown();
    if (!m_audioSource)
        co_return;
    m_audioSource->clip = Track(m_musicType);
    if (m_enabled) {
        m_audioSource->Play();
        co_await RampVolumeUp();
    }
}

Routine MusicManager::LerpToPitchAsync(float pitch) {
    while (m_audioSource && m_audioSource->pitch != pitch) {
        const float t = std::clamp(scene().DeltaTime(), 0.f, 1.f);
        float next = m_audioSource->pitch + (pitch - m_audioSource->pitch) * t;
        if (std::fabs(pitch - next) < kPitchSnap)
            next = pitch;
        m_audioSource->SetPitch(next);
        co_await WaitNextFrame{};
    }
}

} // namespace ms
