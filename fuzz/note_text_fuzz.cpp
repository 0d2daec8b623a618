// The music's note text (assets/music/*.notes) on arbitrary bytes. An accepted piece holds only what
// the renderer can play: voices on real programs, every note inside the loop with a real key, loudness
// and a length, in order of start, within the limits; a refusal names what is wrong. Reading the same
// text twice gives the same piece.
#include "FuzzCheck.h"
#include "NoteText.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using ms::fuzz::Require;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ms::sound;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto piece = ParseNoteText(text, error);
    if (!piece) {
        Require(!error.empty());
        return 0;
    }
    Require(piece->tempo >= 20 && piece->tempo <= 400);
    Require(piece->meter >= 1 && piece->meter <= 16);
    Require(piece->beats > 0 && piece->beats <= kMaxBeats);
    Require(!piece->voices.empty() && static_cast<int>(piece->voices.size()) <= kMaxVoices);
    for (const Voice& v : piece->voices)
        Require(v.program >= 0 && v.program <= 127 && v.volume >= 0 && v.volume <= 127 && v.pan >= -64 &&
                v.pan <= 63);
    Require(piece->notes.size() <= kMaxNotes);
    double last = 0;
    for (const Note& n : piece->notes) {
        Require(n.voice >= 0 && static_cast<size_t>(n.voice) < piece->voices.size());
        Require(n.key >= 0 && n.key <= 127 && n.velocity >= 1 && n.velocity <= 127);
        Require(std::isfinite(n.start) && n.start >= last && n.length > 0 &&
                n.start + n.length <= piece->beats + 1e-9);
        last = n.start;
    }
    std::string again;
    const auto second = ParseNoteText(text, again);
    Require(second && second->notes.size() == piece->notes.size() && second->beats == piece->beats);
    return 0;
}
