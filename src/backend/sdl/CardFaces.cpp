/*
 * Draws single playing-card faces out of one SVG deck document onto a canvas. The document is
 * parsed on a worker thread, which hands back a handle and a message; the handle becomes the
 * object's own only when Wait collects the result. Paint collects it on demand, so reading ahead
 * merely saves the first face that delay. LetGo frees the document, and a later Paint reads it
 * again, whereas a failed read is remembered and not repeated.
 */
#include "backend/sdl/CardFaces.h"

#include "backend/sdl/OnceLog.h"
#include "backend/sdl/SvgLibrary.h"
#include "engine/ArtCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <malloc.h>
#include <sstream>

namespace ms {

namespace {

constexpr const char* kDeckFile = "carddecks/svg-dondorf/dondorf.svgz";
constexpr const char* kPackage = "kdegames-card-data-kf5";
// Every face draws the deck's card outline ("cf") first; the game's own stock replaces it. Made
// see-through rather than removed, it still gives each element its card-sized bounds.
constexpr const char* kHideOutline = "#cf { fill-opacity: 0 !important; stroke-opacity: 0 !important; }";

// Runs on the worker thread, so it touches no member and returns its message for Wait to log. A
// null handle means failure; otherwise the caller owns the handle.
std::pair<RsvgHandle*, std::string> ReadDeck(std::filesystem::path file) {
    if (file.empty())
        return {nullptr, std::string("the Dondorf card deck is not installed (install ") + kPackage +
                             "); drawing the game's own faces"};
    std::string why;
    const SvgLibrary* svg = SvgLibrary::Open(&why);
    if (!svg)
        return {nullptr,
                "cannot draw the card deck: " + why + " (install librsvg2-2); drawing the game's own faces"};
    GError* error = nullptr;
    RsvgHandle* deck = svg->newFromFile(file.c_str(), &error);
    if (!deck) {
        why = error ? error->message : "unreadable";
        if (error)
            svg->errorFree(error);
        return {nullptr, "cannot read the card deck " + file.string() + ": " + why + " (reinstall " +
                             kPackage + "); drawing the game's own faces"};
    }
    if (!svg->setStylesheet(deck, reinterpret_cast<const guint8*>(kHideOutline),
                            std::char_traits<char>::length(kHideOutline), &error)) {
        if (error)
            svg->errorFree(error);
        // Without the stylesheet the deck's own outline shows inside the card; still a card.
    }
    return {deck, ""};
}

} // namespace

CardFaces::CardFaces(OnceLog& log) : m_log(log) {}

// Going through LetGo also collects a read still in flight, whose handle would otherwise never be
// released.
CardFaces::~CardFaces() {
    LetGo();
}

// Does nothing while a deck is held, a read is pending or an earlier one failed. The search for
// the file happens here on the calling thread; only the parsing is handed over.
void CardFaces::ReadAhead() {
    if (!m_deck && !m_failed && !m_loading.valid())
        m_loading = std::async(std::launch::async, ReadDeck, FindDeck());
}

// Blocks until a pending read ends. m_failed is left as it is, so after a failure later calls
// still won't retry.
void CardFaces::LetGo() {
    Wait();
    if (!m_deck)
        return;
    SvgLibrary::Open(nullptr)->objectUnref(m_deck);
    m_deck = nullptr;
    m_used = false;
#ifdef __GLIBC__
    // The document was thousands of small blocks; give their pages back rather than keep them for
    // allocations that will not come.
    malloc_trim(0);
#endif
}

std::filesystem::path CardFaces::FindDeck() {
    // The data folders of the freedesktop base directory rules, in their order.
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::stringstream dirs(env && *env ? env : "/usr/local/share:/usr/share");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty())
            continue;
        // The error code overload makes an unreadable folder count as not found instead of
        // throwing.
        std::error_code ec;
        const std::filesystem::path file = std::filesystem::path(dir) / kDeckFile;
        if (std::filesystem::is_regular_file(file, ec))
            return file;
    }
    return {};
}

std::string CardFaces::Identity() {
    const std::filesystem::path deck = FindDeck();
    if (deck.empty())
        return "none";
    return deck.string() + "=" + ArtCache::FileIdentity(deck) + " " + SvgLibrary::Identity();
}

std::string CardFaces::ElementId(int index) {
    static const char* kSuits[4] = {"club", "diamond", "heart", "spade"};
    static const char* kCourts[3] = {"jack", "queen", "king"};
    if (index < 0 || index >= 52)
        return {};
    // Index 9 is suit 0 and value 11, giving "#jack_club"; index 51 is suit 3 and value 14, the
    // ace, giving "#1_spade".
    const int suit = index / 13, value = index % 13 + 2;
    std::string rank = value == 14 ? "1" : value >= 11 ? kCourts[value - 11] : std::to_string(value);
    return "#" + rank + "_" + kSuits[suit];
}

