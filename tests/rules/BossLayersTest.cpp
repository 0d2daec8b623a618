#include "rules/BossLayers.h"
#include "rules/CardNotation.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

std::vector<CardRef> Row(const std::string& line) {
    std::vector<CardRef> cards;
    std::string error;
    EXPECT_TRUE(CardNotation::ParseHand(line, cards, error)) << error;
    return cards;
}

TEST(BossLayers, EachLayersTargetAsTheRowReadsIt) {
    struct Case {
        int layer;
        const char* row; // row order: a split-off card first
        bool met;
    };
    const Case cases[] = {
        {0, "AH 5H 9H 2H KH", true},     {0, "AS 5S 9S 2S KS", false},   // a flush, but not of Hearts
        {0, "AH 5H 9H 2H KS", false},    {0, "AH AH 5H 9H 5C AH", true}, // five Hearts of six, led by a Heart
        {0, "5C AH 5H 9H 2H AH", false},                                 // five Hearts, but a Club leads
        {1, "6C 6D 6S KH KD", true},     {1, "6C 6D KS KH KD", false},   // two 6s and three Kings
        {1, "6D KH KH 6D 6D AS", true},  {2, "QC QD QH QS QD", true},     {2, "QC QD QH QS KD", false},
        {3, "AC AS AD AD AD AC", true},  {3, "AS AD AH AC AD", false},    // five cards can never be six Aces
        {3, "AC AS AD AD AD KC", false}, {4, "AC AS AD AD AD AC", false}, // every layer gone: nothing is met
        {-1, "AH 5H 9H 2H KH", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layer) + ": " + c.row);
        EXPECT_EQ(BossLayers::IsMet(c.layer, Row(c.row)), c.met);
    }
}

TEST(BossLayers, AnEmptySlotIsNoCard) {
    auto row = Row("6C 6D 6S KH KD");
    row[0] = nullptr;
    EXPECT_FALSE(BossLayers::IsMet(1, row));
    EXPECT_FALSE(BossLayers::IsMet(0, {}));
}

TEST(BossLayers, TheRedrawRunesCardForEachLayer) {
    const char* best[] = {"5H", "6D", "QD", "AD"};
    for (int layer = 0; layer < BossLayers::kLayerCount; ++layer)
        EXPECT_EQ(CardNotation::Format(BossLayers::BestCard(layer)), best[layer]);
    const CardRef blank = BossLayers::BestCard(4);
    EXPECT_EQ(blank->Value, 0);
    EXPECT_EQ(blank->Suit, CardData::Suits::Clubs);
    EXPECT_EQ(blank->Challenge, CardData::Challenges::None);
    EXPECT_NE(BossLayers::BestCard(0), BossLayers::BestCard(0)) << "a new record each time";
}

} // namespace
} // namespace ms
