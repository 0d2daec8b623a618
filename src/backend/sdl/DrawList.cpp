#include "backend/sdl/DrawList.h"

#include <cmath>

namespace ms {

void DrawList::Quad(const std::string& key, std::function<Canvas()> paint, glm::vec2 centre, glm::vec2 size,
                    float angle, glm::vec4 color, SDL_Rect src, SDL_BlendMode blend) {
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
    m_commands.push_back(std::move(c));
}

void DrawList::Fill(glm::vec2 topLeft, glm::vec2 size, glm::vec4 color) {
    if (color.a <= 0.002f)
        return;
    Command c;
    c.kind = Command::Kind::Fill;
    c.centre = topLeft + size * 0.5f;
    c.size = size;
    c.color = color;
    m_commands.push_back(std::move(c));
}

void DrawList::Add(Command command) {
    if (command.color.a <= 0.002f)
        return;
    m_commands.push_back(std::move(command));
}

void DrawList::Geometry(const std::string& key, std::function<Canvas()> paint, SDL_BlendMode blend,
                        std::vector<Vertex> triangles) {
    Command c;
    c.kind = Command::Kind::Geometry;
    c.key = key;
    c.paint = std::move(paint);
    c.blend = blend;
    c.vertices = std::move(triangles);
    m_commands.push_back(std::move(c));
}

uint64_t DrawList::Signature() const {
    uint64_t sig = 1469598103934665603ull;
    for (const Command& c : m_commands)
        sig = (sig ^ Hash(c)) * 1099511628211ull;
    return sig;
}

uint64_t DrawList::Hash(const Command& c) {
    uint64_t h = std::hash<std::string>{}(c.key);
    auto mix = [&](float v) {
        const int64_t q = static_cast<int64_t>(std::llround(static_cast<double>(v) * 8.0));
        h = (h ^ static_cast<uint64_t>(q)) * 1099511628211ull;
    };
    mix(static_cast<float>(c.kind));
    mix(c.centre.x);
    mix(c.centre.y);
    mix(c.size.x);
    mix(c.size.y);
    mix(c.angle);
    mix(c.color.r * 32.f);
    mix(c.color.g * 32.f);
    mix(c.color.b * 32.f);
    mix(c.color.a * 32.f);
    mix(static_cast<float>(c.src.x));
    mix(static_cast<float>(c.src.y));
    mix(static_cast<float>(c.src.w));
    mix(static_cast<float>(c.src.h));
    for (const Vertex& v : c.vertices) {
        mix(v.pos.x);
        mix(v.pos.y);
        mix(v.uv.x * 256.f);
        mix(v.uv.y * 256.f);
        mix(v.color.a * 32.f);
    }
    return h;
}

} // namespace ms
