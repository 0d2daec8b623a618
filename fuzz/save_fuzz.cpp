// The save-file loader on arbitrary text: it never crashes, and whatever it accepts satisfies what the
// rest of the game relies on and writes back to a file that reads to the same record.
#include "game/progress/Player.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using ms::CardData;
using ms::CardRef;
using ms::Player;

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

void CheckCard(const CardRef& c) {
    Require(c != nullptr);
    Require(c->Value >= CardData::MinValue && c->Value <= CardData::MaxValue);
    Require(static_cast<int32_t>(c->Suit) >= 0 && static_cast<int32_t>(c->Suit) <= 3);
    Require(static_cast<int32_t>(c->CardType) >= 0 && static_cast<int32_t>(c->CardType) <= 3);
    Require(static_cast<int32_t>(c->Challenge) >= -1 && static_cast<int32_t>(c->Challenge) <= 10);
    Require(c->DealModifier >= 0 && c->DealModifier <= Player::PlayerData::kMaxModifier);
    Require(c->ScoreModifier >= 0 && c->ScoreModifier <= Player::PlayerData::kMaxModifier);
}

void CheckRecord(const Player::PlayerData& d) {
    Require(d.DisplayedCards.size() == Player::kDisplayedCardCount);
    size_t cards = 0;
    bool gap = false;
    for (const auto& c : d.DisplayedCards) {
        if (c) {
            Require(!gap); // cards first, then empty slots
            CheckCard(c);
            ++cards;
        } else {
            gap = true;
        }
    }
    for (const auto& c : d.DeckCards)
        CheckCard(c);
    for (const auto& c : d.GoldCards)
        CheckCard(c);
    if (d.AdditionalCardData) {
        CheckCard(d.AdditionalCardData);
        Require(d.AdditionalCardIndex >= 0 && static_cast<size_t>(d.AdditionalCardIndex) < cards);
    } else {
        Require(d.AdditionalCardIndex == -1);
    }
    for (const auto& [hand, score] : d.ScoredHands) {
        Require(ms::HandScorer::IsValidHandType(hand));
        Require(score >= 0);
    }
    for (int32_t c : d.CompletedChallenges)
        Require(c >= 0 && c <= 10);
    Require(d.TrackedChallenge >= -1 && d.TrackedChallenge <= 10);
    Require(d.TrackedTarotChallenge >= -1 && d.TrackedTarotChallenge <= 10);
    Require(d.DealCount >= 0 && d.CardsDealtThisGame >= 0 && d.GamesPlayed >= 0 && d.BaseScore >= 0);
    Require(d.DialogueIndex >= 0 && d.CardsUpgraded >= 0 && d.SlotMachineCoinsSpent >= 0);
    Require(d.TopScores.size() <= Player::kTopScoreCount);
    for (size_t i = 0; i < d.TopScores.size(); ++i)
        Require(d.TopScores[i] > 0 && (i == 0 || d.TopScores[i - 1] >= d.TopScores[i]));
    for (auto b : d.UnlockedDialogueBanks)
        Require(ms::DialogueBankManager::IsValidBank(static_cast<int32_t>(b)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ms::SaveLimits limits = Player::BaseSaveLimits();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = Player::PlayerData::FromJson(text, limits);
    if (!record)
        return 0;
    CheckRecord(*record);
    // What was accepted is written whole (invalid UTF-8 replaced, never thrown) and reads back to a
    // record that writes the very same file.
    const std::string written = record->ToJson();
    const auto again = Player::PlayerData::FromJson(written, limits);
    Require(again.has_value());
    CheckRecord(*again);
    Require(again->ToJson() == written);
    return 0;
}
