/*
 * Keeps the lenses' numbers and visuals in step with the game through events. In SuitLens a dealt
 * card or a restored deck triggers a recount from the deck, a changed score sheet puts the number
 * back to thirteen, and player progress may switch the visuals on. m_lastValue carries the count
 * from one update to the next, and it is kept even when there is no text. GoldLens uses just the
 * progress event.
 */
#include "game/economy/SuitLens.h"

#include "engine/GameObject.h"
#include "game/cards/Deck.h"
#include "game/progress/Player.h"
#include "game/scoring/AnimatedNumberText.h"
#include "game/scoring/ScoreSheet.h"

namespace ms {

// Listening from its creation, as the table builds it after the deck and the sheet.
void SuitLens::Awake() {
    Scene& s = scene();
    if (auto* player = s.Find<Player>())
        m_progressSub = player->PlayerProgressUpdated.Subscribe(
            [this](void*, const EmptyEventArgs&) { ShowVisualsIfOwned(); });
    auto recount = [this](void*, const EmptyEventArgs&) { Recount(); };
    // A deck that is not found here leaves its events unheard for good, as nothing subscribes
    // again later.
    if (auto* deck = s.Find<Deck>()) {
        m_dealtSub = deck->CardDealt.Subscribe(recount);
        m_restoredSub = deck->CardsRestored.Subscribe(recount);
    }
    if (auto* sheet = s.Find<ScoreSheet>())
        m_sheetSub =
            sheet->ScoreSheetChanged.Subscribe([this](void*, const EmptyEventArgs&) { ShowThirteen(); });
    if (m_text)
        m_text->SetDirect(m_lastValue);
    ShowVisualsIfOwned();
}

bool SuitLens::Owned() const {
    auto* player = scene().Find<Player>();
    if (!player)
        return false;
    switch (m_suit) {
    case CardData::Suits::Clubs:
        return player->HasSuitLensClub();
    case CardData::Suits::Diamonds:
        return player->HasSuitLensDiamond();
    case CardData::Suits::Hearts:
        return player->HasSuitLensHeart();
    case CardData::Suits::Spades:
        return player->HasSuitLensSpade();
    }
    return false;
}

void SuitLens::Recount() {
    auto* deck = scene().Find<Deck>();
    if (!deck)
        return;
    const int32_t n = deck->GetDeckAmountForSuit(m_suit);
    // The old count goes along with the new one, so m_lastValue may be overwritten only
    // afterwards: from 13 to 12, the text gets target 12 and previous value 13.
    if (m_text)
        m_text->SetTarget(n, 0.f, AnimatedNumberText::kDefaultFormatter, m_lastValue);
    m_lastValue = n;
}

void SuitLens::ShowThirteen() {
    if (m_text)
        m_text->SetDirect(kCardsPerSuit);
    m_lastValue = kCardsPerSuit;
}

void SuitLens::ShowVisualsIfOwned() {
    // Never hidden again here: ownership is not taken back in play.
    if (m_visuals && Owned())
        m_visuals->SetActive(true);
}

void GoldLens::Awake() {
    if (auto* player = scene().Find<Player>())
        m_progressSub = player->PlayerProgressUpdated.Subscribe(
            [this](void*, const EmptyEventArgs&) { ShowVisualsIfOwned(); });
    ShowVisualsIfOwned();
}

void GoldLens::ShowVisualsIfOwned() {
    auto* player = scene().Find<Player>();
    if (m_visuals && player && player->HasGoldLens())
        m_visuals->SetActive(true);
}

} // namespace ms
