/*
 * Exercises one card object at a time: its selection and reveal, its sounds and pulses, the
 * textures and texts it wears, its rune finish and the sheen that sweeps over it. Each test builds
 * its own headless table, makes cards from the deck's template without putting them in the row,
 * calls their methods directly, and reads the result from the animator, the material, the text
 * meshes or the recorded audio. Records are shared pointers, so some tests watch one record
 * through two holders. Effects that run over time need the table to be stepped before they are
 * read.
 */
#include "CardTableFixture.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/cards/CardSheen.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using S = CardData::Suits;
using T = CardData::CardTypes;

// Counts the one-shot calls recorded since the last Clear, each comparison adding 0 or 1. Tests
// clear the record just before the action they measure, so sounds from building the table stay out
// of the count.
size_t OneShots(test::CardTable& t) {
    size_t n = 0;
    for (const auto& call : t.platform.RecordedAudio().Calls())
        n += call.what == "oneshot";
    return n;
}

TEST(Card, AStandardCardCannotBeTappedSelectedAtGameOverButIsForcedOff) {
    test::CardTable t;
    Card& card = t.MakeCardObject(MakeCard(S::Clubs, 5));
    // The card is selected while the game still runs, so that the refused tap below has a
    // selection to leave alone. The flag and the animator's bool have to agree.
    card.TapHandler(true, false, false);
    EXPECT_TRUE(card.IsSelected());
    EXPECT_TRUE(card.m_animator->GetBool("IsSelected"));

    t.gm->m_gameOver = true;
    card.TapHandler(false, false, false);
    EXPECT_TRUE(card.IsSelected()); // a tap no longer changes it
    card.TapHandler(false, true, true);
    EXPECT_FALSE(card.IsSelected()); // the row's deselect-all still does
    // The refusal works both ways: a deselected standard card cannot be tapped back on either.
    card.TapHandler(true, false, false);
    EXPECT_FALSE(card.IsSelected());
}

TEST(Card, TapHandlingByCardType) {
    struct Case {
        CardRef record;
        bool selectableAtGameOver;
    };
    auto tarot = std::make_shared<CardData>(S::Clubs, 3, true);
    auto challenge = std::make_shared<CardData>(CardData::Challenges::TheHermit);
    auto rune = std::make_shared<CardData>();
    // A rune record is a default one with its type set by hand, and it is refused at game over
    // just as a standard card is.
    rune->CardType = T::Rune;
    const Case cases[] = {{tarot, true}, {challenge, true}, {rune, false}};
    for (const Case& c : cases) {
        // A new table for each case keeps the selection and the game-over flag of one case out of
        // the next.
        test::CardTable t;
        t.gm->m_gameOver = true;
        Card& card = t.MakeCardObject(c.record);
        card.TapHandler(true, false, false);
        // The type is printed as a number to tell which case failed.
        EXPECT_EQ(card.IsSelected(), c.selectableAtGameOver) << static_cast<int>(c.record->CardType);
    }
}

TEST(Card, SelectingRevealsAndSoundsButAForcedDeselectIsSilent) {
    test::CardTable t;
    t.player->SFXOn = true;
    Card& card = t.MakeCardObject(MakeCard(S::Hearts, 11));
    EXPECT_FALSE(card.IsRevealed());
    // Drops what building the table and the card recorded, so that the two sounds counted below
    // belong to this one tap.
    t.platform.RecordedAudio().Clear();
    card.TapHandler(true, false, false);
    EXPECT_TRUE(card.IsRevealed());
    EXPECT_EQ(card.m_animator->TriggerCount("Reveal"), 1u);
    EXPECT_EQ(OneShots(t), 2u); // the flip's place sound and the selection sound
    t.platform.RecordedAudio().Clear();
    // The forced form skips the selection sound, so the row can deselect all its cards without a
    // burst of noise.
    card.TapHandler(false, true, true);
    EXPECT_FALSE(card.IsSelected());
    EXPECT_EQ(OneShots(t), 0u);
    // An unchanged selection only sets the bool again.
    card.TapHandler(false, false, false);
    EXPECT_EQ(OneShots(t), 0u);
}

