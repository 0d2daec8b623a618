// The save-file loader on arbitrary text: it never crashes, whatever it accepts lies within what play
// can reach, and it writes back to a file that reads to the same record with nothing to repair.
#include "FuzzCheck.h"
#include "game/progress/Player.h"
#include "game/scoring/ScoreSheetSCROB.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

using ms::fuzz::Require;

using ms::CardData;
using ms::CardRef;
using ms::Player;
using ms::SaveLimits;
using PlayerData = Player::PlayerData;

// The game's own bounds, with both sheet layouts set so the rules that depend on them run too.
const SaveLimits& Limits() {
    static const SaveLimits limits = [] {
        SaveLimits l = Player::BaseSaveLimits();
        const auto layouts = ms::ScoreSheetLayouts::Fallback();
        l.BasicRows = layouts.Basic.HandTypes;
        l.CasinoRows = {layouts.Casino.HandTypes.begin(), layouts.Casino.HandTypes.begin() + 8};
        for (auto& [bank, conversations] : l.DialogueBanks)
            conversations = 2;
        return l;
    }();
    return limits;
}

void CheckCard(const CardRef& c) {
    Require(c != nullptr);
    Require(c->Value >= CardData::MinValue && c->Value <= CardData::MaxValue);
    Require(static_cast<int32_t>(c->Suit) >= 0 && static_cast<int32_t>(c->Suit) <= 3);
    Require(static_cast<int32_t>(c->CardType) >= 0 && static_cast<int32_t>(c->CardType) <= 3);
    Require(static_cast<int32_t>(c->Challenge) >= -1 && static_cast<int32_t>(c->Challenge) <= 10);
    Require(c->DealModifier >= 0 && c->DealModifier <= PlayerData::kMaxModifier);
    Require(c->ScoreModifier >= 0 && c->ScoreModifier <= PlayerData::kMaxModifier);
}

using Face = std::pair<int32_t, int32_t>;
Face FaceOf(const CardRef& c) {
    return {static_cast<int32_t>(c->Suit), c->Value};
}

void CheckRecord(const PlayerData& d) {
    const SaveLimits& limits = Limits();
    Require(d.DisplayedCards.size() == Player::kDisplayedCardCount);
    size_t cards = 0;
    bool gap = false;
    // No card of the deck twice across the row and the pile, unless a rune made it.
    std::set<Face> table, pile;
    for (const auto& c : d.DisplayedCards) {
        if (c) {
            Require(!gap); // cards first, then empty slots
            CheckCard(c);
            ++cards;
            if (d.HasSeenIntro && !c->RuneAffected)
                Require(table.insert(FaceOf(c)).second);
        } else {
            gap = true;
        }
    }
    if (d.AdditionalCardData) {
        CheckCard(d.AdditionalCardData);
        Require(d.AdditionalCardIndex >= 0 && static_cast<size_t>(d.AdditionalCardIndex) < cards);
        if (d.HasSeenIntro && !d.AdditionalCardData->RuneAffected)
            Require(table.insert(FaceOf(d.AdditionalCardData)).second);
    } else {
        Require(d.AdditionalCardIndex == -1);
    }
    for (const auto& c : d.DeckCards) {
        CheckCard(c);
        Require(pile.insert(FaceOf(c)).second && table.count(FaceOf(c)) == 0);
    }
    Require(d.DeckCards.size() <= static_cast<size_t>(SaveLimits::kDeckSize));
    std::set<Face> gold;
    for (const auto& c : d.GoldCards) {
        CheckCard(c);
        Require(gold.insert(FaceOf(c)).second);
    }
    Require(d.GoldCards.size() <= static_cast<size_t>(SaveLimits::kBaseChallengeCount));
    const auto& rows = limits.Rows(d.AtCasino);
    for (const auto& [hand, score] : d.ScoredHands) {
        Require(ms::HandScorer::IsValidHandType(hand));
        Require(std::find(rows.begin(), rows.end(), hand) != rows.end());
        Require(score >= 0 && limits.ScoreAtMost(hand, score, d.MostDoublings()) == score);
    }
    std::set<int32_t> challenges(d.CompletedChallenges.begin(), d.CompletedChallenges.end());
    Require(challenges.size() == d.CompletedChallenges.size());
    for (int32_t c : d.CompletedChallenges)
        Require(c >= 0 && c <= 10);
    Require(d.TrackedChallenge >= -1 && d.TrackedChallenge <= 4);
    Require(d.TrackedTarotChallenge >= -1 && d.TrackedTarotChallenge <= 10);
    Require(d.DealCount >= 0 && int64_t{d.DealCount} <= int64_t{limits.HandDeals} + d.MostExtraDeals());
    Require(d.CardsDealtThisGame >= 0 && d.GamesPlayed >= 0 && d.BaseScore >= 0);
    Require(d.Bank >= 0 && d.Bank <= SaveLimits::kMaxBank);
    Require(d.CardsUpgraded >= 0 && d.CardsUpgraded <= SaveLimits::kBaseChallengeCount);
    Require(d.DialogueIndex >= 0 && d.SlotMachineCoinsSpent >= 0);
    Require(d.PreferredLanguage.size() <= SaveLimits::kMaxLanguageName);
    Require(d.TopScores.size() <= Player::kTopScoreCount);
    for (size_t i = 0; i < d.TopScores.size(); ++i)
        Require(d.TopScores[i] > 0 && (i == 0 || d.TopScores[i - 1] >= d.TopScores[i]));
    std::set<int32_t> banks;
    for (int32_t b : d.UnlockedDialogueBanks) {
        Require(ms::DialogueBankManager::IsValidBank(b));
        Require(banks.insert(b).second);
    }
    Require(d.DialogueIndex <= 2 * static_cast<int32_t>(banks.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = PlayerData::FromJson(text, Limits());
    if (!record)
        return 0;
    CheckRecord(*record);
    // What was accepted is written whole (invalid UTF-8 replaced, never thrown) and reads back, with
    // nothing to repair, to a record that writes the very same file.
    const std::string written = record->ToJson();
    ms::SaveNotes notes;
    const auto again = PlayerData::FromJson(written, Limits(), &notes);
    Require(again.has_value());
    Require(notes.Empty());
    CheckRecord(*again);
    Require(again->ToJson() == written);
    return 0;
}
