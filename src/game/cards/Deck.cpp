/*
 * Owns the draw pile as a list of records, with index 0 dealt next, and a separate stack of
 * objects that only shows it. Public deal methods prepare the pile and the row, then start
 * DealRoutine, which fills empty slots one by one, refills the pile when allowed and ends by
 * scoring and saving. While it runs, m_isDealing blocks a second deal and the player's CanSave is
 * off, so each way out of it has to restore both. Gold options and restored rows have routines of
 * their own that use the same slot steps.
 */
#include "game/cards/Deck.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "game/ArtNames.h"
#include "game/audio/SFX.h"
#include "game/boss/Boss.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/CardSheen.h"
#include "game/cards/DealNumbers.h"
#include "game/cards/RevealTopCard.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/Player.h"
#include "rules/DeckOrder.h"

#include <algorithm>
#include <utility>

namespace ms {

namespace {

using S = CardData::Suits;

std::vector<CardRef> Hand(std::initializer_list<std::pair<S, int32_t>> cards) {
    std::vector<CardRef> out;
    for (auto [suit, value] : cards)
        out.push_back(MakeCard(suit, value));
    return out;
}

} // namespace

// --- Building and viewing the pile ----------------------------------------------------------------

void Deck::ShuffleCards(std::vector<CardRef>& cards, Random& random) {
    DeckOrder::Shuffle(cards, random);
}

// Builds a new list of records, dropping whatever was left in the pile. Without a Player the gold
// lookup stays empty. Cards lying on the table are not considered here; RefillAsync takes them out
// afterwards.
void Deck::Reset(bool shuffle, bool buildDrawPile) {
    DeckOrder::GoldRecordFor goldRecordFor;
    if (auto* player = scene().Find<Player>())
        goldRecordFor = [player](const CardData& cd) { return player->GetSpecialCardStats(cd); };
    Cards = DeckOrder::BuildDeck(goldRecordFor, m_destroyedCards);
    if (shuffle)
        Shuffle();
    if (buildDrawPile)
        BuildDrawPile();
}

void Deck::Shuffle() {
    // The game's deal decides the order, so a deal number gives the same cards again.
    if (auto* deals = scene().Find<DealNumbers>()) {
        // One draw covers the whole shuffle, so each shuffle moves a numbered deal on by one step.
        // An extra or missing shuffle would change the cards that follow.
        Random draw = deals->NextDraw();
        ShuffleCards(Cards, draw);
        return;
    }
    ShuffleCards(Cards, scene().Rng());
}

// Shows Cards as it stands, so it has to be called again after the list is replaced or added to.
// While the stack is hidden it does nothing.
void Deck::BuildDrawPile() {
    if (m_stackHidden || !m_drawPileTransform)
        return;
    for (GameObject* child : m_drawPileTransform->Children())
        scene().Destroy(child);
    auto* gm = scene().Find<GameManager>();
    const bool atTable = !(gm && gm->IsAtCasino());
    for (size_t i = 0; i < Cards.size(); ++i) {
        const std::string name = Cards[i] ? Cards[i]->HumanReadableCardString(true) : std::string("Card");
        GameObject& stackCard = scene().Instantiate(m_cardStackCardTemplate, m_drawPileTransform, name);
        stackCard.localPosition = glm::vec3(0.f, -kStackCardSpacing * static_cast<float>(i), 0.f);
        float turn = kStackTurnDegrees;
        // The jitter comes from the scene's generator and not from the deal's draws, so it cannot
        // alter which cards a numbered deal gives.
        if (atTable)
            turn += static_cast<float>(scene().Rng().Range(kStackJitterMin, kStackJitterMax));
        stackCard.localRotation = EulerDegrees(0.f, turn, 0.f);
    }
    // Card i hangs i spacings below the pile's origin, and the origin is raised by the pile size
    // plus the base cards. With 52 cards the top one sits 52 + kStackBaseCards spacings up and the
    // last one kStackBaseCards + 1, so the stack keeps its foot in place at any size.
    m_drawPileTransform->localPosition.y =
        static_cast<float>(Cards.size() + kStackBaseCards) * kStackCardSpacing;
}

GameObject* Deck::TopStackCard() const {
    if (!m_drawPileTransform)
        return nullptr;
    // Objects of an earlier build wait for the end of the frame to go; they are not the stack any more.
    for (GameObject* child : m_drawPileTransform->Children())
        if (!child->IsDestroying())
            return child;
    return nullptr;
}

// Takes away the object only; the caller erases the record from Cards itself.
void Deck::RemoveCardFromDrawPile() {
    if (GameObject* top = TopStackCard())
        scene().Destroy(top);
}

void Deck::HideStack() {
    m_stackHidden = true;
    if (m_drawPileTransform)
        m_drawPileTransform->SetActive(false);
}

// Makes the existing objects visible again without rebuilding them. Changes made to Cards while
// the stack was hidden show after the next BuildDrawPile.
void Deck::ShowStack() {
    m_stackHidden = false;
    if (m_drawPileTransform)
        m_drawPileTransform->SetActive(true);
}

void Deck::StartSheenOnDeck() {
    if (GameObject* top = TopStackCard())
        CardSheen::StartOn(*top, top->GetComponentInChildren<MeshRenderer>(true));
}

void Deck::StopSheenOnDeck() {
    if (GameObject* top = TopStackCard())
        CardSheen::StopOn(*top);
}

// A hidden stack has no animation to wait for, so the reset follows at once.
Routine Deck::ResetWithShuffleAnimation() {
    if (!m_stackHidden) {
        if (m_shuffleAnimator)
            m_shuffleAnimator->SetTrigger(art::kShuffleParam);
        co_await WaitSeconds{kShuffleAnimationWait};
    }
    Reset(true, true);
}

// --- Queries --------------------------------------------------------------------------------------

int32_t Deck::GetDeckAmountForSuit(CardData::Suits suit) const {
    return static_cast<int32_t>(
        std::count_if(Cards.begin(), Cards.end(), [&](const CardRef& c) { return c && c->Suit == suit; }));
}

int32_t Deck::GetDeckAmountForValue(int32_t value) const {
    return static_cast<int32_t>(
        std::count_if(Cards.begin(), Cards.end(), [&](const CardRef& c) { return c && c->Value == value; }));
}

void Deck::PrintDeck() const {
    for (const CardRef& c : Cards)
        if (c)
            c->PrintCard(scene().GetLog());
}

// --- Gold bonuses and destroyed cards -------------------------------------------------------------

void Deck::UpdateCardBonuses(const CardData& cd) {
    const int32_t deals = cd.DealModifier;
    const int32_t score = cd.ScoreModifier;
    for (CardRef& c : Cards)
        if (c && DeckOrder::SameCard(*c, cd)) {
            c->DealModifier = deals;
            c->ScoreModifier = score;
        }
}

// Asks for the row with its split-off half, so that card is left out as well. The callback runs
// once per record removed, after the erase, which lets the caller keep the visible stack in step.
void Deck::LeaveOutCardsOnTable(const std::function<void()>& removed) {
    auto* display = scene().Find<CardDisplay>();
    if (!display)
        return;
    for (const CardRef& onTable : display->GetCardData(false)) {
        if (!onTable)
            continue;
        // Runs from the back, so an erase moves only entries that have been looked at already.
        for (size_t i = Cards.size(); i-- > 0;)
            if (Cards[i] && DeckOrder::SameCard(*Cards[i], *onTable)) {
                Cards.erase(Cards.begin() + static_cast<std::ptrdiff_t>(i));
                if (removed)
                    removed();
            }
    }
}

void Deck::DestroyCard(CardRef c) {
    if (c)
        m_destroyedCards.push_back(std::move(c));
}

// --- Deals ----------------------------------------------------------------------------------------

Card* Deck::CreateCardObject(const CardRef& record) {
    const std::string name = record ? record->HumanReadableCardString(true) : std::string("Card");
    GameObject& obj = scene().Instantiate(m_cardTemplate, nullptr, name);
    Card* card = obj.GetComponent<Card>();
    if (!card) {
        scene().LogLine("The card template makes no card");
        scene().DestroyImmediate(&obj);
        return nullptr;
    }
    card->SetCardData(record);
    return card;
}

void Deck::SaveIfAllowed() {
    if (auto* player = scene().Find<Player>())
        player->SavePlayerData();
}

bool Deck::GameEnded() const {
    auto* gm = scene().Find<GameManager>();
    return gm && gm->IsGameOver();
}

// Both flags are released before the save, because a save is refused while CanSave is off.
void Deck::StopDealOnFinishedTable() {
    m_isDealing = false;
    if (auto* player = scene().Find<Player>())
        player->CanSave = true;
    // The game-over save was refused while this deal held saving.
    SaveIfAllowed();
}

// Fills the empty slots from the front of the pile, one card per interval. The game can end during
// any wait, so GameEnded is asked again after each one, and those exits go through
// StopDealOnFinishedTable.
Routine Deck::DealRoutine(DealFlags flags) {
    if (m_isDealing)
        co_return;
    auto* player = scene().Find<Player>();
    if (player)
        player->CanSave = false;
    // Set before the delay, so a second deal started during the wait returns at once and no
    // half-dealt row is saved.
    m_isDealing = true;
    if (flags.delay > 0)
        co_await WaitSeconds{flags.delay};
    // The game can end while a deal waits or runs (the end-game button); nothing more is dealt then.
    if (GameEnded()) {
        StopDealOnFinishedTable();
        co_return;
    }

    auto* display = scene().Find<CardDisplay>();
    if (display && flags.discardFirst)
        display->DiscardCards();

    while (display && display->HasRoom()) {
        // The pile can run out with slots still empty. The refill then leaves out the cards
        // already dealt to the row, and dealing goes on from the new pile.
        if (flags.refresh && Cards.empty())
            co_await RefillAsync(true);
        if (GameEnded()) {
            StopDealOnFinishedTable();
            co_return;
        }
        if (Cards.empty())
            break;
        CardRef record = Cards.front();
        auto* gm = scene().Find<GameManager>();
        // The record is raised before the card object is made from it, so the extra deal is part
        // of the card by the time DealCard grants its deals.
        if (record && gm && gm->IsClaimingPrize())
            ++record->DealModifier;
        Card* card = CreateCardObject(record);
        Cards.erase(Cards.begin());
        if (!card)
            break; // a template that makes no card would otherwise eat the pile and refill it for ever
        const int32_t slot = display->AssignCardData(card);
        if (slot < 0) {
            scene().Destroy(&card->gameObject());
            break;
        }
        display->DealCard(slot, true, flags.wobble, false);
        CardDealt.Raise(this);
        RemoveCardFromDrawPile();
        co_await WaitSeconds{kDealInterval};
    }

    // The last card dealt may have emptied the pile. Refilling now gives RevealTopCard below a
    // card to work with and the next deal a pile to start from.
    if (flags.refresh && Cards.empty() && !GameEnded())
        co_await RefillAsync(false);
    if (GameEnded()) {
        StopDealOnFinishedTable();
        co_return;
    }

    if (auto* revealer = scene().Find<RevealTopCard>())
        revealer->Reveal();
    m_isDealing = false;
    if (auto* p = scene().Find<Player>())
        p->CanSave = true;
    // A replacement completes a row that was already dealt, so it does not count as a new deal for
    // listeners. By now the dealing flag is down and saving is on again.
    if (!flags.replacement)
        CardsDealt.Raise(this);
    if (auto* gm = scene().Find<GameManager>())
        gm->UpdateScoreSheet();
    SaveIfAllowed();
}

// The new stack is built only after the wait, so the old one stays in view during the shuffle
// animation.
Routine Deck::PlayShuffleAsync() {
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayShuffle();
    if (m_shuffleAnimator)
        m_shuffleAnimator->SetTrigger(art::kShuffleParam);
    co_await WaitSeconds{kRefillShuffleWait};
    BuildDrawPile();
}

// Builds and shuffles a whole new pile, then removes what lies on the table. Until the player has
// seen the intro, or when there is no Player, the full pile is used at once, with no shuffle
// shown.
Routine Deck::RefillAsync(bool duringLoop) {
    auto* player = scene().Find<Player>();
    const bool seenIntro = player && player->HasSeenIntro();
    Reset(true, true);
    if (!seenIntro) {
        BuildDrawPile();
        co_return;
    }
    // The cards on the table cannot be in the new pile as well.
    LeaveOutCardsOnTable([this] {
        CardDealt.Raise(this);
        RemoveCardFromDrawPile();
    });
    // In the middle of a deal a hidden stack skips the shuffle; after it the shuffle always plays.
    if (duringLoop && m_stackHidden)
        BuildDrawPile();
    else
        co_await PlayShuffleAsync();
}

// The conditions shared by the question and the deal itself: the tutorial allows a tap, at least
// one card would be replaced, and no deal is running. A missing manager does not block the deal.
bool Deck::PassesDealChecks() const {
    if (auto* tutorial = scene().Find<TutorialManager>(); tutorial && !tutorial->CanTapDeal)
        return false;
    if (auto* display = scene().Find<CardDisplay>(); display && display->AllSelected())
        return false;
    return !m_isDealing;
}

// Tells whether a tap on the deck would have an effect, without dealing. A finished game counts
// too, since DealCards then resets it and starts another.
bool Deck::AcceptsDealRequest() const {
    if (!PassesDealChecks())
        return false;
    // A deal the boss refuses still does something: the row burns.
    if (auto* boss = scene().Find<Boss>(); boss && boss->RefusesDeal())
        return true;
    auto* gm = scene().Find<GameManager>();
    return !gm || gm->IsGameOver() || gm->CanDeal();
}

void Deck::DealCards() {
    if (!PassesDealChecks())
        return;
    if (auto* boss = scene().Find<Boss>(); boss && !boss->CanDeal())
        return;
    auto* display = scene().Find<CardDisplay>();
    auto* gm = scene().Find<GameManager>();
    if (gm && gm->IsGameOver()) {
        gm->Reset();
        return;
    }
    if (gm && !gm->CanDeal())
        return;
    if (auto* player = scene().Find<Player>(); player && player->VibrationOn)
        HapticPulse(scene(), kPulseIntensity, kPulseSharpness);
    // Raised while the old row is still on the table, so listeners can read the cards that are
    // about to go. The discard and the new deal come after it.
    CardsWillDeal.Raise(this);
    if (gm)
        gm->HandDealt();
    if (display)
        display->DiscardCards();
    StartRoutine(DealRoutine(DealFlags{}));
}

void Deck::DealInitialCards(double delay) {
    if (auto* gm = scene().Find<GameManager>())
        gm->HandDealt();
    DealFlags flags;
    flags.delay = delay;
    StartRoutine(DealRoutine(flags));
}

// Keeps the other cards, selected or not, by turning discardFirst off. DealRoutine knows nothing
// of the index and simply fills the free slot left by the discard.
void Deck::DealReplacementCard(int32_t index) {
    if (auto* display = scene().Find<CardDisplay>())
        display->DiscardCard(index);
    DealFlags flags;
    flags.delay = kReplacementDelay;
    flags.discardFirst = false;
    flags.replacement = true;
    StartRoutine(DealRoutine(flags));
}

// The number is dropped before the reset, so the shuffle below already draws from the scene's
// generator and uses no step of a numbered sequence.
void Deck::DealFakeCards() {
    // Fixed cards on top: this game is no deal a number could give again.
    if (auto* deals = scene().Find<DealNumbers>())
        deals->MarkUnnumbered();
    Reset(true, true);
    std::vector<CardRef> fixed = Hand({{S::Diamonds, 4},
                                       {S::Hearts, 7},
                                       {S::Spades, 2},
                                       {S::Clubs, 3},
                                       {S::Diamonds, 10},
                                       {S::Hearts, 12},
                                       {S::Diamonds, 9},
                                       {S::Clubs, 8},
                                       {S::Clubs, 9}});
    // The fixed cards go in front of the shuffled pile: the first five fill an empty row in this
    // order, and the last four are the next to be drawn.
    Cards.insert(Cards.begin(), fixed.begin(), fixed.end());
    BuildDrawPile();
    if (auto* gm = scene().Find<GameManager>())
        gm->HandDealt();
    if (auto* display = scene().Find<CardDisplay>())
        display->DiscardCards();
    StartRoutine(FakeDealAsync());
}

Routine Deck::FakeDealAsync() {
    // The whole deal is awaited, so the sheen starts when slot 0 has its card and the rest of the
    // row is down.
    co_await DealRoutine(DealFlags{});
    if (auto* display = scene().Find<CardDisplay>())
        display->StartSheenOnCard(0);
}

// The shuffled pile is replaced straight away, leaving just the given hand. The reset still uses
// one draw of a numbered deal, so dropping it would change that game's later shuffles.
void Deck::DealFixedHand(std::vector<CardRef> hand) {
    Reset(true, true);
    Cards = std::move(hand);
    DealChallenge();
}

// Deals Cards in its present order, so the caller sets the pile first. Refresh is off, which
// leaves the pile empty after the hand instead of refilling it, and the cards are laid straight.
void Deck::DealChallenge() {
    BuildDrawPile();
    if (auto* gm = scene().Find<GameManager>())
        gm->HandDealt();
    if (auto* display = scene().Find<CardDisplay>())
        display->DiscardCards();
    DealFlags flags;
    flags.refresh = false;
    flags.wobble = false;
    StartRoutine(DealRoutine(flags));
}

// List order is slot order, so in an empty row the 14 lands in slot 0 and the 2 in slot 4. No two
// values match and the suits are mixed.
void Deck::DealLoversChallenge() {
    DealFixedHand(Hand({{S::Hearts, 14}, {S::Spades, 6}, {S::Diamonds, 9}, {S::Clubs, 5}, {S::Hearts, 2}}));
}

// The first and last cards share the value 14.
void Deck::DealDevilChallenge() {
    DealFixedHand(Hand({{S::Hearts, 14}, {S::Clubs, 7}, {S::Hearts, 5}, {S::Diamonds, 12}, {S::Spades, 14}}));
}

// All five are diamonds, but the values 5, 7, 11, 12 and 13 form no run.
void Deck::DealPriestessChallenge() {
    DealFixedHand(
        Hand({{S::Diamonds, 5}, {S::Diamonds, 13}, {S::Diamonds, 12}, {S::Diamonds, 11}, {S::Diamonds, 7}}));
}

// The two sevens, in slots 1 and 2, are the only matching values.
void Deck::DealMoonChallenge() {
    DealFixedHand(
        Hand({{S::Spades, 14}, {S::Diamonds, 7}, {S::Hearts, 7}, {S::Diamonds, 13}, {S::Clubs, 3}}));
}

// The options are taken from the row now, because the cards may change during the delay. Each is a
// new record, so the card on the table keeps its modifiers: one with a deal modifier of 1 and a
// score modifier of 0 is offered as 1 and 1, or as 2 and 0.
void Deck::DealGoldCardOptions(double delay, bool giveScoreModifiedCards) {
    std::vector<CardRef> options;
    if (auto* display = scene().Find<CardDisplay>())
        for (const CardRef& cd : display->GetCardData(false)) {
            if (!cd)
                continue;
            auto option = MakeCard(cd->Suit, cd->Value, cd->DealModifier, cd->ScoreModifier);
            if (giveScoreModifiedCards)
                ++option->ScoreModifier;
            else
                ++option->DealModifier;
            options.push_back(std::move(option));
        }
    StartRoutine(GoldOptionsAsync(std::move(options), delay));
}

// Works in two passes: first each option claims a slot, until the row is full or the options run
// out, and then the cards are revealed one per interval. Selected cards survive the discard and
// keep their slots. These are ordinary deals and not restored ones, so an option's deal modifier
// grants its deals as it is laid.
Routine Deck::GoldOptionsAsync(std::vector<CardRef> options, double delay) {
    if (delay > 0)
        co_await WaitSeconds{delay};
    auto* display = scene().Find<CardDisplay>();
    if (!display)
        co_return;
    display->DiscardCards();
    std::vector<int32_t> slots;
    while (display->HasRoom() && !options.empty()) {
        Card* card = CreateCardObject(options.front());
        options.erase(options.begin());
        if (!card)
            continue;
        const int32_t slot = display->AssignCardData(card);
        if (slot < 0) {
            scene().Destroy(&card->gameObject());
            break;
        }
        slots.push_back(slot);
    }
    for (int32_t slot : slots) {
        display->DealCard(slot, true, false, false);
        co_await WaitSeconds{kDealInterval};
    }
}

// Expects Cards to hold the saved pile already, since nothing is reset or shuffled here. Only the
// stack is drawn before the row follows in the routine.
void Deck::DealRestoredCards(std::vector<CardRef> restoredCards, int32_t additionalCardIndex,
                             CardRef additionalCardData) {
    BuildDrawPile();
    StartRoutine(RestoreAsync(std::move(restoredCards), additionalCardIndex, std::move(additionalCardData)));
}

Routine Deck::RestoreAsync(std::vector<CardRef> restoredCards, int32_t additionalCardIndex,
                           CardRef additionalCardData) {
    co_await WaitSeconds{kRestoreDelay};
    auto* display = scene().Find<CardDisplay>();
    for (size_t i = 0; display && i < restoredCards.size(); ++i) {
        // A saved row is always full; an empty entry (a damaged save) is left out.
        if (!restoredCards[i])
            continue;
        Card* card = CreateCardObject(restoredCards[i]);
        if (!card)
            continue;
        const int32_t slot = display->AssignCardData(card);
        if (slot < 0) {
            scene().Destroy(&card->gameObject());
            break;
        }
        // The saved index counts entries of the list, while the half is attached to the slot the
        // card really got. The two agree as long as the row was empty and no entry was skipped.
        if (static_cast<int64_t>(i) == additionalCardIndex && additionalCardData)
            if (Card* half = card->SplitCardWithCardData(additionalCardData))
                display->SetAdditionalCard(slot, half);
        // The last argument marks the card as restored, so a gold card does not grant its deals a
        // second time.
        display->DealCard(slot, true, true, true);
        co_await WaitSeconds{kDealInterval};
    }
    // Scoring waits until the whole row and its half are back, because both are part of what is
    // evaluated. Listeners then get CardsRestored and not CardsDealt, so a resumed row can be told
    // from a new one.
    if (auto* gm = scene().Find<GameManager>()) {
        gm->UpdateScoreSheet();
        gm->UpdateTotalScoreAndCheckBonus();
    }
    CardsRestored.Raise(this);
    if (auto* revealer = scene().Find<RevealTopCard>())
        revealer->Reveal();
}

} // namespace ms
