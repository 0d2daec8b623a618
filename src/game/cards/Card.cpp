/*
 * Displays a shared card record and rewrites or replaces it when a rune acts. SetCardData is the
 * centre: it stores the record, then sets the gold texts, face and name from it. The
 * transformations change the record first and finish through EndTransformation, which shows the
 * result and flips the card again. Taps run from TapHandler through SelectionCanChange to
 * SelectCard, which drives the animator. A split-off half is a second Card with the same slot
 * number; the value and suit runes find it through CardDisplay and change it too.
 */
#include "game/cards/Card.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Saturating.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/boss/BossCard.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/DealNumbers.h"
#include "game/cards/Deck.h"
#include "game/flow/GameManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/Player.h"
#include "game/scoring/HandScorer.h"
#include "game/scoring/ScoreSheet.h"
#include "rules/LuckDraw.h"
#include "rules/TarotReadings.h"

#include <algorithm>
#include <limits>

namespace ms {

namespace {

constexpr float kPulseIntensity = 0.25f;
constexpr float kPulseSharpness = 0.25f;
constexpr float kSplitTurnDegrees = 180.f;

// The texture at `index`, or nothing for an index the art does not have (a blank or hostile record).
const std::string* TextureAt(const std::vector<std::string>& textures, int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(textures.size()))
        return nullptr;
    return &textures[static_cast<size_t>(index)];
}

int64_t StandardFrontIndex(const CardData& cd) {
    // Thirteen fronts per suit, starting at the lowest value: suit 2 with value 14 gives 2 * 13 +
    // 14 - 2 = 38.
    return int64_t{static_cast<int32_t>(cd.Suit)} * 13 + int64_t{cd.Value} - CardData::MinValue;
}

} // namespace

// --- Value arithmetic -----------------------------------------------------------------------------

int32_t Card::RaisedValue(int32_t value) {
    // Widened so that adding one cannot overflow. A 13 becomes 14, and a 14 wraps to 2.
    const int64_t v = int64_t{value} + 1;
    return v >= CardData::MaxValue + 1 ? CardData::MinValue : static_cast<int32_t>(v);
}

int32_t Card::LoweredValue(int32_t value) {
    const int64_t v = int64_t{value} - 1;
    // The value 1 is not a stored rank, so lowering a 2 gives the Ace, 14, while lowering an Ace
    // gives 13.
    return v <= 1 ? CardData::MaxValue : static_cast<int32_t>(v);
}

int32_t Card::JoinedValue(int64_t targetValue, int64_t sourceValue) {
    // Both values already count an Ace as 1; the sum wraps round the fourteen ranks.
    int64_t r = (targetValue + sourceValue) % 14;
    // The remainder of a negative sum is negative in C++, so it is moved back into 0 .. 13.
    if (r < 0)
        r += 14;
    // No stored card has value 1 or 0, so these two remainders need a rank: 10 + 5 = 15 leaves 1
    // and becomes 2, 7 + 7 leaves 0 and becomes the Ace, and 9 + 8 = 17 simply leaves 3.
    if (r == 1)
        return CardData::MinValue;
    if (r == 0)
        return CardData::MaxValue;
    return static_cast<int32_t>(r);
}

Card::SplitValues Card::SplitValue(int32_t v) {
    // Halves below 2 are not ranks, so the small values turn into Aces. A 9 splits into 5 and 4,
    // an 8 into 4 and 4, an Ace into 7 and 7, a 3 into 2 and an Ace, and a 2 into two Aces.
    const int32_t half = v > 3 ? v / 2 : CardData::MaxValue;
    const bool odd = v % 2 != 0;
    int32_t keeps = half;
    if (odd)
        keeps = half == CardData::MaxValue ? 2 : half + 1;
    return {keeps, half};
}

// --- Frame ----------------------------------------------------------------------------------------