// Largest card-shaped rectangle centred in the box. If kAspect were 0.5, a 100 x 100 box at the
// origin would give 50 x 100 at x 25.
glm::vec4 CardFaces::Fit(glm::vec4 box) {
    float w = box.z, h = box.w;
    if (w > h * kAspect)
        w = h * kAspect;
    else
        h = w / kAspect;
    return {box.x + (box.z - w) * 0.5f, box.y + (box.w - h) * 0.5f, w, h};
}

void CardFaces::Wait() {
    if (!m_loading.valid())
        return;
    // get() leaves the future invalid, so each read is collected and its problem logged once.
    auto [deck, problem] = m_loading.get();
    m_deck = deck;
    m_failed = deck == nullptr;
    if (!problem.empty())
        m_log.Write("Cards: " + problem);
}

bool CardFaces::Available() {
    if (!m_deck && !m_failed) {
        ReadAhead();
        Wait();
    }
    return m_deck != nullptr;
}

bool CardFaces::Paint(Canvas& canvas, int index, glm::vec4 box) {
    const std::string id = ElementId(index);
    if (id.empty() || !Available() || canvas.Empty())
        return false;
    const SvgLibrary& svg = *SvgLibrary::Open(nullptr); // a deck was read with it
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    // Empty bounds are refused because the scale below divides by the logical width.
    if (!svg.geometryForElement(m_deck, id.c_str(), &ink, &logical, &error) || logical.width <= 0.0 ||
        logical.height <= 0.0) {
        m_log.Write("Cards: the deck has no face '" + id + "'" +
                    (error ? std::string(": ") + error->message : std::string()));
        if (error)
            svg.errorFree(error);
        return false;
    }
    // The element's logical box is its card; librsvg fits the element's ink box to the viewport.
    const glm::vec4 at = Fit(box);
    const double k = at.z / logical.width;
    // As large as the whole canvas, so both share pixel coordinates and no offset is needed when
    // blending.
    cairo_surface_t* surface = svg.imageSurfaceCreate(CAIRO_FORMAT_ARGB32, canvas.Width(), canvas.Height());
    cairo_t* cr = svg.create(surface);
    // With k = 2 and ink starting 2 units left of the logical box, the viewport starts 4 pixels
    // left of the card, which puts the logical box exactly on it. The clip then cuts off whatever
    // spills past the card.
    const RsvgRectangle viewport{at.x - (logical.x - ink.x) * k, at.y - (logical.y - ink.y) * k,
                                 ink.width * k, ink.height * k};
    svg.rectangle(cr, at.x, at.y, at.z, at.w);
    svg.clip(cr);
    const bool drawn = svg.renderElement(m_deck, cr, id.c_str(), &viewport, &error);
    m_used = true;
    if (!drawn) {
        m_log.Write("Cards: cannot draw the face '" + id + "'" +
                    (error ? std::string(": ") + error->message : std::string()));
        if (error)
            svg.errorFree(error);
    }
    svg.destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    svg.surfaceFlush(surface);
    if (drawn) {
        const unsigned char* data = svg.imageSurfaceGetData(surface);
        const int stride = svg.imageSurfaceGetStride(surface);
        for (int y = 0; y < canvas.Height(); ++y) {
            // Stride is in bytes and may exceed four per pixel, so each row is found from it.
            // ARGB32 pixels are native-endian words, so the shifts hold on either byte order.
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < canvas.Width(); ++x) {
                const uint32_t p = row[x];
                const float a = static_cast<float>(p >> 24) / 255.f;
                // Clear pixels leave the canvas alone and would divide by zero below.
                if (a <= 0.f)
                    continue;
                // Cairo keeps premultiplied colour.
                const float r = static_cast<float>((p >> 16) & 0xff) / 255.f / a;
                const float g = static_cast<float>((p >> 8) & 0xff) / 255.f / a;
                const float b = static_cast<float>(p & 0xff) / 255.f / a;
                // Pixel 0x80400000 has alpha 128/255 and stored red 64/255, so its true red is
                // 0.5. The caps keep rounding from pushing a channel above 1.
                canvas.Blend(x, y, {std::min(r, 1.f), std::min(g, 1.f), std::min(b, 1.f), 1.f}, a);
            }
        }
    }
    svg.surfaceDestroy(surface);
    return drawn;
}

} // namespace ms
