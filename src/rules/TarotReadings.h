#pragma once
#include "rules/CardData.h"

#include <cstdint>
#include <span>

namespace ms {

// What the tarot reader sells and pays: the five challenge readings in the order she offers them,
// with their prices and lines; the sixteen plain readings that follow, each with its line; the rune
// each completed challenge earns; and the 22 faces of her deck with their numbers and names.
class TarotReadings {
public:
    using Challenges = CardData::Challenges;

    // Once the five challenges are done, every reading is a plain one at this price.
    static constexpr int32_t kPlainReadingPrice = 10;
    static constexpr int32_t kPlainReadingCount = 16;
    // The deck: the 16 plain readings' faces, then the six tarot challenges' (challenge + 11).
    static constexpr int32_t kFaceCount = 22;
    static constexpr int32_t kChallengeFaceOffset = 11;

    struct ChallengeReading {
        Challenges challenge;
        int32_t price;       // (challenge - 4) x 50, the first one free
        const char* lineKey; // said when it is bought, and at every visit while it is played
    };
    // Earned by the challenge completed before `next` (the next tarot once it has been added).
    struct Reward {
        Challenges next;
        int32_t rewardIndex;  // the reward object: 0 raise, 1 lower, 2 join, 3 split, 4 suit
        const char* lineKey;  // said when it is collected
        int32_t runeModifier; // the rune granted, as its Rune::Modifiers value
    };
    struct Face {
        int32_t number;      // the card's number in a reader's deck (The Fool is 0)
        const char* nameKey; // its name, printed on the card
    };

    // The challenge readings in the order they are offered.
    static std::span<const ChallengeReading> ChallengeReadings();
    // The reading offered while `next` is the next tarot; none when a plain reading is offered.
    static const ChallengeReading* ChallengeReadingFor(Challenges next);
    // The plain reading of card `value` (0-15): its line; null for any other value.
    static const char* PlainReadingLine(int32_t value);
    // The rewards, in the order they are earned.
    static std::span<const Reward> Rewards();
    // The reward waiting while `next` is the next tarot; none for any other value.
    static const Reward* RewardFor(Challenges next);
    // Face `index` of the deck (0-21); none outside it.
    static const Face* FaceAt(int32_t index);
    // The face a tarot challenge's card shows; -1 for anything but a tarot challenge.
    static int32_t ChallengeFace(Challenges challenge);
    // The face a card of her deck shows (a tarot card or a tarot challenge); -1 for any other card.
    static int32_t FaceOf(const CardData& card);
};

} // namespace ms
