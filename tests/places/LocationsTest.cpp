/*
 * Walks the player between the poker table, the bar, the settings, the tarot table and the casino,
 * and checks what each walk does to the camera, the signs in view, the cards and the score sheet.
 * An accepted tap on a sign changes the location at once and takes a lock for about a second,
 * during which the camera glides over and further moves are refused. Tests that care about that
 * second tap the sign and advance the clock by hand; the others use GoTo. The casino and the tarot
 * table stay shut until Unlock(), so tests that go there call it first.
 */
#include "support/SaloonFixture.h"

#include "engine/Animator.h"
#include "engine/UI.h"
#include "game/flow/Table.h"
#include "game/progress/Credits.h"
#include "game/scoring/HandScorer.h"
#include "scene/SaloonLayout.h"
#include "scene/TableLayout.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ms {
namespace {

using H = HandScorer::HandTypes;

class Locations : public test::SaloonFixture {
protected:
    void SetUp() override { Settle(); }
};

TEST_F(Locations, TwoTapsWithinTheLockMoveOnce) {
    ThePlayer().m_hasSeenShopIntro = true; // no word from the barkeep holds the taps
    ASSERT_TRUE(TapSign(Location::Shop));
    // The location changes with the tap itself, long before the camera arrives.
    EXPECT_EQ(Game().m_location, Location::Shop);
    EXPECT_TRUE(Game().IsChangingLocations());
    // The bar's sign back to the table is in view once the camera is there, still within the second.
    Advance(0.9);
    // TapSign only reports that the press found the sign. The move is still refused by the lock,
    // as the unchanged location shows.
    ASSERT_TRUE(TapSign(Location::Table));
    EXPECT_EQ(Game().m_location, Location::Shop);
    // 0.9 and 0.15 make 1.05 seconds since the first tap, just past the lock.
    Advance(0.15);
    EXPECT_FALSE(Game().IsChangingLocations());
    ASSERT_TRUE(TapSign(Location::Table));
    EXPECT_EQ(Game().m_location, Location::Table);
}

TEST_F(Locations, TheTargetsInViewAreThoseOfThePlace) {
    auto has = [&](const std::string& name) {
        // The list is fetched on each call because it changes with every walk.
        const auto names = PlacesInView();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    EXPECT_TRUE(has("sign Shop"));
    EXPECT_FALSE(has("sign Table"));
    GoTo(Location::Shop);
    for (const char* name : {"sign Table", "sign Settings", "sign Tarot", "sign Casino"})
        EXPECT_TRUE(has(name)) << name;
    EXPECT_FALSE(has("sign Shop"));
    GoTo(Location::Settings);
    EXPECT_TRUE(has("settings Music"));
    EXPECT_TRUE(has("settings Quit"));
    EXPECT_FALSE(has("settings Vibration")) << "nothing here can vibrate";
    EXPECT_TRUE(has("sign Shop")) << "the way back leads where the player came from";
}

// Upright, the places laid out across a wide screen show whole: every sign, counter slot and entry
// is on the canvas and answers a press (none lies under the score sheet), so a phone held upright can
// always leave. Turning back wide puts the settings table where it was.
TEST_F(Locations, AnUprightPhoneReachesEverythingAtEveryPlace) {
    // A ratio of 9 to 16 makes the view taller than wide, which switches the canvas to the tall
    // layout. The short advance gives the scene a few frames to lay itself out.
    S().SetViewAspect(9.f / 16.f);
    Advance(0.05);
    ASSERT_EQ(S().CanvasSize(), layout::kTallCanvas);
    Unlock();
    ThePlayer().m_hasSeenShopIntro = true;
    auto live = [&](const std::string& name) {
        const TapTargets targets(S());
        for (const ms::TapTarget& t : targets.All())
            if (t.name == name)
                return t.live;
        // A target that is missing from the list counts as not live, so a check fails in the same
        // way for an absent sign and a covered one.
        return false;
    };
    struct Case {
        Location place;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {Location::Shop, {"sign Table", "sign Settings", "sign Tarot", "sign Casino", "shop 1", "shop 2"}},
        {Location::Tarot, {"sign Shop"}},
        {Location::Settings,
         {"sign Shop", "settings Music", "settings SFX", "settings Language", "settings Quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameManager::LocationName(c.place));
        // The settings' way back leads to where the player came from. Returning to the bar after
        // the tarot table is what makes "sign Shop" the right sign to expect there.
        if (Game().m_location != Location::Shop)
            GoTo(Location::Shop);
        GoTo(c.place);
        for (const std::string& name : c.targets)
            EXPECT_TRUE(live(name)) << name;
    }
    // The settings are the last case above, so the player is still there and the camera must come
    // back to their centre. Adding a case after them would break these checks.
    S().SetViewAspect(16.f / 9.f);
    Advance(0.05);
    EXPECT_FLOAT_EQ(CameraAt().x, saloon::kSettingsCentre.x);
    EXPECT_FLOAT_EQ(CameraAt().z, saloon::kSettingsCentre.z);
    EXPECT_FLOAT_EQ(S().MainCamera()->orthographicSize, layout::kCameraOrthographicSize);
    EXPECT_TRUE(live("settings Music"));
}

TEST_F(Locations, ALockedPlaceStaysShut) {
    GoTo(Location::Shop);
    for (Location to : {Location::Casino, Location::Tarot}) {
        SCOPED_TRACE(GameManager::LocationName(to));
        // The press does land on the locked sign; the refusal shows only in the location and in
        // the lock that is not taken.
        ASSERT_TRUE(TapSign(to));
        EXPECT_EQ(Game().m_location, Location::Shop);
        EXPECT_FALSE(Game().IsChangingLocations()) << "a refused move takes no lock";
    }
    Unlock();
    GoTo(Location::Casino);
}

TEST_F(Locations, TheCameraGlidesAndTapsFollowIt) {
    const glm::vec3 home = CameraAt();
    // Read while the deal button is still in view, because the walk takes it off the screen and
    // the point is needed for the stray click later.
    const glm::vec2 deal = *TablePointer(S()).DealPoint();
    ASSERT_TRUE(TapSign(Location::Shop));
    // At 0.45 seconds the glide is under way, so the camera must be more than one unit from both
    // ends. A cut would already have put it at the bar.
    Advance(0.45);
    const glm::vec3 midway = CameraAt();
    EXPECT_GT(midway.z, home.z + 1.f);
    EXPECT_LT(midway.z, saloon::kBarCentre.z - 1.f) << "a glide, not a cut";
    // This brings the time to 1.05 seconds, when the camera must stand exactly at the bar.
    Advance(0.6);
    EXPECT_FLOAT_EQ(CameraAt().z, saloon::kBarCentre.z);
    EXPECT_FLOAT_EQ(CameraAt().y, home.y);
    // The deal button went out of view with its table; a press where it was finds the floor.
    const int32_t dealsLeft = Game().GetDealsLeft();
    runner->Click(deal);
    // Leaves time for a deal to show in the count if the stray click had started one.
    Advance(1.0);
    EXPECT_EQ(Game().GetDealsLeft(), dealsLeft);
    std::string why;
    EXPECT_FALSE(TapTargets(S()).Find("sign Shop", why)) << "the table's sign is out of view";
    // The score sheet printed on the table went with it.
    const glm::vec4 sheet = Sheet().gameObject().GetComponent<UIRect>()->CanvasRect();
    // The sheet's near edge already lies beyond the canvas height, so no part of it is left on the
    // screen.
    EXPECT_GT(sheet.y, UIRect::kCanvasHeight);
}

TEST_F(Locations, TheTrackedChallengeTokenStaysAtThePokerTable) {
    Unlock();
    Game().UpdateTrackedChallenge(2);
    // The tracked number is also the index of the token, so challenge 2 shows chip 2.
    GameObject* token = Game().m_challengeChips[2];
    ASSERT_TRUE(token->ActiveSelf());
    GoTo(Location::Shop);
    GoTo(Location::Casino);
    EXPECT_FALSE(token->ActiveSelf());
    GoTo(Location::Shop);
    GoTo(Location::Table);
    EXPECT_TRUE(token->ActiveSelf());
    // The walk only hid the token; the challenge itself stayed tracked.
    EXPECT_EQ(Game().m_trackedChallenge, 2);
}

TEST_F(Locations, AChallengeDoneWithAtTheCasinoDoesNotComeBackAtTheTable) {
    Unlock();
    Game().UpdateTrackedChallenge(1);
    GoTo(Location::Shop);
    GoTo(Location::Casino);
    Game().UpdateTrackedChallenge(-1); // as the hand cycle does once the challenge is met
    GoTo(Location::Shop);
    GoTo(Location::Table);
    // -1 means that nothing is tracked. Coming back to the table shows the token of the tracked
    // challenge again, so a number left over from before the casino would bring one back here.
    EXPECT_EQ(Game().m_trackedChallenge, -1);
    for (GameObject* token : Game().m_challengeChips)
        EXPECT_FALSE(token->ActiveSelf());
}

TEST_F(Locations, TheCasinoTakesTheGameItemsAndItsSheet) {
    Unlock();
    GoTo(Location::Shop);
    GoTo(Location::Casino);
    EXPECT_EQ(Sheet().GetScoreSheetType(), ScoreSheet::ScoreSheetType::Casino);
    EXPECT_FLOAT_EQ(Items().gameObject().WorldPosition().x, saloon::kCasinoCentre.x);
    EXPECT_TRUE(Game().IsAtCasino());
    // The row and the deal button are where a player presses them at this table.
    const glm::vec2 deal = *TablePointer(S()).DealPoint();
    // The button's x offset is scaled by 108 canvas units and measured from the middle, so an
    // offset of 2 would lie 216 to the right. The casino's own position is not in the sum, because
    // the camera stands over its table.
    EXPECT_NEAR(deal.x, UIRect::kCanvasWidth * 0.5f + layout::kDealTargetPosition.x * 108.f, 1.f);
    EXPECT_TRUE(TablePointer(S()).CardPoint(0).has_value());
    ASSERT_TRUE(TapSign(Location::Shop)) << "the table's way to the bar came along";
}

TEST_F(Locations, SettingsPutTheCardsAwayUntilTheNextDeal) {
    Game().EndGame();
    // Waits out the second in which the deck takes no deal, so that the Deal() below is accepted.
    Advance(1.2);
    ASSERT_TRUE(Game().IsGameOver());
    Escape();
    Advance(1.1);
    ASSERT_EQ(Game().m_location, Location::Settings);
    EXPECT_FALSE(Shown(Items().m_stack));
    EXPECT_FALSE(Shown(Items().m_cardDisplay));
    EXPECT_FALSE(Shown(Items().m_shopButton));
    GoTo(Location::Table);
    EXPECT_FALSE(Shown(Items().m_stack)) << "a finished game's cards stay away";
    EXPECT_FALSE(Shown(Items().m_cardDisplay));
    EXPECT_TRUE(Shown(Items().m_shopButton));
    Deal();
    // Checked before Settle(), since the deal must bring the stack and the row back at once and
    // not when the cards have landed.
    EXPECT_TRUE(Shown(Items().m_stack));
    EXPECT_TRUE(Shown(Items().m_cardDisplay));
    Settle();
    EXPECT_FALSE(Game().IsGameOver());
    EXPECT_NE(Row().GetCard(0), nullptr);
}

TEST_F(Locations, AGameInPlayGetsItsCardsBackAtTheTable) {
    Escape();
    Advance(1.1);
    EXPECT_FALSE(Shown(Items().m_cardDisplay));
    Escape();
    Advance(1.1);
    ASSERT_EQ(Game().m_location, Location::Table);
    EXPECT_TRUE(Shown(Items().m_stack));
    EXPECT_TRUE(Shown(Items().m_cardDisplay));
    // No Settle() comes before this tap: the row has to answer as soon as the walk back is over.
    TapCard(0);
    EXPECT_TRUE(Selected(0)) << "the cards can be held again at once";
}

TEST_F(Locations, EscapeGoesToTheSettingsAndBackToWhereThePlayerWas) {
    GoTo(Location::Shop);
    Escape();
    Advance(1.1);
    ASSERT_EQ(Game().m_location, Location::Settings);
    Escape();
    Advance(1.1);
    EXPECT_EQ(Game().m_location, Location::Shop);
    // The sign out of the settings leads the same way.
    Escape();
    Advance(1.1);
    // GoTo takes the sign this time, where the first way back was by Escape.
    GoTo(Location::Shop);
}

TEST_F(Locations, WrittenRowsStayWrittenAcrossAWalk) {
    ScoreRow("Varnel");
    Settle();
    // The row must hold points, or the total compared after the walk would prove little.
    ASSERT_GT(Sheet().CheckIfHandScored(H::Varnel), 0);
    const int32_t total = Sheet().TotalScore();
    GoTo(Location::Shop);
    GoTo(Location::Table);
    for (HandScorer* row : Sheet().GetHandScorers())
        if (row->GetHandType() == H::Varnel)
            EXPECT_FALSE(row->CanScore()) << "a written row cannot be written again";
    EXPECT_EQ(Sheet().TotalScore(), total);
}

TEST_F(Locations, TheSaloonsBoolsNameThePlaceWhateverTheWay) {
    Unlock();
    Table& table = *Game().m_table;
    GoTo(Location::Shop);
    GoTo(Location::Tarot);
    EXPECT_TRUE(table.IsSet(Table::kTarot));
    // Escape goes to the settings straight from the tarot table, without passing the bar. The
    // second Escape must therefore lead back to the tarot table and clear the settings' bool on
    // the way.
    Escape();
    Advance(1.1);
    EXPECT_TRUE(table.IsSet(Table::kSettings));
    Escape();
    Advance(1.1);
    ASSERT_EQ(Game().m_location, Location::Tarot);
    EXPECT_FALSE(table.IsSet(Table::kSettings));
    EXPECT_FLOAT_EQ(CameraAt().x, saloon::kTarotCentre.x);
    GoTo(Location::Shop);
    EXPECT_FALSE(table.IsSet(Table::kTarot));
    // The game's own animator keeps a separate bool for the bar, which has to agree with the
    // table's when the player arrives and when they leave.
    EXPECT_TRUE(Game().m_animator->GetBool("GoToShop"));
    GoTo(Location::Table);
    EXPECT_FALSE(table.IsSet(Table::kShop));
    EXPECT_FALSE(Game().m_animator->GetBool("GoToShop"));
}

TEST_F(Locations, ACasinoGameResumesAtTheCasino) {
    Unlock();
    GoTo(Location::Shop);
    GoTo(Location::Casino);
    // The game begun at the poker table would not count as a casino game even when carried here,
    // so it is ended and a new one is dealt at this table.
    Game().EndGame();
    Advance(1.2);
    // The first casino game is on the house.
    Deal();
    Settle();
    ASSERT_TRUE(Game().IsPlayingAtCasino());
    // Kept from before the reload, to compare card by card with the row that is dealt back.
    const auto row = Row().GetCardData(false);
    // The test does not call SavePlayerData() first, so the game has to come back without being
    // saved by hand.
    runner->Reload();
    Settle();
    Advance(1.5); // the saved row is dealt back card by card
    EXPECT_EQ(Game().m_location, Location::Casino);
    EXPECT_TRUE(Game().IsAtCasino());
    EXPECT_EQ(Sheet().GetScoreSheetType(), ScoreSheet::ScoreSheetType::Casino);
    EXPECT_FLOAT_EQ(CameraAt().x, saloon::kCasinoCentre.x) << "the camera starts there, no glide";
    // One trigger and no more: the casino is entered by loading and not by a walk.
    EXPECT_EQ(Game().m_table->m_animator->TriggerCount(Table::kLoadCasino), 1u);
    EXPECT_FLOAT_EQ(Items().gameObject().WorldPosition().x, saloon::kCasinoCentre.x);
    const auto back = Row().GetCardData(false);
    ASSERT_EQ(back.size(), row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        // Both cards must be there before their values are read, as an empty place in the row
        // would be dereferenced below.
        ASSERT_TRUE(back[i] && row[i]) << i;
        EXPECT_EQ(back[i]->Value, row[i]->Value);
    }
    ASSERT_TRUE(TapSign(Location::Shop));
}

TEST_F(Locations, SignsWaitForTheGameToEndBeforeTheCursorReachesThem) {
    LocationCard* sign = Game().m_shopButton;
    // With a game in play the cursor passes over the sign, though a direct tap on it still works,
    // as the other tests show.
    EXPECT_FALSE(sign->CanFocus());
    Game().EndGame();
    Advance(1.2);
    EXPECT_TRUE(sign->CanFocus());
    EXPECT_FALSE(sign->LongTap());
}

TEST_F(Locations, APressWhileTheCreditsShowOnlyPutsThemAway) {
    Escape();
    Advance(1.1);
    ASSERT_TRUE(TapSetting(Setting::Credits));
    auto& credits = S().Get<Credits>();
    ASSERT_TRUE(credits.IsActive());
    // The value is copied before the press, so the check after it shows whether the music setting
    // was switched.
    const bool music = ThePlayer().MusicOn;
    ASSERT_TRUE(TapSetting(Setting::Music)) << "the entry is under the credits";
    EXPECT_FALSE(credits.IsActive());
    EXPECT_EQ(ThePlayer().MusicOn, music);
    // The press on the music entry closed the credits, so they are opened again to try Escape on
    // them. Without them Escape would leave the settings.
    ASSERT_TRUE(TapSetting(Setting::Credits));
    Escape();
    EXPECT_FALSE(credits.IsActive());
    EXPECT_EQ(Game().m_location, Location::Settings) << "Escape put the credits away and nothing more";
}

} // namespace
} // namespace ms
