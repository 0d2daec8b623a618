#pragma once
#include "engine/Component.h"

#include <cstdint>
#include <glm/vec4.hpp>

namespace ms {

class Animator;
class AnimatedNumberText;
class TextMesh;

// A plain row of caption and number with a pencil animation, for sheets that only display values
// (the sheet's own rows are HandScorers).
class ScoreRow : public Component {
public:
    Animator* animator = nullptr; // taken from the row's own object when created
    glm::vec4 m_disabledScoreColor{0.f, 0.f, 0.f, 1.f};
    TextMesh* handName = nullptr;
    AnimatedNumberText* scoreText = nullptr;

    void Awake() override;
    void scoreHand();
    void enabledStatus(bool status);
    void setScore(int32_t value);
};

} // namespace ms