void Card::Update(float dt) {
    if (!m_runeAffected || !m_meshRenderer || !m_meshRenderer->material)
        return;
    glm::vec2 offset = m_meshRenderer->material->GetTextureOffset(art::kCardBaseProp);
    const float step = m_speed * dt;
    offset += glm::vec2(step, step);
    // Subtracts whole texture widths so the offset does not grow without end; the loop copes with
    // a long frame that scrolls past several widths at once.
    for (int i = 0; i < 2; ++i)
        while (offset[i] > 1.f)
            offset[i] -= 1.f;
    m_meshRenderer->material->SetTextureOffset(art::kCardBaseProp, offset);
}

void Card::OnDestroy() {
    // A card destroyed by anyone leaves the row, so the row never holds a dead card.
    if (auto* display = scene().Find<CardDisplay>())
        display->ForgetCard(this);
}

bool Card::AtCasino() const {
    auto* gm = scene().Find<GameManager>();
    return gm && gm->IsAtCasino();
}

// --- Showing --------------------------------------------------------------------------------------

void Card::SetCardData(CardRef cardData) {
    // A null record leaves the card showing what it had.
    if (!cardData)
        return;
    m_cardData = std::move(cardData);
    const CardData& cd = *m_cardData;
    if (m_dealTextMesh)
        m_dealTextMesh->text = cd.DealModifier > 0 ? cd.GetDealText() : std::string();
    if (m_scoreTextMesh)
        m_scoreTextMesh->text = cd.ScoreModifier > 0 ? cd.GetScoreText() : std::string();
    ShowFace();
    ShowName();
    // Must follow ShowFace, which may install a new material; a blend set earlier would be lost
    // with the old one.
    if (cd.RuneAffected)
        AffectByRune();
}

void Card::ShowName() {
    if (!m_nameText)
        return;
    const TarotReadings::Face* f = TarotReadings::FaceAt(TarotReadings::FaceOf(*m_cardData));
    m_nameText->SetText(f ? f->nameKey : "");
}

void Card::ShowFace() {
    const CardData& cd = *m_cardData;
    // The front is a clone because textures, gold trim, rune blend and scroll offset are written
    // into it for this card alone; writing to the base material would alter the template other
    // fronts are cloned from.
    auto newFront = [this] {
        return m_baseCardMaterial ? m_baseCardMaterial->Clone() : std::make_shared<Material>();
    };
    std::shared_ptr<Material> front;
    switch (cd.CardType) {
    case CardData::CardTypes::Standard: {
        front = newFront();
        if (const auto* tex = TextureAt(m_cardFronts, StandardFrontIndex(cd)))
            front->SetTexture(art::kCardFrontProp, *tex);
        // A gold card wears a gold edge, so its bonus is seen before its texts are read.
        front->SetFloat(art::kGoldTrimProp, cd.IsGold() ? 1.f : 0.f);
        // The casino look replaces the mask and texture of the front, and gives the back its own
        // clone as well.
        if (AtCasino()) {
            front->SetTexture(art::kCardMaskProp, m_casinoCardMask);
            front->SetTexture(art::kCardTextureProp, m_casinoCardTexture);
            if (m_backMeshRenderer) {
                auto back =
                    m_baseCardBackMaterial ? m_baseCardBackMaterial->Clone() : std::make_shared<Material>();
                back->SetTexture(art::kCardMaskProp, m_casinoCardMask);
                back->SetTexture(art::kCardFrontProp, m_casinoCardBacker);
                back->SetTexture(art::kCardBaseProp, m_casinoCardBacker);
                m_backMeshRenderer->material = back;
            }
        }
        break;
    }
    case CardData::CardTypes::Challenge: {
        const int32_t challenge = static_cast<int32_t>(cd.Challenge);
        // Challenges 0 to 4 have their own fronts on the gold backer, and 5 to 10 borrow tarot
        // faces. Any other number leaves front empty, so the mesh keeps its present material.
        if (challenge >= 0 && challenge <= 4) {
            front = newFront();
            if (const auto* tex = TextureAt(m_challengeFronts, challenge))
                front->SetTexture(art::kCardFrontProp, *tex);
            front->SetTexture(art::kCardBaseProp, m_goldBacker);
        } else if (challenge >= 5 && challenge <= 10) {
            front = newFront();
            if (const auto* tex = TextureAt(m_tarotFronts, TarotReadings::ChallengeFace(cd.Challenge)))
                front->SetTexture(art::kCardFrontProp, *tex);
            // The tarot backer is assigned without cloning, so a change made through one card's
            // back would show on the others that use it.
            if (m_backMeshRenderer && m_tarotBacker)
                m_backMeshRenderer->material = m_tarotBacker;
        }
        break;
    }
    case CardData::CardTypes::Tarot: {
        front = newFront();
        if (const auto* tex = TextureAt(m_tarotFronts, cd.Value))
            front->SetTexture(art::kCardFrontProp, *tex);
        if (m_backMeshRenderer && m_tarotBacker)
            m_backMeshRenderer->material = m_tarotBacker;
        break;
    }
    case CardData::CardTypes::Rune:
        break;
    }
    if (front && m_meshRenderer)
        m_meshRenderer->material = front;
}