TEST(Card, SoundsAndPulsesFollowTheirSwitches) {
    // Each row gives the sound switch, the vibration switch, then the expected number of sounds
    // and of pulses. The mixed rows show that neither switch affects the other.
    const std::tuple<bool, bool, size_t, size_t> cases[] = {
        {false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 1}, {true, true, 1, 1}};
    for (auto [sfx, vibration, sounds, pulses] : cases) {
        test::CardTable t;
        t.player->SFXOn = sfx;
        t.player->VibrationOn = vibration;
        Card& card = t.MakeCardObject(MakeCard(S::Hearts, 11));
        t.platform.RecordedAudio().Clear();
        // The haptics list is not cleared like the audio record, so the pulses are counted as the
        // growth of the list.
        const size_t pulsesBefore = t.platform.Haptics().size();
        card.PlayCardPlaceSFX();
        EXPECT_EQ(OneShots(t), sounds);
        EXPECT_EQ(t.platform.Haptics().size() - pulsesBefore, pulses);
        if (sounds) {
            // The last call is read only in the cases that expect a sound, since back() on an
            // empty list is undefined. Searching with rfind from position 0 can match only at the
            // start, so a result of 0 means the clip's name begins with the prefix; the rest of
            // the name is left open.
            const std::string& clip = t.platform.RecordedAudio().Calls().back().clip;
            EXPECT_EQ(clip.rfind("card_place_", 0), 0u) << clip;
        }
    }
}

TEST(Card, GoldTextsShowOnlyTheModifiersThatCount) {
    test::CardTable t;
    // The last two arguments are the deal and the score modifier. A modifier of 0 leaves its text
    // empty, and a score modifier of 2 reads as 4X, not 2X.
    Card& card = t.MakeCardObject(MakeCard(S::Spades, 8, 2, 0));
    EXPECT_EQ(card.m_dealTextMesh->text, "+2 Deals");
    EXPECT_EQ(card.m_scoreTextMesh->text, "");
    card.SetCardData(MakeCard(S::Spades, 8, 0, 2));
    EXPECT_EQ(card.m_dealTextMesh->text, "");
    EXPECT_EQ(card.m_scoreTextMesh->text, "4X Score");
    // Gold cards wear the gold edge; plain ones do not.
    EXPECT_EQ(card.m_meshRenderer->material->GetFloat(art::kGoldTrimProp), 1.f);
    // Going back to a plain record on the same card shows that the gold edge is taken off again
    // and not left over from the record before.
    card.SetCardData(MakeCard(S::Spades, 8, 0, 0));
    EXPECT_EQ(card.m_meshRenderer->material->GetFloat(art::kGoldTrimProp), 0.f);
    card.SetCardData(MakeCard(S::Spades, 8, 0, 2));
    // A missing record changes nothing.
    card.SetCardData(nullptr);
    // The gold record set just before the null one is still in place, so its modifier of 2 can
    // still be read.
    EXPECT_EQ(card.GetCardData()->ScoreModifier, 2);
}

TEST(Card, TheSameRecordAtTheCasinoKeepsItsFrontAndGainsTheOverlays) {
    test::CardTable t;
    auto record = MakeCard(S::Diamonds, 12);
    Card& atTable = t.MakeCardObject(record);
    // The location changes between the two cards: the first already has its table look and keeps
    // it, while the second is made afterwards and picks up the casino's.
    t.gm->m_location = GameManager::Location::Casino;
    Card& atCasino = t.MakeCardObject(record);
    const Material& table = *atTable.m_meshRenderer->material;
    const Material& casino = *atCasino.m_meshRenderer->material;
    // Fronts are numbered by suit times 13 plus value minus 2, so the queen of Diamonds is 13 + 12
    // - 2 = 23.
    EXPECT_EQ(table.GetTexture(art::kCardFrontProp), art::CardFrontTexture(1 * 13 + 12 - 2));
    EXPECT_EQ(casino.GetTexture(art::kCardFrontProp), table.GetTexture(art::kCardFrontProp));
    // The two cards show one record but must not share a material, or the casino's mask would turn
    // up on the table's card too.
    EXPECT_FALSE(table.HasTexture(art::kCardMaskProp));
    EXPECT_EQ(casino.GetTexture(art::kCardMaskProp), art::kCasinoCardMask);
    EXPECT_EQ(casino.GetTexture(art::kCardTextureProp), art::kCasinoCardTexture);
    EXPECT_EQ(atCasino.m_backMeshRenderer->material->GetTexture(art::kCardBaseProp), art::kCasinoCardBacker);
    EXPECT_EQ(atTable.m_backMeshRenderer->material->GetTexture(art::kCardBaseProp), art::kTableBack);
}

