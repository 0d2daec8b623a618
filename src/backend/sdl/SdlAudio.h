#pragma once
#include "backend/sdl/Mixer.h"
#include "backend/sdl/SoundBank.h"
#include "engine/AudioBackend.h"

#include <SDL.h>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace ms {

class Log;

// The window's sound: SDL's audio device fed by our Mixer from its callback. Every source keeps what
// the game set (clip, playing, volume, pitch) whether or not a device is open, so the game reads back
// the same with no sound card, with SDL's dummy driver and with speakers; without a device nothing is
// heard and nothing fails.
class SdlAudio : public AudioBackend {
public:
    explicit SdlAudio(Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default output device and reads clips from `soundFolder`. Looping sources that are
    // already playing start sounding. A failure is one log line; the game goes on silent.
    void Open(const std::filesystem::path& soundFolder);
    bool IsOpen() const { return m_device != 0; }
    int DeviceRate() const;

    int CreateSource(bool music) override;
    void DestroySource(int source) override;
    void Play(int source, const std::string& clip, float volume, float pitch, bool loop) override;
    void Pause(int source) override;
    void Stop(int source) override;
    bool IsPlaying(int source) const override;
    void SetVolume(int source, float volume) override;
    void SetPitch(int source, float pitch) override;
    void PlayOneShot(int source, const std::string& clip, float volume, float pitch) override;
    void SetEffectsVolume(float volume) override;

private:
    struct Source {
        std::string clip;
        bool music = false;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        float volume = 1.f, pitch = 1.f;
        Mixer::VoiceId voice = 0;
    };
    static void Callback(void* self, Uint8* stream, int bytes);
    Source* Find(int source);
    // Starts the source's clip on a new voice, the old one fading out.
    void StartVoice(Source& s);
    // Runs `f` on the mixer under the lock, when a device is open. The sources themselves belong to
    // the frame thread alone.
    template <class F> void WithMixer(F&& f) {
        if (!m_mixer)
            return;
        std::lock_guard lock(m_mutex);
        f(*m_mixer);
    }

    Log& m_log;
    std::unique_ptr<SoundBank> m_bank;
    std::unique_ptr<Mixer> m_mixer;
    mutable std::mutex m_mutex; // guards the mixer between the frame and the audio thread
    SDL_AudioDeviceID m_device = 0;
    bool m_subsystem = false;
    float m_effectsVolume = 1.f;
    std::map<int, Source> m_sources;
    int m_next = 0;
};

} // namespace ms
