#pragma once
#include "engine/Scene.h"

#include <vector>

namespace ms {

class CanvasAnchor;

// The things a game is played with — the deck's stack, the card row, the shop's sign and the runes —
// carried to the table being played at (the poker table or the casino's) and put away at the settings
// table. Everything that travels with them is a child of this object.
class GameplayItems : public Manager<GameplayItems> {
public:
    // Where the items go, set in the scene.
    GameObject* m_basicTableRoot = nullptr;
    GameObject* m_casinoTableRoot = nullptr;
    GameObject* m_settingsTableRoot = nullptr;
    // What is moved, shown and hidden.
    GameObject* m_stack = nullptr;
    GameObject* m_cardDisplay = nullptr;
    GameObject* m_shopButton = nullptr;
    GameObject* m_runeManager = nullptr; // the runes' holder
    // Shown at both play tables and put away at the settings table with the rest: the deal button
    // with its counters, the table's settings sign.
    std::vector<GameObject*> m_tableObjects;
    // Interface printed on the table played at (its score sheet, its game-over banner).
    std::vector<CanvasAnchor*> m_tableCanvases;

    void GoToTable();
    void GoToCasino();
    void GoToSettings();
    void ShowCards();

private:
    void GoToPlayTable(GameObject* root);
    void TakePlaceOf(GameObject* root);
    void SetCardsShown(bool shown);
};

} // namespace ms
