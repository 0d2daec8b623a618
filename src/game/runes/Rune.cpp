/*
 * Arms a rune on a tap, applies it to the card or cards tapped next, and spends its charge. Tap
 * leads to UseRune or, when already armed, to Reset; card taps arrive through the input manager's
 * event in OnCardTapped, which changes the card and ends in FinishUseRune. Runes share the
 * RuneManager's CanTapRunes and CanTapCard flags, which decide whether a rune may be armed and
 * whether a card tap also selects the card. Join and ChangeSuit need two taps and keep the first
 * card with its slot in between. The last part gives the cursor its neighbours during the boss
 * encounter.
 */
#include "game/runes/Rune.h"

#include "engine/Animator.h"
#include "game/ArtNames.h"
#include "game/audio/SFX.h"
#include "game/boss/Boss.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/flow/GameManager.h"
#include "game/input/CardTappedEventArgs.h"
#include "game/input/CursorManager.h"
#include "game/input/InputManager.h"
#include "game/progress/Player.h"
#include "game/runes/RuneManager.h"

#include <algorithm>
#include <iterator>

namespace ms {

namespace {

using M = Rune::Modifiers;

// Indexed by the value of Modifiers, so the order must match the enum.
constexpr const char* kModifierNames[Rune::kModifierCount] = {
    "RedrawFromDeck", "IncrementValue", "DecrementValue", "Join", "Split", "ChangeSuit",
};

// The hint line while a rune is armed.
constexpr const char* kRedrawHint = "RUNE_HINT_REDRAW";
constexpr const char* kRaiseHint = "RUNE_HINT_RAISE";
constexpr const char* kLowerHint = "RUNE_HINT_LOWER";
constexpr const char* kJoinFirstHint = "RUNE_HINT_JOIN_FIRST";
constexpr const char* kJoinSecondHint = "RUNE_HINT_JOIN_SECOND";
constexpr const char* kSplitHint = "RUNE_HINT_SPLIT";
constexpr const char* kSuitFirstHint = "RUNE_HINT_SUIT_FIRST";
constexpr const char* kSuitSecondHint = "RUNE_HINT_SUIT_SECOND";
constexpr const char* kSpentHint = "RUNE_HINT_SPENT";

// IsHintKey searches this list, so a hint key missing from it would not be recognised as a rune's.
constexpr const char* kHintKeys[] = {kRedrawHint,    kRaiseHint,      kLowerHint,
                                     kJoinFirstHint, kJoinSecondHint, kSplitHint,
                                     kSuitFirstHint, kSuitSecondHint, kSpentHint};

} // namespace

const char* Rune::ModifierName(Modifiers modifier) {
    const auto i = static_cast<int32_t>(modifier);
    // A value outside 0 to 5 gives "None", which ModifierFromName does not map back to a modifier.
    return i >= 0 && i < kModifierCount ? kModifierNames[i] : "None";
}

std::optional<Rune::Modifiers> Rune::ModifierFromName(const std::string& name) {
    for (int32_t i = 0; i < kModifierCount; ++i)
        if (name == kModifierNames[i])
            return static_cast<Modifiers>(i);
    return std::nullopt;
}

bool Rune::IsHintKey(const std::string& key) {
    // The key is a std::string, so the comparison is by content and not by pointer.
    return std::find(std::begin(kHintKeys), std::end(kHintKeys), key) != std::end(kHintKeys);
}

void Rune::Awake() {
    SubscribeToCardTaps();
}

void Rune::OnEnable() {
    // The table builds the input before the runes; a scene that does not still arms them when shown.
    SubscribeToCardTaps();
}

void Rune::SubscribeToCardTaps() {
    // Awake and OnEnable both come here; a second subscription would run OnCardTapped twice for
    // one tap.
    if (m_cardTappedSub.Active())
        return;
    if (auto* input = scene().Find<InputManager>())
        m_cardTappedSub = input->CardTapped.Subscribe(
            [this](void*, const CardTappedEventArgs& args) { OnCardTapped(args); });
}

// ---- Charge ----

bool Rune::RedLook() const {
    auto* runes = scene().Find<RuneManager>();
    auto* player = scene().Find<Player>();
    return (runes && runes->RedRunes) || (player && player->HasBeatBoss);
}

void Rune::AddCharge() {
    // The charge is set before the animator check, so a rune without an animator still works.
    m_hasCharge = true;
    if (!m_animator)
        return;
    // One look at a time: a charge given red after one given plain must not leave both showing.
    const bool red = RedLook();
    m_animator->SetBool(red ? art::kChargeRedParam : art::kChargedParam, true);
    m_animator->SetBool(red ? art::kChargedParam : art::kChargeRedParam, false);
}

void Rune::RemoveCharge() {
    m_hasCharge = false;
    if (!m_animator)
        return;
    // Whichever look the charge was given under, a spent rune shows spent.
    m_animator->SetBool(art::kChargedParam, false);
    m_animator->SetBool(art::kChargeRedParam, false);
}

// ---- Arming ----

bool Rune::Tap() {
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayTap();
    // The tap sound has already played by now, even when the tap is refused here.
    auto* runes = scene().Find<RuneManager>();
    if (!runes || !runes->CanTapRunes)
        return false;
    if (m_isUsing)
        Reset();
    else
        UseRune();
    return true;
}

bool Rune::AcceptsTargetOnFirstTap() const {
    // False for the two runes that need a first card before their target.
    return Modifier != Modifiers::Join && Modifier != Modifiers::ChangeSuit;
}

void Rune::UseRune() {
    auto* runes = scene().Find<RuneManager>();
    // When the manager refuses, the rune stays unarmed and nothing else has changed.
    if (!runes || !runes->StartUsingRune(this))
        return;
    if (auto* player = scene().Find<Player>())
        player->GiveRuneTutorial(static_cast<int32_t>(Modifier));
    m_isUsing = true;
    if (m_animator)
        m_animator->SetBool(art::kSelectedParam, true);
    // A rune that acts on the next card must not let that tap select it; Join and ChangeSuit take
    // their first card by an ordinary selection.
    runes->CanTapCard = !AcceptsTargetOnFirstTap();
    runes->ShowHint();
}

// Leaves the charge alone, so disarming by a second tap costs nothing. DoneUsingRune(false) tells
// the manager that no use was completed.
void Rune::Reset() {
    m_otherCard = nullptr;
    m_otherIndex = -1;
    m_isUsing = false;
    if (m_animator)
        m_animator->SetBool(art::kSelectedParam, false);
    if (auto* runes = scene().Find<RuneManager>())
        runes->DoneUsingRune(false);
}

std::string Rune::HintKey() const {
    // A rune can be armed without a charge; this hint then takes precedence over the one for its
    // kind.
    if (!m_hasCharge)
        return kSpentHint;
    switch (Modifier) {
    case Modifiers::RedrawFromDeck:
        return kRedrawHint;
    case Modifiers::IncrementValue:
        return kRaiseHint;
    case Modifiers::DecrementValue:
        return kLowerHint;
    case Modifiers::Join:
        return RememberedCard() ? kJoinSecondHint : kJoinFirstHint;
    case Modifiers::Split:
        return kSplitHint;
    case Modifiers::ChangeSuit:
        return RememberedCard() ? kSuitSecondHint : kSuitFirstHint;
    }
    return kSpentHint;
}

// ---- Using ----

Card* Rune::RememberedCard() const {
    auto* display = scene().Find<CardDisplay>();
    // The slot is checked again because the row may have changed since the first tap. The stored
    // pointer is only compared, not dereferenced, so one left over from a replaced card just gives
    // null.
    if (!m_otherCard || !display || display->GetCard(m_otherIndex) != m_otherCard)
        return nullptr;
    return m_otherCard;
}

void Rune::Remember(Card* card, int32_t index) {
    m_otherCard = card;
    m_otherIndex = index;
    if (auto* runes = scene().Find<RuneManager>()) {
        // The second card is the target: its tap must not select it.
        runes->CanTapCard = false;
        // The card is stored before this call, so HintKey already answers with the second-card
        // hint.
        runes->ShowHint();
    }
}

void Rune::OnCardTapped(const CardTappedEventArgs& args) {
    if (!m_isUsing)
        return;
    // An armed rune with no charge is disarmed by the next card tap, and the card is not changed.
    if (!m_hasCharge) {
        Reset();
        return;
    }
    auto* runes = scene().Find<RuneManager>();
    auto* display = scene().Find<CardDisplay>();
    Card* card = args.Card;
    // Only a card of the row is changed: a tap on the tracked challenge card, say, spends nothing.
    if (!runes || !display || !card || display->GetCard(card->DisplayIndex) != card)
        return;
    if (!args.IsSelected) {
        // A tap that deselects forgets the first card and lets selection work again. The card takes
        // the state the tap asked for at once: a quick click must not leave it looking chosen.
        m_otherCard = nullptr;
        // m_otherIndex may keep its old value, since RememberedCard gives null as soon as
        // m_otherCard is null.
        runes->CanTapCard = true;
        if (card->IsSelected())
            card->TapHandler(false, false, false);
        runes->ShowHint();
        return;
    }
    const int32_t index = card->DisplayIndex;
    switch (Modifier) {
    case Modifiers::RedrawFromDeck: {
        // The three single-card runes share this pattern: the card yields its new data,
        // FinishUseRune writes that into the same slot and spends the charge, and the effect on
        // the card comes last.
        const CardRef drawn = card->DrawLuckCard(index);
        FinishUseRune(index, drawn, false);
        card->AffectByRune();
        break;
    }
    case Modifiers::IncrementValue: {
        const CardRef raised = card->IncrementCard(false);
        FinishUseRune(index, raised, false);
        card->AffectByRune();
        break;
    }
    case Modifiers::DecrementValue: {
        const CardRef lowered = card->DecrementCard(false);
        FinishUseRune(index, lowered, false);
        card->AffectByRune();
        break;
    }
    case Modifiers::Join: {
        // With no valid first card, or when the first is tapped again, the tapped card becomes the
        // first. Tapping slot 1 and then slot 3 remembers slot 1, joins its card into the one in
        // slot 3, and refills slot 1.
        Card* first = RememberedCard();
        if (!first || first == card) {
            Remember(card, index);
            break;
        }
        const int32_t firstIndex = m_otherIndex;
        // The first card is read here, so this must come before its slot is discarded.
        card->JoinCard(*first, false);
        // The consumed card's place is refilled; the row is scored again once the new card lands.
        display->DiscardAndDealReplacement(firstIndex);
        // Index -1 with null data means there is no slot to write; true holds back the scoring.
        FinishUseRune(-1, nullptr, true);
        card->AffectByRune();
        break;
    }
    case Modifiers::Split: {
        Card* half = card->SplitCard();
        if (half)
            display->SetAdditionalCard(index, half);
        // The charge is spent even when SplitCard gave no second half.
        FinishUseRune(-1, nullptr, false);
        card->AffectByRune();
        if (half)
            half->AffectByRune();
        break;
    }
    case Modifiers::ChangeSuit: {
        Card* first = RememberedCard();
        if (!first || first == card) {
            Remember(card, index);
            break;
        }
        card->ChangeSuit(*first, false);
        // The first card was taken by an ordinary selection and stays in the row, unlike in Join,
        // so the selection is cleared here.
        display->UnselectAll();
        FinishUseRune(-1, nullptr, false);
        card->AffectByRune();
        break;
    }
    }
}

// The new data goes into the slot before the score sheet is updated, so the scoring sees the
// changed card. With null data the index is ignored. RemoveCharge and Reset also run in the
// two-card cases, which is what forgets the first card.
void Rune::FinishUseRune(int32_t index, const CardRef& cardData, bool skipScoreSheetUpdate) {
    if (cardData)
        if (auto* display = scene().Find<CardDisplay>())
            display->SetCardData(index, cardData);
    RemoveCharge();
    Reset();
    if (!skipScoreSheetUpdate)
        if (auto* gm = scene().Find<GameManager>())
            gm->UpdateScoreSheet();
    // Reset has already reported false, so the manager gets two calls after a use, and this one
    // marks it as completed.
    if (auto* runes = scene().Find<RuneManager>())
        runes->DoneUsingRune(true);
}

// ---- Focus ----

bool Rune::CanFocus() const {
    auto* gm = scene().Find<GameManager>();
    auto* runes = scene().Find<RuneManager>();
    // Without a GameManager the game counts as not over, but without a RuneManager the rune cannot
    // take focus.
    return !(gm && gm->IsGameOver()) && runes && runes->CanTapRunes;
}

namespace {

ITappable* RowEnd(const Scene& scene, bool last) {
    auto* display = scene.Find<CardDisplay>();
    if (!display)
        return nullptr;
    // Picks slot 0 or the final slot; an empty one gives null rather than the next card along.
    const Card* card = display->m_cards[last ? CardDisplay::kSlotCount - 1 : 0];
    return card ? FindTappable(&card->gameObject()) : nullptr;
}

ITappable* BossHand(const Scene& scene) {
    auto* boss = scene.Find<Boss>();
    return boss ? FindTappable(boss->GetBossHandType()) : nullptr;
}

ITappable* ActiveTappable(const GameObject* obj) {
    return obj && obj->ActiveInHierarchy() ? FindTappable(obj) : nullptr;
}

} // namespace

// Outside the boss encounter every neighbour is left to the cursor's search.
ITappable* Rune::Left() const {
    // Join, Split and ChangeSuit enter the row at its last slot, while in Right the single-card
    // runes enter it at slot 0. In phase one the boss's hand type takes the row's place for some
    // of them.
    switch (DebugBoss::StatusOf(scene())) {
    case DebugBoss::BossStatus::PhaseTwo:
        if (Modifier == M::Join || Modifier == M::Split || Modifier == M::ChangeSuit)
            return RowEnd(scene(), true);
        return nullptr;
    case DebugBoss::BossStatus::PhaseOne:
        if (Modifier == M::Join || Modifier == M::ChangeSuit)
            return BossHand(scene());
        if (Modifier == M::Split)
            return RowEnd(scene(), true);
        return nullptr;
    case DebugBoss::BossStatus::Inactive:
        break;
    }
    return nullptr;
}

ITappable* Rune::Right() const {
    const bool singleCard =
        Modifier == M::RedrawFromDeck || Modifier == M::IncrementValue || Modifier == M::DecrementValue;
    switch (DebugBoss::StatusOf(scene())) {
    case DebugBoss::BossStatus::PhaseTwo:
        return singleCard ? RowEnd(scene(), false) : nullptr;
    case DebugBoss::BossStatus::PhaseOne:
        // DecrementValue is left out here; its way on in phase one is through Down.
        if (Modifier == M::RedrawFromDeck || Modifier == M::IncrementValue)
            return BossHand(scene());
        return nullptr;
    case DebugBoss::BossStatus::Inactive:
        break;
    }
    return nullptr;
}

ITappable* Rune::Up() const {
    if (DebugBoss::StatusOf(scene()) == DebugBoss::BossStatus::Inactive)
        return nullptr;
    return ActiveTappable(m_upTappable);
}

ITappable* Rune::Down() const {
    const auto status = DebugBoss::StatusOf(scene());
    if (status == DebugBoss::BossStatus::Inactive)
        return nullptr;
    // The scene's neighbour wins while it is active; the choices by modifier below are the
    // fallback.
    if (ITappable* down = ActiveTappable(m_downTappable))
        return down;
    if (Modifier == M::DecrementValue) {
        if (status == DebugBoss::BossStatus::PhaseOne) {
            // This moves the cursor itself and so returns no neighbour, which means that calling
            // Down can have a side effect.
            if (auto* cursor = scene().Find<CursorManager>())
                cursor->MoveCursorToDealTarget();
            return nullptr;
        }
        return RowEnd(scene(), false);
    }
    if (Modifier == M::Split)
        return RowEnd(scene(), true);
    return nullptr;
}

} // namespace ms
