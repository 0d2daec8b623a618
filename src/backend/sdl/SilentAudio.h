#pragma once
#include "engine/Platform.h"

#include <map>

namespace ms {

// Sound output that opens no device and cannot fail: it keeps each source's state (playing,
// volume, pitch) so the game reads back what it set, and plays nothing.
class SilentAudio : public AudioBackend {
public:
    int CreateSource() override;
    void DestroySource(int source) override;
    void Play(int source, const std::string& clip, float volume, float pitch, bool loop) override;
    void Pause(int source) override;
    void Stop(int source) override;
    bool IsPlaying(int source) const override;
    void SetVolume(int source, float volume) override;
    void SetPitch(int source, float pitch) override;
    void PlayOneShot(int source, const std::string& clip, float volume) override;

private:
    struct Source {
        std::string clip;
        bool playing = false;
        bool loop = false;
        float volume = 1.f;
        float pitch = 1.f;
    };
    Source* Find(int source);
    std::map<int, Source> m_sources;
    int m_next = 0;
};

} // namespace ms
