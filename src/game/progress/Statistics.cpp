#include "game/progress/Statistics.h"

#include "game/cards/DealNumbers.h"
#include "game/economy/Bank.h"
#include "game/flow/GameManager.h"
#include "game/progress/ExtrasFile.h"
#include "game/progress/Player.h"
#include "game/runes/RuneManager.h"
#include "game/scoring/ScoreSheet.h"

#include <algorithm>
#include <limits>

namespace ms {

namespace {

constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

int32_t Increment(int32_t v, int64_t by = 1) {
    return static_cast<int32_t>(std::min<int64_t>(kMaxCount, v + by));
}

// The record, when it is there to be changed.
ExtrasData* Editable(Scene& scene) {
    auto* extras = scene.Find<ExtrasFile>();
    if (!extras || !extras->IsLoaded() || extras->IsResetting())
        return nullptr;
    return &extras->Edit();
}

} // namespace

void Statistics::Start() {
    Scene& s = scene();
    if (auto* sheet = s.Find<ScoreSheet>())
        m_subs.push_back(
            sheet->HandWritten.Subscribe([this](void*, const ScoreSheet::HandWrittenEventArgs& a) {
                OnHandWritten(static_cast<int32_t>(a.HandType), a.Score);
            }));
    if (auto* gm = s.Find<GameManager>())
        m_subs.push_back(gm->GameOver.Subscribe([this](void*, const EmptyEventArgs&) { OnGameOver(); }));
    if (auto* bank = s.Find<Bank>())
        m_subs.push_back(bank->ChipsMoved.Subscribe([this](void*, const Bank::ChipsMovedEventArgs& a) {
            ExtrasData* d = Editable(scene());
            if (!d)
                return;
            constexpr int64_t kMaxSum = std::numeric_limits<int64_t>::max() / 4;
            if (a.Chips > 0)
                d->Stats.ChipsEarned = std::min(kMaxSum, d->Stats.ChipsEarned + a.Chips);
            else
                d->Stats.ChipsSpent = std::min(kMaxSum, d->Stats.ChipsSpent - a.Chips);
        }));
    if (auto* runes = s.Find<RuneManager>())
        m_subs.push_back(runes->UsedRune.Subscribe([this](void*, const EmptyEventArgs&) {
            if (ExtrasData* d = Editable(scene()))
                d->Stats.RunesUsed = Increment(d->Stats.RunesUsed);
        }));
}

void Statistics::Update(float) {
    Track();
}

// The completed challenges are added in several places (the challenge prize, the tarot's, the
// casino's): their count is read off the player once a frame.
void Statistics::Track() {
    auto* player = scene().Find<Player>();
    auto* extras = scene().Find<ExtrasFile>();
    if (!player || !extras || !player->DataLoaded() || !extras->IsLoaded())
        return;
    const size_t challenges = player->m_completedChallenges.size();
    if (!m_tracking) {
        // What the save holds is where play starts from.
        m_tracking = true;
        m_challenges = challenges;
        return;
    }
    if (challenges > m_challenges)
        if (ExtrasData* d = Editable(scene()))
            d->Stats.ChallengesCompleted =
                Increment(d->Stats.ChallengesCompleted, static_cast<int64_t>(challenges - m_challenges));
    m_challenges = challenges;
}

void Statistics::OnHandWritten(int32_t type, int32_t score) {
    ExtrasData* d = Editable(scene());
    if (!d || type < 0 || type >= kHandTypeCount || score <= 0)
        return;
    ExtrasData::HandRecord& h = d->Stats.Hands[static_cast<size_t>(type)];
    h.Written = Increment(h.Written);
    h.Best = std::max(h.Best, score);
}

void Statistics::OnGameOver() {
    auto* deals = scene().Find<DealNumbers>();
    auto* sheet = scene().Find<ScoreSheet>();
    // A finished game shown again (restored, or a deal ending after it) is in the record already.
    if (deals && deals->Recorded())
        return;
    const int32_t total = sheet ? sheet->SettledTotal() : 0;
    ExtrasData* d = Editable(scene());
    // A game left with nothing written is no game played, as the top scores count them.
    if (!d || total <= 0)
        return;
    ExtrasData::GameRecord game;
    game.Date = scene().GetPlatform().Today();
    game.Total = total;
    game.Deal = deals ? deals->Current() : DealNumber::kNone;
    game.Daily = deals && deals->IsDaily();
    // A daily deal counts for its own date, even when it is finished after midnight.
    if (game.Daily)
        game.Date = deals->DailyDate();
    if (!CivilDate::Parse(game.Date))
        game.Date = CivilDate{}.Format();
    d->RecordGame(game);
    if (deals)
        deals->MarkRecorded();
    GameRecorded.Raise(this);
}

} // namespace ms
