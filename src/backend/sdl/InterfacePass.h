#pragma once
#include "backend/sdl/OnceLog.h"
#include "backend/sdl/RenderFrame.h"
#include "backend/sdl/TextPainter.h"
#include "engine/UI.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <unordered_map>

namespace ms {

class GameObject;
class Scene;

// Draws the canvas over the table, in the canvas's draw order: paper sheets, rows, buttons, panels,
// chips, the game-over banner and their texts, with the pencil line drawn across each row that is
// crossed off. The dialogue box is left to the DialoguePass.
class InterfacePass {
public:
    static constexpr float kCrossOffSeconds = 0.35f;

    InterfacePass(RenderFrame& frame, TextPainter& text, OnceLog& log);

    void Build(Scene& scene);

private:
    // A widget's place and look this frame, in output pixels.
    struct Widget {
        glm::vec4 rect{0.f}; // x, y, width, height
        glm::vec2 centre{0.f}, size{0.f};
        int w = 1, h = 1; // whole pixels
        Button::State state = Button::State::Normal;
        glm::vec2 press{0.f}; // a pressed button sinks a little
        float dim = 1.f;
        bool disabled = false;
        bool hover = false;  // the mouse rests on it and a press would act
        bool hinted = false; // the score row the barkeep's hint marks
    };

    void DrawImage(const GameObject& obj, const Image& img, const Widget& at);
    // Lights up what was drawn from command `first` on: the widget under the mouse.
    void LightUp(size_t first);
    // A drop shadow under a sheet of paper, a panel or a button.
    void DrawDropShadow(const Widget& at, glm::vec2 offset, float alpha);
    void DrawPencilLine(const GameObject& row, glm::vec4 rect, double since);

    RenderFrame& m_frame;
    TextPainter& m_text;
    OnceLog& m_log;
    std::unordered_map<const UIRect*, bool> m_hinted; // this frame's
};

} // namespace ms
