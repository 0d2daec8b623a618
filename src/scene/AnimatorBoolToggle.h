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

    void Start() override { Apply(); }
    void Update(float) override { Apply(); }

private:
    void Apply() {
        if (!animator || !target)
            return;
        const bool show = (animator->GetBool(parameter) != invert) ||
                          (!alsoShownBy.empty() && animator->GetBool(alsoShownBy));
        if (target->ActiveSelf() != show)
            target->SetActive(show);
    }
};

} // namespace ms
