/*
 * Keeps a table of sound sources by number and records what is asked of each, while no clip is
 * loaded or heard. CreateSource hands out the number the other calls take. A number that is not in
 * the table is ignored, and IsPlaying answers false for it.
 */
#include "backend/sdl/SilentAudio.h"

namespace ms {

SilentAudio::Source* SilentAudio::Find(int source) {
    auto it = m_sources.find(source);
    return it == m_sources.end() ? nullptr : &it->second;
}

int SilentAudio::CreateSource() {
    // Counting up before use makes the first id 1, and DestroySource does not give an id back for
    // reuse.
    m_sources[++m_next] = Source{};
    return m_next;
}

void SilentAudio::DestroySource(int source) {
    m_sources.erase(source);
}

void SilentAudio::Play(int source, const std::string& clip, float volume, float pitch, bool loop) {
    if (Source* s = Find(source)) {
        s->clip = clip;
        s->volume = volume;
        s->pitch = pitch;
        s->loop = loop;
        s->playing = true;
    }
}

void SilentAudio::Pause(int source) {
    if (Source* s = Find(source))
        s->playing = false;
}

void SilentAudio::Stop(int source) {
    if (Source* s = Find(source))
        s->playing = false;
}

bool SilentAudio::IsPlaying(int source) const {
    auto it = m_sources.find(source);
    return it != m_sources.end() && it->second.playing;
}

void SilentAudio::SetVolume(int source, float volume) {
    if (Source* s = Find(source))
        s->volume = volume;
}

void SilentAudio::SetPitch(int source, float pitch) {
    if (Source* s = Find(source))
        s->pitch = pitch;
}

void SilentAudio::PlayOneShot(int, const std::string&, float) {}

} // namespace ms
