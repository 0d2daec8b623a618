#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

namespace ms {

// Shows `target` while an animator bool is true (false, with `invert`), or while the bool named by
// `alsoShownBy` is true: the logic-side half of a show/hide animation, so picking and headless runs
// see the same thing the player does.
class AnimatorBoolToggle : public Component {
public:
    Animator* animator = nullptr;
    std::string parameter;
    GameObject* target = nullptr;
    bool invert = false;
    std::string alsoShownBy; // empty: none
    // Acts only when the bool turns, so whatever else shows or hides the target meanwhile holds.
    bool onTurnOnly = false;

    void Start() override { Apply(); }
    void Update(float) override { Apply(); }

private:
    bool m_applied = false;
    bool m_last = false;

    void Apply() {
        if (!animator || !target)
            return;
        const bool show = (animator->GetBool(parameter) != invert) ||
                          (!alsoShownBy.empty() && animator->GetBool(alsoShownBy));
        const bool turned = !m_applied || show != m_last;
        m_applied = true;
        m_last = show;
        if (onTurnOnly && !turned)
            return;
        if (target->ActiveSelf() != show)
            target->SetActive(show);
    }
};

} // namespace ms
