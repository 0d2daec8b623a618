/*
 * Turns a component's sound settings into calls on the platform's audio backend. The backend's
 * source is made by the first Play or PlayOneShot; until then volume and pitch changes stay in the
 * component's own fields, and pausing or stopping does nothing. Sounds of a source that is not
 * music are also noted with the backend as effects.
 */
#include "engine/AudioSource.h"

#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace ms {

AudioBackend& AudioSource::Backend() const {
    return scene().GetPlatform().Audio();
}

int AudioSource::Source() {
    if (m_source < 0)
        m_source = Backend().CreateSource(isMusic);
    return m_source;
}

void AudioSource::OnDestroy() {
    if (m_source >= 0)
        Backend().DestroySource(m_source);
    // Back to -1, so a second OnDestroy does not destroy the same source again.
    m_source = -1;
}

void AudioSource::Play() {
    Backend().Play(Source(), clip, volume, pitch, loop);
    if (!isMusic)
        Backend().NoteEffect(clip);
}

void AudioSource::Pause() {
    if (m_source >= 0)
        Backend().Pause(m_source);
}

void AudioSource::Stop() {
    if (m_source >= 0)
        Backend().Stop(m_source);
}

bool AudioSource::IsPlaying() const {
    return m_source >= 0 && Backend().IsPlaying(m_source);
}

void AudioSource::SetVolume(float v) {
    // NaN would pass through clamp unchanged, so anything not finite becomes silence first.
    volume = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
    if (m_source >= 0)
        Backend().SetVolume(m_source, volume);
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    if (m_source >= 0)
        Backend().SetPitch(m_source, p);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    Backend().PlayOneShot(Source(), clipName, std::clamp(volume * volumeScale, 0.f, 1.f), pitch);
    if (!isMusic)
        Backend().NoteEffect(clipName);
}

void HapticPulse(Scene& scene, float intensity, float sharpness) {
    scene.GetPlatform().HapticPulse(intensity, sharpness);
}

} // namespace ms
