#include "game/boss/DebugBoss.h"

#include "engine/Animator.h"
#include "game/ArtNames.h"
#include "game/audio/MusicManager.h"
#include "game/boss/Boss.h"
#include "game/boss/BossKey.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/economy/Bank.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayItems.h"
#include "game/input/CursorManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Credits.h"
#include "game/progress/Player.h"
#include "game/runes/RuneManager.h"

#include <iterator>

namespace ms {

namespace {

void ChangeMusic(Scene& scene, MusicManager::MusicType type) {
    if (auto* music = scene.Find<MusicManager>())
        music->ChangeMusic(type);
}

void ShowBank(Scene& scene, bool shown) {
    if (auto* bank = scene.Find<Bank>())
        bank->gameObject().SetActive(shown);
}

} // namespace

const char* DebugBoss::StatusName(BossStatus status) {
    switch (status) {
    case BossStatus::PhaseOne:
        return "PhaseOne";
    case BossStatus::PhaseTwo:
        return "PhaseTwo";
    case BossStatus::Inactive:
        break;
    }
    return "Inactive";
}

void DebugBoss::OnAwake() {
    // The saloon's lamps and haze are the ordinary table's; only the fight puts them out.
    scene().GetPlatform().SetFog(true);
}

void DebugBoss::StartCombat() {
    if (CurrentStatus != BossStatus::Inactive || m_ending)
        return;
    CurrentStatus = BossStatus::PhaseOne;
    StartRoutine(StartCombatAsync());
}

void DebugBoss::EndCombat(bool success) {
    if (CurrentStatus == BossStatus::Inactive || m_ending)
        return;
    m_ending = true;
    if (success) {
        if (auto* boss = scene().Find<Boss>())
            boss->Death();
        if (auto* player = scene().Find<Player>())
            player->HasBeatBoss = true;
        if (auto* banks = scene().Find<DialogueBankManager>())
            banks->UnlockBank(DialogueBankManager::BankName::BossDefeated);
    }
    StartRoutine(EndCombatAsync(success));
}

void DebugBoss::ShowAll(const std::vector<GameObject*>& objects, bool shown) {
    for (GameObject* obj : objects)
        if (obj && obj->ActiveSelf() != shown)
            obj->SetActive(shown);
}

void DebugBoss::SetGates(bool open) {
    if (auto* tutorial = scene().Find<TutorialManager>()) {
        tutorial->CanTapCard = open;
        tutorial->CanTapDeal = open;
    }
}

void DebugBoss::SetCameraAnimator(bool enabled) {
    if (m_cameraAnimator)
        m_cameraAnimator->SetEnabled(enabled);
}

std::vector<std::string> DebugBoss::MonsterLines(const std::vector<std::string>& ids) const {
    // The monster's words are shown as they stand; the string files give them in each language.
    auto* loc = scene().Find<LocalizationManager>();
    std::vector<std::string> lines;
    for (const std::string& id : ids)
        lines.push_back(loc ? loc->GetString(id) : id);
    return lines;
}

// The combat loan lies on the barkeep's counter, and a game may be over when it is taken: the fight is
// played at the poker table, in a game under way.
Routine DebugBoss::TakeTheTable() {
    auto* gm = scene().Find<GameManager>();
    if (!gm)
        co_return;
    while (gm->IsChangingLocations())
        co_await WaitNextFrame{};
    if (gm->m_location != GameManager::Location::Table)
        gm->GoToLocation(GameManager::Location::Table);
    if (gm->IsGameOver()) {
        // Paid and saved already; the reset ends it again without a second payout.
        gm->m_gameOver = false;
        if (gm->m_animator)
            gm->m_animator->SetBool(art::kGameOverParam, false);
    }
    if (auto* items = scene().Find<GameplayItems>())
        items->ShowCards();
}

Routine DebugBoss::StartCombatAsync() {
    Scene& s = scene();
    auto* row = s.Find<CardDisplay>();
    auto* deck = s.Find<Deck>();
    auto* runes = s.Find<RuneManager>();
    co_await TakeTheTable();

    // 1. The table stops answering and the lamps go out.
    if (row)
        row->UnselectAll();
    SetGates(false);
    if (runes) {
        runes->CancelRune();
        runes->CanTapRunes = false;
    }
    s.GetPlatform().SetFog(false);
    ChangeMusic(s, MusicManager::MusicType::Boss);
    if (deck)
        deck->ResetDestroyedCards();
    if (m_animator)
        m_animator->SetBool(art::kShowScoreSheetParam, false);
    co_await WaitSeconds{kOpeningSettle};

    // 2.
    ShowBank(s, false);
    if (m_cameraAnimator)
        m_cameraAnimator->SetTrigger(art::kBlinkParam);
    co_await WaitSeconds{kOpeningBlink};

    // 3.
    if (auto* key = s.Find<BossKey>())
        key->StopEffects();
    co_await WaitSeconds{kOpeningStill};

    // 4. The ordinary table goes; a fresh deck and the runes' fighting places.
    ShowAll(m_objectsToDisable, false);
    if (row)
        row->DiscardCards();
    if (deck)
        deck->Reset(true, true);
    if (runes)
        runes->ArrangeForBoss(true);
    co_await WaitSeconds{kOpeningCleared};

    // 5.
    if (auto* dialogue = s.Find<DialogueManager>()) {
        WaitRoutine lines = dialogue->DisplayText(
            MonsterLines(std::vector<std::string>(std::begin(kOpeningLines), std::end(kOpeningLines))), false,
            false, 0.f, true);
        co_await lines;
    }

    // 6.
    ShowAll(m_objectsToEnable, true);
    co_await WaitSeconds{kOpeningRisen};

    // 7. Phase one is in play.
    auto* gm = s.Find<GameManager>();
    if (gm)
        gm->AddDeals(kFightDeals);
    if (deck)
        deck->DealInitialCards(kFirstDealDelay);
    if (auto* cursor = s.Find<CursorManager>())
        cursor->MoveCursorToDealTarget();
    SetCameraAnimator(false);
    SetGates(true);
    if (runes)
        runes->CanTapRunes = true;
}

Routine DebugBoss::EndCombatAsync(bool success) {
    Scene& s = scene();
    // 1.
    if (auto* row = s.Find<CardDisplay>())
        row->UnselectAll();
    SetGates(false);
    if (auto* runes = s.Find<RuneManager>()) {
        runes->CancelRune();
        runes->RedRunes = false;
    }
    auto* boss = s.Find<Boss>();
    if (boss) {
        boss->DespawnHand();
        boss->HideBossCard();
    }
    co_await WaitSeconds{success ? kVictoryPause : kDefeatPause};

    // 2.
    if (auto* dialogue = s.Find<DialogueManager>()) {
        WaitRoutine line = dialogue->DisplayText(MonsterLines(std::vector<std::string>{kEndingLine}), false,
                                                 false, 0.f, true);
        co_await line;
    }

    // 3.
    SetCameraAnimator(true);
    if (auto* cursor = s.Find<CursorManager>())
        cursor->HideCursor();
    if (!success) {
        if (m_cameraAnimator)
            m_cameraAnimator->SetTrigger(art::kBlinkParam);
        co_await WaitSeconds{kBlinkWait};
        // 6.
        co_await ResetAfterBoss(false);
        co_return;
    }
    if (m_cameraAnimator)
        m_cameraAnimator->SetBool(art::kBlinkCloseParam, true);
    co_await WaitSeconds{kBlinkWait};

    // 4. The credits roll behind closed eyes.
    if (boss)
        boss->ShowHealthBar(false);
    if (auto* credits = s.Find<Credits>())
        credits->ShowCredits();
    co_await WaitSeconds{kCreditsSeconds};

    // 5.
    AchievementManager::Unlock(s, AchievementManager::Achievement::BEAT_BOSS);
    // The roll ends as the eyes open: left up, it would lie over the barkeep's box and take the taps
    // that carry his lines on.
    if (auto* credits = s.Find<Credits>(); credits && credits->IsActive())
        credits->HideCredits();
    if (m_cameraAnimator)
        m_cameraAnimator->SetBool(art::kBlinkCloseParam, false);
    co_await ResetAfterBoss(true);
}

Routine DebugBoss::ResetAfterBoss(bool success) {
    Scene& s = scene();
    auto* deck = s.Find<Deck>();
    auto* runes = s.Find<RuneManager>();
    auto* gm = s.Find<GameManager>();
    // 1. The ordinary table, as it was; the game that was under way is over.
    if (auto* boss = s.Find<Boss>()) {
        boss->DespawnHand();
        boss->HideBossCard();
    }
    if (deck) {
        deck->ShowStack();
        deck->ResetDestroyedCards();
        deck->Reset(true, false);
        // The last cards of the fight stay in the row until the next game: the pile holds the rest.
        deck->LeaveOutCardsOnTable();
        deck->BuildDrawPile();
    }
    if (gm)
        gm->SetDealsLeft(kDealsAfterFight);
    ShowAll(m_objectsToDisable, true);
    ShowAll(m_objectsToEnable, false);
    if (runes)
        runes->ArrangeForBoss(false);
    CurrentStatus = BossStatus::Inactive;
    s.GetPlatform().SetFog(true);
    ChangeMusic(s, MusicManager::MusicType::Normal);
    if (runes)
        runes->RedRunes = false;
    if (gm)
        gm->EndGame();
    co_await WaitSeconds{kResetSettle};

    // 2.
    ShowBank(s, true);
    if (m_animator)
        m_animator->SetBool(art::kShowScoreSheetParam, true);
    co_await WaitSeconds{kResetSheet};

    // 3. The barkeep, upstairs again.
    if (auto* dialogue = s.Find<DialogueManager>()) {
        std::vector<std::string> lines;
        if (success)
            lines.assign(std::begin(kVictoryLines), std::end(kVictoryLines));
        else
            lines.assign(std::begin(kDefeatLines), std::end(kDefeatLines));
        WaitRoutine said = dialogue->DisplayText(lines);
        co_await said;
    }

    // 4.
    SetGates(true);
    if (auto* cursor = s.Find<CursorManager>())
        cursor->ShowCursor();
    SetCameraAnimator(true);
    m_ending = false;
}

} // namespace ms
