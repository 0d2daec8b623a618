/*
 * Drives a two-phase fight from two inputs, deals and damage. The deck's dealt event puts out a
 * hand, whose StepGlitch state later decides in CanDeal whether the next deal goes through or the
 * row burns. Damage lands on the health bar, and at zero the status kept in DebugBoss picks
 * between the phase-two sequence and the end of the fight. Both long sequences are routines that
 * work behind closed tap gates, and managers are looked up in the scene and skipped when missing.
 */
#include "game/boss/Boss.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/ArtNames.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SFX.h"
#include "game/boss/BossCard.h"
#include "game/boss/DebugBoss.h"
#include "game/boss/HealthBar.h"
#include "game/boss/StepGlitch.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/CameraShake.h"
#include "game/input/CursorManager.h"
#include "game/runes/RuneManager.h"

namespace ms {

namespace {

constexpr const char* kTappableLayer = "Tappable";

void SetCardGates(Scene& scene, bool cards, bool deal) {
    if (auto* tutorial = scene.Find<TutorialManager>()) {
        tutorial->CanTapCard = cards;
        tutorial->CanTapDeal = deal;
    }
}

// Goes through the whole subtree, because setting an object's layer here leaves its children's
// untouched.
void SetLayer(GameObject& obj, const std::string& layer) {
    obj.layer = layer;
    for (GameObject* child : obj.Children())
        SetLayer(*child, layer);
}

} // namespace

void Boss::Start() {
    if (auto* deck = scene().Find<Deck>())
        m_cardsDealtSub =
            deck->CardsDealt.Subscribe([this](void*, const EmptyEventArgs&) { OnCardsDealt(); });
}

void Boss::OnCardsDealt() {
    auto* flow = scene().Find<DebugBoss>();
    // A row dealt while the fight ends (the fresh row after the last burn) gets no demand.
    if (flow && flow->CurrentStatus == DebugBoss::BossStatus::PhaseOne && !flow->IsEnding())
        SpawnHand();
}

int32_t Boss::GetHealth() const {
    // Without a health bar this reads 0, so SpawnHand puts no hand out and DealDamage takes a hit
    // during a running fight as the final one.
    return m_healthBar ? m_healthBar->GetHealth() : 0;
}

// ---- Damage ----

void Boss::DealDamage(int32_t damage) {
    if (m_animator)
        m_animator->SetTrigger(art::kDamageParam);
    if (m_healthBar)
        m_healthBar->DealDamage(damage);
    // The trigger and the health change above happen in any status; only the phase change and the
    // win need a running fight.
    auto* flow = scene().Find<DebugBoss>();
    if (!flow || flow->CurrentStatus == DebugBoss::BossStatus::Inactive || flow->IsEnding())
        return;
    if (GetHealth() > 0)
        return;
    if (auto* cursor = scene().Find<CursorManager>())
        cursor->HideCursor();
    if (flow->CurrentStatus == DebugBoss::BossStatus::PhaseOne) {
        // Set before the routine starts, so OnCardsDealt stops putting out hands at once, not
        // after the first pause.
        flow->CurrentStatus = DebugBoss::BossStatus::PhaseTwo;
        StartRoutine(StartPhaseTwoAsync());
    } else {
        flow->EndCombat(true);
    }
}

// ---- The boss hand ----

void Boss::SpawnHand() {
    // One hand at a time: a deal that finds one still out leaves it there with its corruption.
    if (m_handObject || GetHealth() <= 0 || !m_bossHandTypeTemplate)
        return;
    GameObject& hand = scene().Instantiate(m_bossHandTypeTemplate, m_boss, "Boss Hand");
    hand.localPosition = glm::vec3(0.f);
    SetLayer(hand, kTappableLayer);
    m_handObject = &hand;
    m_handType = hand.GetComponentInChildren<StepGlitch>(true);
}

void Boss::DespawnHand() {
    if (m_handObject)
        scene().Destroy(m_handObject);
    // Cleared at once, so RefusesDeal turns false and the next deal can bring a new hand.
    m_handObject = nullptr;
    m_handType = nullptr;
}

bool Boss::RefusesDeal() const {
    return m_handType && m_handType->FullyGlitched();
}

bool Boss::CanDeal() {
    if (!RefusesDeal())
        return true;
    // The gates stay shut until CleanupDestroyedCardsAndDeal has asked for the fresh row.
    SetCardGates(scene(), false, false);
    DespawnHand();
    auto* row = scene().Find<CardDisplay>();
    if (row)
        row->UnselectAll();
    CameraShake::ShakeMain(scene(), kShakeSeconds);
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayPlayerDamage();
    // The deck is told of the losses now, while the cards on the table burn one by one later, so
    // the count is up to date when the routine tests for defeat.
    if (auto* deck = scene().Find<Deck>(); deck && row)
        for (const CardRef& card : row->GetCardData(false))
            if (card)
                deck->DestroyCard(card);
    StartRoutine(CleanupDestroyedCardsAndDeal());
    return false;
}

Routine Boss::CleanupDestroyedCardsAndDeal() {
    auto* row = scene().Find<CardDisplay>();
    int32_t total = 0;
    // The split-off card was counted as destroyed with its slot; it burns with the card it sits on.
    for (int32_t slot = 0; row && slot < CardDisplay::kSlotCount; ++slot) {
        Card* card = row->GetCard(slot);
        if (!card)
            continue;
        if (card->GetCardData())
            total += card->GetCardData()->Value;
        card->DestroyCard();
        if (auto* sfx = scene().Find<SFX>())
            sfx->PlayFlame();
        // Empty slots add no pause. Five cards take 5 * 0.15 = 0.75 s, and with kAfterBurn the row
        // is discarded 1.5 s after the first one catches fire.
        co_await WaitSeconds{kBurnInterval};
    }
    co_await WaitSeconds{kAfterBurn};
    if (row)
        row->DiscardCards();
    // Burnt cards heal the boss by their summed values: 10, 4 and 7 pass -21. Going straight to
    // the bar skips the Damage trigger and the phase check in DealDamage.
    if (m_healthBar)
        m_healthBar->DealDamage(-total);
    auto* deck = scene().Find<Deck>();
    if (deck)
        deck->DealInitialCards(kFreshRowDelay);
    SetCardGates(scene(), true, true);
    // 40 destroyed cards play on, 41 lose. The test comes after the deal, so the fight can end
    // with a fresh row on its way.
    if (deck && deck->DestroyedCardCount() >= kDestroyedCardsToLose)
        if (auto* flow = scene().Find<DebugBoss>())
            flow->EndCombat(false);
}

// ---- Phase two ----

Routine Boss::StartPhaseTwoAsync() {
    // The pauses add up to 7 s: cards can be tapped again after 6 s, and the cursor that
    // DealDamage hid returns at the end. The deal gate is not reopened here.
    Scene& s = scene();
    SetCardGates(s, false, false);
    co_await WaitSeconds{kPhaseTwoSettle};

    if (auto* music = s.Find<MusicManager>())
        music->ChangeMusic(MusicManager::MusicType::BossPhaseTwo);
    auto* runes = s.Find<RuneManager>();
    if (runes) {
        runes->CancelRune();
        runes->Deactivate();
    }
    co_await WaitSeconds{kPhaseTwoDrain};

    auto* row = s.Find<CardDisplay>();
    if (row)
        row->UnselectAll();
    co_await WaitSeconds{kPhaseTwoUnselect};

    if (row)
        row->DiscardCards();
    auto* deck = s.Find<Deck>();
    if (deck)
        deck->HideStack();
    if (m_healthBar)
        m_healthBar->ChargeHealthUp();
    co_await WaitSeconds{kPhaseTwoRefill};

    if (runes) {
        // Set ahead of Reset, so the red look is already chosen when the runes come back.
        runes->RedRunes = true;
        runes->Reset();
    }
    co_await WaitSeconds{kPhaseTwoRunes};

    // Every fight's card starts whole: its first layer is the one this hand belongs to.
    if (m_bossCard)
        m_bossCard->RestoreAllLayers();
    if (deck)
        deck->DealLoversChallenge();
    co_await WaitSeconds{kPhaseTwoDealt};

    if (m_bossCard) {
        // HideBossCard may have left the object inactive, so it is switched on before Show.
        m_bossCard->gameObject().SetActive(true);
        m_bossCard->Show();
    }
    if (auto* tutorial = s.Find<TutorialManager>())
        tutorial->CanTapCard = true;
    co_await WaitSeconds{kPhaseTwoCardShown};

    if (auto* cursor = s.Find<CursorManager>()) {
        cursor->MoveCursorToCardDisplay();
        cursor->ShowCursor();
    }
}

// ---- The figure ----

void Boss::HideBossCard() {
    if (m_bossCard)
        m_bossCard->gameObject().SetActive(false);
}

void Boss::ShowHealthBar(bool show) {
    if (m_healthBar)
        m_healthBar->gameObject().SetActive(show);
}

void Boss::Death() {
    // Plays the fall only; the fight's outcome goes through EndCombat.
    if (m_animator)
        m_animator->SetTrigger(art::kDeathParam);
}

} // namespace ms
