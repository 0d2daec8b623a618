#pragma once
#include <glm/vec2.hpp>

namespace ms {

// Fits the reference canvas (1920x1080, or 1080x1920 in the tall layout) into a window's output
// pixels, centred, with bars on the long sides. Everything the renderer draws and every pointer
// position goes through one of these.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(int outputWidth, int outputHeight, glm::vec2 canvas = {1920.f, 1080.f});

    int OutputWidth() const { return m_outputWidth; }
    int OutputHeight() const { return m_outputHeight; }
    // Output pixels per canvas pixel.
    float Scale() const { return m_scale; }
    // The canvas's top-left corner in output pixels (whole pixels, so edges stay crisp).
    glm::vec2 Offset() const { return m_offset; }
    // The canvas area in output pixels: x, y, width, height.
    int X() const { return static_cast<int>(m_offset.x); }
    int Y() const { return static_cast<int>(m_offset.y); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    glm::vec2 ToOutput(glm::vec2 canvas) const { return m_offset + canvas * m_scale; }
    glm::vec2 ToCanvas(glm::vec2 output) const { return (output - m_offset) / m_scale; }
    // A point given as fractions of the output (SDL's normalized finger coordinates).
    glm::vec2 NormalizedToCanvas(glm::vec2 normalized) const;
    bool ContainsOutput(glm::vec2 output) const;
    glm::vec2 Canvas() const { return m_canvas; }

private:
    int m_outputWidth = 1920;
    int m_outputHeight = 1080;
    float m_scale = 1.f;
    glm::vec2 m_offset{0.f};
    int m_width = 1920;
    int m_height = 1080;
    glm::vec2 m_canvas{1920.f, 1080.f};
};

} // namespace ms
