/*
 * Finds, reads and keeps the game's sounds as 16-bit samples. Get answers from its map and
 * otherwise calls LoadWav, storing whatever comes back, null included. LoadWav copies samples
 * straight out of files already in the wanted form and sends others through SDL's converter.
 * FindFolder is independent of any bank and picks the folder to build one with.
 */
#include "backend/sdl/SoundBank.h"

#include "engine/Log.h"

#include <SDL.h>
#include <cstring>

namespace ms {

SoundBank::SoundBank(std::filesystem::path folder, Log& log) : m_folder(std::move(folder)), m_log(log) {}

std::shared_ptr<const SoundClip> SoundBank::Get(const std::string& clip) {
    // A stored null counts as found, so a clip that failed is neither read nor logged again.
    if (auto it = m_clips.find(clip); it != m_clips.end())
        return it->second;
    std::shared_ptr<const SoundClip> loaded;
    // Clip names come from the scene; still, never leave the folder.
    const bool plain =
        !clip.empty() && clip.find('/') == std::string::npos && clip.find("..") == std::string::npos;
    if (plain) {
        std::string error;
        loaded = LoadWav(m_folder / (clip + ".wav"), error);
        if (!loaded)
            m_log.Write("No sound '" + clip + "': " + error);
    }
    m_clips[clip] = loaded;
    return loaded;
}

std::shared_ptr<const SoundClip> SoundBank::LoadWav(const std::filesystem::path& path, std::string& error) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // On success SDL owns the buffer's memory, and it must go back through SDL_FreeWAV; every path
    // after this one reaches that call before returning.
    if (!SDL_LoadWAV(path.string().c_str(), &wav, &buffer, &length)) {
        error = path.string() + ": " + SDL_GetError();
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    // More than two channels are mixed down to two: a six-channel file takes the converter's path
    // even if it is already 16-bit.
    clip->channels = std::min<int>(wav.channels, 2);
    clip->rate = wav.freq;
    bool ok = wav.channels >= 1 && wav.freq > 0;
    if (ok && (wav.format != AUDIO_S16SYS || wav.channels > 2)) {
        // Anything but our own 16-bit files goes through SDL's converter.
        SDL_AudioCVT cvt;
        ok = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                               static_cast<Uint8>(clip->channels), wav.freq) >= 0;
        if (ok) {
            // SDL converts in place, so the buffer must hold the largest intermediate size,
            // `len_mult` times the input. Afterwards `len_cvt` gives the bytes that count, which
            // may be fewer than the buffer holds.
            std::vector<Uint8> work(static_cast<size_t>(length) *
                                    static_cast<size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(work.data(), buffer, length);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(length);
            ok = SDL_ConvertAudio(&cvt) == 0;
            if (ok) {
                clip->samples.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
                std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(int16_t));
            }
        }
    } else if (ok) {
        // `length` is in bytes: 8 bytes make 4 samples, or two stereo frames.
        clip->samples.resize(length / sizeof(int16_t));
        std::memcpy(clip->samples.data(), buffer, clip->samples.size() * sizeof(int16_t));
    }
    SDL_FreeWAV(buffer);
    if (!ok || clip->Frames() == 0) {
        error = path.string() + ": " + (ok ? std::string("no sound in it") : std::string(SDL_GetError()));
        return nullptr;
    }
    return clip;
}

std::filesystem::path SoundBank::FindFolder(const std::filesystem::path& assets,
                                            const std::filesystem::path& programDir) {
    // The error code overload keeps a failed lookup from throwing; it just counts as no folder.
    // The last return may name a folder that does not exist.
    std::error_code ec;
    for (const auto& candidate : {assets / "sounds", programDir / "sounds"})
        if (std::filesystem::is_directory(candidate, ec))
            return candidate;
    return programDir / "sounds";
}

} // namespace ms
