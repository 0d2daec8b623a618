/*
 * Works out one uniform scale and a centred whole-pixel offset up front; the conversions and the
 * hit test then only read them.
 */
#include "backend/sdl/Letterbox.h"

#include "engine/UI.h"

#include <algorithm>
#include <cmath>

namespace ms {

Letterbox::Letterbox(int outputWidth, int outputHeight, glm::vec2 canvas)
    : m_outputWidth(std::max(outputWidth, 1)), m_outputHeight(std::max(outputHeight, 1)),
      m_canvas(std::max(canvas.x, 1.f), std::max(canvas.y, 1.f)) {
    const float sx = static_cast<float>(m_outputWidth) / m_canvas.x;
    const float sy = static_cast<float>(m_outputHeight) / m_canvas.y;
    // The smaller ratio lets the whole canvas fit: 1920x1080 in 1920x1200 output gives min(1,
    // 1.11) = 1, so the area is 1920x1080 and the offset (0, 60).
    m_scale = std::min(sx, sy);
    m_width = std::clamp(static_cast<int>(std::lround(m_canvas.x * m_scale)), 1, m_outputWidth);
    m_height = std::clamp(static_cast<int>(std::lround(m_canvas.y * m_scale)), 1, m_outputHeight);
    m_offset = {static_cast<float>((m_outputWidth - m_width) / 2),
                static_cast<float>((m_outputHeight - m_height) / 2)};
}

glm::vec2 Letterbox::NormalizedToCanvas(glm::vec2 normalized) const {
    return ToCanvas({normalized.x * static_cast<float>(m_outputWidth),
                     normalized.y * static_cast<float>(m_outputHeight)});
}

// Left and top edges count as inside, right and bottom do not.
bool Letterbox::ContainsOutput(glm::vec2 p) const {
    return p.x >= m_offset.x && p.y >= m_offset.y && p.x < m_offset.x + static_cast<float>(m_width) &&
           p.y < m_offset.y + static_cast<float>(m_height);
}

} // namespace ms
