#include "game/economy/CardCounter.h"

#include "engine/GameObject.h"
#include "game/cards/Deck.h"
#include "game/progress/Player.h"
#include "game/scoring/ScoreSheet.h"

#include <algorithm>

namespace ms {

// Listening from its creation: while the pencil is not owned the counter is put away, and Start
// would wait for it to be shown.
void CardCounter::OnAwake() {
    Scene& s = scene();
    auto redraw = [this](void*, const EmptyEventArgs&) { RedrawMarks(); };
    if (auto* player = s.Find<Player>())
        m_progressSub = player->PlayerProgressUpdated.Subscribe(redraw);
    if (auto* deck = s.Find<Deck>()) {
        m_dealtSub = deck->CardDealt.Subscribe(redraw);
        m_restoredSub = deck->CardsRestored.Subscribe(redraw);
    }
    // A fresh sheet means a fresh deck: no marks until the next card is dealt.
    if (auto* sheet = s.Find<ScoreSheet>())
        m_sheetSub =
            sheet->ScoreSheetChanged.Subscribe([this](void*, const EmptyEventArgs&) { ClearMarks(); });
    RedrawMarks();
}

void CardCounter::SetCardsDealt() {
    RedrawMarks();
}

void CardCounter::ClearMarks() {
    for (GameObject* mark : gameObject().Children())
        mark->SetActive(false);
}

void CardCounter::RedrawMarks() {
    auto* player = scene().Find<Player>();
    if (!player || !player->HasCardCounter())
        return;
    ClearMarks();
    auto* deck = scene().Find<Deck>();
    if (!deck)
        return;
    const int64_t pile = static_cast<int64_t>(deck->Cards.size());
    if (pile > kDeckSize)
        return;
    const int64_t dealt =
        std::min<int64_t>(kDeckSize - pile, static_cast<int64_t>(gameObject().ChildCount()));
    for (int64_t i = 0; i < dealt; ++i)
        gameObject().Child(static_cast<size_t>(i))->SetActive(true);
}

int32_t CardCounter::ShownMarks() const {
    const auto& marks = gameObject().Children();
    return static_cast<int32_t>(
        std::count_if(marks.begin(), marks.end(), [](const GameObject* m) { return m->ActiveSelf(); }));
}

} // namespace ms
