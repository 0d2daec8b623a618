/*
 * Turns the state of the table into a query for HoldSearch and keeps the answer on show until it
 * goes stale. ShowHint asks Advise, which lets CanAdvise veto, gathers the state with TableNow and
 * seeds the search; Mark then sets the animators and the text line gets a key. m_shown and
 * m_shownFor are set and cleared together, and Update compares the second with the row to drop a
 * hint whose cards have changed. Events subscribed in Start drop it as well.
 */
#include "game/flow/HintAdvisor.h"

#include "engine/Animator.h"
#include "game/ArtNames.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/DealNumbers.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameText.h"
#include "game/progress/Player.h"
#include "game/scoring/ScoreSheet.h"
#include "rules/DeckOrder.h"

namespace ms {

namespace {

// Folds b into a so that a change in either spreads over the word: the multiplications carry low
// bits upwards and the shifted XORs bring high bits back down. Unsigned overflow simply wraps. The
// two arguments are treated differently, so swapping them changes the seeds.
uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
    x = (x ^ (x >> 29)) * 0xBF58476D1CE4E5B9ull;
    return x ^ (x >> 32);
}

} // namespace

void HintAdvisor::Start() {
    Scene& s = scene();
    auto clear = [this](void*, const EmptyEventArgs&) { ClearHint(); };
    // A written row ends the hint even when the same cards stay on the table, a change that
    // Update's comparison cannot see.
    if (auto* gm = s.Find<GameManager>()) {
        m_subs.push_back(gm->HandScored.Subscribe(clear));
        m_subs.push_back(gm->GameOver.Subscribe(clear));
        m_subs.push_back(gm->NewGameStarted.Subscribe(clear));
    }
    if (auto* deck = s.Find<Deck>())
        m_subs.push_back(deck->CardsWillDeal.Subscribe(clear));
}

void HintAdvisor::Update(float) {
    // ShowHint records the row it was given for, so a hint asked for here passes the comparison
    // below in the same frame.
    if (scene().Input().KeyDown(Key::H))
        ShowHint();
    // The cards changed under the hint (a deal, a rune): it is for a row no longer there.
    if (m_shown && RowCards() != m_shownFor)
        ClearHint();
}

// Identifies cards by the addresses of their records, so two equal cards with separate records
// count as different. The pointers are compared and not followed.
std::vector<const void*> HintAdvisor::RowCards() const {
    std::vector<const void*> ids;
    if (auto* row = scene().Find<CardDisplay>())
        for (const CardRef& c : row->GetCardData(false))
            ids.push_back(c.get());
    return ids;
}

bool HintAdvisor::CanAdvise() const {
    Scene& s = scene();
    auto* gm = s.Find<GameManager>();
    auto* row = s.Find<CardDisplay>();
    auto* deck = s.Find<Deck>();
    auto* sheet = s.Find<ScoreSheet>();
    // The null tests come first because the later conditions, and the checks further down, use
    // these pointers.
    if (!gm || !row || !deck || !sheet || gm->IsGameOver() || gm->IsClaimingPrize() || deck->IsDealing())
        return false;
    // The sleeper's fight asks for hands of its own, and the guided first hand's cards and moves are
    // set: the sheet's advice would be wrong there. Nor does the barkeep hint while he is talking.
    if (DebugBoss::StatusOf(s) != DebugBoss::BossStatus::Inactive)
        return false;
    if (auto* tutorial = s.Find<TutorialManager>(); tutorial && tutorial->IsWalkingThroughHand())
        return false;
    if (auto* dialogue = s.Find<DialogueManager>(); dialogue && dialogue->IsActive())
        return false;
    if (gm->m_location != GameManager::Location::Table && !gm->IsAtCasino())
        return false;
    // One empty slot is enough to refuse: the advice on holding is given slot by slot, for a whole
    // row.
    for (int32_t slot = 0; slot < CardDisplay::kSlotCount; ++slot) {
        Card* card = row->GetCard(slot);
        if (!card || !card->GetCardData())
            return false;
    }
    return true;
}

