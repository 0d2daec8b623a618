#include "game/flow/GameplayItems.h"

#include "engine/CanvasAnchor.h"
#include "game/flow/GameManager.h"

namespace ms {

namespace {
void Show(GameObject* obj, bool shown) {
    if (obj && obj->ActiveSelf() != shown)
        obj->SetActive(shown);
}
} // namespace

void GameplayItems::TakePlaceOf(GameObject* root) {
    if (!root)
        return;
    gameObject().SetWorldPosition(root->WorldPosition());
    gameObject().SetWorldRotation(root->WorldRotation());
}

void GameplayItems::SetCardsShown(bool shown) {
    Show(m_stack, shown);
    Show(m_cardDisplay, shown);
}

void GameplayItems::GoToPlayTable(GameObject* root) {
    TakePlaceOf(root);
    for (CanvasAnchor* canvas : m_tableCanvases)
        if (canvas)
            canvas->anchor = root;
    Show(m_shopButton, true);
    Show(m_runeManager, true);
    for (GameObject* obj : m_tableObjects)
        Show(obj, true);
    // A finished game's cards stay away until the next deal brings a new game. A game still being
    // played gets its cards back: the player cannot hold cards they cannot see.
    auto* gm = scene().Find<GameManager>();
    SetCardsShown(!(gm && gm->IsGameOver()));
}

void GameplayItems::GoToTable() {
    GoToPlayTable(m_basicTableRoot);
}

void GameplayItems::GoToCasino() {
    GoToPlayTable(m_casinoTableRoot);
}

void GameplayItems::GoToSettings() {
    TakePlaceOf(m_settingsTableRoot);
    Show(m_shopButton, false);
    Show(m_runeManager, false);
    for (GameObject* obj : m_tableObjects)
        Show(obj, false);
    SetCardsShown(false);
}

void GameplayItems::ShowCards() {
    SetCardsShown(true);
}

} // namespace ms
