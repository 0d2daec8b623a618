/*
 * Follows an achievement from its unlocking to the toast that announces it, the ledger that lists
 * it and the record file that remembers it. The fixture tests unlock through the manager in a
 * running saloon scene, move time on with Advance and read the outcome from those objects and from
 * storage. The last two tests need no scene: they use LocalPlatformServices directly to check how
 * a record is read, written and replaced when it can't be read.
 */
#include "support/SaloonFixture.h"

#include "engine/LocalPlatformServices.h"
#include "engine/TextMesh.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/AchievementToast.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using A = AchievementManager::Achievement;

// The helpers look their objects up on every call instead of keeping references, so they can be
// used again after a test reloads the runner.
class Achievements : public test::SaloonFixture {
protected:
    // SetUp runs once per test, so a test that reloads has to call Settle() again itself.
    void SetUp() override { Settle(); }
    AchievementManager& Manager() { return S().Get<AchievementManager>(); }
    AchievementToast& Toast() { return S().Get<AchievementToast>(); }
    // Needs at least one AchievementList in the scene, since front() has no answer for an empty
    // result.
    AchievementList& Ledger() { return *S().FindAll<AchievementList>(true).front(); }
    std::string Record() {
        // A missing record reads as an empty text, so a search in it simply finds nothing.
        return platform->GetStorage().ReadText(LocalPlatformServices::kRecordFile).value_or("");
    }
};

TEST_F(Achievements, AFirstUnlockIsAnnouncedAndRecordedBesideTheSave) {
    platform->GetLog().ClearLines();
    Manager().UnlockAchievement(A::PLIMSY);
    EXPECT_TRUE(platform->GetLog().Contains("Unlocking ACHIEVEMENT_PLIMSY"));
    ASSERT_TRUE(Toast().Current().has_value());
    EXPECT_EQ(*Toast().Current(), A::PLIMSY);
    EXPECT_EQ(Toast().m_title->GetStringID(), "ACHIEVEMENT_TITLE_PLIMSY");
    EXPECT_TRUE(Toast().m_panel->ActiveSelf());
    EXPECT_NE(Record().find("ACHIEVEMENT_PLIMSY"), std::string::npos);
    Advance(4.0);
    EXPECT_FALSE(Toast().m_panel->ActiveSelf());

    // Reached again: reported again, announced no more.
    Manager().TakeUnlocked();
    // The TakeUnlocked call above empties the list of the first report, so the single entry
    // expected next can only come from this second unlock.
    Manager().UnlockAchievement(A::PLIMSY);
    EXPECT_EQ(Manager().TakeUnlocked(), std::vector<std::string>{"ACHIEVEMENT_PLIMSY"});
    EXPECT_FALSE(Toast().IsShowing());

    ThePlayer().SavePlayerData();
    const std::string save = *platform->GetStorage().ReadText("player.json");
    EXPECT_EQ(save.find("ACHIEVEMENT"), std::string::npos) << "the save keeps its own format";
}

TEST_F(Achievements, SeveralAtOnceTakeTheirTurns) {
    Manager().UnlockAchievement(A::THOUSAND);
    Manager().UnlockAchievement(A::TWO_THOUSAND);
    EXPECT_EQ(*Toast().Current(), A::THOUSAND);
    // No time passes between the two unlocks, so the second has to wait. A step of 3.6 must be
    // long enough to end the first toast but too short to end the second as well; a change to the
    // toast's timing has to keep to that.
    Advance(3.6);
    ASSERT_TRUE(Toast().Current().has_value());
    EXPECT_EQ(*Toast().Current(), A::TWO_THOUSAND);
    Advance(3.6);
    EXPECT_FALSE(Toast().Current().has_value());
}

