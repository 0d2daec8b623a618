/*
 * Plays a game by looking at the table and tapping it, one decision at a time. PlayGame first gets
 * a running game, then calls Move over and over: a true result means something was tapped, a false
 * one makes it step a frame and count it as idle. Move takes its decision from the hint or from
 * NeverHold, depending on the policy, and sends it through Tap. The hands written are collected by
 * an event handler while this goes on, and ToJson turns the finished result into a line.
 */
#include "play/TableBot.h"

#include "engine/Scene.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/DealNumbers.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/HintAdvisor.h"
#include "game/input/InputManager.h"
#include "game/progress/Player.h"
#include "game/scoring/ScoreSheet.h"
#include "play/ScriptPointer.h"
#include "play/TablePointer.h"

#include <nlohmann/json.hpp>

namespace ms {

namespace {

// The plain player's move: deal while deals are left, holding nothing; then the row scoring most.
HoldSearch::Advice NeverHold(const HoldSearch::Table& table) {
    // Starting at 0 with a strict comparison leaves `row` unset when no open row scores, and keeps
    // the first of equals: scores of 0, 12, 12 pick the second row.
    HoldSearch::Advice a;
    a.writeNow = table.dealsLeft <= 0;
    int32_t best = 0;
    for (HandTypes r : table.openRows) {
        const int32_t s = HandRules::CalculateScore(r, table.cards);
        if (s > best) {
            best = s;
            a.row = r;
        }
    }
    return a;
}

} // namespace

// True means the target was found and clicked, not that the table reacted to it.
bool TableBot::Tap(const std::string& target) {
    std::string why;
    const auto p = TablePointer(m_pointer.GetScene()).Point(target, why);
    if (!p)
        return false;
    m_pointer.Click(*p);
    return true;
}

bool TableBot::Move() {
    Scene& s = m_pointer.GetScene();
    auto* gm = s.Find<GameManager>();
    auto* deck = s.Find<Deck>();
    auto* row = s.Find<CardDisplay>();
    auto* hint = s.Find<HintAdvisor>();
    auto* input = s.Find<InputManager>();
    // The barkeep is heard out first, as a player taps his box on.
    if (auto* dialogue = s.Find<DialogueManager>(); dialogue && dialogue->IsBusy())
        return dialogue->IsActive() && !dialogue->CurrentLine().empty() && Tap("dialogue");
    // While input is off, cards are moving or the place is changing, a tap could be lost, so the
    // move waits for a later frame.
    if (!gm || !deck || !row || !hint || !input || !input->IsListening() || deck->IsDealing() ||
        gm->IsChangingLocations())
        return false;
    if (gm->IsClaimingPrize()) {
        // The prize's cards are all dealt once the last slot holds one.
        return row->GetCard(CardDisplay::kSlotCount - 1) && Tap("card 0");
    }
    if (!hint->CanAdvise())
        return false;
    const HoldSearch::Table table = hint->TableNow();
    std::optional<HoldSearch::Advice> advice =
        m_policy == Policy::Hint ? hint->Advise() : std::optional<HoldSearch::Advice>(NeverHold(table));
    if (!advice)
        return false;
    // With no deals left the bot has to write, even if the advice is to go on holding.
    if (advice->writeNow || table.dealsLeft <= 0) {
        // No row takes the cards: the game ends by itself.
        return advice->row && Tap(std::string("row ") + HandTypeName(*advice->row));
    }
    for (int32_t slot = 0; slot < CardDisplay::kSlotCount; ++slot) {
        Card* card = row->GetCard(slot);
        // A tap toggles a card, so just those that differ from the advice are tapped. If slot 0 is
        // selected and slots 0 and 3 should be held, slot 3 alone gets a tap.
        if (card && card->IsSelected() != advice->hold[static_cast<size_t>(slot)])
            Tap("card " + std::to_string(slot));
    }
    // Comes after the selection is in place, because the deal acts on the cards held at that
    // moment.
    return Tap("deal");
}

TableBot::GameResult TableBot::PlayGame() {
    Scene& s = m_pointer.GetScene();
    GameResult result;
    // A game over on the table: the deal button starts the next.
    for (int64_t f = 0; f < kMaxIdleFrames && (!s.Find<GameManager>() || s.Find<GameManager>()->IsGameOver());
         ++f) {
        // A tap already runs frames; Step is for the turns where the button can't be tapped yet.
        if (auto* gm = s.Find<GameManager>(); gm && !gm->IsChangingLocations() && Tap("deal"))
            continue;
        m_pointer.Step();
    }
    auto* player = s.Find<Player>();
    const int32_t bankBefore = player ? player->Bank : 0;
    // Declared after `result`, so it is destroyed first; its handler writes into `result` by
    // reference.
    Subscription written;
    if (auto* sheet = s.Find<ScoreSheet>())
        written = sheet->HandWritten.Subscribe([&result](void*, const ScoreSheet::HandWrittenEventArgs& a) {
            ++result.hands;
            // emplace ignores a hand type already present, so the first score stays when a row is
            // written again on a later sheet, while `hands` still counts it.
            result.rows.emplace(a.HandType, a.Score);
        });
    for (int64_t idle = 0; idle < kMaxIdleFrames;) {
        auto* gm = s.Find<GameManager>();
        if (gm && gm->IsGameOver()) {
            result.finished = true;
            break;
        }
        if (Move()) {
            // The limit is on idle turns in a row, 36000 of them, not on the length of the game.
            idle = 0;
        } else {
            m_pointer.Step();
            ++idle;
        }
    }
    // The total settles a moment after the last row.
    m_pointer.Advance(ScoreSheet::kTotalDelay + 0.1);
    if (auto* sheet = s.Find<ScoreSheet>()) {
        // Whole-number division gives the sheets: were there 13 rows, 27 hands would make 2 and 12
        // hands 0.
        result.total = sheet->SettledTotal();
        // A sheet is full when every one of its rows is written.
        if (const auto rows = static_cast<int32_t>(sheet->GetHandScorers().size()); rows > 0)
            result.sheets = result.hands / rows;
    }
    if (auto* deals = s.Find<DealNumbers>())
        result.deal = deals->Current();
    if (player)
        result.chips = player->Bank - bankBefore;
    return result;
}

std::string TableBot::ToJson(const GameResult& r, int32_t game) {
    nlohmann::ordered_json j;
    j["game"] = game;
    j["deal"] = r.deal;
    j["total"] = r.total;
    // Counts distinct hand types, so it falls below `hands` once a type is written twice.
    j["rowsWritten"] = static_cast<int32_t>(r.rows.size());
    j["hands"] = r.hands;
    j["chips"] = r.chips;
    j["fullSheets"] = r.sheets;
    nlohmann::ordered_json rows = nlohmann::ordered_json::object();
    for (const auto& [type, score] : r.rows)
        rows[HandTypeName(type)] = score;
    j["rows"] = rows;
    // The key appears for a game that was given up and is absent otherwise.
    if (!r.finished)
        j["unfinished"] = true;
    return j.dump();
}

} // namespace ms
