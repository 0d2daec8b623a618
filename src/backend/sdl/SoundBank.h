#pragma once
#include "backend/sdl/Mixer.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace ms {

class Log;

// The rendered sounds, one WAV file a clip (`<folder>/<clip>.wav`), read at the first use and kept. A
// clip that is missing or unreadable is reported once and stays silent.
class SoundBank {
public:
    SoundBank(std::filesystem::path folder, Log& log);

    // The clip, or null when there is none.
    std::shared_ptr<const SoundClip> Get(const std::string& clip);
    const std::filesystem::path& Folder() const { return m_folder; }

    // Reads a WAV file as 16-bit frames at its own rate and channel count (up to two); null with
    // `error` set when it cannot.
    static std::shared_ptr<const SoundClip> LoadWav(const std::filesystem::path& path, std::string& error);
    // The folder the sounds were installed or built into: `sounds/` in the assets folder (an install),
    // else beside the program (a build folder).
    static std::filesystem::path FindFolder(const std::filesystem::path& assets,
                                            const std::filesystem::path& programDir);

private:
    std::filesystem::path m_folder;
    Log& m_log;
    std::map<std::string, std::shared_ptr<const SoundClip>> m_clips;
};

} // namespace ms