TEST(Card, FacesOfChallengeAndTarotCards) {
    test::CardTable t;
    Card& base = t.MakeCardObject(std::make_shared<CardData>(CardData::Challenges::Flush));
    EXPECT_EQ(base.m_meshRenderer->material->GetTexture(art::kCardFrontProp), art::ChallengeFrontTexture(4));
    // A challenge of this kind takes the gold backer as the base of its face, while its back stays
    // the ordinary table back.
    EXPECT_EQ(base.m_meshRenderer->material->GetTexture(art::kCardBaseProp), art::kGoldBacker);
    EXPECT_EQ(base.m_backMeshRenderer->material->GetTexture(art::kCardBaseProp), art::kTableBack);

    Card& tarotChallenge = t.MakeCardObject(std::make_shared<CardData>(CardData::Challenges::TheDevil));
    EXPECT_EQ(tarotChallenge.m_meshRenderer->material->GetTexture(art::kCardFrontProp),
              art::TarotFrontTexture(8 + 11));
    // This compares the material itself and not a texture in it: the back has to be the card's own
    // tarot backer.
    EXPECT_EQ(tarotChallenge.m_backMeshRenderer->material, tarotChallenge.m_tarotBacker);

    Card& tarot = t.MakeCardObject(std::make_shared<CardData>(S::Clubs, 15, true));
    // A tarot record's value is the number of its front as it stands, without the suit term of the
    // standard fronts.
    EXPECT_EQ(tarot.m_meshRenderer->material->GetTexture(art::kCardFrontProp), art::TarotFrontTexture(15));
    EXPECT_EQ(tarot.m_backMeshRenderer->material, tarot.m_tarotBacker);

    // No challenge, or a rune card: the face stays as it was.
    Card& plain = t.MakeCardObject(MakeCard(S::Clubs, 2));
    // Keeping the material object means that swapping it for one that merely looks the same would
    // fail the check as well.
    auto before = plain.m_meshRenderer->material;
    plain.SetCardData(std::make_shared<CardData>(CardData::Challenges::None));
    EXPECT_EQ(plain.m_meshRenderer->material, before);
    // A blank record has no front in the art: it shows without one rather than failing.
    Card& blank = t.MakeCardObject(std::make_shared<CardData>());
    EXPECT_FALSE(blank.m_meshRenderer->material->HasTexture(art::kCardFrontProp));
}

TEST(Card, TheRuneFinishScrollsAndWraps) {
    test::CardTable t;
    Card& card = t.MakeCardObject(MakeCard(S::Clubs, 6));
    // The speed is the offset gained per second on both axes. At 0.6 the first second stays below
    // the wrap at 1 and the second one passes it, so both cases are seen. The sum of 60 float
    // steps is not exact, hence the tolerance.
    card.m_speed = 0.6f;
    card.AffectByRune();
    // The mark goes into the record as well as onto the card, which is how the finish reaches
    // another card further down.
    EXPECT_TRUE(card.GetCardData()->RuneAffected);
    EXPECT_FLOAT_EQ(card.m_meshRenderer->material->GetFloat(art::kParallaxBlendProp), 1.f);
    t.Step(60); // one second: 0.6
    glm::vec2 offset = card.m_meshRenderer->material->GetTextureOffset(art::kCardBaseProp);
    EXPECT_NEAR(offset.x, 0.6f, 1e-3f);
    EXPECT_NEAR(offset.y, 0.6f, 1e-3f);
    t.Step(60); // 1.2 wraps to 0.2
    offset = card.m_meshRenderer->material->GetTextureOffset(art::kCardBaseProp);
    EXPECT_NEAR(offset.x, 0.2f, 1e-3f);
    // A rune-marked record brings the finish to whichever card shows it next.
    Card& other = t.MakeCardObject(card.GetCardData());
    EXPECT_TRUE(other.IsRuneAffected());
}

