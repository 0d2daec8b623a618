/*
 * Runs two table buttons. The end-game button needs two clicks: the first swaps its text to the
 * confirm key, the second ends the game, and the text's current key is the only record of which
 * step it is on. Deals, restored cards, card taps, scored hands and rune use put it back to idle,
 * so a confirmation holds only until the next such event. The elder flush button starts the boss
 * combat, and a deal, a scored hand or the start or end of a game withdraws its offer through the
 * score sheet.
 */
#include "game/flow/EndGameButton.h"

#include "engine/UI.h"
#include "game/audio/SFX.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/flow/GameManager.h"
#include "game/input/CursorManager.h"
#include "game/input/InputManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/Player.h"
#include "game/runes/RuneManager.h"
#include "game/scoring/ScoreSheet.h"

namespace ms {

namespace {
constexpr double kDebugLayoutReset = 0.15;
}

void EndGameButton::OnAwake() {
    if (m_button)
        m_button->onClick = [this] { EndGameClicked(); };
}

void EndGameButton::Start() {
    auto reset = [this](void*, const EmptyEventArgs&) { Reset(); };
    if (auto* gm = scene().Find<GameManager>()) {
        m_subs.push_back(gm->NewGameStarted.Subscribe([this](void*, const EmptyEventArgs&) {
            // Activated before Reset, which may return early and does not show the object itself.
            gameObject().SetActive(true);
            Reset();
        }));
        m_subs.push_back(gm->GameOver.Subscribe([this](void*, const EmptyEventArgs&) { Disable(); }));
        m_subs.push_back(gm->HandScored.Subscribe(reset));
    }
    if (auto* deck = scene().Find<Deck>()) {
        m_subs.push_back(deck->CardDealt.Subscribe(reset));
        m_subs.push_back(deck->CardsRestored.Subscribe(reset));
    }
    if (auto* input = scene().Find<InputManager>())
        m_subs.push_back(input->CardTapped.Subscribe([this](void*, const CardTappedEventArgs&) { Reset(); }));
    if (auto* runes = scene().Find<RuneManager>())
        m_subs.push_back(runes->UsingRune.Subscribe(reset));
}

void EndGameButton::Reset() {
    auto* gm = scene().Find<GameManager>();
    auto* player = scene().Find<Player>();
    // Events that arrive after the game is over must not re-enable the button or overwrite the
    // text Disable set. Until the intro has been seen, or with no player, the button also stays as
    // it is.
    if ((gm && gm->IsGameOver()) || !player || !player->HasSeenIntro())
        return;
    if (m_button)
        m_button->interactable = true;
    if (m_text)
        m_text->SetText(kIdleKey);
}

// A finished game's button says so: an empty pill reads as broken, not as done.
void EndGameButton::Disable() {
    if (m_button)
        m_button->interactable = false;
    if (m_text)
        m_text->SetText(kOverKey);
}

void EndGameButton::EndGameClicked() {
    // Under an open dialogue box the tap is the box's.
    if (!m_text || DialogueManager::AdvanceInsteadOfTap(scene()))
        return;
    if (m_text->GetStringID() != kConfirmKey) {
        m_text->SetText(kConfirmKey);
        return;
    }
    if (auto* cursor = scene().Find<CursorManager>())
        cursor->MoveCursorToDealTarget();
    if (auto* gm = scene().Find<GameManager>())
        gm->EndGame();
    // Called directly as well, so the button is off even when no GameOver event reaches it.
    Disable();
}

// Does what one click does, then resets after 0.15 seconds; the reset has no effect if the game is
// over by then.
void EndGameButton::DebugLayout() {
    EndGameClicked();
    StartRoutine(ResetAfterDelay(kDebugLayoutReset));
}

Routine EndGameButton::ResetAfterDelay(double delay) {
    co_await WaitSeconds{delay};
    Reset();
}

void ElderFlushButton::Awake() {
    if (m_button)
        m_button->onClick = [this] { EndGameClicked(); };
}

void ElderFlushButton::Start() {
    auto hide = [this](void*, const EmptyEventArgs&) { Hide(); };
    if (auto* gm = scene().Find<GameManager>()) {
        m_subs.push_back(gm->NewGameStarted.Subscribe(hide));
        m_subs.push_back(gm->GameOver.Subscribe(hide));
        m_subs.push_back(gm->HandScored.Subscribe(hide));
    }
    if (auto* deck = scene().Find<Deck>())
        m_subs.push_back(deck->CardDealt.Subscribe(hide));
}

// The button does not hide itself: the score sheet is told that the elder flush no longer holds.
void ElderFlushButton::Hide() {
    if (auto* sheet = scene().Find<ScoreSheet>())
        sheet->ElderFlushValid(false);
}

void ElderFlushButton::EndGameClicked() {
    if (DialogueManager::AdvanceInsteadOfTap(scene()))
        return;
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayTap();
    if (auto* boss = scene().Find<DebugBoss>())
        boss->StartCombat();
}

} // namespace ms
