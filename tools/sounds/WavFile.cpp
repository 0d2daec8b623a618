/*
 * Writes samples to disk as a WAV file and measures how loud they are. WriteWav builds the whole
 * file in memory, a 44-byte header and then the samples, before it touches the disk. Measure works
 * apart from it and sees the samples unclamped.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace ms::sound {

namespace {
// WAV numbers go lowest byte first, whatever the machine: 22050 in 4 bytes is 22 56 00 00 in hex.
void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
} // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate,
              std::string& error) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // This size leaves out the first 8 bytes of the file: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float s : samples) {
        // clamp would let a NaN through, so samples that are not finite become silence.
        const float c = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        const auto v = static_cast<int16_t>(std::lround(c * 32767.f));
        Put(out, static_cast<uint16_t>(v), 2);
    }
    // Written beside and renamed, so a build stopped halfway leaves no short file that looks done.
    const std::filesystem::path temporary = path.string() + ".part";
    {
        // The inner block closes the file before it is renamed.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

Levels Measure(const std::vector<float>& samples) {
    double peak = 0, sum = 0;
    for (float s : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += static_cast<double>(s) * s;
    }
    Levels l;
    // Silence keeps the default -200, since log10(0) is minus infinity. A constant 0.5 gives about
    // -6 for both levels; RMS takes 10 instead of 20 because sum holds squares.
    if (peak > 0)
        l.peakDb = 20 * std::log10(peak);
    if (sum > 0 && !samples.empty())
        l.rmsDb = 10 * std::log10(sum / static_cast<double>(samples.size()));
    return l;
}

} // namespace ms::sound
