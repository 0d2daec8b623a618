#pragma once
#include "engine/Component.h"

#include <string>

namespace ms {

class AudioBackend;

// A sound source on an object; plays named clips through the backend. Volume is kept within 0 to 1,
// as a player's volume is.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    // The music's player: its clips are not effects, so the sound-effects switch and the effects a
    // state dump lists leave it out. Read when the source first plays.
    bool isMusic = false;

    void OnDestroy() override;

    // Resumes a clip paused on this source, else starts `clip` from its beginning.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);
    void SetPitch(float p);
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);

private:
    // The backend's source, made at the first call that needs one.
    int Source();
    AudioBackend& Backend() const;
    int m_source = -1;
};

// Haptic pulses through the backend.
void HapticPulse(class Scene& scene, float intensity, float sharpness);

} // namespace ms
