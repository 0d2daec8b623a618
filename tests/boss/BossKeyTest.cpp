/*
 * Checks how the stones of the boss key react to the Aces on the table, and when the fight is
 * offered in place of the ordinary end-game button. A test loads a save, sets the row or splits a
 * card, and gets the scores raised; it then reads the stones, the hum and the button. Stones wake
 * in order, one for each Ace, and the hum grows louder with the count. A sixth Ace has to come
 * from the split rune, because the row itself has five slots.
 */
#include "boss/BossFixture.h"

#include "engine/AudioSource.h"
#include "engine/UI.h"
#include "game/scoring/ScoreSheet.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

class BossKeyTable : public test::BossFixture {
protected:
    BossKey& Key() { return S().Get<BossKey>(); }
    // Counts by the snapped flag, which does not depend on trembling: once the boss is beaten all
    // six stones count here while they stand still.
    int Awake() {
        int n = 0;
        for (StoneRotator* stone : Key().m_stones)
            n += stone->m_isSnapped ? 1 : 0;
        return n;
    }
    bool Offered() { return Sheet().m_elderFlushButton->gameObject().ActiveInHierarchy(); }
    // PutRow sets the cards and raises nothing itself, so tests call this after it to let the key
    // see the new row.
    void Rescore() { Game().UpdateScores.Raise(&Game()); }
};

TEST_F(BossKeyTable, SixAcesWithTheKeyOfferTheFightAndNothingLessDoes) {
    struct Case {
        const char* name;
        bool key;
        const char* row;
        bool split; // the split rune on slot 4 (a 2 gives two Aces)
        int awake;
        bool offered;
    };
    const Case cases[] = {
        {"six Aces, the sixth split off", true, "AS AH AD AC 2S", true, 6, true},
        {"five Aces", true, "AS AH AD AC AS", false, 5, false},
        {"five Aces and a split King", true, "AS AH AD AC KS", true, 4, false},
        {"three Aces", true, "AS 9H AD 4C AC", false, 3, false},
        {"six Aces without the key", false, "AS AH AD AC 2S", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing a fresh save and reloading for each case keeps stones woken by one row from
        // counting in the next.
        Load({.bossKey = c.key});
        PutRow(c.row);
        Rescore();
        if (c.split)
            MakeSixAces();
        EXPECT_EQ(Awake(), c.awake);
        EXPECT_EQ(Offered(), c.offered);
        EXPECT_EQ(InView("elder-flush"), c.offered);
        EXPECT_EQ(InView("end-game"), !c.offered);
        EXPECT_EQ(S().Find<BossKey>()->gameObject().ActiveInHierarchy(), c.key);
    }
}

TEST_F(BossKeyTable, TheStonesTrembleAndTheHumRisesWithTheAces) {
    Load({});
    PutRow("AS 9H AD 4C AC");
    Rescore();
    EXPECT_NEAR(Key().m_currentDamper, 0.0255f, 1e-6f);
    // Waking goes by the number of Aces, not by their slots: they lie in slots 0, 2 and 4, yet
    // stones 0 to 2 get the damper.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(Key().m_stones[static_cast<size_t>(i)]->m_damper, i < 3 ? 0.0255f : 0.f, 1e-6f) << i;
    AudioSource& hum = *Key().m_audioSource;
    EXPECT_TRUE(hum.IsPlaying());
    EXPECT_NEAR(hum.volume, 0.3f, 1e-6f);
    EXPECT_NEAR(hum.pitch, 1.3f, 1e-6f);
    // An awake stone trembles about its place; a sleeping one stays put.
    StoneRotator& first = *Key().m_stones[0];
    StoneRotator& last = *Key().m_stones[5];
    Advance(0.5);
    EXPECT_NE(first.gameObject().localPosition, first.m_originalPosition);
    EXPECT_LE(glm::length(first.gameObject().localPosition - first.m_originalPosition), 0.0255f + 1e-5f);
    EXPECT_EQ(last.gameObject().localPosition, last.m_originalPosition);
    // Fewer Aces put the stones past them back to sleep; none stills the hum.
    PutRow("AS 9H 5D 4C 8C");
    Rescore();
    EXPECT_EQ(Awake(), 1);
    EXPECT_EQ(Key().m_stones[1]->gameObject().localPosition, Key().m_stones[1]->m_originalPosition);
    PutRow("2S 9H 5D 4C 8C");
    Rescore();
    EXPECT_EQ(Awake(), 0);
    EXPECT_FALSE(hum.IsPlaying());
}

TEST_F(BossKeyTable, AnEmptySlotWakesOnlyTheAcesBeforeIt) {
    Load({});
    Rescore();
    ASSERT_EQ(Awake(), 4);
    const float damper = Key().m_currentDamper;
    // The third card gone: the two Aces before it are still awake, the rest is left as it was.
    Row().DiscardCard(2);
    // The offer is switched on by hand, so finding it off afterwards shows that the rescore
    // withdrew it even though the count broke off at the gap.
    Sheet().ElderFlushValid(true);
    Rescore();
    EXPECT_EQ(Awake(), 4);
    EXPECT_FLOAT_EQ(Key().m_currentDamper, damper);
    EXPECT_FALSE(Offered()) << "the ordinary end-game button comes back";
}

TEST_F(BossKeyTable, TheCasinoAndASilencedTableChangeWhatReacts) {
    Load({.sfx = false});
    PutRow("AS AH AD 4C 9C");
    Rescore();
    EXPECT_EQ(Awake(), 3) << "with sound off the stones still wake";
    EXPECT_FALSE(Key().m_audioSource->IsPlaying()) << "but no hum starts";
    // The stones are put to sleep first; otherwise the three already awake would hide whether the
    // casino rescore woke them.
    for (StoneRotator* stone : Key().m_stones)
        stone->Reset();
    Game().m_playingLocationCasino = true;
    Rescore();
    EXPECT_EQ(Awake(), 0) << "at the casino nothing reacts";
}

TEST_F(BossKeyTable, AfterTheBossIsBeatenTheStonesWakeButNeitherTrembleNorHum) {
    Load({.beatBoss = true});
    MakeSixAces();
    EXPECT_EQ(Awake(), 6);
    EXPECT_TRUE(Offered()) << "the fight is still offered";
    EXPECT_FALSE(Key().m_audioSource->IsPlaying());
    // Half a second is the same wait after which a stone is found out of place while the boss is
    // still unbeaten.
    Advance(0.5);
    for (StoneRotator* stone : Key().m_stones)
        EXPECT_EQ(stone->gameObject().localPosition, stone->m_originalPosition);
}

TEST_F(BossKeyTable, TheOpeningFadesTheHumOutFrameByFrame) {
    Load({});
    MakeSixAces();
    AudioSource& hum = *Key().m_audioSource;
    ASSERT_TRUE(hum.IsPlaying());
    ASSERT_NEAR(hum.volume, 0.6f, 1e-6f);
    Tap("elder-flush");
    Advance(1.3); // the fade starts 1.25 s into the opening, 0.004 a frame
    EXPECT_GT(hum.volume, 0.f);
    EXPECT_LT(hum.volume, 0.6f);
    // From 0.6 at 0.004 a frame the fade takes 150 frames, or 2.5 s at 60 frames a second. Begun
    // at 1.25 s it ends near 3.75 s, and 3.9 s have passed here.
    Advance(2.6);
    EXPECT_FALSE(hum.IsPlaying());
    for (StoneRotator* stone : Key().m_stones)
        EXPECT_EQ(stone->m_damper, 0.f);
}

} // namespace
} // namespace ms
