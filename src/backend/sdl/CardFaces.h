#pragma once
#include "backend/sdl/Canvas.h"

#include <filesystem>
#include <future>
#include <glm/vec4.hpp>
#include <string>
#include <utility>

typedef struct _RsvgHandle RsvgHandle;

namespace ms {

class OnceLog;

// The fifty-two standard faces, taken from the Dondorf deck that Debian ships in
// kdegames-card-data-kf5 (GPL-2+, see docs/CREDITS.md) and rendered with librsvg element by element
// ("king_heart", "10_spade", "1_club") at the size each card is shown. The deck's own outline is
// left out, so the faces lie on the game's card stock. Read, the deck holds about 24 MB and takes a
// quarter of a second, so it is read only when a face is to be painted (the faces painted before
// mostly come from the art cache): ahead, on a worker thread, when the renderer expects to need it
// (ReadAhead); otherwise the first face asked for reads it. LetGo frees it again.
class CardFaces {
public:
    // The deck's width over its height.
    static constexpr float kAspect = 63.7f / 99.8f;

    explicit CardFaces(OnceLog& log);
    ~CardFaces();
    CardFaces(const CardFaces&) = delete;
    CardFaces& operator=(const CardFaces&) = delete;

    // Where the deck is installed, or an empty path.
    static std::filesystem::path FindDeck();
    // What the faces painted now depend on: the deck file found (its path, size and time) and the
    // library versions that draw it. A changed deck paints differently from the one kept in the art
    // cache.
    static std::string Identity();
    // The deck's element for a face: index = suit * 13 + value - 2, suits clubs, diamonds, hearts,
    // spades.
    static std::string ElementId(int index);
    // The largest box of the deck's proportions centred in `box` (x, y, width, height).
    static glm::vec4 Fit(glm::vec4 box);

    // Starts reading the deck on a worker thread, unless it is read or being read.
    void ReadAhead();
    // True once the deck is read and usable (reads it, or waits for the reading).
    bool Available();
    // Frees the read deck; a face painted later reads it again. A deck that could not be read is not
    // tried again.
    void LetGo();
    // The deck is in memory and has painted a face since it was read.
    bool Used() const { return m_deck != nullptr && m_used; }
    // The deck is in memory, or being read.
    bool Held() const { return m_deck != nullptr || m_loading.valid(); }
    // Paints face `index` into `box` of `canvas` (kept to the deck's proportions, centred); false when
    // the deck is missing or cannot draw that face, and the caller paints its own.
    bool Paint(Canvas& canvas, int index, glm::vec4 box);

private:
    void Wait();

    OnceLog& m_log;
    // The deck, or what kept it from being read.
    std::future<std::pair<RsvgHandle*, std::string>> m_loading;
    RsvgHandle* m_deck = nullptr;
    bool m_failed = false; // not installed or unreadable: the game's own faces from then on
    bool m_used = false;   // a face was painted since the deck was read
};

} // namespace ms
