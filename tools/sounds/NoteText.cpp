/*
 * Turns note text into a Piece, one line at a time. ParseNoteText strips comments, splits each
 * line into words and hands them to Parser, which collects voices first, then sections, and lays
 * the sections end to end when it meets the play line. Positions stay in whole ticks until then;
 * Play turns them into swung beats. Errors in the text are thrown as a Failure and caught in
 * ParseNoteText, which adds the line number.
 */
#include "NoteText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

namespace ms::sound {

namespace {

// Lengths are counted exactly, in ticks of a beat; every length's denominator divides this.
constexpr int64_t kTicks = 192;
// Times kTicks this is about 201 million, so a length, or a position with one more length added,
// stays far inside int64_t.
constexpr int64_t kMaxNumber = 1 << 20;

struct Failure {
    std::string message;
};

// Unwinds from any depth to ParseNoteText, so the helpers return plain values and their callers
// need no error checks.
[[noreturn]] void Fail(const std::string& message) {
    throw Failure{message};
}

// At most nine characters, and from_chars must use up the whole word, so 12x and an empty word
// give none. Returning none lets each caller word its own message.
std::optional<int64_t> Number(std::string_view s) {
    if (s.empty() || s.size() > 9)
        return std::nullopt;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0)
        return std::nullopt;
    return v;
}

int64_t NumberIn(std::string_view s, int64_t lo, int64_t hi, const std::string& what) {
    const auto v = Number(s);
    if (!v || *v < lo || *v > hi)
        Fail(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
             ", not '" + std::string(s) + "'");
    return *v;
}

// A decimal such as 104 or 0.62, in [lo, hi].
double DecimalIn(std::string_view s, double lo, double hi, const std::string& what) {
    const auto dot = s.find('.');
    const std::string_view whole = s.substr(0, dot);
    const std::string_view part = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    // Either side of the dot may be empty, so .5 and 5. both pass, but a lone dot does not.
    const auto w = whole.empty() ? std::optional<int64_t>(0) : Number(whole);
    const auto p = part.empty() ? std::optional<int64_t>(0) : Number(part);
    double v = 0;
    if (w && p && (!whole.empty() || !part.empty()) && part.size() <= 6 && s.size() <= 12) {
        // The fraction is scaled by its digit count, which keeps leading zeros: 0.62 is 0 + 62/100
        // and 1.05 is 1 + 5/100.
        v = static_cast<double>(*w) +
            static_cast<double>(*p) / std::pow(10.0, static_cast<double>(part.size()));
        if (v >= lo && v <= hi)
            return v;
    }
    std::ostringstream range;
    range << lo << " to " << hi;
    Fail(what + " must be a number from " + range.str() + ", not '" + std::string(s) + "'");
}

// std::less<> lets Key look up a string_view without building a string.
const std::map<std::string, int, std::less<>>& Drums() {
    static const std::map<std::string, int, std::less<>> drums{
        {"kick", 36}, {"rim", 37},      {"snare", 38},   {"clap", 39},    {"lotom", 41},    {"hat", 42},
        {"tom", 45},  {"pedalhat", 44}, {"ohat", 46},    {"midtom", 47},  {"crash", 49},    {"hitom", 50},
        {"ride", 51}, {"tamb", 54},     {"cowbell", 56}, {"maracas", 70}, {"woodblock", 76}};
    return drums;
}

int Key(std::string_view s) {
    // Drum names go first, since clap or crash would otherwise be read as the note c and refused.
    if (auto it = Drums().find(s); it != Drums().end())
        return it->second;
    if (s.size() >= 2 && s[0] == 'n')
        return static_cast<int>(NumberIn(s.substr(1), 0, 127, "a key number"));
    static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (s.empty() || s[0] < 'a' || s[0] > 'g')
        Fail("'" + std::string(s) + "' is not a note (c4, f#3, bb2, n60 or a drum's name)");
    int key = kPitchClass[s[0] - 'a'];
    size_t i = 1;
    // The first letter is the note and only the next can be a flat, so bb2 is 11 - 1 + 12 * 3 =
    // 46, and f#3 is 5 + 1 + 12 * 4 = 54.
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
        key += s[i] == '#' ? 1 : -1;
        ++i;
    }
    const auto octave = Number(s.substr(i));
    if (!octave || *octave > 9)
        Fail("'" + std::string(s) + "' needs an octave from 0 to 9 (c4 is middle C)");
    key += 12 * (static_cast<int>(*octave) + 1);
    // Octave 9 runs past the top: g9 is 7 + 120 = 127, and g#9 is refused.
    if (key < 0 || key > 127)
        Fail("'" + std::string(s) + "' is outside the keys 0 to 127");
    return key;
}

