/*
 * Finds a font file for each Face and opens it at whatever pixel sizes are asked for. The
 * constructor starts SDL_ttf, then takes the file table from a remembered list if that still fits
 * the system, or else searches through fontconfig. Remember writes a fresh search's result for the
 * next start. Get opens fonts on demand and keeps them until the destructor, and FaceFor goes
 * through Get to find a face that has a given character.
 */
#include "backend/sdl/FontLibrary.h"

#include "engine/ArtCache.h"
#include "engine/Log.h"
#include "engine/Storage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <span>
#include <sstream>

namespace ms {

namespace {

// A face may have several entries, tried in table order until one yields a file. The family is
// checked separately because fontconfig answers with its nearest font even when the wanted one is
// not installed.
struct Wanted {
    FontLibrary::Face face;
    const char* pattern;
    const char* family; // the family the match must belong to
    const char* file;   // where Debian puts it, if fontconfig knows better nothing
};

constexpr Wanted kWanted[] = {
    {FontLibrary::Face::Sans, "DejaVu Sans:style=Book", "DejaVu Sans",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {FontLibrary::Face::SansBold, "DejaVu Sans:style=Bold", "DejaVu Sans",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {FontLibrary::Face::SansCondensedBold, "DejaVu Sans Condensed:style=Condensed Bold", "DejaVu Sans",
     "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"},
    {FontLibrary::Face::Serif, "DejaVu Serif:style=Book", "DejaVu Serif",
     "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
    {FontLibrary::Face::SerifBold, "DejaVu Serif:style=Bold", "DejaVu Serif",
     "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"},
    {FontLibrary::Face::SerifCondensedBold, "DejaVu Serif Condensed:style=Condensed Bold", "DejaVu Serif",
     "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-Bold.ttf"},
    {FontLibrary::Face::SerifItalic, "DejaVu Serif Condensed:style=Condensed Italic", "DejaVu Serif",
     "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-Italic.ttf"},
    {FontLibrary::Face::Cjk, "WenQuanYi Micro Hei", "WenQuanYi Micro Hei",
     "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
    // The proportional face reads better in running text; the fixed one is the same design.
    {FontLibrary::Face::Japanese, "IPAPGothic", "IPAPGothic",
     "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"},
    {FontLibrary::Face::Japanese, "IPAGothic", "IPAGothic",
     "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"},
};

// A font can carry several family names, so they are walked by index until fontconfig has no more.
// The test is for a prefix: "DejaVu Sans Condensed" passes for "DejaVu Sans".
bool FamilyMatches(FcPattern* match, const char* family) {
    for (int i = 0;; ++i) {
        FcChar8* fam = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, i, &fam) != FcResultMatch)
            return false;
        if (std::string(reinterpret_cast<const char*>(fam)).rfind(family, 0) == 0)
            return true;
    }
}

std::string Lower(std::string s) {
    // The cast matters because tolower is undefined for negative values, which bytes above 127 are
    // where char is signed.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Recall rejects a list whose first line differs, so a change to the layout needs a new text here.
constexpr const char* kRememberedHeader = "moonstone fonts 1";
// Every face gets a file (a missing one stands in for another), so a list lacks none of them.
constexpr int kFaces = static_cast<int>(FontLibrary::Face::Japanese) + 1;

} // namespace

FontLibrary::FontLibrary(Log& log, std::filesystem::path remembered)
    : m_log(log), m_remembered(std::move(remembered)) {
    // Leaving now keeps the file table empty, so Get returns null before it reaches SDL_ttf.
    if (TTF_Init() != 0) {
        m_log.Write(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    m_startedTtf = true;
    // A recalled list is already on disk; only the result of a search is marked for writing.
    if (!Recall()) {
        Locate();
        m_toRemember = !m_remembered.empty();
    }
}

// Joins fontconfig's environment settings and the identities of its configuration, cache and font
// folders into one string. Recall compares it whole with the stored one, so a difference in any
// part, or a change in the order of these lists, leads to a new search.
std::string FontLibrary::FontconfigState() {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    const std::string home = env("HOME");
    // An unset, empty or relative value falls back to the folder under HOME: with HOME at
    // "/home/player" and no XDG_CACHE_HOME, the cache is "/home/player/.cache".
    auto xdg = [&](const char* name, const char* fallback) {
        const std::string v = env(name);
        return v.empty() || v[0] != '/' ? home + fallback : v;
    };
    const std::string config = xdg("XDG_CONFIG_HOME", "/.config"), cache = xdg("XDG_CACHE_HOME", "/.cache"),
                      data = xdg("XDG_DATA_HOME", "/.local/share");
    std::string state;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        state += std::string(name) + "=" + env(name) + ";";
    for (const std::string& path :
         {std::string("/etc/fonts/fonts.conf"), std::string("/etc/fonts/local.conf"),
          std::string("/etc/fonts/conf.d"), config + "/fontconfig", config + "/fontconfig/fonts.conf",
          config + "/fontconfig/conf.d", home + "/.fonts.conf", home + "/.fonts.conf.d",
          std::string("/var/cache/fontconfig"), cache + "/fontconfig", home + "/.fontconfig",
          std::string("/usr/share/fonts"), std::string("/usr/local/share/fonts"), data + "/fonts",
          home + "/.fonts"})
        state += path + "=" + ArtCache::FileIdentity(path) + ";";
    return state;
}

// Reads the header, the state line, then one "number path" line per face. Any mismatch gives up on
// the whole list, and the table is built in a local map so that a refusal leaves m_files as it
// was.
bool FontLibrary::Recall() {
    if (m_remembered.empty())
        return false;
    std::ifstream in(m_remembered);
    std::string header, state;
    // The state is gathered last, so a missing or foreign list costs no look at the font folders.
    if (!std::getline(in, header) || header != kRememberedHeader || !std::getline(in, state) ||
        state != "state " + FontconfigState())
        return false;
    std::map<Face, std::string> files;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int face = -1;
        std::string file;
        // The get() takes the space after the number, and getline the rest, so a path may contain
        // spaces: "3 /fonts/My Font.ttf" gives face 3 and "/fonts/My Font.ttf".
        if (!(fields >> face) || face < 0 || face >= kFaces || !fields.get() || !std::getline(fields, file) ||
            file.empty() || ArtCache::FileIdentity(file).empty())
            return false;
        files[static_cast<Face>(face)] = file;
    }
    // Repeated faces collapse into one map entry, so this also refuses a list that reaches the
    // right length by repetition.
    if (files.size() != static_cast<size_t>(kFaces))
        return false;
    m_files = std::move(files);
    m_ok = true;
    m_recalled = true;
    return true;
}

// Writes at most once per search, since the mark is cleared before the write, and only when the
// table holds a file for all faces.
void FontLibrary::Remember() {
    if (!m_toRemember || m_files.size() != static_cast<size_t>(kFaces))
        return;
    m_toRemember = false;
    std::string out = std::string(kRememberedHeader) + "\nstate " + FontconfigState() + "\n";
    // A path with a line break would split its entry in two. Leaving it out makes the stored list
    // too short, so Recall refuses it and the search runs again.
    for (const auto& [face, file] : m_files)
        if (file.find('\n') == std::string::npos)
            out += std::to_string(static_cast<int>(face)) + " " + file + "\n";
    Storage(m_remembered.parent_path()).WriteAtomic(m_remembered.filename().string(), out);
}

// Fonts have to be closed while SDL_ttf is still running, and TTF_Quit is called only to match a
// TTF_Init that succeeded.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : m_open)
        TTF_CloseFont(font);
    m_open.clear();
    if (m_startedTtf)
        TTF_Quit();
}

void FontLibrary::Locate() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    for (const Wanted& w : kWanted) {
        // Skips the second Japanese entry once the first has been found.
        if (m_files.count(w.face))
            continue;
        std::string file;
        // Without a configuration the fixed paths alone are tried.
        if (config) {
            FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(w.pattern));
            // Both substitutions have to be applied before FcFontMatch, which expects a completed
            // pattern.
            FcConfigSubstitute(config, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(config, pat, &result)) {
                FcChar8* path = nullptr;
                // The path belongs to the match, so it is copied into `file` before the match is
                // destroyed.
                if (FamilyMatches(match, w.family) &&
                    FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                    file = reinterpret_cast<const char*>(path);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pat);
        }
        if (file.empty()) {
            if (SDL_RWops* probe = SDL_RWFromFile(w.file, "rb")) {
                SDL_RWclose(probe);
                file = w.file;
            }
        }
        if (!file.empty())
            m_files[w.face] = file;
    }
    if (config)
        FcConfigDestroy(config);
    std::string missing;
    for (const Wanted& w : kWanted)
        if (!m_files.count(w.face))
            missing += std::string(missing.empty() ? "" : ", ") + w.pattern;
    if (!missing.empty())
        m_log.Write("Font not found: " + missing);
    // The two CJK faces stand in for each other: the other one's forms beat missing-glyph boxes.
    if (!m_files.count(Face::Japanese) && m_files.count(Face::Cjk))
        m_files[Face::Japanese] = m_files[Face::Cjk];
    if (!m_files.count(Face::Cjk) && m_files.count(Face::Japanese))
        m_files[Face::Cjk] = m_files[Face::Japanese];
    // Every Latin face stands in for a missing one; a CJK face only as the last resort.
    std::string any;
    // The map is ordered by Face, so the lowest-numbered Latin face found is the one chosen.
    for (auto& [face, file] : m_files)
        if (!IsCjk(face) && any.empty())
            any = file;
    // Testing Cjk is enough: the exchange above has filled it if either of the two was found.
    if (any.empty() && m_files.count(Face::Cjk))
        any = m_files[Face::Cjk];
    for (const Wanted& w : kWanted)
        if (!m_files.count(w.face) && !any.empty())
            m_files[w.face] = any;
    m_ok = !any.empty();
}

const std::string& FontLibrary::FileOf(Face face) const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    auto it = m_files.find(face);
    return it == m_files.end() ? none : it->second;
}

// The library owns the font it returns and closes it in its destructor, so callers must not. Sizes
// are clamped before the lookup, so requests for 2 and 4 pixels share one font. A failed open is
// not stored, and the next call tries again.
TTF_Font* FontLibrary::Get(Face face, int pixels) {
    pixels = std::clamp(pixels, 4, 512);
    auto key = std::make_pair(face, pixels);
    if (auto it = m_open.find(key); it != m_open.end())
        return it->second;
    const std::string& file = FileOf(face);
    if (file.empty())
        return nullptr;
    // Index 0 picks the first font of a collection such as a .ttc file.
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixels, 0);
    if (!f) {
        m_log.Write("Cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    m_open[key] = f;
    return f;
}

// Tries the preferred face, then a chain of others. If none has the character, the preferred face
// comes back all the same, so the caller gets a face to draw with either way.
FontLibrary::Face FontLibrary::FaceFor(Face preferred, uint32_t cp, int pixels) {
    const bool cjk = IsCjk(preferred);
    // ASCII is settled without opening a font; a CJK preference gives way to Sans for it.
    if (cp < 0x80)
        return cjk ? Face::Sans : preferred;
    // A face that cannot be opened counts as lacking the character.
    auto has = [&](Face face) {
        TTF_Font* f = Get(face, pixels);
        return f && TTF_GlyphIsProvided32(f, cp);
    };
    if (has(preferred))
        return preferred;
    const Face otherCjk = preferred == Face::Japanese ? Face::Cjk : Face::Japanese;
    const Face cjkChain[] = {otherCjk, Face::Sans};
    // For a Serif preference and U+3042 the order is Serif, Sans, Cjk, then Japanese.
    const Face latinChain[] = {Face::Sans, Face::Cjk, Face::Japanese};
    for (Face f : cjk ? std::span<const Face>(cjkChain) : std::span<const Face>(latinChain))
        if (f != preferred && has(f))
            return f;
    return preferred;
}

// The first test that fits decides, so their order is part of the result: "TitleBold" becomes
// SerifCondensedBold because titles are looked for before "bold". The language names must match
// whole, the other words anywhere in the name, and case is ignored throughout.
FontLibrary::Face FontLibrary::FaceForAsset(const std::string& asset) {
    const std::string a = Lower(asset);
    // The boss's runes: the Latin face carries the Tifinagh letters they are drawn with.
    if (IsRuneFont(asset))
        return Face::SansBold;
    if (a == "japanese")
        return Face::Japanese;
    if (a == "chinese")
        return Face::Cjk;
    if (a.find("title") != std::string::npos || a.find("header") != std::string::npos)
        return Face::SerifCondensedBold;
    if (a.find("hand") != std::string::npos || a.find("pencil") != std::string::npos)
        return Face::SerifItalic;
    if (a.find("bold") != std::string::npos)
        return Face::SansBold;
    if (a.find("serif") != std::string::npos)
        return Face::Serif;
    return Face::Sans;
}

bool FontLibrary::IsRuneFont(const std::string& asset) {
    return Lower(asset).find("runes") != std::string::npos;
}

uint32_t FontLibrary::RuneGlyph(uint32_t codepoint) {
    // Angular letters of an old script, one for each Latin letter.
    static constexpr uint32_t kGlyphs[26] = {0x2D30, 0x2D31, 0x2D33, 0x2D37, 0x2D39, 0x2D3B, 0x2D3C,
                                             0x2D3D, 0x2D40, 0x2D43, 0x2D44, 0x2D45, 0x2D47, 0x2D49,
                                             0x2D4A, 0x2D4D, 0x2D4E, 0x2D4F, 0x2D53, 0x2D54, 0x2D56,
                                             0x2D59, 0x2D5B, 0x2D5C, 0x2D5F, 0x2D63};
    // Both cases share a glyph: 'c' and 'C' have index 2 and give 0x2D33. Digits, spaces and
    // punctuation pass through unchanged.
    if (codepoint >= 'a' && codepoint <= 'z')
        return kGlyphs[codepoint - 'a'];
    if (codepoint >= 'A' && codepoint <= 'Z')
        return kGlyphs[codepoint - 'A'];
    return codepoint;
}

// The condensed faces are already bold or have no bold partner here, and the CJK ones have a
// single weight, so they come back as they are. SerifItalic loses its slant, as there is no bold
// italic to give.
FontLibrary::Face FontLibrary::Bold(Face f) {
    switch (f) {
    case Face::Sans:
        return Face::SansBold;
    case Face::Serif:
    case Face::SerifItalic:
        return Face::SerifBold;
    default:
        return f;
    }
}

// Sans and CJK faces have no slanted partner and are returned unchanged. A bold serif face gives
// up its weight for the slant, so applying Bold and then Italic to Serif ends at SerifItalic.
FontLibrary::Face FontLibrary::Italic(Face f) {
    switch (f) {
    case Face::Serif:
    case Face::SerifBold:
    case Face::SerifCondensedBold:
        return Face::SerifItalic;
    default:
        return f;
    }
}

} // namespace ms