void Card::Reveal() {
    // The flag makes this a single flip and a single sound until EndTransformation clears it.
    if (!m_animator || m_revealed)
        return;
    m_revealed = true;
    m_animator->SetTrigger(art::kRevealParam);
    PlayCardPlaceSFX();
}

void Card::Disappear() {
    if (m_animator)
        m_animator->SetTrigger(art::kDisappearParam);
}

void Card::DestroyCard() {
    if (m_animator)
        m_animator->SetTrigger(art::kDestroyParam);
}

void Card::AffectByRune() {
    m_runeAffected = true;
    // The mark is also written to the record, so showing that record again, here or on another
    // card, brings the finish back through SetCardData.
    if (m_cardData)
        m_cardData->RuneAffected = true;
    if (m_meshRenderer && m_meshRenderer->material)
        m_meshRenderer->material->SetFloat(art::kParallaxBlendProp, 1.f);
}

void Card::SetXRayCard() {
    if (!m_revealedMeshRenderer)
        return;
    auto mat = m_revealedMaterial ? m_revealedMaterial->Clone() : std::make_shared<Material>();
    if (m_cardData)
        if (const auto* tex = TextureAt(m_cardFronts, StandardFrontIndex(*m_cardData)))
            mat->SetTexture(art::kMainTexProp, *tex);
    m_revealedMeshRenderer->material = mat;
}

namespace {

void PlayOneOf(Scene& scene, AudioSource* source, const std::vector<std::string>& clips) {
    // Sound and vibration have separate switches: a muted player may still feel the pulse, and so
    // does one whose card has no clips.
    auto* player = scene.Find<Player>();
    if (player && player->SFXOn && source && !clips.empty())
        source->PlayOneShot(clips[static_cast<size_t>(scene.Rng().Range(0, static_cast<int>(clips.size())))]);
    if (player && player->VibrationOn)
        HapticPulse(scene, kPulseIntensity, kPulseSharpness);
}

} // namespace

void Card::PlayCardPlaceSFX() {
    PlayOneOf(scene(), m_audioSource, m_placeSounds);
}

void Card::PlayCardMovementSFX(bool /*allowGoldFX*/, bool /*isSelected*/) {
    PlayOneOf(scene(), m_audioSource, m_selectSounds);
}

// --- Selecting ------------------------------------------------------------------------------------

bool Card::SelectionCanChange() const {
    if (!m_cardData)
        return false;
    switch (m_cardData->CardType) {
    case CardData::CardTypes::Standard: {
        // A game ended during the gold prize still lets the player pick the prize.
        auto* gm = scene().Find<GameManager>();
        return !(gm && gm->IsGameOver()) || gm->IsClaimingPrize();
    }
    case CardData::CardTypes::Challenge:
    case CardData::CardTypes::Tarot:
        return true;
    case CardData::CardTypes::Rune:
        return false;
    }
    return false;
}

