#pragma once
#include "engine/Component.h"
#include "game/flow/GameManager.h"
#include "game/input/ITappable.h"

namespace ms {

// A card-shaped sign on a table that takes the player to another place of the saloon.
class LocationCard : public Component, public ITappable {
public:
    using Locations = GameManager::Location;

    Locations m_location = Locations::Table;
    // Cursor neighbours, set in the scene.
    GameObject* m_leftTappable = nullptr;
    GameObject* m_rightTappable = nullptr;
    GameObject* m_upTappable = nullptr;
    GameObject* m_downTappable = nullptr;

    // The tap sound, then the move.
    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override { return gameObject().WorldPosition(); }
    // The cursor reaches the signs only while the game is over; a tap reaches them at any time.
    bool CanFocus() const override;
    ITappable* Left() const override { return Neighbour(m_leftTappable); }
    ITappable* Right() const override { return Neighbour(m_rightTappable); }
    ITappable* Up() const override { return Neighbour(m_upTappable); }
    ITappable* Down() const override { return Neighbour(m_downTappable); }

    void Activate();

private:
    ITappable* Neighbour(GameObject* obj) const;
};

} // namespace ms
