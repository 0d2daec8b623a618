/*
 * Draws one demanded hand at random in Start, then scores the row against it, both every frame for
 * the plate's ready mark and again on a tap. A tap that scores above zero damages the boss,
 * removes the demand and, if phase one still holds, deals a new row. Until Start has run, and
 * while the deck is dealing, nothing can strike.
 */
#include "game/boss/BossHandType.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "game/ArtNames.h"
#include "game/audio/SFX.h"
#include "game/boss/Boss.h"
#include "game/boss/DebugBoss.h"
#include "game/boss/StepGlitch.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/input/CursorManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/runes/RuneManager.h"

namespace ms {

void BossHandType::Start() {
    Random& random = scene().Rng();
    // The draw is cast straight to HandTypes, so the hands the boss may demand must be the enum's
    // lowest values, counted from 0.
    m_handType = static_cast<HandScorer::HandTypes>(random.Range(0, Boss::kDemandedTypes));
    if (m_nameText)
        m_nameText->SetText(HandScorer::GetHandName(m_handType));
    if (m_glitch)
        m_glitch->Initialize(random.Range(Boss::kMinGlitchSteps, Boss::kMaxGlitchSteps));
    m_started = true;
}

void BossHandType::Update(float) {
    if (!m_plate || !m_plate->material)
        return;
    const float glitch = m_glitch ? m_glitch->m_glitchPercent : 0.f;
    if (m_plate->material->GetFloat(art::kGlitchProp, -1.f) != glitch)
        m_plate->material->SetFloat(art::kGlitchProp, glitch);
    // The fallback of -1 can't equal 0 or 1, so a property not yet set gets its first write; after
    // that the material is written only on a change.
    const float ready = TapWouldStrike() ? 1.f : 0.f;
    if (m_plate->material->GetFloat(art::kReadyProp, -1.f) != ready)
        m_plate->material->SetFloat(art::kReadyProp, ready);
}

void BossHandType::OnDestroy() {
    isDestroyed = true;
}

// Makes the same tests as Tap, in the same order, without side effects. Change both together, or
// the plate will promise a strike that a tap doesn't give.
bool BossHandType::TapWouldStrike() const {
    if (!m_started)
        return false;
    // While cards are still coming the row is not the one to be judged.
    if (auto* deck = scene().Find<Deck>(); deck && deck->IsDealing())
        return false;
    return HandScorer::CalculateScore(scene(), m_handType) > 0;
}

bool BossHandType::Tap() {
    if (!m_started)
        return true;
    if (auto* deck = scene().Find<Deck>(); deck && deck->IsDealing())
        return true;
    m_score = HandScorer::CalculateScore(scene(), m_handType);
    if (m_score <= 0)
        return true;
    if (m_glitch)
        m_glitch->Reset();
    Scene& s = scene();
    auto* boss = s.Find<Boss>();
    // The score and scene are held in locals, so nothing after DespawnHand reads this hand's
    // members.
    const int32_t score = m_score;
    if (boss) {
        // Doubling is capped to stay within int32: 300 deals 600, 1073741823 deals 2147483646, and
        // anything above that deals INT32_MAX.
        boss->DealDamage(score > INT32_MAX / 2 ? INT32_MAX : 2 * score);
        boss->DespawnHand();
    }
    if (auto* sfx = s.Find<SFX>())
        sfx->PlayBossDamage();
    auto* cursor = s.Find<CursorManager>();
    // Read after the damage, so a blow that ends phase one deals no new row.
    if (DebugBoss::StatusOf(s) != DebugBoss::BossStatus::PhaseOne) {
        if (cursor)
            cursor->HideCursor();
        return true;
    }
    if (auto* row = s.Find<CardDisplay>()) {
        row->Reset();
        row->UnselectAll();
    }
    if (auto* deck = s.Find<Deck>())
        deck->DealInitialCards(Boss::kFreshRowDelay);
    if (cursor)
        cursor->MoveCursorToDealTarget();
    return true;
}

glm::vec3 BossHandType::Position() const {
    // Once destroyed, the hand answers with the origin rather than reach for its game object.
    return isDestroyed ? glm::vec3(0.f) : gameObject().WorldPosition();
}

ITappable* BossHandType::Left() const {
    auto* runes = scene().Find<RuneManager>();
    return runes ? FindTappable(runes->GetIncrementRune()) : nullptr;
}

ITappable* BossHandType::Right() const {
    auto* runes = scene().Find<RuneManager>();
    return runes ? FindTappable(runes->GetJoinRune()) : nullptr;
}

ITappable* BossHandType::Down() const {
    auto* row = scene().Find<CardDisplay>();
    Card* middle = row ? row->GetCard(2) : nullptr;
    return middle ? FindTappable(&middle->gameObject()) : nullptr;
}

} // namespace ms
