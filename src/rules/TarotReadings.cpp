/*
 * Keeps the tarot texts, prices, rewards and card faces in constant tables and looks them up.
 * Searches by challenge scan a table and give null when it has no row; lookups by number check the
 * range first. The pointers and spans handed out refer to the static tables, so callers never free
 * them. FaceOf turns a card into an index for FaceAt, and its -1 for a card without a face makes
 * FaceAt return null.
 */
#include "rules/TarotReadings.h"

#include <array>

namespace ms {

namespace {

using C = CardData::Challenges;
using R = TarotReadings;

constexpr int32_t kPricePerStep = 50;
constexpr int32_t kLastBaseChallenge = static_cast<int32_t>(C::Flush);

// The price grows by 50 for each step past Flush, so a challenge two steps after it costs 2 * 50 =
// 100. TheLovers is the exception and is free.
constexpr int32_t ChallengePrice(C challenge) {
    return challenge == C::TheLovers ? 0
                                     : (static_cast<int32_t>(challenge) - kLastBaseChallenge) * kPricePerStep;
}

constexpr std::array<R::ChallengeReading, 5> kChallengeReadings = {{
    {C::TheLovers, ChallengePrice(C::TheLovers), "TAROT_THELOVERS"},
    {C::TheHermit, ChallengePrice(C::TheHermit), "TAROT_THEHERMIT"},
    {C::TheWheel, ChallengePrice(C::TheWheel), "TAROT_THEWHEEL"},
    {C::TheDevil, ChallengePrice(C::TheDevil), "TAROT_THEDEVIL"},
    {C::HighPriestess, ChallengePrice(C::HighPriestess), "TAROT_THEHIGHPRIESTESS"},
}};

// The position is the reading's number, and the lines stand in the same order as the first sixteen
// entries of kFaces; reordering one table alone would pair a line with another card's name.
constexpr std::array<const char*, R::kPlainReadingCount> kPlainLines = {
    "TAROT_THEMAGICIAN",  "TAROT_STRENGTH",   "TAROT_CHARIOT",    "TAROT_THETOWER",
    "TAROT_DEATH",        "TAROT_THEEMPRESS", "TAROT_THEEMPEROR", "TAROT_TEMPERANCE",
    "TAROT_THEHANGEDMAN", "TAROT_JUSTICE",    "TAROT_THESTAR",    "TAROT_THEMOON",
    "TAROT_THESUN",       "TAROT_JUDGEMENT",  "TAROT_THEWORLD",   "TAROT_THEFOOL",
};

// Rune::Modifiers values; the rules know runes only by number.
constexpr int32_t kRaise = 1, kLower = 2, kJoin = 3, kSplit = 4, kSuit = 5;

// Searched by the challenge in the first column, so the row order does not affect RewardFor.
// TheLovers has no row and therefore gives null.
constexpr std::array<R::Reward, 5> kRewards = {{
    {C::TheHermit, 0, "TAROT_COMPLETE_THEHERMIT", kRaise},
    {C::TheWheel, 1, "TAROT_COMPLETE_THEWHEEL", kLower},
    {C::TheDevil, 4, "TAROT_COMPLETE_THEDEVIL", kSuit},
    {C::HighPriestess, 2, "TAROT_COMPLETE_THEHIGHPRIESTESS", kJoin},
    {C::TheHierophant, 3, "TAROT_COMPLETE_THEHIEROPHANT", kSplit},
}};

// Indexed by position: the plain readings come first, then the challenges from TheLovers to
// TheHierophant. ChallengeFace reaches the second group by adding a fixed offset, so an entry
// inserted before it would shift every challenge to a wrong face.
constexpr std::array<R::Face, R::kFaceCount> kFaces = {{
    {1, "TAROT_NAME_THEMAGICIAN"},
    {8, "TAROT_NAME_STRENGTH"},
    {7, "TAROT_NAME_CHARIOT"},
    {16, "TAROT_NAME_THETOWER"},
    {13, "TAROT_NAME_DEATH"},
    {3, "TAROT_NAME_THEEMPRESS"},
    {4, "TAROT_NAME_THEEMPEROR"},
    {14, "TAROT_NAME_TEMPERANCE"},
    {12, "TAROT_NAME_THEHANGEDMAN"},
    {11, "TAROT_NAME_JUSTICE"},
    {17, "TAROT_NAME_THESTAR"},
    {18, "TAROT_NAME_THEMOON"},
    {19, "TAROT_NAME_THESUN"},
    {20, "TAROT_NAME_JUDGEMENT"},
    {21, "TAROT_NAME_THEWORLD"},
    {0, "TAROT_NAME_THEFOOL"},
    // The tarot challenges, challenge + 11.
    {6, "TAROT_NAME_THELOVERS"},
    {9, "TAROT_NAME_THEHERMIT"},
    {10, "TAROT_NAME_THEWHEEL"},
    {15, "TAROT_NAME_THEDEVIL"},
    {2, "TAROT_NAME_THEHIGHPRIESTESS"},
    {5, "TAROT_NAME_THEHIEROPHANT"},
}};

} // namespace

std::span<const R::ChallengeReading> TarotReadings::ChallengeReadings() {
    return kChallengeReadings;
}

const R::ChallengeReading* TarotReadings::ChallengeReadingFor(Challenges next) {
    for (const ChallengeReading& r : kChallengeReadings)
        if (r.challenge == next)
            return &r;
    return nullptr;
}

const char* TarotReadings::PlainReadingLine(int32_t value) {
    if (value < 0 || value >= kPlainReadingCount)
        return nullptr;
    return kPlainLines[static_cast<size_t>(value)];
}

std::span<const R::Reward> TarotReadings::Rewards() {
    return kRewards;
}

const R::Reward* TarotReadings::RewardFor(Challenges next) {
    for (const Reward& r : kRewards)
        if (r.next == next)
            return &r;
    return nullptr;
}

const R::Face* TarotReadings::FaceAt(int32_t index) {
    if (index < 0 || index >= kFaceCount)
        return nullptr;
    return &kFaces[static_cast<size_t>(index)];
}

int32_t TarotReadings::ChallengeFace(Challenges challenge) {
    const int32_t c = static_cast<int32_t>(challenge);
    // Base challenges come before TheLovers and have no face, and neither does -1, the value for
    // no challenge.
    if (c < static_cast<int32_t>(C::TheLovers) || c > static_cast<int32_t>(C::TheHierophant))
        return -1;
    return c + kChallengeFaceOffset;
}

// A tarot card holds its face index directly in Value, whereas a challenge card's index is derived
// from its Challenge. Other card types show no tarot face.
int32_t TarotReadings::FaceOf(const CardData& card) {
    if (card.CardType == CardData::CardTypes::Tarot)
        return card.Value >= 0 && card.Value < kFaceCount ? card.Value : -1;
    if (card.CardType == CardData::CardTypes::Challenge)
        return ChallengeFace(card.Challenge);
    return -1;
}

} // namespace ms
