#pragma once
#include <optional>
#include <string_view>

namespace ms {

// Which of SDL's renderers draws the window. Auto takes SDL's GPU renderer where there is a GPU and
// the software renderer where there is none: on a CPU, SDL's software renderer draws this game's
// frames faster than a software GL does, in far less memory.
enum class RendererChoice { Auto, Software, OpenGL };

// "auto", "software", "opengl".
std::optional<RendererChoice> ParseRendererChoice(std::string_view name);
const char* RendererChoiceName(RendererChoice choice);

} // namespace ms
