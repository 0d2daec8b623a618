/*
 * Plays the game's sounds by letting SDL's audio callback pull stereo float samples from a Mixer.
 * The frame thread records what the game asked for in m_sources and applies it to the mixer under
 * m_mutex, which the callback takes as well. Until Open succeeds there is no mixer and calls only
 * change the records; Open then gives voices to the loops recorded as playing. Clips are fetched
 * from the sound bank before the lock is taken.
 */
#include "backend/sdl/SdlAudio.h"

#include "engine/Log.h"

namespace ms {

namespace {
constexpr int kWantedRate = 48000;
constexpr Uint16 kBlockFrames = 1024; // about 21 ms: short enough for a tap, long enough not to starve
} // namespace

SdlAudio::SdlAudio(Log& log) : m_log(log) {}

SdlAudio::~SdlAudio() {
    // Closing waits for a running callback to finish, so the mixer, which is freed after this
    // body, is no longer in use by then.
    if (m_device)
        SDL_CloseAudioDevice(m_device);
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Open(const std::filesystem::path& soundFolder) {
    if (m_device)
        return;
    // The subsystem stays up when opening the device fails, so a later Open tries the device again
    // without starting it twice.
    if (!m_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            m_log.Write(std::string("No sound: ") + SDL_GetError());
            return;
        }
        m_subsystem = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // SDL converts format and channels for us; the mixer takes the device's own rate.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        m_log.Write(std::string("No sound: the audio device cannot be opened (") + SDL_GetError() + ")");
        return;
    }
    // The device starts paused: nothing calls back before the mixer is in place.
    m_bank = std::make_unique<SoundBank>(soundFolder, m_log);
    // Uses the rate SDL granted, not the one asked for: a device that answers 44100 gets a mixer
    // at 44100.
    m_mixer = std::make_unique<Mixer>(have.freq);
    // Carries over a volume that was set while there was no mixer.
    m_mixer->SetEffectsVolume(m_effectsVolume);
    m_device = device;
    // Sources played before this point have no voice yet. Loops start now; a clip that plays once
    // does not.
    for (auto& [id, s] : m_sources)
        if (s.playing && s.loop)
            StartVoice(s);
    // Callbacks begin here, so this stays the last step.
    SDL_PauseAudioDevice(m_device, 0);
}

int SdlAudio::DeviceRate() const {
    return m_mixer ? m_mixer->OutputRate() : 0;
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // A frame is two floats, 8 bytes, so a block of 8192 bytes holds 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    std::lock_guard lock(audio->m_mutex);
    audio->m_mixer->Render(reinterpret_cast<float*>(stream), frames);
}

SdlAudio::Source* SdlAudio::Find(int source) {
    auto it = m_sources.find(source);
    return it == m_sources.end() ? nullptr : &it->second;
}

void SdlAudio::StartVoice(Source& s) {
    if (!m_mixer)
        return;
    // Read (at its first use) before the lock, so the audio thread never waits on a file.
    std::shared_ptr<const SoundClip> clip = m_bank->Get(s.clip);
    std::lock_guard lock(m_mutex);
    // The old voice is released and the new one started under one lock, so no block is rendered
    // between the two. A voice of 0 means none.
    if (s.voice)
        m_mixer->Release(s.voice);
    s.voice = m_mixer->Start(std::move(clip), s.volume, s.pitch, s.loop, s.music);
}

int SdlAudio::CreateSource(bool music) {
    // Ids count up from 1 and are not reused, so an id kept after DestroySource does not reach a
    // newer source.
    m_sources[++m_next].music = music;
    return m_next;
}

void SdlAudio::DestroySource(int source) {
    if (Source* s = Find(source); s && s->voice)
        WithMixer([&](Mixer& m) { m.Release(s->voice); });
    m_sources.erase(source);
}

// Continues a paused source where it stopped when clip and looping are unchanged; otherwise starts
// the clip from its beginning. Volume and pitch are taken over in both cases.
void SdlAudio::Play(int source, const std::string& clip, float volume, float pitch, bool loop) {
    Source* s = Find(source);
    if (!s)
        return;
    const bool resume = s->paused && s->clip == clip && s->loop == loop;
    s->volume = volume;
    s->pitch = pitch;
    s->playing = true;
    s->paused = false;
    bool resumed = false;
    if (resume)
        WithMixer([&](Mixer& m) {
            // The paused voice may no longer exist in the mixer; `resumed` then stays false and
            // the clip starts afresh below.
            if (!m.IsAlive(s->voice))
                return;
            m.SetVolume(s->voice, volume);
            m.SetPitch(s->voice, pitch);
            m.SetPaused(s->voice, false);
            resumed = true;
        });
    if (resumed)
        return;
    s->clip = clip;
    s->loop = loop;
    StartVoice(*s);
}

void SdlAudio::Pause(int source) {
    Source* s = Find(source);
    // Pausing a source that is not playing must not mark it paused, or the next Play would try to
    // resume it.
    if (!s || !s->playing)
        return;
    s->playing = false;
    s->paused = true;
    WithMixer([&](Mixer& m) { m.SetPaused(s->voice, true); });
}

void SdlAudio::Stop(int source) {
    Source* s = Find(source);
    if (!s)
        return;
    s->playing = false;
    s->paused = false;
    WithMixer([&](Mixer& m) { m.Release(s->voice); });
    // Forgets the released voice, so StartVoice does not release it a second time.
    s->voice = 0;
}

bool SdlAudio::IsPlaying(int source) const {
    auto it = m_sources.find(source);
    if (it == m_sources.end() || !it->second.playing)
        return false;
    // A clip that does not loop has stopped once the mixer has played it out.
    const Source& s = it->second;
    // Without a mixer nothing can play out, so a clip that does not loop counts as playing until
    // it is paused, stopped or destroyed.
    if (s.loop || !m_mixer)
        return true;
    std::lock_guard lock(m_mutex);
    return m_mixer->IsAlive(s.voice);
}

void SdlAudio::SetVolume(int source, float volume) {
    if (Source* s = Find(source)) {
        // Kept in the source as well, because StartVoice reads it when a voice is made later.
        s->volume = volume;
        WithMixer([&](Mixer& m) { m.SetVolume(s->voice, volume); });
    }
}

void SdlAudio::SetPitch(int source, float pitch) {
    if (Source* s = Find(source)) {
        s->pitch = pitch;
        WithMixer([&](Mixer& m) { m.SetPitch(s->voice, pitch); });
    }
}

// The new voice's id is not kept, so later calls on the source do not reach this sound. The source
// lends it nothing but its music flag.
void SdlAudio::PlayOneShot(int source, const std::string& clip, float volume, float pitch) {
    const Source* s = Find(source);
    if (!s || !m_mixer)
        return;
    std::shared_ptr<const SoundClip> sound = m_bank->Get(clip);
    WithMixer([&](Mixer& m) { m.Start(std::move(sound), volume, pitch, false, s->music); });
}

void SdlAudio::SetEffectsVolume(float volume) {
    if (volume == m_effectsVolume)
        return;
    m_effectsVolume = volume;
    WithMixer([&](Mixer& m) { m.SetEffectsVolume(volume); });
}

} // namespace ms