void Card::TapHandler(bool isSelecting, bool autoDeselect, bool forceSelection) {
    // Forcing a selection skips the game-state check below, but not this one: an empty card or a
    // rune card ignores taps altogether.
    if (!m_cardData || m_cardData->CardType == CardData::CardTypes::Rune)
        return;
    if (forceSelection || SelectionCanChange())
        SelectCard(isSelecting, autoDeselect);
}

void Card::SelectCard(bool isSelecting, bool autoDeselect) {
    if (!m_animator)
        return;
    // SetSelection can alter the flag without telling the animator, so the animator parameter is
    // written even when nothing changed. The flip and sound below belong to a real change only.
    const bool changed = m_isSelected != isSelecting;
    m_isSelected = isSelecting;
    m_animator->SetBool(art::kIsSelectedParam, isSelecting);
    if (!changed)
        return;
    if (!m_revealed)
        Reveal();
    // An automatic deselect stays silent, so clearing several cards does not play a sound for
    // each.
    if (!autoDeselect)
        PlayCardMovementSFX(false, isSelecting);
}

// --- Transformations ------------------------------------------------------------------------------

void Card::EndTransformation() {
    // Runs the same record through SetCardData again, because its fields may have changed in
    // place. Clearing the flag afterwards lets Reveal fire its trigger once more, with the new
    // face already set.
    SetCardData(m_cardData);
    m_revealed = false;
    Reveal();
}

Card* Card::AdditionalCardInMySlot() const {
    auto* display = scene().Find<CardDisplay>();
    if (!display)
        return nullptr;
    Card* add = display->GetAdditionalCard(DisplayIndex);
    // The half itself has no further half; without this test it would find itself in its own slot
    // and be transformed twice.
    return add == this ? nullptr : add;
}

CardRef Card::IncrementCard(bool skipAdditionalCheck) {
    if (!m_cardData)
        return nullptr;
    // Changes the shared record in place, so whoever else holds it sees the new value.
    m_cardData->Value = RaisedValue(m_cardData->Value);
    if (!skipAdditionalCheck)
        if (Card* add = AdditionalCardInMySlot()) {
            // Passing true stops the half from looking for a half in its turn.
            add->IncrementCard(true);
            add->AffectByRune();
        }
    EndTransformation();
    return m_cardData;
}

CardRef Card::DecrementCard(bool skipAdditionalCheck) {
    if (!m_cardData)
        return nullptr;
    m_cardData->Value = LoweredValue(m_cardData->Value);
    if (!skipAdditionalCheck)
        if (Card* add = AdditionalCardInMySlot()) {
            add->DecrementCard(true);
            add->AffectByRune();
        }
    EndTransformation();
    return m_cardData;
}

CardRef Card::ChangeSuit(Card& sourceCard, bool skipAdditionalCheck) {
    // Without both records nothing changes, and the caller gets the present record back.
    if (!m_cardData || !sourceCard.m_cardData)
        return m_cardData;
    m_cardData->Suit = sourceCard.m_cardData->Suit;
    if (!skipAdditionalCheck)
        if (Card* add = AdditionalCardInMySlot()) {
            add->ChangeSuit(sourceCard, true);
            add->AffectByRune();
        }
    EndTransformation();
    return m_cardData;
}

