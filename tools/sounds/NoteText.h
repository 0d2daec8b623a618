#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ms::sound {

// A piece of music as our note text writes it (assets/music/*.notes): voices, sections of bars and
// the order they play in. The whole piece is one loop: it ends where it begins again.
//
//   tempo 104                      beats a minute
//   meter 4                        beats a bar
//   swing 0.6                      where the second eighth of a beat falls (0.5: straight)
//   voice right program 3 volume 100 pan -10
//   voice drums percussion volume 80
//   section A
//   right | e5:1/2 f5 e5 d5 c5:1 g4 | ...
//   left  | c3 e3+g3+c4 g2 e3+g3+c4 | ...
//   end
//   play A A B A
//
// A # that begins a word starts a comment. A note is a letter a-g, an optional # or b and an octave (c4 is
// middle C), or n<key> with a MIDI key number, or a drum's name (kick, snare, hat...); notes joined by +
// sound together; r is a rest. A length in beats follows a colon (:2, :1/2, :3/2) and holds for the tokens
// after it on the line; v<1-127> sets the loudness of the notes after it. Every bar, between bar lines, holds
// exactly the meter's beats, and every voice of a section as many bars.
struct Note {
    int voice = 0;     // index into Piece::voices
    double start = 0;  // in beats from the start of the piece, swing applied
    double length = 0; // in beats
    int key = 60;      // MIDI key
    int velocity = 90; // 1 to 127
};

struct Voice {
    std::string name;
    int program = 0; // General MIDI program, 0 to 127
    bool percussion = false;
    int volume = 100; // 0 to 127
    int pan = 0;      // -64 (left) to 63 (right)
};

struct Piece {
    double tempo = 120;
    int meter = 4;
    double swing = 0.5;
    std::vector<Voice> voices;
    std::vector<Note> notes; // in order of start
    double beats = 0;        // the loop's length

    double Seconds() const { return beats * 60.0 / tempo; }
};

// Limits that keep a piece to what the renderer can make in a build.
inline constexpr int kMaxVoices = 15;
inline constexpr double kMaxBeats = 4096;
inline constexpr size_t kMaxNotes = 65536;
inline constexpr size_t kMaxTextBytes = 1 << 20;

// The piece, or none with `error` naming the line and what is wrong there.
std::optional<Piece> ParseNoteText(const std::string& text, std::string& error);

} // namespace ms::sound
