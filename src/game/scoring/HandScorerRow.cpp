#include "game/scoring/HandScorer.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/GameManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/Player.h"
#include "game/scoring/AnimatedNumberText.h"
#include "game/scoring/ScoreSheet.h"

#include <algorithm>

namespace ms {

namespace {
// Frame times are sums of float steps: a press held for exactly the threshold must read as exactly it.
constexpr double kPressEpsilon = 1e-6;
} // namespace

int32_t HandScorer::CalculateScore(Scene& scene, HandTypes handType) {
    // No card row, no hand on the table.
    auto* display = scene.Find<CardDisplay>();
    if (!display)
        return 0;
    const std::vector<CardRef> cards = display->GetCardData(false);
    auto* sheet = scene.Find<ScoreSheet>();
    if (!sheet || !IsValidHandType(handType))
        return CalculateScore(handType, cards);
    return sheet->RowScores(cards)[static_cast<size_t>(handType)];
}

void HandScorer::Awake() {
    if (!m_button)
        m_button = gameObject().GetComponent<Button>();
    if (!m_pressArea)
        m_pressArea = gameObject().GetComponent<PressArea>();
    // The widgets may outlive the row (scene data can put them elsewhere): their actions check it is there.
    std::weak_ptr<int> alive = m_lifetime;
    if (m_button)
        m_button->onClick = [this, alive] {
            if (!alive.expired())
                OnClick();
        };
    if (m_pressArea) {
        m_pressArea->onPointerDown = [this, alive](glm::vec2) {
            if (!alive.expired())
                OnPointerDown();
        };
        m_pressArea->onPointerUp = [this, alive](glm::vec2) {
            if (!alive.expired())
                OnPointerUp();
        };
    }
    Subscribe();
    SetUpHandScorer(m_handType);
}

// The managers may be built after the rows; whatever was not there at Awake is joined at Start.
void HandScorer::Start() {
    Subscribe();
}

void HandScorer::Subscribe() {
    if (!m_cardsDealtSub.Active())
        if (auto* deck = scene().Find<Deck>())
            m_cardsDealtSub =
                deck->CardsDealt.Subscribe([this](void*, const EmptyEventArgs&) { UpdateScore(false); });
    if (auto* game = scene().Find<GameManager>(); game && !m_newGameSub.Active()) {
        m_newGameSub = game->NewGameStarted.Subscribe([this](void*, const EmptyEventArgs&) { Reset(); });
        m_updateScoresSub =
            game->UpdateScores.Subscribe([this](void*, const EmptyEventArgs&) { UpdateScore(false); });
        m_handScoredSub =
            game->HandScored.Subscribe([this](void*, const EmptyEventArgs&) { OnHandScored(); });
        m_gameOverSub = game->GameOver.Subscribe([this](void*, const EmptyEventArgs&) { OnGameOver(); });
    }
}

void HandScorer::OnDestroy() {
    m_cardsDealtSub.Reset();
    m_newGameSub.Reset();
    m_updateScoresSub.Reset();
    m_handScoredSub.Reset();
    m_gameOverSub.Reset();
    m_lifetime.reset();
    // The sheet skips an empty place rather than reach a row that is gone.
    if (auto* sheet = scene().Find<ScoreSheet>())
        std::replace(sheet->m_handScorers.begin(), sheet->m_handScorers.end(), this,
                     static_cast<HandScorer*>(nullptr));
}

void HandScorer::SetScoreColor(const glm::vec4& color) {
    if (m_scoreText)
        if (TextMesh* t = m_scoreText->GetTextObject())
            t->color = color;
}

void HandScorer::SetInteractable(bool interactable) {
    if (m_button)
        m_button->interactable = interactable;
}

void HandScorer::SetUpHandScorer(HandTypes handType) {
    m_handType = handType;
    m_updateScoreValue = IsValueBased(handType);
    if (m_nameText)
        m_nameText->SetText(GetHandName(handType));
    if (!m_updateScoreValue && m_scoreText)
        m_scoreText->SetDirect(StaticRowScore(handType));
    Reset();
    // The canvas lays text out when it draws, so a longer caption needs no rebuild here.
}

void HandScorer::Reset() {
    SetInteractable(false);
    if (m_strikeThroughAnimator)
        m_strikeThroughAnimator->SetBool(art::kCrossOffParam, false);
    SetScoreColor(m_disabledScoreColor);
    m_hasBeenScored = false;
    if (m_updateScoreValue && m_scoreText)
        m_scoreText->SetDirect(0);
}

bool HandScorer::CanScore() const {
    return !m_hasBeenScored && CalculateScore(scene(), m_handType) > 0;
}

void HandScorer::UpdateScore(bool playSfx) {
    if (!m_scoreText || DebugBoss::StatusOf(scene()) != DebugBoss::BossStatus::Inactive)
        return;
    auto* sheet = scene().Find<ScoreSheet>();
    const int32_t written = sheet ? sheet->CheckIfHandScored(m_handType) : 0;
    if (written > 0) {
        SetScoreColor(kEnabledScoreColor);
        if (m_updateScoreValue)
            m_scoreText->SetDirect(written);
        // A written row is done with, pencil line or not; otherwise a row without one could be
        // written a second time.
        m_hasBeenScored = true;
        if (!m_strikeThroughAnimator || m_strikeThroughAnimator->GetBool(art::kCrossOffParam))
            return;
        const Player* player = scene().Find<Player>();
        if (playSfx && player && player->SFXOn && m_audioSource)
            m_audioSource->PlayOneShot(m_pencilScratch);
        if (player && player->VibrationOn)
            HapticPulse(scene(), kPencilHapticIntensity, kPencilHapticSharpness);
        m_strikeThroughAnimator->SetBool(art::kCrossOffParam, true);
        return;
    }
    if (const auto* tutorial = scene().Find<TutorialManager>(); tutorial && !tutorial->CanTapScore)
        return;
    const int32_t c = CalculateScore(scene(), m_handType);
    SetInteractable(c > 0);
    SetScoreColor(c > 0 ? kEnabledScoreColor : m_disabledScoreColor);
    if (m_updateScoreValue)
        m_scoreText->SetTarget(c, 0.f, AnimatedNumberText::kDefaultFormatter, 0);
}

void HandScorer::OnHandScored() {
    auto* sheet = scene().Find<ScoreSheet>();
    if (sheet && sheet->CheckIfHandScored(m_handType) != 0)
        return;
    SetInteractable(false);
    SetScoreColor(m_disabledScoreColor);
    if (m_updateScoreValue && m_scoreText)
        m_scoreText->SetDirect(0);
}

void HandScorer::OnGameOver() {
    SetInteractable(false);
    SetScoreColor(m_disabledScoreColor);
}

void HandScorer::Score() {
    const auto* deck = scene().Find<Deck>();
    if ((deck && deck->IsDealing()) || m_hasBeenScored)
        return;
    const int32_t s = CalculateScore(scene(), m_handType);
    // A row whose hand no longer qualifies (the row changed since it was enabled) takes nothing:
    // a 0 would end the hand without writing the row.
    if (s <= 0) {
        UpdateScore(false);
        return;
    }
    if (auto* game = scene().Find<GameManager>())
        game->EndHand(s, m_handType);
    if (auto* sheet = scene().Find<ScoreSheet>())
        sheet->ScoreHand(m_handType, s);
    UpdateScore(true);
    m_hasBeenScored = true;
}

void HandScorer::ShowHandHelpText() {
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->ShowHandHelpText(m_handType);
}

UIRect* HandScorer::RowRect() const {
    return gameObject().GetComponent<UIRect>();
}

void HandScorer::OnPointerDown() {
    m_pressStart = scene().RealTime();
    m_pressed = true;
}

void HandScorer::Update(float /*dt*/) {
    if (m_pressed && scene().RealTime() - m_pressStart > m_longPress + kPressEpsilon) {
        m_pressed = false;
        ShowHandHelpText();
    }
}

void HandScorer::OnPointerUp() {
    // The button's click follows this release in the same frame; the release has answered it.
    m_releaseFrame = scene().FrameCount();
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // Under an open dialogue box a short tap is the box's; a long one has asked for this row's help.
    if (wasPressed && DialogueManager::AdvanceInsteadOfTap(scene()))
        return;
    if (wasPressed && scene().RealTime() - m_pressStart < m_longPress - kPressEpsilon && m_button &&
        m_button->interactable)
        Score();
}

void HandScorer::OnClick() {
    if (scene().FrameCount() == m_releaseFrame || DialogueManager::AdvanceInsteadOfTap(scene()))
        return;
    Score();
}

} // namespace ms
