/*
 * Carries a poker game through its hands, game over and payout, and looks after the challenges its
 * hands can complete. A scored hand goes to EndHand, which either deals the next hand or starts
 * the gold prize, and then OnCardTapped must take a pick before play goes on. UpdateScoreSheet
 * decides whether the game is over and leads to PayOut, which can run several times for one game
 * but pays once. Reset clears the game's flags before a new deal, while RestoreGameState fills
 * them from a save and OnCardsRestored then brings the challenge displays in line.
 */
#include "game/flow/GameManager.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Saturating.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/DealNumbers.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/economy/Bank.h"
#include "game/economy/BankEmitter.h"
#include "game/economy/CardCounter.h"
#include "game/economy/ShopManager.h"
#include "game/flow/ChallengeCard.h"
#include "game/flow/InGameText.h"
#include "game/input/CursorManager.h"
#include "game/input/InputManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"
#include "game/runes/RuneManager.h"
#include "game/scoring/ScoreSheet.h"
#include "game/venues/CasinoLocationCard.h"
#include "game/venues/TarotLocationCard.h"
#include "rules/ChallengeRequirements.h"

#include <algorithm>
#include <limits>

namespace ms {

namespace {
constexpr double kNextHandDelay = 0.5;
constexpr double kUnselectDelay = 0.5;
constexpr double kGameOverDelay = 1.0;
constexpr double kGoldPrizeDelay = 1.0;
constexpr double kNextHandAfterPickDelay = 1.0;
constexpr float kTarotCardLayoutDelay = 1.5f;
constexpr float kCasinoBankHideDelay = 2.5f;
constexpr float kRestoredTotalDelay = 0.3f;
// Three coins are paid for every full 50 points: a total of 275 gives 275 / 50 = 5 steps and so 15
// coins, while 49 gives none.
constexpr int32_t kCoinsPerFifty = 3;
constexpr int32_t kPointsPerCoinStep = 50;
constexpr int32_t kThousand = 1000;
constexpr int32_t kTwoThousand = 2000;
// UpdateTarotChallenge shows a card only from this number up; a lower one, such as the -1 written
// on completion, hides it.
constexpr int32_t kFirstTarotChallenge = 5;

} // namespace

void GameManager::Start() {
    if (auto* deck = scene().Find<Deck>()) {
        m_cardDealtSub = deck->CardDealt.Subscribe([this](void*, const EmptyEventArgs&) { OnCardDealt(); });
        m_cardsDealtSub =
            deck->CardsDealt.Subscribe([this](void*, const EmptyEventArgs&) { OnCardsDealt(); });
        m_cardsRestoredSub =
            deck->CardsRestored.Subscribe([this](void*, const EmptyEventArgs&) { OnCardsRestored(); });
    }
    if (auto* input = scene().Find<InputManager>())
        m_cardTappedSub = input->CardTapped.Subscribe(
            [this](void*, const CardTappedEventArgs& args) { OnCardTapped(args); });
}

// ---- Deal counting --------------------------------------------------------------------------------

void GameManager::HandDealt() {
    // The count stops at zero because UpdateScoreSheet and OnCardsDealt test for exactly 0; a
    // negative count would never end the game.
    if (m_dealsLeft > 0)
        --m_dealsLeft;
    UpdateDealsLeft();
}

void GameManager::AddDeal() {
    // Saturating keeps a huge count at the integer limit instead of overflowing, which is
    // undefined for signed integers.
    m_dealsLeft = SaturatingAdd(m_dealsLeft, 1);
    UpdateDealsLeft();
}

void GameManager::AddDeals(int32_t i) {
    m_dealsLeft = SaturatingAdd(m_dealsLeft, i);
    UpdateDealsLeft();
}

void GameManager::SetDealsLeft(int32_t i) {
    m_dealsLeft = i;
    UpdateDealsLeft();
}

void GameManager::UpdateDealsLeft() {
    // A negative count leaves the text as it was, and a scene without the text still keeps count.
    if (m_dealsLeft < 0 || !m_drawsLeftText)
        return;
    m_drawsLeftText->SetText("DEALS_LEFT_FORMATTER", std::vector<std::string>{std::to_string(m_dealsLeft)});
}

void GameManager::UpdateCardsLeft() {
    if (!m_cardsLeftText)
        return;
    auto* deck = scene().Find<Deck>();
    // A missing deck counts as an empty one. Only a count of 1 has its own text, so 0 goes through
    // the formatter like 2 or more.
    const size_t n = deck ? deck->Cards.size() : 0;
    if (n == 1)
        m_cardsLeftText->SetText("CARDS_LEFT_ONE");
    else
        m_cardsLeftText->SetText("CARDS_LEFT_FORMATTER", std::vector<std::string>{std::to_string(n)});
}

void GameManager::OnCardDealt() {
    m_cardsDealtThisGame = SaturatingAdd(m_cardsDealtThisGame, 1);
}

void GameManager::OnCardsDealt() {
    // At zero the hand has had its last deal, so the selection is dropped after half a second.
    if (m_dealsLeft == 0)
        StartRoutine(UnselectAllAsync(kUnselectDelay));
}

// ---- The cycle ------------------------------------------------------------------------------------

void GameManager::EndHand(int32_t /*score*/, HandScorer::HandTypes handType) {
    auto* deck = scene().Find<Deck>();
    // A hand ended while cards are still being dealt is ignored whole: nothing is scored, refilled
    // or raised.
    if (deck && deck->IsDealing())
        return;
    auto* player = scene().Find<Player>();
    if (player)
        player->GiveTutorialOnHand(handType);
    // This must be read before UpdateTrackedChallenge(-1) further down. A hand that completes the
    // tracked challenge skips the tarot check altogether.
    const bool completed = CheckChallengeRequirements(handType);
    // The tarot requirement reads the row as it was written, split-off card included: the reset
    // below takes that card off the row.
    const bool tarotMet = !completed && CheckTarotChallengeRequirements();
    auto* row = scene().Find<CardDisplay>();
    // A completed challenge leaves the row alone, because the prize turns a card of this same row
    // to gold in OnCardTapped.
    if (!completed && row) {
        row->Reset();
        row->UnselectAll();
    }
    // The deals are refilled before HandScored is raised, so a listener asking GetDealsLeft gets
    // the next hand's count, not the old one.
    m_dealsLeft = m_deals;
    HandScored.Raise(this);
    if (completed) {
        // The challenge is recorded first, since UpdateTrackedChallenge(-1) overwrites the number
        // passed here.
        if (player)
            player->AddCompletedChallenge(static_cast<CardData::Challenges>(m_trackedChallenge));
        // The handle is kept so that DropGoldPrize can stop the routine if a new game starts
        // during its delay.
        m_goldPrize = StartRoutine(StartGoldifyFlowAsync(kGoldPrizeDelay));
        UpdateTrackedChallenge(-1);
        if (player && player->SFXOn && m_audioSource)
            m_audioSource->PlayOneShot(m_chipPickup);
        // No hand is dealt on this way out; OnCardTapped deals it once the prize is picked.
        return;
    }
    if (tarotMet)
        CompleteTarotChallenge();
    CheckTarotStatus();
    if (deck)
        deck->DealInitialCards(kNextHandDelay);
}

void GameManager::EndGame() {
    // Set before UpdateScoreSheet, because PayOut reads it to leave out the tarot check for a game
    // the player ended early.
    m_quitGame = true;
    if (auto* row = scene().Find<CardDisplay>())
        row->UnselectAll();
    // Setting the flag directly ends the game even with deals left, which UpdateScoreSheet would
    // not do by itself.
    m_gameOver = true;
    UpdateScoreSheet();
}

void GameManager::UpdateScoreSheet() {
    UpdateScores.Raise(this);
    auto* sheet = scene().Find<ScoreSheet>();
    // With no deals left there are three outcomes, tried in order: the sheet can still be played,
    // so the cursor goes to its best hand; runes remain, so the player is told of them; otherwise
    // the game is over. With deals left, m_gameOver is not changed here.
    if (m_dealsLeft == 0) {
        auto* runes = scene().Find<RuneManager>();
        if (sheet && !sheet->IsGameOver()) {
            if (auto* cursor = scene().Find<CursorManager>())
                cursor->SetUIButtonTarget(sheet->GetBestHand());
        } else if (runes && runes->HasAvailableRunes()) {
            if (auto* player = scene().Find<Player>())
                player->GiveRuneGameOverTutorial();
        } else {
            m_gameOver = true;
        }
    }
    // The flag stays set until Reset or RestoreGameState, so every later call passes through
    // PayOut again and relies on m_paidOut to pay nothing more.
    if (m_gameOver)
        PayOut();
    UpdateCardsLeft();
    CheckTarotStatus();
}

void GameManager::PayOut() {
    StartRoutine(UnselectAllAsync(kUnselectDelay));
    auto* sheet = scene().Find<ScoreSheet>();
    auto* player = scene().Find<Player>();
    // A game pays once, on the total the sheet settles on: a row written a moment ago is still being
    // added up, and a deal, a rune or a restore that ends after the game is over shows the game-over
    // state again without paying again.
    const int32_t total = sheet ? sheet->SettledTotal() : 0;
    // The game is marked as paid even when its total is zero, so a later rise in the total pays
    // nothing either.
    const bool pays = !m_paidOut && total > 0;
    m_paidOut = true;
    if (pays) {
        // The two limits are tested separately: a total of 2000 unlocks both achievements, 1999
        // only the first.
        if (total >= kThousand)
            AchievementManager::Unlock(scene(), AchievementManager::Achievement::THOUSAND);
        if (total >= kTwoThousand)
            AchievementManager::Unlock(scene(), AchievementManager::Achievement::TWO_THOUSAND);
        // m_gameOver is already true here and goes into the check, so a requirement that looks at
        // the finished game can be met now.
        if (!m_quitGame && CheckTarotChallengeRequirements())
            CompleteTarotChallenge();
        // Casino chips pay for a game started at the casino table, wherever it ends: a free game from
        // the poker table carried there is not paid four times over, nor a bought seat carried away
        // paid as a free one.
        if (auto* emitter = scene().Find<BankEmitter>())
            emitter->EmitCoins((total / kPointsPerCoinStep) * kCoinsPerFifty, IsPlayingAtCasino());
        if (player)
            player->GamePlayed(total);
    }
    if (auto* bank = scene().Find<Bank>())
        bank->Show();
    if (m_drawsLeftText)
        m_drawsLeftText->SetText("", std::nullopt);
    // Raised while m_quitGame still holds, so a listener can tell a game ended early from one
    // played out.
    GameOver.Raise(this);
    m_quitGame = false;
    if (player)
        player->SavePlayerData();
    StartRoutine(GameOverAsync(kGameOverDelay));
}

// Deal taps are blocked for the length of the delay and allowed again at the very end, after the
// shop has been filled and the deck's sheen started.
Routine GameManager::GameOverAsync(double delay) {
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->CanTapDeal = false;
    if (m_animator)
        m_animator->SetBool(art::kGameOverParam, true);
    if (auto* player = scene().Find<Player>())
        player->GivePostFirstGameTutorial();
    co_await WaitSeconds{delay};
    if (m_trackedChallengeCard)
        m_trackedChallengeCard->Activate(false, 0);
    if (auto* shop = scene().Find<ShopManager>())
        shop->PopulateShopItems();
    if (auto* deck = scene().Find<Deck>())
        deck->StartSheenOnDeck();
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->CanTapDeal = true;
}

// The old game is cleared away before the new one is dealt: coins are collected and the sheet,
// counters, flags and row reset first, then the deck, and only then are the first cards asked for.
// NewGameStarted comes last but for the deals text, when the new state is in place.
void GameManager::Reset() {
    if (auto* emitter = scene().Find<BankEmitter>())
        emitter->CollectCoins();
    if (auto* text = scene().Find<InGameText>())
        text->SetText("", 0);
    if (auto* player = scene().Find<Player>())
        player->CanSave = true;
    if (auto* sheet = scene().Find<ScoreSheet>())
        sheet->Reset();
    if (auto* counter = scene().Find<CardCounter>())
        counter->SetCardsDealt();
    m_dealsLeft = m_deals;
    m_cardsDealtThisGame = 0;
    if (m_animator)
        m_animator->SetBool(art::kGameOverParam, false);
    m_gameOver = false;
    m_quitGame = false;
    m_paidOut = false;
    DropGoldPrize();
    if (auto* row = scene().Find<CardDisplay>())
        row->DiscardCards();
    // The new game's deal decides its shuffles from the first.
    if (auto* deals = scene().Find<DealNumbers>())
        deals->BeginGame();
    auto* deck = scene().Find<Deck>();
    if (deck)
        deck->Reset(true, true);
    if (auto* bank = scene().Find<Bank>()) {
        if (IsAtCasino())
            bank->HideAfterDelay(kCasinoBankHideDelay);
        else
            bank->Hide();
    }
    // Fixed once for the whole game: PayOut passes this to EmitCoins, and a later walk to another
    // place does not change it.
    m_playingLocationCasino = IsAtCasino();
    // GameOverAsync hid the card, and UpdateTarotChallenge does not show one while a game is over,
    // so it has to come back here.
    if (m_trackedTarotChallenge >= kFirstTarotChallenge && m_trackedChallengeCard)
        m_trackedChallengeCard->Activate(true, 0);
    if (deck)
        deck->DealInitialCards(0);
    NewGameStarted.Raise(this);
    UpdateDealsLeft();
}

void GameManager::DropGoldPrize() {
    // A prize left unclaimed when the game ended goes with the old row, and the blocks it set go too.
    m_goldPrize.Stop();
    // Either mark shows a prize under way. With neither set, the routine had not got past its
    // delay and blocked nothing, so there is nothing to undo.
    const bool issuing = m_animator && m_animator->GetBool(art::kIssueChallengeParam);
    if (!m_claimingGoldPrize && !issuing)
        return;
    m_claimingGoldPrize = false;
    if (m_animator)
        m_animator->SetBool(art::kIssueChallengeParam, false);
    if (auto* runes = scene().Find<RuneManager>())
        runes->CanTapRunes = true;
}

void GameManager::RestoreGameState(int32_t dealsLeft, int32_t challenge, int32_t tarotChallenge,
                                   int32_t cardsDealtThisGame, bool gameOver, bool isAtCasino) {
    // The two challenge numbers are only stored here. Their token and card are brought up to date
    // by OnCardsRestored, once the deck reports its cards restored.
    m_dealsLeft = dealsLeft;
    m_cardsDealtThisGame = cardsDealtThisGame;
    m_gameOver = gameOver;
    // A game saved over was paid before it was saved.
    m_paidOut = gameOver;
    m_playingLocationCasino = isAtCasino;
    UpdateDealsLeft();
    m_trackedChallenge = challenge;
    m_trackedTarotChallenge = tarotChallenge;
    UpdateScores.Raise(this);
}

void GameManager::OnCardsRestored() {
    UpdateTrackedChallenge(m_trackedChallenge);
    UpdateTarotChallenge(m_trackedTarotChallenge);
}

void GameManager::UpdateTotalScoreAndCheckBonus() {
    if (auto* sheet = scene().Find<ScoreSheet>())
        sheet->SetTotalAfterDelay(kRestoredTotalDelay);
}

Routine GameManager::UnselectAllAsync(double delay) {
    // The row is looked up after the wait, so the selection dropped is the one present at that
    // moment.
    co_await WaitSeconds{delay};
    if (auto* row = scene().Find<CardDisplay>())
        row->UnselectAll();
}

// ---- Challenges -----------------------------------------------------------------------------------

void GameManager::UpdateTrackedChallenge(int32_t challenge) {
    m_trackedChallenge = challenge;
    // Every token is switched off first, so at most one is lit afterwards.
    for (auto* chip : m_challengeChips)
        if (chip)
            chip->SetActive(false);
    // The player's copy follows at the casino too: a challenge completed there must not come back
    // with the token at the poker table.
    if (auto* player = scene().Find<Player>())
        player->TrackedChallenge = static_cast<CardData::Challenges>(m_trackedChallenge);
    if (IsAtCasino())
        return;
    // The challenge number is the index into the tokens, so -1, a number past the end or an empty
    // slot lights none.
    if (challenge >= 0 && challenge < static_cast<int32_t>(m_challengeChips.size()) &&
        m_challengeChips[challenge])
        m_challengeChips[challenge]->SetActive(true);
}

void GameManager::UpdateTarotChallenge(int32_t challenge) {
    m_trackedTarotChallenge = challenge;
    if (m_trackedChallengeCard) {
        if (challenge < kFirstTarotChallenge) {
            m_trackedChallengeCard->Activate(false, 0);
        } else {
            m_trackedChallengeCard->SetCardData(
                std::make_shared<CardData>(static_cast<CardData::Challenges>(challenge)));
            // During a finished game the card gets its data but stays hidden; Reset shows it with
            // the next game.
            if (!m_gameOver)
                m_trackedChallengeCard->Activate(true, kTarotCardLayoutDelay);
        }
    }
    if (auto* player = scene().Find<Player>())
        player->TrackedTarotChallenge = static_cast<CardData::Challenges>(m_trackedTarotChallenge);
}

bool GameManager::CheckChallengeRequirements(HandScorer::HandTypes handType) const {
    // Only the hand type is filled in for a base challenge; the row, total and card count matter
    // to the tarot check.
    ChallengeRequirements::Context context;
    context.scoredHandType = handType;
    return ChallengeRequirements::IsMet(ChallengeRequirements::Kind::Base,
                                        static_cast<CardData::Challenges>(m_trackedChallenge), context);
}

bool GameManager::CheckTarotChallengeRequirements() const {
    auto* row = scene().Find<CardDisplay>();
    if (!row)
        return false;
    const std::vector<CardRef> cards = row->GetCardData(false);
    ChallengeRequirements::Context context;
    context.row = cards;
    context.gameOver = m_gameOver;
    if (auto* sheet = scene().Find<ScoreSheet>())
        context.sheetTotal = sheet->TotalScore();
    context.cardsDealtThisGame = m_cardsDealtThisGame;
    return ChallengeRequirements::IsMet(ChallengeRequirements::Kind::Tarot,
                                        static_cast<CardData::Challenges>(m_trackedTarotChallenge), context);
}

void GameManager::CompleteTarotChallenge() {
    auto* player = scene().Find<Player>();
    // Taken before UpdateTarotChallenge(-1), which overwrites the player's copy as well as this
    // one. The player's copy wins when there is a player.
    const auto tracked =
        player ? player->TrackedTarotChallenge : static_cast<CardData::Challenges>(m_trackedTarotChallenge);
    scene().LogLine(std::string("completed a tarot challenge ") +
                    ChallengeName(static_cast<int32_t>(tracked)));
    if (player)
        player->AddCompletedChallenge(tracked);
    UpdateTarotChallenge(-1);
    // The pending reward is noted before CheckTarotStatus, so the location card is checked against
    // the new state.
    if (player)
        player->HasPendingTarotReward = true;
    CheckTarotStatus();
}

std::string GameManager::ChallengeName(int32_t challenge) {
    return ChallengeRequirements::Name(static_cast<CardData::Challenges>(challenge));
}

Routine GameManager::StartGoldifyFlowAsync(double delay) {
    if (m_trackedChallenge >= 0)
        UpdateTrackedChallenge(-1);
    if (auto* row = scene().Find<CardDisplay>())
        row->UnselectAll();
    co_await WaitSeconds{delay};
    // From here until the pick, saving, deal taps and rune taps are blocked. OnCardTapped lifts
    // all three, so a new block added here needs its release there.
    if (auto* player = scene().Find<Player>())
        player->CanSave = false;
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->CanTapDeal = false;
    if (auto* runes = scene().Find<RuneManager>())
        runes->CanTapRunes = false;
    m_claimingGoldPrize = true;
    if (auto* deck = scene().Find<Deck>())
        deck->DealGoldCardOptions(0, false);
    if (m_animator)
        m_animator->SetBool(art::kIssueChallengeParam, true);
    if (auto* dialogue = scene().Find<DialogueManager>())
        dialogue->DisplayText({"CHALLENGE_COMPLETE_UPGRADE"});
}

void GameManager::OnCardTapped(const CardTappedEventArgs&) {
    auto* runes = scene().Find<RuneManager>();
    // A tap meant for a rune, or made while cards may not be tapped, must not claim the prize.
    if (runes && (!runes->CanTapCard || runes->HasActiveRune()))
        return;
    // Both marks are needed, so an ordinary tap during a hand ends here.
    if (!m_animator || !m_animator->GetBool(art::kIssueChallengeParam) || !m_claimingGoldPrize)
        return;
    auto* player = scene().Find<Player>();
    if (player) {
        // The count from before the increase picks the achievement: 0 means this is the first
        // upgrade and 4 means it is the fifth.
        const int32_t before = player->CardsUpgraded;
        player->CardsUpgraded = SaturatingAdd(player->CardsUpgraded, 1);
        if (before == 0)
            AchievementManager::Unlock(scene(), AchievementManager::Achievement::FIRST_UPGRADE);
        if (before == 4)
            AchievementManager::Unlock(scene(), AchievementManager::Achievement::ALL_CARDS_UPGRADED);
    }
    if (auto* row = scene().Find<CardDisplay>())
        row->GoldifyCards(1);
    if (auto* text = scene().Find<InGameText>())
        text->SetText("", 0);
    m_animator->SetBool(art::kIssueChallengeParam, false);
    // Saving has to be allowed again before the finished-game branch below calls SavePlayerData.
    if (player)
        player->CanSave = true;
    if (auto* tutorial = scene().Find<TutorialManager>())
        tutorial->CanTapDeal = true;
    if (runes)
        runes->CanTapRunes = true;
    m_claimingGoldPrize = false;
    auto* deck = scene().Find<Deck>();
    if (deck)
        deck->BuildDrawPile();
    // A game ended during the prize keeps the prize, but its table takes no next hand; the pick is
    // saved with the finished game.
    if (m_gameOver) {
        if (player)
            player->SavePlayerData();
        return;
    }
    m_dealsLeft = m_deals;
    if (deck)
        deck->DealInitialCards(kNextHandAfterPickDelay);
}

} // namespace ms
