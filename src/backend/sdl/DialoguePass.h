#pragma once
#include "backend/sdl/RenderFrame.h"
#include "backend/sdl/TextPainter.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ms {

class GameObject;
class Scene;
class TextMesh;
class UIRect;

// Draws the dialogue box over everything else: a wash of shade from the bottom of the window, the box
// (the barkeep's wooden board, or the monster's stone slab at its larger scale), the portrait with
// its current face, the line, and the arrow that says a tap carries on, bobbing beside the help
// prompt once it is up. The box rises and fades in as "Visible" turns on, and sinks away as it turns off.
class DialoguePass {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.25f;
    static constexpr float kHelpFadeSeconds = 0.4f;

    DialoguePass(RenderFrame& frame, TextPainter& text);

    void Build(Scene& scene);
    // Whether `obj` belongs to the dialogue box, which this pass draws rather than the interface's.
    static bool IsPartOfBox(const GameObject& obj);

private:
    struct Place {
        glm::vec2 centre{0.f}; // output pixels
        float scale = 1.f;     // output pixels per canvas pixel
        float alpha = 1.f;
        float fontScale = 1.f; // the lines grow by what the box could not
    };
    // Where a part of the box lands: its canvas rectangle about the box's centre, scaled with the box.
    glm::vec4 PartRect(const UIRect& part, const UIRect& box, const Place& at) const;
    void DrawText(const GameObject* part, const UIRect& box, const Place& at, float alpha, bool shadow);

    RenderFrame& m_frame;
    TextPainter& m_text;
};

} // namespace ms
