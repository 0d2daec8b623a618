#pragma once
#include <string>
#include <vector>

namespace ms {

// Sound output as the game sees it. Sources are numbered by the backend; each plays one clip at a time
// (its voice) and any number of one-shots over it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A music source is left out of the effects' volume.
    virtual int CreateSource(bool music) = 0;
    virtual void DestroySource(int source) = 0;
    // Resumes the source where it paused when it is paused on this clip; otherwise starts the clip from
    // its beginning.
    virtual void Play(int source, const std::string& clip, float volume, float pitch, bool loop) = 0;
    // Keeps the position for the next Play of the same clip.
    virtual void Pause(int source) = 0;
    virtual void Stop(int source) = 0;
    virtual bool IsPlaying(int source) const = 0;
    virtual void SetVolume(int source, float volume) = 0;
    virtual void SetPitch(int source, float pitch) = 0;
    virtual void PlayOneShot(int source, const std::string& clip, float volume, float pitch) = 0;
    // Scales every effect (everything but the music), what is already sounding included.
    virtual void SetEffectsVolume(float volume) = 0;

    // The effects started since the last call, by clip name, in order: what a state dump lists.
    void NoteEffect(const std::string& clip) { m_effects.push_back(clip); }
    std::vector<std::string> TakeEffects() {
        std::vector<std::string> taken;
        taken.swap(m_effects);
        return taken;
    }

private:
    std::vector<std::string> m_effects;
};

} // namespace ms
