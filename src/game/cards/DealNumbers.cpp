/*
 * Holds the number and draw count of the current game and mirrors them into the extras data after
 * each change. At start the saved deal is adopted once the file is loaded, unless a game has begun
 * by then. BeginGame then uses up the number asked for or draws one, and NextDraw turns number and
 * count into one seeded generator per draw.
 */
#include "game/cards/DealNumbers.h"

#include "game/flow/GameManager.h"
#include "game/progress/ExtrasFile.h"

namespace ms {

namespace {

// 60 random bits from the scene's generator, whose draws are over int ranges.
uint64_t RandomBits(Random& random) {
    // The first draw is shifted up by 30 bits and the second fills the bits below: 1 and 5 give
    // 1073741824 + 5 = 1073741829.
    constexpr int kHalf = 1 << 30;
    const auto high = static_cast<uint64_t>(random.Range(0, kHalf));
    const auto low = static_cast<uint64_t>(random.Range(0, kHalf));
    return high << 30 | low;
}

} // namespace

void DealNumbers::Start() {
    if (auto* extras = scene().Find<ExtrasFile>()) {
        if (extras->IsLoaded())
            Adopt();
        else
            m_loadedSub = extras->Loaded.Subscribe([this](void*, const EmptyEventArgs&) { Adopt(); });
    }
}

void DealNumbers::Adopt() {
    m_loadedSub.Reset();
    // A game begun meanwhile is the current one.
    if (m_adopted)
        return;
    m_adopted = true;
    if (auto* extras = scene().Find<ExtrasFile>()) {
        const ExtrasData::DealInPlay& d = extras->Data().Deal;
        m_number = d.Number;
        m_daily = d.Daily;
        m_date = d.Date;
        m_draws = d.Draws;
        m_recorded = d.Recorded;
    }
}

void DealNumbers::Store() {
    auto* extras = scene().Find<ExtrasFile>();
    // Before the file is loaded nothing is written, so the deal saved in it is still there to
    // adopt.
    if (!extras || !extras->IsLoaded())
        return;
    ExtrasData::DealInPlay& d = extras->Edit().Deal;
    d.Number = m_number;
    d.Daily = m_daily;
    d.Date = m_date;
    d.Draws = m_draws;
    d.Recorded = m_recorded;
}

void DealNumbers::SetNextDeal(int64_t number, bool daily, const std::string& date) {
    if (!DealNumber::IsDeal(number))
        return;
    m_next = number;
    m_nextDaily = daily;
    m_nextDate = daily ? date : std::string();
}

void DealNumbers::StartDealNow(int64_t number, bool daily, const std::string& date) {
    auto* gm = scene().Find<GameManager>();
    if (!gm || !DealNumber::IsDeal(number) || m_starting.IsRunning())
        return;
    // The number is stored first because the reset, now or after the wait, takes it from m_next.
    // While m_starting runs, a second request is turned away.
    SetNextDeal(number, daily, date);
    gm->GoToLocation(GameManager::Location::Table);
    if (gm->IsGameOver()) {
        gm->Reset();
        return;
    }
    gm->EndGame();
    m_starting = StartRoutine(StartAfterEndAsync());
}

Routine DealNumbers::StartAfterEndAsync() {
    co_await WaitSeconds{kEndShownSeconds};
    // A deal tapped meanwhile has started a game already, with the number asked for.
    if (auto* gm = scene().Find<GameManager>(); gm && gm->IsGameOver() && m_next)
        gm->Reset();
}

void DealNumbers::BeginGame() {
    m_adopted = true;
    // The asked-for number serves one game only; the game after it is random again unless another
    // is set.
    if (m_next) {
        m_number = *m_next;
        m_daily = m_nextDaily;
        m_date = m_nextDate;
        m_next.reset();
    } else {
        m_number = DealNumber::FromBits(RandomBits(scene().Rng()));
        m_daily = false;
        m_date.clear();
    }
    m_draws = 0;
    m_recorded = false;
    scene().LogLine("Deal " + std::to_string(m_number) +
                    (m_daily ? " (the daily deal of " + m_date + ")" : ""));
    Store();
}

// A number waiting in m_next is kept for a later game.
void DealNumbers::MarkUnnumbered() {
    m_adopted = true;
    m_number = DealNumber::kNone;
    m_daily = false;
    m_date.clear();
    m_draws = 0;
    Store();
}

void DealNumbers::MarkRecorded() {
    m_recorded = true;
    Store();
}

// Each call seeds a new generator from the number and the draw index, 0 for the first shuffle, 1
// for the next draw. The raised count is stored at once so that a resumed game does not repeat a
// draw.
Random DealNumbers::NextDraw() {
    if (!DealNumber::IsDeal(m_number))
        return Random(RandomBits(scene().Rng()));
    Random draw(DealNumber::DrawSeed(m_number, m_draws));
    ++m_draws;
    Store();
    return draw;
}

} // namespace ms
