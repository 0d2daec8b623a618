#include "boss/BossFixture.h"

#include "engine/UI.h"
#include "game/economy/Bank.h"
#include "game/input/CursorManager.h"
#include "game/progress/Credits.h"
#include "game/scoring/ScoreSheet.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using H = HandScorer::HandTypes;

class BossFight : public test::BossFixture {};

TEST_F(BossFight, TheElderFlushButtonOpensTheFight) {
    Load({});
    MakeSixAces();
    ASSERT_TRUE(InView("elder-flush"));
    EXPECT_FALSE(InView("end-game"));
    Tap("elder-flush");
    EXPECT_EQ(Now(), Status::PhaseOne);
    EXPECT_FALSE(platform->Fog());
    EXPECT_EQ(Music(), MusicManager::MusicType::Boss);
    EXPECT_FALSE(Gates().CanTapDeal);
    ASSERT_TRUE(RunUntil([&] { return Hand() && Hand()->HasDemand() && !TheDeck().IsDealing(); }));
    EXPECT_GT(Game().GetDealsLeft(), 4000);
    EXPECT_TRUE(Gates().CanTapDeal);
    EXPECT_EQ(TheBoss().GetHealth(), 752);
}

} // namespace
} // namespace ms
