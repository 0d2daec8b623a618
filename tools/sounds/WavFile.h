#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ms::sound {

// Writes mono samples (-1 to 1, clamped) as a 16-bit PCM WAV file; false with `error` set on failure.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate,
              std::string& error);

// Peak and RMS of samples, in dB below full scale.
struct Levels {
    double peakDb = -200, rmsDb = -200;
};
Levels Measure(const std::vector<float>& samples);

} // namespace ms::sound
