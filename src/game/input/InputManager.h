#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "game/input/CardTappedEventArgs.h"

#include <glm/vec3.hpp>

namespace ms {

class Card;
class GameObject;

// Turns presses and touches on the table into taps on its objects, once a frame.
class InputManager : public Manager<InputManager> {
public:
    static constexpr float kTryTapDistance = 100.f;
    static constexpr const char* kTappableLayer = "Tappable";

    bool m_selecting = true;
    Event<CardTappedEventArgs> CardTapped;

    void Update(float dt) override;

    // False while a dialogue holds the table's input.
    bool IsListening() const;
    // The first object a press at a screen point hits, or none.
    GameObject* FirstHit(glm::vec2 screen) const;

    void FireCardTapped(const CardRef& cardData, bool isSelected, Card* card);
    // Taps the first tappable under a screen point that takes the tap; false when none did.
    bool TryTap(const glm::vec3& screenPosition);

private:
    // The pointer press: true when the frame's input ends here.
    bool HandlePress();
    void PaintTouches();
    void PlayTap();
};

} // namespace ms
