#include "progress/SaveFileFormat.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using H = HandScorer::HandTypes;
using Json = nlohmann::ordered_json;

struct CardFace {
    CardData::Suits suit;
    int32_t value;
    int32_t deals;
    int32_t score;
    bool operator==(const CardFace&) const = default;
};

CardFace FaceOf(const CardRef& c) {
    return {c->Suit, c->Value, c->DealModifier, c->ScoreModifier};
}

// The whole table: a game saved in the middle of a hand comes back exactly when the scene starts again.
class SaveResume : public test::TableFixture {
protected:
    void SetUp() override { Settle(); }

    std::string SaveFile() {
        return Storage::ReadFile(platform->GetStorage().PathOf(Player::GetSaveFileName())).value_or("");
    }
    std::vector<CardFace> RowFaces() {
        std::vector<CardFace> faces;
        for (int slot = 0; slot < CardDisplay::kSlotCount; ++slot)
            if (Card* c = Row().GetCard(slot))
                faces.push_back(FaceOf(c->GetCardData()));
        return faces;
    }
    std::vector<CardFace> DeckFaces() {
        std::vector<CardFace> faces;
        for (const auto& c : TheDeck().Cards)
            faces.push_back(FaceOf(c));
        return faces;
    }
};

TEST_F(SaveResume, AGameSavedMidHandWithASplitCardComesBackExactly) {
    ASSERT_EQ(RowFaces().size(), 5u);
    // A split card in slot 2, a gold card in the row, tracked challenges, a sheet with a written row and
    // two rows looked up but not written, a carried-over base score, and chips.
    Card* split = Row().GetCard(2);
    ASSERT_NE(split, nullptr);
    Card* half = split->SplitCard();
    ASSERT_NE(half, nullptr);
    Row().SetAdditionalCard(2, half);
    // As the split rune leaves them: a rune's cards may show faces the pile holds too.
    split->AffectByRune();
    half->AffectByRune();
    Row().GetCard(4)->GetCardData()->DealModifier = 1;
    Game().UpdateTrackedChallenge(static_cast<int32_t>(CardData::Challenges::ThreeOfAKind));
    Game().UpdateTarotChallenge(static_cast<int32_t>(CardData::Challenges::TheHermit));
    Sheet().ScoreHand(H::Varnel, 31);
    Sheet().CheckIfHandScored(H::Flush);
    Sheet().CheckIfHandScored(H::RoyalFlush);
    Sheet().m_baseScore = 500;
    Game().m_cardsDealtThisGame = 200; // a score carried over needs the hands of a full sheet before it
    Game().SetDealsLeft(1);
    ThePlayer().Bank = 321;
    Advance(1.0);

    const std::vector<CardFace> row = RowFaces();
    const CardFace additional = FaceOf(half->GetCardData());
    const std::vector<CardFace> deck = DeckFaces();
    const auto sheet = Sheet().GetScoredHands();
    ASSERT_EQ(sheet.at(H::Flush), 0);
    const int32_t cardsDealt = Game().GetCardsDealtThisGame();
    ThePlayer().CanSave = true;
    ThePlayer().SavePlayerData();

    // The file the game wrote, member by member.
    const Json j = Json::parse(SaveFile());
    ASSERT_EQ(j.size(), test::kSaveFileMembers.size());
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        EXPECT_EQ(it.key(), test::kSaveFileMembers[i].first);
        const auto type =
            it->type() == Json::value_t::number_unsigned ? Json::value_t::number_integer : it->type();
        EXPECT_EQ(type, test::kSaveFileMembers[i].second) << it.key();
    }
    ASSERT_EQ(j["DisplayedCards"].size(), 5u);
    for (size_t slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(j["DisplayedCards"][slot]["Value"], row[slot].value);
        EXPECT_EQ(j["DisplayedCards"][slot]["Suit"], static_cast<int32_t>(row[slot].suit));
        EXPECT_EQ(j["DisplayedCards"][slot]["HumanValue"],
                  CardData(row[slot].suit, row[slot].value, 0, 0).HumanValue());
    }
    EXPECT_EQ(j["AdditionalCardIndex"], 2);
    EXPECT_EQ(j["AdditionalCardData"]["Value"], additional.value);
    EXPECT_EQ(j["DeckCards"].size(), deck.size());
    EXPECT_EQ(j["DealCount"], 1);
    EXPECT_EQ(j["CardsDealtThisGame"], cardsDealt);
    EXPECT_EQ(j["TrackedChallenge"], 2);
    EXPECT_EQ(j["TrackedTarotChallenge"], 6);
    EXPECT_EQ(j["ScoredHands"]["Varnel"], 31);
    EXPECT_EQ(j["ScoredHands"]["Flush"], 0);
    EXPECT_EQ(j["BaseScore"], 500);
    EXPECT_EQ(j["Bank"], 321);
    EXPECT_EQ(j["GameOver"], false);
    EXPECT_EQ(j["PreferredLanguage"], "English");

    Reload();
    Settle();
    Advance(1.5);
    EXPECT_EQ(RowFaces(), row);
    const auto [slot, card] = Row().GetAdditionalCard();
    EXPECT_EQ(slot, 2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(FaceOf(card), additional);
    EXPECT_EQ(DeckFaces(), deck);
    // Restoring grants no extra deals for the gold card put back.
    EXPECT_EQ(Game().GetDealsLeft(), 1);
    EXPECT_EQ(Game().GetCardsDealtThisGame(), cardsDealt);
    EXPECT_EQ(Game().m_trackedChallenge, 2);
    EXPECT_EQ(Game().m_trackedTarotChallenge, 6);
    EXPECT_EQ(ThePlayer().TrackedChallenge, CardData::Challenges::ThreeOfAKind);
    EXPECT_EQ(Sheet().GetScoredHands(), sheet);
    EXPECT_EQ(Sheet().BaseScore(), 500);
    EXPECT_EQ(Sheet().TotalScore(), 531);
    EXPECT_EQ(ThePlayer().Bank, 321);
    EXPECT_FALSE(Game().IsGameOver());
}

