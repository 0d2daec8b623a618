#pragma once
#include "engine/Component.h"

#include <string>
#include <vector>

namespace ms {

// A sound source on an object; plays named clips through the backend.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;

    void Awake() override;
    void OnDestroy() override;

    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float v);
    void SetPitch(float p);
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.f);

private:
    int m_source = -1;
};

// Haptic pulses through the backend.
void HapticPulse(class Scene& scene, float intensity, float sharpness);

} // namespace ms