// 3/2 gives 3 * (192 / 2) = 288 ticks. The division is exact because the denominator is checked
// first: 1/3 is 64 ticks, while 1/5 is refused, as 192 leaves a remainder of 2.
int64_t LengthTicks(std::string_view s) {
    const auto slash = s.find('/');
    const int64_t num = NumberIn(s.substr(0, slash), 1, kMaxNumber, "a length's count");
    int64_t den = 1;
    if (slash != std::string_view::npos) {
        den = NumberIn(s.substr(slash + 1), 1, kTicks, "a length's denominator");
        if (kTicks % den != 0)
            Fail("a length's denominator must divide " + std::to_string(kTicks) + ", not " +
                 std::to_string(den));
    }
    return num * (kTicks / den);
}

// Splits on whitespace of any kind, so the carriage return of a Windows line ending drops out too.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Kept unswung and relative to its section, so a section played several times is stored once and
// Play shifts it by the offset of each turn.
struct RawNote {
    int voice;
    int64_t start; // ticks from the section's start
    int64_t length;
    int key;
    int velocity;
};

struct Section {
    std::string name;
    int bars = -1; // set by its first voice line
    std::vector<RawNote> notes;
    std::vector<bool> voiceSeen;
};

// Takes the lines in file order, then Finish once. Voices, sections and play must come in that
// order because each relies on the one before: a section sizes voiceSeen by the voices declared,
// and Play looks up finished sections.
class Parser {
public:
    Piece piece;

    // w must hold at least one word; ParseNoteText skips blank lines.
    void Line(const std::vector<std::string>& w) {
        const std::string& head = w[0];
        // Inside a section the first word is a voice's name or end, so tempo or play have no
        // special meaning there.
        if (m_section) {
            if (head == "end")
                return EndSection(w);
            return VoiceLine(w);
        }
        if (head == "tempo" && w.size() == 2)
            piece.tempo = DecimalIn(w[1], 20, 400, "the tempo");
        else if (head == "meter" && w.size() == 2)
            piece.meter = static_cast<int>(NumberIn(w[1], 1, 16, "the meter"));
        else if (head == "swing" && w.size() == 2)
            piece.swing = DecimalIn(w[1], 0.5, 0.75, "the swing");
        else if (head == "voice")
            AddVoice(w);
        else if (head == "section" && w.size() == 2)
            StartSection(w[1]);
        else if (head == "play")
            Play(w);
        else
            Fail("'" + head + "' with " + std::to_string(w.size() - 1) +
                 " words is not a line of note text (tempo, meter, swing, voice, section, play)");
    }

    void Finish() {
        if (m_section)
            Fail("section " + m_section->name + " has no end");
        if (!m_played)
            Fail("no play line: nothing to play");
        // Play adds a section's notes voice line by voice line, so they are not yet in time order.
        // Ties go by voice, then key, which fixes the order of notes that start together.
        std::stable_sort(piece.notes.begin(), piece.notes.end(), [](const Note& a, const Note& b) {
            return a.start < b.start ||
                   (a.start == b.start && (a.voice < b.voice || (a.voice == b.voice && a.key < b.key)));
        });
    }

private:
    void AddVoice(const std::vector<std::string>& w) {
        if (w.size() < 2)
            Fail("a voice needs a name");
        if (m_played || !m_sections.empty())
            Fail("voices come before the sections");
        if (static_cast<int>(piece.voices.size()) >= kMaxVoices)
            Fail("at most " + std::to_string(kMaxVoices) + " voices");
        Voice v;
        v.name = w[1];
        if (VoiceIndex(v.name) >= 0)
            Fail("voice " + v.name + " is there twice");
        for (size_t i = 2; i < w.size(); ++i) {
            // percussion stands alone; the other settings also use up the next word, which the ++i
            // at the loop's end skips.
            if (w[i] == "percussion") {
                v.percussion = true;
                continue;
            }
            if (i + 1 >= w.size())
                Fail("'" + w[i] + "' needs a value");
            if (w[i] == "program")
                v.program = static_cast<int>(NumberIn(w[i + 1], 0, 127, "a program"));
            else if (w[i] == "volume")
                v.volume = static_cast<int>(NumberIn(w[i + 1], 0, 127, "a volume"));
            else if (w[i] == "pan") {
                const bool negative = !w[i + 1].empty() && w[i + 1][0] == '-';
                // The sign is taken off first because Number refuses negative values. A pan of -64
                // stays -64, while 64 becomes 63, the highest on the right.
                const int64_t p =
                    NumberIn(std::string_view(w[i + 1]).substr(negative ? 1 : 0), 0, 64, "a pan");
                v.pan = static_cast<int>(negative ? -p : std::min<int64_t>(p, 63));
            } else
                Fail("'" + w[i] + "' is not a voice setting (program, volume, pan, percussion)");
            ++i;
        }
        piece.voices.push_back(v);
    }