TEST(Card, TwoHoldersOfOneRecordSeeEachOthersChange) {
    test::CardTable t;
    auto record = MakeCard(S::Hearts, 10, 1, 0);
    t.player->m_goldCards.push_back(record);
    Card& card = t.MakeCardObject(record);
    card.GetCardData()->DealModifier = 3;
    EXPECT_EQ(t.player->m_goldCards.back()->DealModifier, 3);
    // The rise is written into the shared record. If the card were given a new record instead, the
    // gold list would still say 10 and lose touch with the card.
    card.IncrementCard(true);
    EXPECT_EQ(t.player->m_goldCards.back()->Value, 11);
}

TEST(Card, RevealNeedsAnAnimationAndHappensOnce) {
    test::CardTable t;
    Card& card = t.MakeCardObject(MakeCard(S::Hearts, 3));
    // The second call finds the card revealed already and must not fire the trigger again, or the
    // flip would play twice.
    card.Reveal();
    card.Reveal();
    EXPECT_EQ(card.m_animator->TriggerCount("Reveal"), 1u);
    card.Disappear();
    card.DestroyCard();
    EXPECT_EQ(card.m_animator->TriggerCount("Disappear"), 1u);
    EXPECT_EQ(card.m_animator->TriggerCount("Destroy"), 1u);

    // A card built from the bare component has no animator. Reveal and SelectCard then have to
    // return without setting their flags, so that a card never counts as revealed with nothing to
    // show it.
    Card& bare = t.scene->CreateObject("bare").AddComponent<Card>();
    bare.SetCardData(MakeCard(S::Hearts, 3));
    bare.Reveal();
    bare.SelectCard(true, false);
    EXPECT_FALSE(bare.IsRevealed());
    EXPECT_FALSE(bare.IsSelected());
}

TEST(CardSheen, SweepsUntilStoppedAndFinishesTheSweepItIsIn) {
    test::CardTable t;
    Card& card = t.MakeCardObject(MakeCard(S::Hearts, 3));
    CardSheen& sheen = CardSheen::StartOn(card.gameObject(), card.m_meshRenderer);
    t.Step(); // the new component starts
    t.Advance(CardSheen::kSweepSeconds / 2);
    // Half-way through the sweep the pan should be near 0.5. The bounds are wide, so the test does
    // not depend on the exact curve or on how the time rounds to frames.
    const float mid = card.m_meshRenderer->material->GetFloat(art::kSheenPanProp);
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 0.7f);
    // A stop in mid-sweep is only a request: the sheen still counts as sweeping until the pan
    // reaches 1, so the band never vanishes half-way across the card.
    CardSheen::StopOn(card.gameObject());
    EXPECT_TRUE(sheen.IsSweeping());
    t.Advance(CardSheen::kSweepSeconds / 2 + 0.1);
    EXPECT_FALSE(sheen.IsSweeping());
    EXPECT_FLOAT_EQ(card.m_meshRenderer->material->GetFloat(art::kSheenPanProp), 1.f);

    // Starting again restarts the sweep on the same component; a stop at the end position is at once.
    EXPECT_EQ(&CardSheen::StartOn(card.gameObject(), card.m_meshRenderer), &sheen);
    EXPECT_FLOAT_EQ(sheen.Pan(), 0.f);
    // No stop has been asked for this time, so reaching the end does not finish the sheen: 0.05 s
    // later the pan rests at 1 and it still counts as sweeping.
    t.Advance(CardSheen::kSweepSeconds + 0.05);
    EXPECT_FLOAT_EQ(sheen.Pan(), 1.f);
    EXPECT_TRUE(sheen.IsSweeping());
    sheen.StopSheen();
    EXPECT_FALSE(sheen.IsSweeping());
}

} // namespace
} // namespace ms
