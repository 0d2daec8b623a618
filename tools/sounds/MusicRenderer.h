#pragma once
#include "NoteText.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ms::sound {

// Plays a piece through FluidSynth with a General MIDI soundfont and returns one loop of it, mono. The
// piece is played three times over: the second time round holds the notes still ringing from the end
// of the first, as a loop does when it starts again, and is the loop kept, opening as the third time
// round opens, so that its last frame runs on into its first exactly as the synthesizer played it;
// `seamDifference` is how far the second and third times round differ where one hands over to the
// other, and the room's echo at its seam (0: not at all). The beat is rounded to a whole number of
// the synthesizer's 64-frame blocks, so every time round falls on the same blocks and the loop is a
// whole number of frames.
struct RenderedLoop {
    std::vector<float> samples;
    int rate = 0;
    double seamDifference = 0;
};

bool RenderLoop(const Piece& piece, const std::filesystem::path& soundfont, int rate, RenderedLoop& out,
                std::string& error);

} // namespace ms::sound