TEST_F(Achievements, TheLedgerListsWhatWasWonAndOutlivesAReload) {
    EXPECT_TRUE(Ledger().m_empty->gameObject().ActiveSelf());
    Manager().UnlockAchievement(A::WELCOME);
    Manager().UnlockAchievement(A::PRESTIGE);
    EXPECT_FALSE(Ledger().m_empty->gameObject().ActiveSelf());
    // The first argument is the number won, as text: two unlocks give "2", and the same is
    // expected after the reload.
    EXPECT_EQ(Ledger().m_title->m_formatterArgs, (std::vector<std::string>{"2", "31"}));
    std::string listed;
    for (LocalizableTextMesh* line : Ledger().m_lines)
        listed += line->m_text->text + "\n";
    // The texts of all the lines are joined first, so the check doesn't depend on which line shows
    // which achievement.
    EXPECT_NE(listed.find("Pull Up a Chair"), std::string::npos);
    EXPECT_NE(listed.find("A Full Sheet"), std::string::npos);
    runner->Reload();
    Settle();
    EXPECT_EQ(Manager().UnlockedSoFar(), (std::vector<A>{A::WELCOME, A::PRESTIGE}));
    EXPECT_EQ(Ledger().m_title->m_formatterArgs, (std::vector<std::string>{"2", "31"}));
    Manager().UnlockAchievement(A::WELCOME);
    EXPECT_FALSE(Toast().IsShowing()) << "a device remembers what it has announced";
}

TEST(AchievementRecord, ReadsWhatItWroteAndSkipsWhatNamesNoAchievement) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::string> ids;
    };
    // Only an object with an "Unlocked" array is accepted. Unusable elements inside the array are
    // skipped without failing the rest: of the six in the third case one identifier is left. An
    // empty array gives an empty list, which is not the same as no result.
    const Case cases[] = {
        {R"({"Unlocked": ["ACHIEVEMENT_A", "ACHIEVEMENT_B"]})", true, {"ACHIEVEMENT_A", "ACHIEVEMENT_B"}},
        {R"({"Unlocked": ["ACHIEVEMENT_A", "ACHIEVEMENT_A"]})", true, {"ACHIEVEMENT_A"}},
        {R"({"Unlocked": [7, null, "lower", "", "ACHIEVEMENT_A", {"x": 1}]})", true, {"ACHIEVEMENT_A"}},
        {R"({"Unlocked": []})", true, {}},
        {R"({"Other": 1})", false, {}},
        {R"(["ACHIEVEMENT_A"])", false, {}},
        {R"({"Unlocked": "ACHIEVEMENT_A"})", false, {}},
        {"not json", false, {}},
        {R"({"Unlocked": [[[[[[[[["ACHIEVEMENT_A"]]]]]]]]]})", true, {}}, // too deep: dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto ids = LocalPlatformServices::ParseRecord(c.text, &error);
        // Ends the whole test at the first mismatch, and the trace above then names the text that
        // caused it.
        ASSERT_EQ(ids.has_value(), c.ok) << error;
        if (ids)
            EXPECT_EQ(*ids, c.ids);
    }
    const std::vector<std::string> ids{"ACHIEVEMENT_WELCOME", "ACHIEVEMENT_PLIMSY"};
    // The identifiers are deliberately out of alphabetical order, so a round trip that sorted them
    // would fail.
    EXPECT_EQ(LocalPlatformServices::ParseRecord(LocalPlatformServices::FormatRecord(ids), nullptr), ids);
}

TEST(AchievementRecord, AnUnreadableRecordIsKeptAsideAndANewOneBegun) {
    HeadlessPlatform platform;
    Storage& storage = platform.GetStorage();
    // The broken text must be in storage before the service is built, so that it is what the
    // service finds on its first read.
    ASSERT_TRUE(storage.WriteAtomic(LocalPlatformServices::kRecordFile, "{ broken"));
    LocalPlatformServices services(storage, platform.GetLog());
    EXPECT_TRUE(services.UnlockedAchievements().empty());
    EXPECT_EQ(storage.ReadText(std::string(LocalPlatformServices::kRecordFile) +
                               LocalPlatformServices::kCorruptSuffix),
              "{ broken");
    EXPECT_TRUE(platform.GetLog().Contains("kept it as achievements.json.corrupt"));
    // True is for an identifier that is new to the record; a repeated or malformed one gives
    // false.
    EXPECT_TRUE(services.ReportAchievement("ACHIEVEMENT_WELCOME"));
    EXPECT_FALSE(services.ReportAchievement("ACHIEVEMENT_WELCOME"));
    EXPECT_FALSE(services.ReportAchievement("not an id"));
    // A second service over the same storage shows that the new record was really written and not
    // just held in memory by the first.
    LocalPlatformServices again(storage, platform.GetLog());
    EXPECT_EQ(again.UnlockedAchievements(), std::vector<std::string>{"ACHIEVEMENT_WELCOME"});
}

} // namespace
} // namespace ms