    int VoiceIndex(const std::string& name) const {
        for (size_t i = 0; i < piece.voices.size(); ++i)
            if (piece.voices[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    void StartSection(const std::string& name) {
        if (m_played)
            Fail("sections come before the play line");
        if (piece.voices.empty())
            Fail("a section needs voices declared first");
        if (m_sections.count(name))
            Fail("section " + name + " is there twice");
        // std::map does not move its elements, so this pointer holds until EndSection clears it.
        m_section = &m_sections[name];
        m_section->name = name;
        m_section->voiceSeen.assign(piece.voices.size(), false);
    }

    void EndSection(const std::vector<std::string>& w) {
        if (w.size() != 1)
            Fail("end stands alone on its line");
        // bars is still -1 only when no voice line came. A voice without a line is silent in this
        // section.
        if (m_section->bars < 0)
            Fail("section " + m_section->name + " has no bars");
        m_section = nullptr;
    }

    // Walks the line with a cursor, at, in ticks from the section's start. Length and loudness
    // begin each line at one beat and 90, and carry over bar lines. With meter 4 a bar is 768
    // ticks: e5:1/2 f5 e5 d5 c5:1 g4 adds up to 4 * 96 + 2 * 192.
    void VoiceLine(const std::vector<std::string>& w) {
        const int voice = VoiceIndex(w[0]);
        if (voice < 0)
            Fail("'" + w[0] + "' is not a voice (or end the section with end)");
        if (m_section->voiceSeen[static_cast<size_t>(voice)])
            Fail("voice " + w[0] + " has two lines in section " + m_section->name);
        m_section->voiceSeen[static_cast<size_t>(voice)] = true;
        const int64_t bar = kTicks * piece.meter;
        int64_t length = kTicks, at = 0, barStart = 0;
        int velocity = 90, bars = 0;
        const auto closeBar = [&](bool last) {
            // Bar lines at either end of the line are optional. After the first bar, two in a row
            // are an error: the second finds a bar of 0 beats.
            if (at == barStart && (bars == 0 || last))
                return; // an opening or closing bar line
            if (at - barStart != bar) {
                std::ostringstream s;
                s << "bar " << bars + 1 << " of " << w[0] << " holds "
                  << static_cast<double>(at - barStart) / kTicks << " beats, not " << piece.meter;
                Fail(s.str());
            }
            ++bars;
            barStart = at;
        };
        for (size_t i = 1; i < w.size(); ++i) {
            std::string_view t = w[i];
            if (t == "|") {
                closeBar(false);
                continue;
            }
            if (t.size() > 1 && t[0] == 'v' && t[1] >= '0' && t[1] <= '9') {
                velocity = static_cast<int>(NumberIn(t.substr(1), 1, 127, "a loudness"));
                continue;
            }
            const auto colon = t.find(':');
            // Read before the notes are stored, so the length applies to its own token too, and a
            // rest can set it as well.
            if (colon != std::string_view::npos)
                length = LengthTicks(t.substr(colon + 1));
            const std::string_view notes = t.substr(0, colon);
            if (notes != "r") {
                size_t from = 0;
                for (;;) {
                    const size_t plus = notes.find('+', from);
                    // When no + is left, plus - from still exceeds what remains and substr stops
                    // at the end. A trailing + leaves an empty name, which Key refuses.
                    const int key = Key(notes.substr(from, plus - from));
                    // The notes of a chord share the same at; the cursor moves once, after the
                    // whole token.
                    m_section->notes.push_back({voice, at, length, key, velocity});
                    if (m_section->notes.size() > kMaxNotes)
                        Fail("more than " + std::to_string(kMaxNotes) + " notes");
                    if (plus == std::string_view::npos)
                        break;
                    from = plus + 1;
                }
            }
            at += length;
            if (at > static_cast<int64_t>(kMaxBeats) * kTicks)
                Fail("a line longer than " + std::to_string(static_cast<int>(kMaxBeats)) + " beats");
        }
        // The last bar may lack its bar line but must be full, so no note reaches past the
        // section's end.
        closeBar(true);
        if (m_section->bars >= 0 && m_section->bars != bars)
            Fail("voice " + w[0] + " has " + std::to_string(bars) + " bars, the section's other voices " +
                 std::to_string(m_section->bars));
        m_section->bars = bars;
    }

    // Where a beat position falls once the second eighths are swung.
    double Swung(double beats) const {
        const double whole = std::floor(beats);
        const double part = beats - whole;
        const double s = piece.swing;
        // Stretches the first half of the beat to s and squeezes the second into the rest. With
        // swing 0.6, 0.25 goes to 0.3, 0.5 to 0.6 and 0.75 to 0.8. Whole beats stay put, so bars
        // and the loop keep their length.
        return whole + (part < 0.5 ? part * 2.0 * s : s + (part - 0.5) * 2.0 * (1.0 - s));
    }

    void Play(const std::vector<std::string>& w) {
        if (m_section || m_played)
            Fail(m_played ? "a second play line" : "play inside a section");
        if (w.size() < 2)
            Fail("play names the sections in order");
        m_played = true;
        int64_t offset = 0;
        for (size_t i = 1; i < w.size(); ++i) {
            auto it = m_sections.find(w[i]);
            if (it == m_sections.end())
                Fail("no section " + w[i]);
            const Section& s = it->second;
            for (const RawNote& n : s.notes) {
                // Counted again here, because a repeated section adds its notes each time it is
                // played.
                if (piece.notes.size() >= kMaxNotes)
                    Fail("more than " + std::to_string(kMaxNotes) + " notes");
                const double start = static_cast<double>(offset + n.start) / kTicks;
                const double end = static_cast<double>(offset + n.start + n.length) / kTicks;
                Note note;
                note.voice = n.voice;
                note.start = Swung(start);
                // Both ends are swung, not the length, so a note still ends where the next begins:
                // at swing 0.6 the two eighths of a beat last 0.6 and 0.4.
                note.length = Swung(end) - note.start;
                note.key = n.key;
                note.velocity = n.velocity;
                piece.notes.push_back(note);
            }
            // Advances by bars, not by the last note, so a section ending in rests still takes its
            // full time.
            offset += static_cast<int64_t>(s.bars) * piece.meter * kTicks;
            if (offset > static_cast<int64_t>(kMaxBeats) * kTicks)
                Fail("the piece is longer than " + std::to_string(static_cast<int>(kMaxBeats)) + " beats");
        }
        piece.beats = static_cast<double>(offset) / kTicks;
        // A voice line without notes or rests gives 0 bars, which EndSection accepts, so an empty
        // loop is caught here.
        if (piece.beats <= 0)
            Fail("the sections played hold no bars");
    }

    std::map<std::string, Section> m_sections;
    Section* m_section = nullptr;
    bool m_played = false;
};

} // namespace

std::optional<Piece> ParseNoteText(const std::string& text, std::string& error) {
    if (text.size() > kMaxTextBytes) {
        error = "the note text is larger than " + std::to_string(kMaxTextBytes) + " bytes";
        return std::nullopt;
    }
    Parser parser;
    size_t number = 0, from = 0;
    try {
        // from ends at size + 1, so a last line without a newline is still read; after a final
        // newline comes one blank line, which is skipped.
        while (from <= text.size()) {
            size_t eol = text.find('\n', from);
            if (eol == std::string::npos)
                eol = text.size();
            std::string line = text.substr(from, eol - from);
            from = eol + 1;
            ++number;
            // A # that begins a word starts a comment; inside a word it is a sharp (f#3).
            for (size_t i = 0; i < line.size(); ++i)
                if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                    line.erase(i);
                    break;
                }
            const auto w = Words(line);
            if (!w.empty())
                parser.Line(w);
        }
        // What Finish reports belongs to no single line, and 0 leaves the line prefix off.
        number = 0;
        parser.Finish();
    } catch (const Failure& f) {
        error = number ? "line " + std::to_string(number) + ": " + f.message : f.message;
        return std::nullopt;
    }
    return std::move(parser.piece);
}

} // namespace ms::sound