HoldSearch::Table HintAdvisor::TableNow() const {
    Scene& s = scene();
    HoldSearch::Table t;
    auto* row = s.Find<CardDisplay>();
    auto* gm = s.Find<GameManager>();
    auto* deck = s.Find<Deck>();
    auto* sheet = s.Find<ScoreSheet>();
    if (row) {
        // The rules read the split-off card first, then the slots.
        const auto [extraSlot, extra] = row->GetAdditionalCard();
        // cards and slotOf grow together, so cards[i] lies in slotOf[i]. A split-off card at slot
        // 2 makes slotOf run 2, 0, 1, 2 and so on, with two cards sharing a slot.
        if (extraSlot >= 0 && extra) {
            t.cards.push_back(extra);
            t.slotOf.push_back(extraSlot);
        }
        for (int32_t slot = 0; slot < CardDisplay::kSlotCount; ++slot)
            if (Card* card = row->GetCard(slot); card && card->GetCardData()) {
                t.cards.push_back(card->GetCardData());
                t.slotOf.push_back(slot);
            }
    }
    t.dealsLeft = gm ? gm->GetDealsLeft() : 0;
    if (deck) {
        t.pile = deck->Cards;
        DeckOrder::GoldRecordFor gold;
        if (auto* player = s.Find<Player>())
            gold = [player](const CardData& cd) { return player->GetSpecialCardStats(cd); };
        t.refill = DeckOrder::BuildDeck(gold, deck->m_destroyedCards);
    }
    t.par = m_rowPar;
    if (sheet) {
        // The full sheet counts each row at its par, written or not, on top of the bonus, while
        // openRows takes the unwritten ones. Pars of 10, 20 and 30 with the first row written give
        // the bonus plus 60, and two open rows.
        int32_t fresh = ScoreSheet::kPrestigeBonus;
        for (HandScorer* r : sheet->GetHandScorers()) {
            if (!r)
                continue;
            fresh += m_rowPar[static_cast<size_t>(r->GetHandType())];
            if (!r->HasBeenScored())
                t.openRows.push_back(r->GetHandType());
        }
        t.fullSheetValue = fresh;
    }
    return t;
}

std::optional<HoldSearch::Advice> HintAdvisor::Advise() {
    if (!CanAdvise())
        return std::nullopt;
    // The same table gets the same advice, however often it is asked.
    uint64_t seed = 0x4D6F6F6E73746F6Eull;
    // The seed comes from the game's own counters and not from how often a hint was asked for. A
    // manager that is not in the scene leaves its share out.
    if (auto* deals = scene().Find<DealNumbers>())
        seed = Mix(seed, static_cast<uint64_t>(deals->Current()));
    if (auto* gm = scene().Find<GameManager>())
        seed = Mix(Mix(seed, static_cast<uint64_t>(gm->GetCardsDealtThisGame())),
                   static_cast<uint64_t>(gm->GetDealsLeft()));
    return HoldSearch::Advise(TableNow(), m_budget, seed);
}

bool HintAdvisor::ShowHint() {
    std::optional<HoldSearch::Advice> advice = Advise();
    if (!advice)
        return false;
    // Mark has to read the advice before the next line moves it away.
    Mark(advice);
    m_shown = std::move(advice);
    m_shownFor = RowCards();
    if (auto* line = scene().Find<InGameText>()) {
        const bool holdsAny =
            std::find(m_shown->hold.begin(), m_shown->hold.end(), true) != m_shown->hold.end();
        // The first match wins: no row to aim for beats writing now, and held cards matter only
        // when neither applies.
        line->SetText(!m_shown->row       ? kNoRowKey
                      : m_shown->writeNow ? kWriteKey
                      : holdsAny          ? kHoldKey
                                          : kDealAllKey);
    }
    scene().LogLine(std::string("Hint: ") + (m_shown->writeNow ? "write " : "deal, aiming for ") +
                    (m_shown->row ? HandTypeName(*m_shown->row) : "no row"));
    return true;
}

void HintAdvisor::ClearHint() {
    if (!m_shown)
        return;
    m_shown.reset();
    m_shownFor.clear();
    Mark(std::nullopt);
    // The line is wiped only while it still shows one of the hint's own keys, so a text put there
    // since is left alone.
    if (auto* line = scene().Find<InGameText>())
        for (const char* key : {kHoldKey, kDealAllKey, kWriteKey, kNoRowKey})
            if (line->CurrentKey() == key)
                line->SetText("");
}

void HintAdvisor::Mark(const std::optional<HoldSearch::Advice>& advice) {
    Scene& s = scene();
    // Each card's bool is written whether true or false, so one call sets the new marks and takes
    // off the old; no advice clears them all. Advice to write now lights no card, only the row.
    if (auto* row = s.Find<CardDisplay>())
        for (int32_t slot = 0; slot < CardDisplay::kSlotCount; ++slot)
            if (Card* card = row->GetCard(slot); card && card->m_animator)
                card->m_animator->SetBool(art::kHintedParam, advice && !advice->writeNow &&
                                                                 advice->hold[static_cast<size_t>(slot)]);
    if (auto* sheet = s.Find<ScoreSheet>())
        for (HandScorer* r : sheet->GetHandScorers())
            if (r && r->m_strikeThroughAnimator)
                r->m_strikeThroughAnimator->SetBool(art::kHintedParam, advice && advice->row &&
                                                                           *advice->row == r->GetHandType());
}

} // namespace ms
