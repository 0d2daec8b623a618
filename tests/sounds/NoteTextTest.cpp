/*
 * Tests ParseNoteText, which turns a text of header lines, sections and a play line into a Piece
 * of timed notes. The tests put a shared header in front of a small body, then check either the
 * notes that come out or the error text. The last test runs the parser over the music files in the
 * assets folder.
 */
#include "sounds/NoteText.h"

#include <gtest/gtest.h>

namespace ms::sound {
namespace {

const char* const kHeader = "tempo 120\nmeter 4\nvoice right program 3\nvoice left volume 80 pan -20\n";

// A parse failure is recorded but does not stop the test, and an empty Piece comes back. Callers
// therefore assert the sizes before they index into notes or voices.
Piece Parse(const std::string& body, const std::string& header = kHeader) {
    std::string error;
    auto piece = ParseNoteText(header + body, error);
    EXPECT_TRUE(piece) << error;
    return piece ? *piece : Piece{};
}

TEST(NoteText, NotesChordsLengthsAndTheFormBecomeTimedNotes) {
    // A note without a length takes the one before it, so e4 lasts 1/2 and the bar adds up to 1/2
    // + 1/2 + 1 + 2 = 4 beats.
    const Piece p = Parse("section A\n"
                          "right | c4:1/2 e4 g4:1 c5+e5:2 |   # a comment\n"
                          "left  | v60 c3:4 |\n"
                          "end\n"
                          "section B\n"
                          "right | r:3 f#4:1 |\n"
                          "end\n"
                          "play A B A\n");
    // Three sections of one four-beat bar each, played A B A; 12 beats at half a second make 6
    // seconds.
    EXPECT_EQ(p.beats, 12);
    EXPECT_DOUBLE_EQ(p.Seconds(), 6.0);
    ASSERT_EQ(p.voices.size(), 2u);
    EXPECT_EQ(p.voices[0].program, 3);
    EXPECT_EQ(p.voices[1].volume, 80);
    EXPECT_EQ(p.voices[1].pan, -20);
    // A: 5 right notes and 1 left; B: 1; A again.
    ASSERT_EQ(p.notes.size(), 13u);
    EXPECT_EQ(p.notes[0].key, 60); // c4; at the same time the first voice comes first
    EXPECT_DOUBLE_EQ(p.notes[0].length, 0.5);
    // The right voice has no v mark, so this is the default loudness; v60 replaces it for the left
    // voice.
    EXPECT_EQ(p.notes[0].velocity, 90);
    EXPECT_EQ(p.notes[1].key, 48); // c3
    EXPECT_EQ(p.notes[1].velocity, 60);
    // The first A fills indexes 0 to 5, so index 6 is B's only note. B begins at beat 4 and the
    // rest takes 3, hence the start at 7.
    const Note& sharp = p.notes[6];
    EXPECT_EQ(sharp.key, 66); // f#4
    EXPECT_DOUBLE_EQ(sharp.start, 7);
    EXPECT_DOUBLE_EQ(p.notes.back().start, 10); // the chord of the second A
    EXPECT_DOUBLE_EQ(p.notes.back().length, 2);
}

TEST(NoteText, SwingMovesTheSecondEighthOfEachBeat) {
    // Swing 0.6 stretches the first eighth from 0.5 to 0.6 beats and leaves 0.4 for the second, so
    // e4 still starts on beat 1.
    const Piece p = Parse("section A\nright | c4:1/2 d4 e4:1 f4:2 |\nend\nplay A\n",
                          std::string(kHeader) + "swing 0.6\n");
    ASSERT_EQ(p.notes.size(), 4u);
    EXPECT_DOUBLE_EQ(p.notes[1].start, 0.6);
    EXPECT_DOUBLE_EQ(p.notes[0].length, 0.6);
    EXPECT_NEAR(p.notes[1].length, 0.4, 1e-12);
    EXPECT_DOUBLE_EQ(p.notes[2].start, 1);
}

TEST(NoteText, DrumsAndKeyNumbers) {
    // The drums are the third voice, after the header's two, hence voices[2]. Drum names and n49
    // can be mixed with ordinary notes in one bar.
    const Piece p = Parse("section A\ndrums | kick+hat:1 snare n49 b#3:1/2 cb4 |\nend\nplay A\n",
                          std::string(kHeader) + "voice drums percussion\n");
    ASSERT_EQ(p.notes.size(), 6u);
    EXPECT_TRUE(p.voices[2].percussion);
    EXPECT_EQ(p.notes[0].key, 36);
    EXPECT_EQ(p.notes[1].key, 42);
    EXPECT_EQ(p.notes[2].key, 38);
    EXPECT_EQ(p.notes[3].key, 49);
    // The octave belongs to the letter before the sharp or flat is applied: b3 is 59, so b#3 is
    // 60, and c4 is 60, so cb4 is 59.
    EXPECT_EQ(p.notes[4].key, 60); // b#3 is c4
    EXPECT_EQ(p.notes[5].key, 59); // cb4 is b3
}

TEST(NoteText, MistakesAreNamedWithTheirLine) {
    struct Case {
        const char* body;
        const char* message;
    };
    // Messages are matched as substrings, so a case may give only the telling part. Until end is
    // read, each line of a section counts as a voice line, which is why a forgotten end before
    // play reports that 'play' is not a voice. c10 fails on its octave, while b9 has a valid
    // octave but comes to key 131, counting from c4 = 60.
    const Case cases[] = {
        {"section A\nright | c4:3 |\nend\nplay A\n", "line 6: bar 1 of right holds 3 beats, not 4"},
        {"section A\nright | c4:4 | c4:4 |\nleft | c3:4 |\nend\nplay A\n", "line 7: voice left has 1 bars"},
        {"section A\nright | h4:4 |\nend\nplay A\n", "line 6: 'h4' is not a note"},
        {"section A\nright | c:4 |\nend\nplay A\n", "needs an octave"},
        {"section A\nright | c4:1/5 c4:4 |\nend\nplay A\n", "must divide 192"},
        {"section A\nright | c4:0 |\nend\nplay A\n", "a length's count must be a whole number from 1"},
        {"section A\nright | v200 c4:4 |\nend\nplay A\n", "a loudness must be"},
        {"section A\nbass | c4:4 |\nend\nplay A\n", "'bass' is not a voice"},
        {"section A\nright | c4:4 |\nright | c4:4 |\nend\nplay A\n", "has two lines"},
        {"section A\nright | c4:4 |\nplay A\n", "'play' is not a voice"},
        {"section A\nright | c4:4 |\n", "section A has no end"},
        {"section A\nright | c4:4 |\nend\n", "no play line"},
        {"section A\nright | c4:4 |\nend\nplay B\n", "no section B"},
        {"section A\nend\nplay A\n", "section A has no bars"},
        {"tempo 9000\n", "the tempo must be a number from 20 to 400"},
        {"swing 0.9\n", "the swing must be"},
        {"voice x program 300\n", "a program must be"},
        {"loud 3\n", "'loud' with 1 words is not a line"},
        {"section A\nright | n999:4 |\nend\nplay A\n", "a key number must be"},
        {"section A\nright | c10:4 |\nend\nplay A\n", "needs an octave from 0 to 9"},
        {"section A\nright | b9:4 |\nend\nplay A\n", "outside the keys"},
    };
    for (const Case& c : cases) {
        // Adds the body to any failure message, since all cases share the same two checks.
        SCOPED_TRACE(c.body);
        std::string error;
        EXPECT_FALSE(ParseNoteText(std::string(kHeader) + c.body, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // One byte over the limit is enough to be refused. Here and in the next check, where a bar
    // adds up to 8192 beats, only the refusal is tested, not the wording.
    EXPECT_FALSE(ParseNoteText(std::string(kMaxTextBytes + 1, ' '), error));
    EXPECT_FALSE(
        ParseNoteText(std::string(kHeader) + "section A\nright | c4:4096 c4:4096 |\nend\nplay A\n", error));
}

TEST(NoteText, TheSaloonsMusicReadsAndRunsAMinuteOrMore) {
    for (const char* name : {"music_table", "music_tarot", "music_boss", "music_boss_two"}) {
        SCOPED_TRACE(name);
        FILE* f = std::fopen((std::string(MOONSTONE_ASSETS_DIR) + "/music/" + name + ".notes").c_str(), "rb");
        // A fatal assertion leaves the whole test, so one file that cannot be opened also skips
        // the names after it.
        ASSERT_TRUE(f);
        std::string text;
        char buf[4096];
        // The last read is usually shorter than the buffer, so only the n bytes just read are
        // appended; a count of zero ends the loop.
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            text.append(buf, n);
        std::fclose(f);
        std::string error;
        const auto piece = ParseNoteText(text, error);
        ASSERT_TRUE(piece) << error;
        // The length depends on tempo as well as beats: at tempo 120 a piece needs 120 beats, or
        // 30 bars of four, to pass.
        EXPECT_GE(piece->Seconds(), 60.0);
    }
}

} // namespace
} // namespace ms::sound
