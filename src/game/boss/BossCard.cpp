/*
 * Runs the layered fight as a loop driven by the runes. Each used rune leads to a test of the row
 * against the current layer's target, and the runes running out leads to a step back. Both
 * outcomes move m_currentLayer by at most one, reset the runes and start DealHand, which waits
 * before it deals. The target text, the test and the hand are all chosen from m_currentLayer, so
 * it must change before they are refreshed.
 */
#include "game/boss/BossCard.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/ArtNames.h"
#include "game/audio/SFX.h"
#include "game/boss/Boss.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/flow/CameraShake.h"
#include "game/flow/InGameText.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/runes/RuneManager.h"

namespace ms {

void BossCard::OnEnable() {
    ShowTarget();
    if (auto* runes = scene().Find<RuneManager>()) {
        // Both handlers capture this, so the subscriptions are held in members for OnDisable to
        // drop.
        m_usedSub = runes->UsedRune.Subscribe(
            [this](void* sender, const EmptyEventArgs& args) { UsedRune(sender, args); });
        m_exhaustedSub = runes->RunesExhausted.Subscribe(
            [this](void* sender, const EmptyEventArgs& args) { RunesExhausted(sender, args); });
    }
}

void BossCard::OnDisable() {
    m_usedSub.Reset();
    m_exhaustedSub.Reset();
    // A hand still on its way belongs to a card no longer in play.
    StopAllRoutines();
}

void BossCard::Show() {
    GameObject* parent = gameObject().Parent();
    // The trigger goes to the parent's animator; without a parent, or an animator on it, nothing
    // plays.
    if (auto* animator = parent ? parent->GetComponent<Animator>() : nullptr)
        animator->SetTrigger(art::kShowParam);
}

void BossCard::UsedRune(void*, const EmptyEventArgs&) {
    CheckCompletion();
}

void BossCard::RunesExhausted(void*, const EmptyEventArgs&) {
    RestoreLayer();
}

void BossCard::CheckCompletion() {
    auto* row = scene().Find<CardDisplay>();
    if (row && BossLayers::IsMet(m_currentLayer, row->GetCardData(false)))
        DestroyLayer();
}

// An index outside 0..3 or a layer without an animator is passed over, so m_currentLayer may stand
// at 4 here.
void BossCard::SetDissolved(int32_t layer, bool dissolved) {
    if (layer >= 0 && layer < kLayerCount && m_animator[static_cast<size_t>(layer)])
        m_animator[static_cast<size_t>(layer)]->SetBool(art::kDissolvedParam, dissolved);
}

void BossCard::ShowTarget() {
    if (m_targetText)
        m_targetText->SetText(BossLayers::TargetKey(m_currentLayer), LocalizableTextMesh::EmphasisArgs());
}

void BossCard::DestroyLayer() {
    auto* sfx = scene().Find<SFX>();
    // Dissolve before the increment, while m_currentLayer still names the broken layer: at 1,
    // layer 1 dissolves and 2 becomes the one to break.
    SetDissolved(m_currentLayer, true);
    if (sfx)
        sfx->PlayFlame();
    if (m_currentLayer < kLayerCount)
        ++m_currentLayer;
    ShowTarget();
    if (auto* runes = scene().Find<RuneManager>())
        runes->Reset();
    // DealHand reads m_currentLayer only after its delay, so it deals for the layer just reached;
    // at 4 its switch deals nothing.
    StartRoutine(DealHand());
    if (auto* boss = scene().Find<Boss>())
        boss->DealDamage(kLayerDamage);
    if (sfx)
        sfx->PlayBossDamage();
}

void BossCard::RestoreLayer() {
    auto* sfx = scene().Find<SFX>();
    // Step back first, so the layer made whole is the one broken last: from 2 the index falls to 1
    // and layer 1 returns. On layer 0 nothing is restored or healed, yet the runes are still reset
    // and the hand dealt again.
    if (m_currentLayer > 0) {
        --m_currentLayer;
        SetDissolved(m_currentLayer, false);
        if (sfx)
            sfx->PlayFlame();
        if (auto* boss = scene().Find<Boss>())
            boss->DealDamage(-kLayerDamage);
        ShowTarget();
    }
    if (auto* runes = scene().Find<RuneManager>())
        runes->Reset();
    CameraShake::ShakeMain(scene(), kShakeSeconds);
    if (sfx)
        sfx->PlayPlayerDamage();
    StartRoutine(DealHand());
}

// Deals no hand and leaves the boss's health alone; the caller sees to both.
void BossCard::RestoreAllLayers() {
    m_currentLayer = 0;
    for (int32_t layer = 0; layer < kLayerCount; ++layer)
        SetDissolved(layer, false);
    ShowTarget();
}

Routine BossCard::DealHand() {
    co_await WaitSeconds{kDealDelay};
    // The fight may have been won by the blow that started this.
    if (auto* flow = scene().Find<DebugBoss>(); flow && flow->IsEnding())
        co_return;
    if (auto* row = scene().Find<CardDisplay>())
        row->UnselectAll();
    auto* deck = scene().Find<Deck>();
    if (!deck)
        co_return;
    switch (m_currentLayer) {
    case 0:
        deck->DealLoversChallenge();
        break;
    case 1:
        deck->DealDevilChallenge();
        break;
    case 2:
        deck->DealPriestessChallenge();
        break;
    case 3:
        deck->DealMoonChallenge();
        break;
    default:
        break;
    }
}

bool BossCard::Tap() {
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayTap();
    if (auto* hint = scene().Find<InGameText>())
        hint->SetText(BossLayers::TargetKey(m_currentLayer));
    return true;
}

glm::vec3 BossCard::Position() const {
    return gameObject().WorldPosition();
}

} // namespace ms
