#pragma once
#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace ms {

// Rich text: <color="yellow">..</color>, <color=#rrggbb>, <size=N>, <font="name">, <sprite name="x">.
// On a UI rectangle it is laid out in that rectangle; elsewhere it stands on the table at its object.
class TextMesh : public Component {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    std::string font = "Default"; // a font asset name the renderer resolves
    float fontSize = 36.f;        // canvas pixels on UI; for table text, pixels at the default zoom
    glm::vec4 color{1.f};
    Align alignment = Align::Center;
    bool richText = true;
    glm::vec2 worldSize{1.f, 0.3f}; // box for table text, world units
    bool wrap = true;
    // Shrinks the font (down to a third of its size) when the text would not fit its box. A text that still
    // does not fit is cut at the box's sides rather than spilling over its neighbours.
    bool autoSize = false;
};

} // namespace ms
