#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace ms {

// Sampled sound as it was rendered: 16-bit frames of one or two channels at its own rate.
struct SoundClip {
    std::vector<int16_t> samples; // interleaved
    int channels = 1;
    int rate = 22050;
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Our own mixer, run on SDL's audio callback. Every voice is resampled with its own rate (the clip's
// rate over the device's, times its pitch), so a pitch that changes frame by frame glides sample by
// sample; volume and pitch move towards the values the game sets with a short smoothing, so fades,
// glides and switches have no steps or clicks. Not thread-safe: the owner locks around every call.
class Mixer {
public:
    using VoiceId = uint64_t;
    static constexpr size_t kMaxVoices = 48;

    explicit Mixer(int outputRate);

    // A voice that plays `clip` from its start; a music voice is left out of the effects' volume. When
    // every voice is taken, the oldest effect that does not loop makes room.
    VoiceId Start(std::shared_ptr<const SoundClip> clip, float volume, float pitch, bool loop, bool music);
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    // A paused voice fades out in a few milliseconds and holds its place; unpaused, it fades back in.
    void SetPaused(VoiceId id, bool paused);
    // Fades the voice out in a few milliseconds and ends it.
    void Release(VoiceId id);
    // Still playing or paused (not run to its end or released).
    bool IsAlive(VoiceId id) const;
    void SetEffectsVolume(float volume);

    // Mixes the next `frames` stereo frames into `out` (interleaved, overwritten).
    void Render(float* out, size_t frames);

    int OutputRate() const { return m_rate; }
    size_t VoiceCount() const { return m_voices.size(); }

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const SoundClip> clip;
        double position = 0; // in the clip's frames
        float gain = 0, targetGain = 0;
        float pitch = 1, targetPitch = 1;
        bool loop = false, music = false, paused = false, releasing = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // One frame of the voice at its position, in both channels.
    static void Sample(const Voice& v, float& left, float& right);
    static bool Ended(const Voice& v);

    int m_rate;
    float m_gainSmoothing; // per-frame factors of the one-pole smoothers
    float m_pitchSmoothing;
    float m_effectsGain = 1, m_effectsTarget = 1;
    std::vector<float> m_effectsRamp;
    std::vector<Voice> m_voices;
    VoiceId m_next = 0;
};

} // namespace ms
