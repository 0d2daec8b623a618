#pragma once
#include "engine/Component.h"

#include <string>
#include <vector>

namespace ms {

// On an interface element with a press area: holding it down for a moment has the barkeep say a
// fixed few lines about it. A shorter press does nothing here.
class TapAndHoldDialogue : public Component {
public:
    float m_longPress = 0.75f;
    std::vector<std::string> dialogues; // scene data: the lines' identifiers
    bool m_pressed = false;
    double m_pressStart = 0.0;

    void Awake() override;
    void Update(float dt) override;
    void OnPointerDown();
    void OnPointerUp();
};

} // namespace ms