CardRef Card::JoinCard(Card& sourceCard, bool skipAdditionalCheck) {
    if (!m_cardData || !sourceCard.m_cardData)
        return m_cardData;
    CardData& target = *m_cardData;
    const CardData& source = *sourceCard.m_cardData;
    target.Suit = source.Suit;
    // An Ace counts as 1 in the sum. This 1 is only a working value: JoinedValue must replace it
    // before EndTransformation, since the face lookup has no place for it.
    if (target.Value == CardData::MaxValue)
        target.Value = 1;
    int64_t value = target.Value;
    if (!skipAdditionalCheck) {
        if (Card* add = AdditionalCardInMySlot()) {
            // This card's own half joins with the source separately, before the source's half is
            // counted, and because of the true it does not add that half.
            add->JoinCard(sourceCard, true);
            add->AffectByRune();
        }
        // The source's own split-off half goes into the join as well.
        auto* display = scene().Find<CardDisplay>();
        Card* sourceAdd = display ? display->GetAdditionalCard(sourceCard.DisplayIndex) : nullptr;
        if (sourceAdd && sourceAdd != this && sourceAdd->m_cardData) {
            const CardData& extra = *sourceAdd->m_cardData;
            // A target 5, a source 6 and a source half 6 make 5 + 6 = 11 here, then 11 + 6 = 17
            // below, which wraps to 3. The half's gold bonuses are added in the same way.
            value += AceAsOne(extra.Value);
            target.DealModifier = SaturatingAdd(target.DealModifier, extra.DealModifier);
            target.ScoreModifier = SaturatingAdd(target.ScoreModifier, extra.ScoreModifier);
        }
    }
    target.Value = JoinedValue(value, AceAsOne(source.Value));
    target.DealModifier = SaturatingAdd(target.DealModifier, source.DealModifier);
    target.ScoreModifier = SaturatingAdd(target.ScoreModifier, source.ScoreModifier);
    EndTransformation();
    return m_cardData;
}

Card* Card::SplitCard() {
    if (!m_cardData)
        return nullptr;
    CardData& cd = *m_cardData;
    // Both values are worked out before the record is overwritten, since they depend on the old
    // one. The new half copies the suit and both gold modifiers in full: splitting a 9 with two
    // bonus deals leaves a 5 and a 4 with two each, and the loop below grants two more deals.
    const SplitValues split = SplitValue(cd.Value);
    cd.Value = split.keeps;
    auto half = MakeCard(cd.Suit, split.newCard, cd.DealModifier, cd.ScoreModifier);
    // A gold card's deals are granted again for the new half.
    if (auto* gm = scene().Find<GameManager>())
        for (int32_t i = 0; i < cd.DealModifier; ++i)
            gm->AddDeal();
    Card* made = SplitCardWithCardData(half);
    EndTransformation();
    return made;
}

Card* Card::SplitCardWithCardData(CardRef cd) {
    GameObject* model = gameObject().Child(0);
    if (!m_cloneTemplate || !model) {
        scene().LogLine("Card " + gameObject().name + " cannot be split: it has no template or model");
        return nullptr;
    }
    GameObject& me = gameObject();
    GameObject& clone = scene().Instantiate(m_cloneTemplate, nullptr, me.name);
    clone.localPosition = me.WorldPosition();
    clone.localRotation = me.WorldRotation();
    clone.localScale = me.WorldScale();
    // The clone hangs under this card's model and so moves and flips with it. The two lines after
    // this replace its position and rotation with local ones, leaving only the scale as SetParent
    // gave it.
    clone.SetParent(model, true);
    clone.localPosition = m_splitOffset;
    clone.localRotation = EulerDegrees(0.f, kSplitTurnDegrees, 0.f);
    auto* card = clone.GetComponent<Card>();
    if (!card) {
        scene().Destroy(&clone);
        return nullptr;
    }
    // The half can never be tapped: whatever tap parts its model carries go.
    if (GameObject* cloneModel = clone.Child(0)) {
        // Gathered first and removed afterwards, because removing a component while walking the
        // list would disturb the walk.
        std::vector<Component*> colliders;
        for (const auto& c : cloneModel->Components())
            if (dynamic_cast<BoxCollider*>(c.get()))
                colliders.push_back(c.get());
        for (Component* c : colliders)
            cloneModel->RemoveComponent(c);
    }
    // The shared slot number ties the half to its card. The record is set before Reveal so that
    // the flip already shows the right face.
    card->DisplayIndex = DisplayIndex;
    card->m_isTappable = false;
    card->SetCardData(std::move(cd));
    card->Reveal();
    return card;
}

