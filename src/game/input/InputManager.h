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
    // A press on the deal button deals when it is let go on the button, or asks the barkeep's hint
    // when it is held: true while it holds the frame's input.
    bool FollowDealPress();
    void PaintTouches();
    void PlayTap();

    GameObject* m_dealPress = nullptr; // the deal button while a press on it lasts
    double m_dealPressStart = 0.0;
    bool m_dealPressAsked = false; // the press has been held long enough to ask for the hint
};

} // namespace ms
