#include "game/input/KeyboardShortcuts.h"

#include "engine/Scene.h"
#include "game/boss/DebugBoss.h"
#include "game/dialogue/DialogueManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LocationCard.h"
#include "game/input/CursorManager.h"
#include "game/input/DealHitTarget.h"
#include "game/progress/Credits.h"
#include "game/progress/DealPad.h"
#include "game/progress/StatisticsBoard.h"

namespace ms {

void KeyboardShortcuts::Update(float) {
    const InputState& input = scene().Input();
    const bool back = input.KeyDown(Key::Escape) || input.ButtonDown(GamepadButton::East) ||
                      input.ButtonDown(GamepadButton::Start);
    auto* cursor = scene().Find<CursorManager>();
    // D deals whatever the cursor does; Space only while it is put away (in use, Space confirms).
    const bool deal = input.KeyDown(Key::D) || (input.KeyDown(Key::Space) && !(cursor && cursor->InUse()));
    if (!back && !deal)
        return;
    if (auto* dialogue = scene().Find<DialogueManager>(); dialogue && dialogue->IsActive())
        return;
    if (back)
        Escape(scene().Find<GameManager>());
    // The deal button is in view only at the poker table and the casino's.
    if (auto targets = scene().FindAll<DealHitTarget>();
        deal && !targets.empty() && targets.front()->AtPlayingTable())
        targets.front()->Tap();
}

void KeyboardShortcuts::Escape(GameManager* gm) {
    // Escape puts away what lies over the settings table before it leaves the table.
    if (auto* pad = scene().Find<DealPad>(); pad && pad->IsOpen()) {
        pad->Close();
        return;
    }
    if (auto* board = scene().Find<StatisticsBoard>(); board && board->IsShown()) {
        board->Hide();
        return;
    }
    if (auto* credits = scene().Find<Credits>(); credits && credits->IsActive()) {
        // The credits that close a boss encounter run their course, as they do for a press.
        if (DebugBoss::StatusOf(scene()) == DebugBoss::BossStatus::Inactive)
            credits->HideCredits();
        return;
    }
    if (!gm)
        return;
    if (gm->m_location != GameManager::Location::Settings)
        gm->GoToLocation(GameManager::Location::Settings);
    else if (gm->m_leaveSettingsButton)
        gm->m_leaveSettingsButton->Activate();
}

} // namespace ms
