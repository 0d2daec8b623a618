#pragma once
#include "engine/Animator.h"
#include "engine/CanvasAnchor.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UI.h"

#include <algorithm>
#include <glm/common.hpp>
#include <string>

namespace ms {

// Slides a canvas rectangle between where it is hidden and where it is shown as an animator bool
// turns, easing over `seconds`: the logic-side half of a slide-in animation, so presses land where
// the player sees the widget, headless and in the window alike.
class AnimatorBoolSlide : public Component {
public:
    Animator* animator = nullptr;
    std::string parameter;
    UIRect* target = nullptr;
    // A rectangle pinned to its table slides its rest place instead, so it still travels with the table.
    CanvasAnchor* anchor = nullptr;
    glm::vec2 hidden{0.f};
    glm::vec2 shown{0.f};
    float seconds = 0.6f;

    void Start() override { Apply(); }
    void Update(float) override { Apply(); }

private:
    void Apply() {
        if (!animator || !target)
            return;
        const bool show = animator->GetBool(parameter);
        // From the last change of the bool; a bool never set stands where it is at once.
        const double since = animator->BoolChangedAt(parameter);
        const float t = seconds > 0.f
                            ? std::clamp(static_cast<float>((scene().Time() - since) / seconds), 0.f, 1.f)
                            : 1.f;
        const float eased = t * t * (3.f - 2.f * t);
        const glm::vec2 from = show ? hidden : shown, to = show ? shown : hidden;
        const glm::vec2 at = glm::mix(from, to, eased);
        if (anchor) {
            anchor->restPosition = at;
            anchor->Apply();
        } else {
            target->position = at;
        }
    }
};

} // namespace ms
