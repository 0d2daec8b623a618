/*
 * Recounts the Aces in the row on each score update and sets the stones, the hum and the Elder
 * Flush offer from that count. The work stops early without an owned key, at the casino, or at an
 * empty slot. Game over starts a fade that lowers the hum frame by frame and then stills the
 * stones.
 */
#include "game/boss/BossKey.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "game/boss/DebugBoss.h"
#include "game/boss/StoneRotator.h"
#include "game/cards/CardDisplay.h"
#include "game/flow/GameManager.h"
#include "game/progress/Player.h"
#include "game/scoring/ScoreSheet.h"

namespace ms {

namespace {
constexpr size_t kElderFlushCards = 6;
}

// The key's object is hidden until the key is owned, and Start never comes to a hidden object: it
// listens from its creation.
void BossKey::OnAwake() {
    if (auto* gm = scene().Find<GameManager>())
        m_updateScoresSub =
            gm->UpdateScores.Subscribe([this](void*, const EmptyEventArgs&) { OnUpdateScores(); });
}

void BossKey::OnUpdateScores() {
    Scene& s = scene();
    auto* sheet = s.Find<ScoreSheet>();
    // Withdrawn first, so every early return below leaves the offer off; only the last step can
    // make it valid.
    if (sheet)
        sheet->ElderFlushValid(false);
    auto* gm = s.Find<GameManager>();
    if (gm && gm->IsGameOver())
        StopEffects();
    auto* player = s.Find<Player>();
    if (!player || !player->HasBossKey() || (gm && gm->IsPlayingAtCasino()))
        return;
    auto* row = s.Find<CardDisplay>();
    const std::vector<CardRef> cards = row ? row->GetCardData(false) : std::vector<CardRef>{};
    size_t aces = 0;
    for (const CardRef& card : cards) {
        if (!card)
            return; // a slot still empty: the Aces before it wake, nothing else changes
        if (card->HumanValue() != "Ace")
            continue;
        // Stones wake by count, not by slot: Aces in the second and fifth slots wake stones 0 and
        // 1.
        if (aces < m_stones.size() && m_stones[aces])
            m_stones[aces]->Snap();
        ++aces;
    }
    const float a = static_cast<float>(aces);
    // With the default settings, three Aces give a damper of 0.0255, a volume of 0.3 and a pitch
    // of 1.3.
    m_currentDamper = m_damper * a;
    for (StoneRotator* stone : m_stones)
        if (stone)
            stone->SetDamper(m_currentDamper);
    if (m_audioSource) {
        if (aces == 0) {
            m_audioSource->Stop();
        } else if (!m_audioSource->IsPlaying() && player->SFXOn &&
                   DebugBoss::StatusOf(s) == DebugBoss::BossStatus::Inactive && !player->HasBeatBoss) {
            // A fade still running would pull down the volume of the hum that starts here.
            m_fade.Stop();
            m_audioSource->Play();
        }
        m_audioSource->SetVolume(m_volumeModifier * a);
        m_audioSource->SetPitch(1.f + m_volumeModifier * a);
    }
    for (size_t i = aces; i < m_stones.size(); ++i)
        if (m_stones[i])
            m_stones[i]->Reset();
    if (sheet)
        sheet->ElderFlushValid(cards.size() == kElderFlushCards && aces == kElderFlushCards);
}

void BossKey::StopEffects() {
    // Score updates keep calling this after game over; a second fade beside the first would lower
    // the volume twice a frame.
    if (!gameObject().ActiveInHierarchy() || m_fade.IsRunning())
        return;
    m_fade = StartRoutine(FadeOutAsync());
}

Routine BossKey::FadeOutAsync() {
    // The step is per frame, not per second: from 0.3 the fade takes about 75 frames.
    while (m_audioSource && m_audioSource->volume > 0.f) {
        m_audioSource->SetVolume(m_audioSource->volume - kFadePerFrame);
        co_await WaitNextFrame{};
    }
    if (m_audioSource)
        m_audioSource->Stop();
    for (StoneRotator* stone : m_stones)
        if (stone)
            stone->SetDamper(0.f);
}

} // namespace ms
