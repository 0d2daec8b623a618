#include "engine/AudioSource.h"

#include "engine/Scene.h"

namespace ms {

void AudioSource::Awake() {
    m_source = scene().GetPlatform().Audio().CreateSource();
}

void AudioSource::OnDestroy() {
    if (m_source >= 0)
        scene().GetPlatform().Audio().DestroySource(m_source);
    m_source = -1;
}

void AudioSource::Play() {
    if (m_source >= 0)
        scene().GetPlatform().Audio().Play(m_source, clip, volume, pitch, loop);
}

void AudioSource::Pause() {
    if (m_source >= 0)
        scene().GetPlatform().Audio().Pause(m_source);
}

void AudioSource::Stop() {
    if (m_source >= 0)
        scene().GetPlatform().Audio().Stop(m_source);
}

bool AudioSource::IsPlaying() const {
    return m_source >= 0 && scene().GetPlatform().Audio().IsPlaying(m_source);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (m_source >= 0)
        scene().GetPlatform().Audio().SetVolume(m_source, v);
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    if (m_source >= 0)
        scene().GetPlatform().Audio().SetPitch(m_source, p);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (m_source >= 0)
        scene().GetPlatform().Audio().PlayOneShot(m_source, clipName, volume * volumeScale);
}

void HapticPulse(Scene& scene, float intensity, float sharpness) {
    scene.GetPlatform().HapticPulse(intensity, sharpness);
}

} // namespace ms
