/*
 * Converts a renderer choice to and from its lower-case name. Matching is exact and
 * case-sensitive, and an unknown name gives an empty result, not Auto, so callers can tell the two
 * apart.
 */
#include "backend/sdl/RendererChoice.h"

namespace ms {

std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
    if (name == "auto")
        return RendererChoice::Auto;
    if (name == "software")
        return RendererChoice::Software;
    if (name == "opengl")
        return RendererChoice::OpenGL;
    return std::nullopt;
}

const char* RendererChoiceName(RendererChoice choice) {
    switch (choice) {
    case RendererChoice::Auto:
        return "auto";
    case RendererChoice::Software:
        return "software";
    case RendererChoice::OpenGL:
        return "opengl";
    }
    return "auto";
}

} // namespace ms