TEST_F(SaveResume, ASaveDuringADealIsDroppedAndTheDealsEndSavesTheNewRow) {
    const std::string before = SaveFile();
    ASSERT_FALSE(before.empty()); // the first deal of the game saved
    const std::vector<CardFace> oldRow = RowFaces();
    TheDeck().DealCards();
    ASSERT_TRUE(TheDeck().IsDealing());
    Advance(0.2);
    ASSERT_TRUE(TheDeck().IsDealing());
    ThePlayer().SavePlayerData();
    EXPECT_EQ(SaveFile(), before);

    Settle();
    const std::vector<CardFace> newRow = RowFaces();
    ASSERT_NE(newRow, oldRow);
    const Json j = Json::parse(SaveFile());
    for (size_t slot = 0; slot < 5; ++slot)
        EXPECT_EQ(j["DisplayedCards"][slot]["Value"], newRow[slot].value);
    EXPECT_EQ(j["DealCount"], Game().GetDealsLeft());
}

TEST_F(SaveResume, NoSaveWritesAHalfDealtRestoredRow) {
    // A save point reached while the saved row is still being dealt back must not write it half done.
    ThePlayer().CanSave = true;
    ThePlayer().SavePlayerData();
    const std::string saved = SaveFile();
    Reload();
    for (int i = 0; i < 30; ++i) {
        runner->Step();
        ThePlayer().CanSave = true;
        ThePlayer().SavePlayerData();
    }
    Settle();
    const Json before = Json::parse(saved), after = Json::parse(SaveFile());
    EXPECT_EQ(after["DisplayedCards"], before["DisplayedCards"]);
    EXPECT_EQ(after["DeckCards"], before["DeckCards"]);
}

} // namespace
} // namespace ms
