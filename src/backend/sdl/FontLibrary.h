#pragma once
#include <SDL_ttf.h>
#include <map>
#include <string>
#include <utility>

namespace ms {

class Log;

// The system fonts the game draws with, found through fontconfig and opened per pixel size.
// SDL_ttf has no fallback fonts, so a glyph a face lacks is taken, glyph by glyph, from the next face
// that has it. Chinese and Japanese each have a face of their own: the same code point is drawn
// differently in the two, and a Japanese reader must not see the Chinese form.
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

    explicit FontLibrary(Log& log);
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
    static Face Italic(Face f);
    static bool IsCjk(Face f) { return f == Face::Cjk || f == Face::Japanese; }
    const std::string& FileOf(Face face) const;

private:
    void Locate();

    Log& m_log;
    bool m_ok = false;
    bool m_startedTtf = false;
    std::map<Face, std::string> m_files;
    std::map<std::pair<Face, int>, TTF_Font*> m_open;
};

} // namespace ms
