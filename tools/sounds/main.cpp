// moonstone-sounds: renders the game's sounds at build time from their sources in the repository.
//
//   moonstone-sounds music PIECE.notes OUT.wav SOUNDFONT [RATE]   one piece of music, as a seamless loop
//   moonstone-sounds effects FOLDER                                every sound effect, one WAV file each
//
// Each file written gets a line: its length, peak and loudness, and for music how far the loop's seam
// is from the music running on (0: seamless). A piece whose loop would not join fails.
#include "EffectSynth.h"
#include "MusicRenderer.h"
#include "NoteText.h"
#include "WavFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace ms::sound;

// Further apart than this (against full scale) the end and the start of a loop would be heard.
constexpr double kSeamTolerance = 0.002;
constexpr int kMusicRate = 22050;

void Report(const std::string& file, const std::vector<float>& samples, int rate) {
    const Levels l = Measure(samples);
    std::printf("%s: %.2f s at %d Hz, peak %.1f dBFS, RMS %.1f dBFS", file.c_str(),
                static_cast<double>(samples.size()) / rate, rate, l.peakDb, l.rmsDb);
}

int Music(const std::string& notes, const std::string& output, const std::string& soundfont, int rate) {
    std::ifstream in(notes, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "moonstone-sounds: cannot read %s\n", notes.c_str());
        return 1;
    }
    std::string error;
    const auto piece = ParseNoteText(text.str(), error);
    if (!piece) {
        std::fprintf(stderr, "%s: %s\n", notes.c_str(), error.c_str());
        return 1;
    }
    RenderedLoop loop;
    if (!RenderLoop(*piece, soundfont, rate, loop, error) || !WriteWav(output, loop.samples, rate, error)) {
        std::fprintf(stderr, "%s: %s\n", notes.c_str(), error.c_str());
        return 1;
    }
    Report(output, loop.samples, rate);
    std::printf(", seam %.6f\n", loop.seamDifference);
    if (loop.seamDifference > kSeamTolerance) {
        std::fprintf(stderr, "%s: the loop does not join (its end and start differ by %.4f)\n", notes.c_str(),
                     loop.seamDifference);
        return 1;
    }
    return 0;
}

int Effects(const std::string& folder) {
    for (const std::string& name : EffectNames()) {
        const Effect e = MakeEffect(name);
        const std::string file = folder + "/" + name + ".wav";
        std::string error;
        if (!WriteWav(file, e.samples, kEffectRate, error)) {
            std::fprintf(stderr, "moonstone-sounds: %s\n", error.c_str());
            return 1;
        }
        Report(file, e.samples, kEffectRate);
        std::printf(e.loops ? ", loops\n" : "\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "music" && (argc == 5 || argc == 6)) {
        const int rate = argc == 6 ? std::atoi(argv[5]) : kMusicRate;
        if (rate < 8000 || rate > 96000) {
            std::fprintf(stderr, "moonstone-sounds: a rate from 8000 to 96000, not %s\n", argv[5]);
            return 2;
        }
        return Music(argv[2], argv[3], argv[4], rate);
    }
    if (command == "effects" && argc == 3)
        return Effects(argv[2]);
    std::fprintf(stderr, "usage: moonstone-sounds music PIECE.notes OUT.wav SOUNDFONT [RATE]\n"
                         "       moonstone-sounds effects FOLDER\n");
    return 2;
}