CardRef Card::DrawLuckCard(int32_t index) {
    if (!m_cardData)
        return nullptr;
    auto* display = scene().Find<CardDisplay>();
    std::vector<CardRef> list;
    if (display) {
        // Collects the records the drawn card will have to work with. A half in this slot is taken
        // out of the list and discarded, since the new card replaces the whole slot.
        list = display->GetCardData(false);
        auto [addSlot, addRecord] = display->GetAdditionalCard();
        if (addSlot >= 0 && addSlot == index) {
            auto it = std::find(list.begin(), list.end(), addRecord);
            if (it != list.end())
                list.erase(it);
            display->DiscardAdditionalCard();
        }
    }
    // This card's own record goes too, as it is the one being replaced.
    if (auto it = std::find(list.begin(), list.end(), m_cardData); it != list.end())
        list.erase(it);

    // The fallback when nothing better turns up below: the first remaining record, or the present
    // one if there is none.
    CardRef result = !list.empty() && list.front() ? list.front() : m_cardData;
    const auto status = DebugBoss::StatusOf(scene());
    if (status == DebugBoss::BossStatus::PhaseTwo) {
        if (auto* bossCard = scene().Find<BossCard>())
            result = bossCard->GetBestCardData();
    } else if (auto* sheet = scene().Find<ScoreSheet>()) {
        // In the boss's first phase every row may take the card, written or not.
        const bool phaseOne = status == DebugBoss::BossStatus::PhaseOne;
        std::vector<HandScorer::HandTypes> openRows;
        // Outside phase one only rows without a score are considered, so the card is chosen for
        // hands that can still be written.
        for (HandScorer* row : sheet->GetHandScorers())
            if (row && (phaseOne || !row->HasBeenScored()))
                openRows.push_back(row->GetHandType());
        if (CardRef best = LuckDraw::BestCard(std::move(list), openRows))
            result = std::move(best);
    }
    // Points this card at another record instead of editing the old one, so other holders of the
    // old record are not affected.
    m_cardData = std::move(result);
    EndTransformation();
    return m_cardData;
}

CardRef Card::RedrawCard() {
    if (!m_cardData)
        return nullptr;
    const CardData current = *m_cardData;
    CardData::Suits suit = current.Suit;
    int32_t value = current.Value;
    bool found = false;
    if (auto* deck = scene().Find<Deck>()) {
        // Works on a copy of the list, so the deck keeps its order and the record that is picked
        // stays in it.
        std::vector<CardRef> order(deck->Cards.rbegin(), deck->Cards.rend());
        // A card drawn by luck is one the deal decides too.
        if (auto* deals = scene().Find<DealNumbers>()) {
            Random draw = deals->NextDraw();
            Deck::ShuffleCards(order, draw);
        } else {
            Deck::ShuffleCards(order, scene().Rng());
        }
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (*it && (*it)->Value != current.Value && (*it)->Suit != current.Suit) {
                suit = (*it)->Suit;
                value = (*it)->Value;
                found = true;
                break;
            }
    }
    // Reached without a result when there is no deck or it holds no fitting card. Of the 52
    // combinations 3 * 12 = 36 fit, so a few tries are normally enough.
    while (!found) {
        suit = static_cast<CardData::Suits>(scene().Rng().Range(0, 4));
        value = scene().Rng().Range(CardData::MinValue, CardData::MaxValue + 1);
        found = value != current.Value && suit != current.Suit;
    }
    if (auto* display = scene().Find<CardDisplay>(); display && display->GetAdditionalCard(DisplayIndex))
        display->DiscardAdditionalCard();
    auto* gm = scene().Find<GameManager>();
    // A new record rather than an edit, so the old gold bonuses do not carry over; while a prize
    // is being claimed the new card gets one bonus deal.
    m_cardData = MakeCard(suit, value, gm && gm->IsClaimingPrize() ? 1 : 0, 0);
    EndTransformation();
    return m_cardData;
}

} // namespace ms
