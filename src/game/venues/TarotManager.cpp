/*
 * Runs the reader's table as a loop. UpdateTarotCard lays out the challenge being played, a
 * waiting reward or a reading for sale; Tap sends the reward flying or buys the reading;
 * CollectRune hands the rune over and lays the table out again. m_canBuy and m_showingRune record
 * which of these the table holds, and m_challengeToBuy and m_randomTarot what a purchase yields.
 * The player's pending-reward flag must be cleared before the new layout, or the reward would be
 * put out a second time.
 */
#include "game/venues/TarotManager.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/audio/SFX.h"
#include "game/cards/Card.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/economy/Bank.h"
#include "game/economy/LerpToTarget.h"
#include "game/economy/ShopManager.h"
#include "game/flow/GameManager.h"
#include "game/input/TappableOf.h"
#include "game/progress/Player.h"
#include "game/runes/Rune.h"
#include "rules/TarotReadings.h"

#include <memory>

namespace ms {

namespace {

using C = CardData::Challenges;
// A tracked challenge below this value counts as none being played at this table.
constexpr int32_t kFirstTarotChallenge = static_cast<int32_t>(C::TheLovers);

// Raises the player's flag for one rune; a modifier outside these cases changes nothing.
void GrantRune(Player& player, int32_t modifier) {
    using M = Rune::Modifiers;
    switch (static_cast<M>(modifier)) {
    case M::RedrawFromDeck:
        player.SetHasRedrawRune(true);
        break;
    case M::IncrementValue:
        player.SetHasIncrementRune(true);
        break;
    case M::DecrementValue:
        player.SetHasDecrementRune(true);
        break;
    case M::Join:
        player.SetHasJoinRune(true);
        break;
    case M::Split:
        player.SetHasSplitRune(true);
        break;
    case M::ChangeSuit:
        player.SetHasSuitRune(true);
        break;
    }
}

} // namespace

// ---- Laying the table out ------------------------------------------------------------------------

void TarotManager::UpdateTarotCard() {
    auto* player = scene().Find<Player>();
    if (!player)
        return;
    auto* gm = scene().Find<GameManager>();
    // The visit acknowledges the notice of new challenges on the reader's sign.
    if (player->HasUnlockedTarotChallenges) {
        // Lowered before CheckTarotStatus is called, so that the call finds the new state.
        player->HasUnlockedTarotChallenges = false;
        if (gm)
            gm->CheckTarotStatus();
    }
    // A reward object left from before makes way for the table laid out now.
    if (m_runeSpawnPoint)
        for (GameObject* child : m_runeSpawnPoint->Children())
            if (!child->IsDestroying())
                scene().Destroy(child);
    // Both may point into an object just sent for destruction, so they are dropped together.
    m_rewardObject = nullptr;
    m_runeLerpToTarget = nullptr;
    if (m_card)
        m_card->gameObject().SetActive(true);
    // Both flags start false. A challenge being played with no reward waiting leaves them so, and
    // BuyTarotReading then returns at once.
    m_showingRune = false;
    m_canBuy = false;
    bool reveal = false;

    // A challenge being played lies face up, and she says again what it asks.
    const int32_t tracked = static_cast<int32_t>(player->TrackedTarotChallenge);
    const bool playing = tracked >= kFirstTarotChallenge;
    if (playing) {
        // The second argument is read only for a plain reading, so its value does not matter here.
        SetChallengeText(tracked, -1);
        if (m_card)
            m_card->SetCardData(std::make_shared<CardData>(static_cast<C>(tracked)));
        m_cost = 0;
        reveal = true;
    }

    if (player->HasPendingTarotReward) {
        // A reward whose template is empty falls through like a missing one, so ShowReward is
        // reached only with something to instantiate.
        if (const auto* reward = TarotReadings::RewardFor(player->GetNextTarot());
            reward && m_runes[static_cast<size_t>(reward->rewardIndex)]) {
            ShowReward();
            Reveal(reveal);
            return;
        }
        // A reward no completed challenge earns (a save that says one waits when none does) has
        // nothing to show; holding on to it would leave the table without a card for good.
        scene().LogLine("no tarot reward for " +
                        GameManager::ChallengeName(static_cast<int32_t>(player->GetNextTarot())));
        player->HasPendingTarotReward = false;
        if (gm)
            gm->CheckTarotStatus();
    }

    if (!playing) {
        const C next = player->GetNextTarot();
        if (const auto* reading = TarotReadings::ChallengeReadingFor(next)) {
            // m_randomTarot keeps its old value in this branch, because SetChallengeText ignores
            // it for a challenge.
            m_challengeToBuy = static_cast<int32_t>(next);
            player->GiveTarotChallengeTutorial();
            if (m_card)
                m_card->SetCardData(std::make_shared<CardData>(next));
            m_cost = reading->price;
        } else {
            // -1 marks a plain reading: BuyTarotReading then starts no challenge, and
            // SetChallengeText looks its line up by m_randomTarot, the same number that picks the
            // card shown.
            m_challengeToBuy = -1;
            m_randomTarot = scene().Rng().Range(0, TarotReadings::kPlainReadingCount);
            if (m_card)
                m_card->SetCardData(std::make_shared<CardData>(CardData::Suits::Clubs, m_randomTarot, true));
            m_cost = TarotReadings::kPlainReadingPrice;
        }
        SetPrice(std::to_string(m_cost) + m_costGlyphString);
        m_canBuy = true;
        reveal = false; // face down until bought
    }
    Reveal(reveal);
}

// Puts the rune on the table in place of the card: the price and the card are hidden, and the rune
// is created under m_runeSpawnPoint, where the next UpdateTarotCard looks for leftovers to
// destroy.
void TarotManager::ShowReward() {
    auto* player = scene().Find<Player>();
    const auto* reward = player ? TarotReadings::RewardFor(player->GetNextTarot()) : nullptr;
    if (!reward)
        return;
    SetPrice("");
    m_showingRune = true;
    if (m_card)
        m_card->gameObject().SetActive(false);
    GameObject& obj = scene().Instantiate(m_runes[static_cast<size_t>(reward->rewardIndex)], m_runeSpawnPoint,
                                          "Rune Reward");
    m_rewardObject = &obj;
    // Kept beside the pointer because a later object could be given the same address;
    // WaitingReward compares the two.
    m_rewardId = obj.Id();
    m_runeLerpToTarget = obj.GetComponentInChildren<LerpToTarget>();
}

void TarotManager::SetPrice(const std::string& text) {
    if (!m_costText)
        return;
    m_costText->text = text;
    // No price, no tag on the cloth.
    m_costText->gameObject().SetActive(!text.empty());
}

// ---- Readings ------------------------------------------------------------------------------------

void TarotManager::BuyTarotReading() {
    // All refusals come before any change. After them the card turns, the chips go, the offer
    // closes and the line is queued; the save comes last, once both the payment and the new
    // challenge have been applied.
    if (m_showingRune || !m_canBuy)
        return;
    auto* player = scene().Find<Player>();
    // She sells nothing before the player has heard how her challenges work.
    if (!player || !player->HasSeenTarotChallengeTutorial())
        return;
    // The exact price is enough: at a cost of 50, a Bank of 50 buys and 49 only brings her line
    // about funds.
    if (player->Bank < m_cost) {
        if (auto* dialogue = scene().Find<DialogueManager>())
            dialogue->DisplayText({"TAROT_INSUFFICIENT_FUNDS"});
        return;
    }
    Reveal(true);
    if (auto* bank = scene().Find<Bank>())
        bank->AddChips(-m_cost, false, true, false);
    else
        player->Bank -= m_cost;
    // Closes the offer so that a second tap cannot charge for the same reading; only a new layout
    // opens it again.
    m_canBuy = false;
    SetChallengeText(m_challengeToBuy, m_randomTarot);
    if (m_challengeToBuy >= 0)
        if (auto* gm = scene().Find<GameManager>())
            gm->UpdateTarotChallenge(m_challengeToBuy);
    player->SavePlayerData();
}

// Speaks the line of a challenge, or of plain reading `value` when `challenge` is -1. The price
// comes down in every case, even when the number matches nothing and no line follows.
void TarotManager::SetChallengeText(int32_t challenge, int32_t value) {
    SetPrice("");
    std::string line;
    if (const auto* reading = TarotReadings::ChallengeReadingFor(static_cast<C>(challenge))) {
        line = reading->lineKey;
        // UpdateTarotCard also comes through here on each visit while a challenge is being played,
        // so this unlock can be asked for many times, not just at the purchase.
        if (reading->challenge == C::TheHermit)
            if (auto* banks = scene().Find<DialogueBankManager>())
                banks->UnlockBank(DialogueBankManager::BankName::TarotPurchased);
    } else if (challenge == -1) {
        // A plain reading changes what the barkeep has on his counter.
        if (auto* shop = scene().Find<ShopManager>())
            shop->PopulateShopItems();
        // The shop has been restocked by now, so a value without a line still changes the counter.
        const char* plain = TarotReadings::PlainReadingLine(value);
        if (!plain)
            return;
        line = plain;
    } else {
        return;
    }
    if (auto* dialogue = scene().Find<DialogueManager>())
        dialogue->DisplayText({line}, false, false, kLineDelay);
}

void TarotManager::Reveal(bool reveal) {
    if (m_animator)
        m_animator->SetBool(art::kRevealParam, reveal);
}

// The animator's bool is the only record of which way the card lies, so without an animator it
// counts as face down.
bool TarotManager::IsRevealed() const {
    return m_animator && m_animator->GetBool(art::kRevealParam);
}

// ---- The reward ----------------------------------------------------------------------------------

LerpToTarget* TarotManager::WaitingReward() const {
    // The order matters: Alive is asked before the object is touched, the id then tells it from a
    // newer object at the same address, and only after that is the component read. A reward
    // already in flight counts as none.
    if (!m_runeLerpToTarget || !m_rewardObject || !scene().Alive(m_rewardObject) ||
        m_rewardObject->Id() != m_rewardId || m_rewardObject->IsDestroying() ||
        m_runeLerpToTarget->m_isLerping)
        return nullptr;
    return m_runeLerpToTarget;
}

void TarotManager::CollectRune() {
    // One arrival collects; the object is gone with it.
    m_runeLerpToTarget = nullptr;
    m_rewardObject = nullptr;
    // m_collecting stays up for the whole routine, the wait for the dialogue included, so a second
    // arrival cannot grant the rune twice.
    if (m_collecting)
        return;
    m_collecting = true;
    StartRoutine(CollectRuneAsync());
}

Routine TarotManager::CollectRuneAsync() {
    Scene& s = scene();
    if (auto* banks = s.Find<DialogueBankManager>())
        banks->UnlockBank(DialogueBankManager::BankName::TarotChallengeCompleted);
    if (auto* shop = s.Find<ShopManager>())
        shop->PopulateShopItemsAfterDelay(kRestockDelay);
    auto* player = s.Find<Player>();
    // Looked up before the wait and used again after it, so the line heard and the rune granted
    // belong to the same challenge.
    const auto* reward = player ? TarotReadings::RewardFor(player->GetNextTarot()) : nullptr;
    // The rune is the player's once they have heard what it is: a restart before then finds the
    // reward still waiting on her table.
    if (reward)
        if (auto* dialogue = s.Find<DialogueManager>()) {
            WaitRoutine line = dialogue->DisplayText({reward->lineKey});
            co_await line;
        }
    // Fetched afresh, since the pointer from before the wait may no longer be valid.
    player = s.Find<Player>();
    if (player) {
        if (reward)
            GrantRune(*player, reward->runeModifier);
        player->HasPendingTarotReward = false;
    }
    if (auto* gm = s.Find<GameManager>())
        gm->CheckTarotStatus();
    m_collecting = false;
    // The layout comes before the save because it can change the player too, for instance by
    // clearing the notice of new challenges.
    UpdateTarotCard();
    if (player)
        player->SavePlayerData();
}

// ---- The cursor ----------------------------------------------------------------------------------

bool TarotManager::Tap() {
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayTap();
    // A waiting reward takes the tap ahead of any purchase. Dropping m_runeLerpToTarget makes
    // WaitingReward return none from then on, so a second tap cannot restart the flight.
    if (LerpToTarget* reward = WaitingReward()) {
        reward->StartLerp();
        m_runeLerpToTarget = nullptr;
    } else {
        BuyTarotReading();
    }
    return true;
}

glm::vec3 TarotManager::Position() const {
    return m_card ? m_card->gameObject().WorldPosition() : gameObject().WorldPosition();
}

ITappable* TarotManager::Left() const {
    return TappableOf(scene(), m_leftTappable);
}

// Follows the order of Tap and the refusals of BuyTarotReading, and has to change along with them.
// The price is left out because a tap without enough chips still brings an answer.
bool TarotManager::TapWouldAct() const {
    if (WaitingReward())
        return true;
    auto* player = scene().Find<Player>();
    return m_canBuy && !m_showingRune && player && player->HasSeenTarotChallengeTutorial();
}

} // namespace ms
