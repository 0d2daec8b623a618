#pragma once
#include <SDL_ttf.h>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace ms {

class Log;

// The system fonts the game draws with, found through fontconfig and opened per pixel size.
// SDL_ttf has no fallback fonts, so a glyph a face lacks is taken, glyph by glyph, from the next face
// that has it. Chinese and Japanese each have a face of their own: the same code point is drawn
// differently in the two, and a Japanese reader must not see the Chinese form.
//
// Reading fontconfig's configuration takes milliseconds at every start, so the files found may be
// remembered in a file (`remembered`) with what fontconfig's answer depends on: its configuration,
// its caches and the font folders (by size and time) and the variables that move them. While those
// stay the same and the files are there, a start takes the files from it.
class FontLibrary {
public:
    enum class Face {
        Sans,
        SansBold,
        SansCondensedBold,
        Serif,
        SerifBold,
        SerifCondensedBold,
        SerifItalic,
        Cjk, // Chinese, in simplified forms; the last resort for any glyph
        Japanese
    };

    // The remembered list's usual name, in the cache folder.
    static constexpr const char* kRememberedFile = "fonts.list";

    explicit FontLibrary(Log& log, std::filesystem::path remembered = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Ok() const { return m_ok; }
    // The face at `pixels` size, or null when no font file could be found.
    TTF_Font* Get(Face face, int pixels);
    // The face that draws `codepoint`: `preferred` when it has the glyph, else the first fallback that
    // has it (a Latin face falls back on Sans, then Chinese, then Japanese; a CJK face on the other CJK
    // face, then Sans), else `preferred`, which shows its missing-glyph box. Plain ASCII in a CJK text
    // comes from Sans, so numbers and Latin names look alike in every language.
    Face FaceFor(Face preferred, uint32_t codepoint, int pixels);
    // The faces the game's font asset names stand for ("Default", "Title", "Hand", "Japanese",
    // "Chinese").
    static Face FaceForAsset(const std::string& asset);
    static Face Bold(Face f);
    // The rune font the boss's corrupted letters are set in ("AncientRunes SDF"), and the glyph it
    // draws for a letter (a letter outside a-z, A-Z draws as itself).
    static bool IsRuneFont(const std::string& asset);
    static uint32_t RuneGlyph(uint32_t codepoint);
    static Face Italic(Face f);
    static bool IsCjk(Face f) { return f == Face::Cjk || f == Face::Japanese; }
    const std::string& FileOf(Face face) const;
    // The files came from the remembered list, not from fontconfig.
    bool Recalled() const { return m_recalled; }
    // What fontconfig's answer depends on, as the remembered list records it.
    static std::string FontconfigState();
    // Writes the remembered list, when the files were found by fontconfig: once the first picture
    // is up, as the write waits for the disk.
    void Remember();

private:
    void Locate();
    bool Recall();

    Log& m_log;
    bool m_ok = false;
    bool m_startedTtf = false;
    bool m_recalled = false;
    bool m_toRemember = false;
    std::filesystem::path m_remembered;
    std::map<Face, std::string> m_files;
    std::map<std::pair<Face, int>, TTF_Font*> m_open;
};

} // namespace ms
