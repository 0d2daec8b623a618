/*
 * Gathers a frame's drawing as a list of commands and boils it down to numbers that can be
 * compared between frames. Quad, Fill and Geometry fill in a command and hand it to Add, which
 * works out its two hashes and its bounds before storing it. Signature then folds the stored looks
 * into one value. Nothing is painted here: the paint callbacks are merely carried along with their
 * keys.
 */
#include "backend/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ms {

void DrawList::Quad(const std::string& key, std::function<Canvas()> paint, glm::vec2 centre, glm::vec2 size,
                    float angle, glm::vec4 color, SDL_Rect src, SDL_BlendMode blend) {
    // An alpha of 0.002 is about half a step of an 8-bit channel (0.5 / 255), so a fainter quad
    // would not show.
    if (color.a <= 0.002f || size.x <= 0.f || size.y <= 0.f)
        return;
    Command c;
    c.kind = Command::Kind::Quad;
    c.key = key;
    c.paint = std::move(paint);
    c.centre = centre;
    c.size = size;
    c.angle = angle;
    c.color = color;
    c.src = src;
    c.blend = blend;
    Add(std::move(c));
}

void DrawList::Fill(glm::vec2 topLeft, glm::vec2 size, glm::vec4 color) {
    if (color.a <= 0.002f)
        return;
    Command c;
    c.kind = Command::Kind::Fill;
    // Commands hold a centre where this call takes a corner: topLeft (10, 20) with size (100, 50)
    // is stored as (60, 45).
    c.centre = topLeft + size * 0.5f;
    c.size = size;
    c.color = color;
    Add(std::move(c));
}

// The command's own colour stays opaque white, so Add's alpha test lets it through; fading is
// carried by the vertices' colours.
void DrawList::Geometry(const std::string& key, std::function<Canvas()> paint, SDL_BlendMode blend,
                        std::vector<Vertex> triangles) {
    Command c;
    c.kind = Command::Kind::Geometry;
    c.key = key;
    c.paint = std::move(paint);
    c.blend = blend;
    c.vertices = std::move(triangles);
    Add(std::move(c));
}

void DrawList::Add(Command c) {
    if (c.color.a <= 0.002f)
        return;
    // A replayed command may have moved or faded: its hash and bounds are worked out afresh.
    c.hash = Hash(c, true);
    c.look = Hash(c, false);
    c.bounds = Bounds(c);
    m_commands.push_back(std::move(c));
}

// Multiplying after each XOR makes the order count, so the same commands stacked differently give
// another value.
uint64_t DrawList::Signature() const {
    uint64_t sig = 1469598103934665603ull;
    for (const Command& c : m_commands)
        sig = (sig ^ c.look) * 1099511628211ull;
    return sig;
}

// The paint callback cannot be compared and is left out, so a key has to name whatever changes the
// texture's content, such as its size.
uint64_t DrawList::Hash(const Command& c, bool exact) {
    uint64_t h = std::hash<std::string>{}(c.key);
    auto mix = [&](float v) {
        uint64_t q = 0;
        if (exact) {
            uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            q = bits;
        } else {
            // Rounds to eighths: 10.0 and 10.05 both become 80, while 10.07 becomes 81.
            q = static_cast<uint64_t>(static_cast<int64_t>(std::llround(static_cast<double>(v) * 8.0)));
        }
        h = (h ^ q) * 1099511628211ull;
    };
    mix(static_cast<float>(c.kind));
    mix(c.centre.x);
    mix(c.centre.y);
    mix(c.size.x);
    mix(c.size.y);
    mix(c.angle);
    // Colours run from 0 to 1, so 32 times the 8 above gives steps of 1/256.
    mix(c.color.r * 32.f);
    mix(c.color.g * 32.f);
    mix(c.color.b * 32.f);
    mix(c.color.a * 32.f);
    mix(static_cast<float>(c.src.x));
    mix(static_cast<float>(c.src.y));
    mix(static_cast<float>(c.src.w));
    mix(static_cast<float>(c.src.h));
    mix(static_cast<float>(c.blend));
    mix(c.flipH ? 1.f : 0.f);
    for (const Vertex& v : c.vertices) {
        mix(v.pos.x);
        mix(v.pos.y);
        mix(v.uv.x * 256.f);
        mix(v.uv.y * 256.f);
        mix(v.color.r * 32.f);
        mix(v.color.g * 32.f);
        mix(v.color.b * 32.f);
        mix(v.color.a * 32.f);
    }
    return h;
}

SDL_Rect DrawList::Bounds(const Command& c) {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    if (c.kind == Command::Kind::Geometry) {
        if (c.vertices.empty())
            return {0, 0, 0, 0};
        x0 = x1 = c.vertices[0].pos.x;
        y0 = y1 = c.vertices[0].pos.y;
        for (const Vertex& v : c.vertices) {
            x0 = std::min(x0, v.pos.x);
            x1 = std::max(x1, v.pos.x);
            y0 = std::min(y0, v.pos.y);
            y1 = std::max(y1, v.pos.y);
        }
    } else {
        // The rectangle turned about its centre: half its extent along each axis.
        const float a = c.angle * 3.14159265f / 180.f;
        // Absolute values make this hold in any quadrant: 100 x 50 turned by 90 degrees reaches 25
        // across and 50 down from its centre.
        const float ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
        const float hx = (c.size.x * ca + c.size.y * sa) * 0.5f, hy = (c.size.x * sa + c.size.y * ca) * 0.5f;
        x0 = c.centre.x - hx;
        x1 = c.centre.x + hx;
        y0 = c.centre.y - hy;
        y1 = c.centre.y + hy;
    }
    // A shape nowhere in particular may be anywhere.
    constexpr int kEverywhere = 1 << 28;
    // Has to come before the conversions below, as turning a NaN into an int is undefined.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return {-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere};
    // Linear filtering and anti-aliased edges reach a pixel or so beyond the shape.
    constexpr float kMargin = 2.f;
    auto at = [](float v) {
        return static_cast<int>(
            std::clamp(v, -static_cast<float>(kEverywhere), static_cast<float>(kEverywhere)));
    };
    // Rounded outwards: a span from 10.3 to 20.2 becomes 8 to 23, a width of 15. The clamp keeps
    // that subtraction within an int.
    const int ix0 = at(std::floor(x0 - kMargin)), iy0 = at(std::floor(y0 - kMargin));
    const int ix1 = at(std::ceil(x1 + kMargin)), iy1 = at(std::ceil(y1 + kMargin));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

} // namespace ms
