// The animation speed scales every timed sequence alike, so a game plays the same at any speed; a
// player's presses and the notices' reading times keep the player's own clock.
#include "support/SaloonFixture.h"

#include "game/progress/DisplaySettings.h"
#include "play/Script.h"
#include "play/ScriptExecutor.h"
#include "play/StateDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ms {
namespace {

// A game's worth of play: holds, deals, a painted hold, a row written, the game ended and a new one
// dealt; every wait long enough at the slowest speed.
constexpr const char* kScript = R"(wait 2.5
tap card 1
tap card 3
deal
wait 1.5
deal
wait 1.5
score Varnel
wait 2
paint 0 1 2
deal
wait 1.5
tap end-game
tap end-game
wait 3
deal
wait 2.5
tap card 4
deal
wait 1.5
dump
)";

// What the rules decided, without what only the clock or the eye sees.
nlohmann::json RulesState(const nlohmann::json& dump) {
    nlohmann::json out;
    for (const char* field :
         {"row",         "selected",  "additional", "dealsLeft",      "cardsDealtThisGame",
          "pile",        "dealing",   "gameOver",   "gameOverReason", "sheet",
          "total",       "baseScore", "bonus",      "bank",           "topScores",
          "gamesPlayed", "available", "runes",      "goldCards",      "dealNumber",
          "statistics",  "dealButton"})
        out[field] = dump.at(field);
    return out;
}

nlohmann::json PlayAt(int32_t speed) {
    HeadlessPlatform::Options options;
    options.seed = 11;
    HeadlessPlatform platform(options);
    HeadlessRunner runner(platform, [](Platform& p) { return BuildTableScene(p); });
    runner.Step();
    auto& display = runner.GetScene().Get<DisplaySettings>();
    while (display.Speed() != speed)
        display.NextSpeed();
    EXPECT_EQ(runner.GetScene().TimeScale(), static_cast<float>(speed));
    std::istringstream in(kScript);
    std::string line, error;
    bool ran = true;
    testing::internal::CaptureStdout();
    for (int n = 1; ran && std::getline(in, line); ++n)
        if (auto cmd = ParseScriptLine(line, n, error))
            ran = RunScriptCommand(runner, *cmd, error);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ran) << error;
    return ran ? RulesState(nlohmann::json::parse(out)) : nlohmann::json();
}

TEST(Speed, TheSameScriptPlaysTheSameGameAtEverySpeed) {
    const nlohmann::json once = PlayAt(1);
    EXPECT_EQ(once["gamesPlayed"], 1) << "the script finishes a game";
    for (int32_t speed : {2, 4}) {
        SCOPED_TRACE(speed);
        EXPECT_EQ(PlayAt(speed), once);
    }
}

class SpeedAtTheTable : public test::SaloonFixture {
protected:
    void SetUp() override {
        Settle();
        auto& display = S().Get<DisplaySettings>();
        while (display.Speed() != 4)
            display.NextSpeed();
    }
};

TEST_F(SpeedAtTheTable, SequencesRunFasterWhilePressesKeepThePlayersTime) {
    const double real = S().RealTime(), game = S().Time();
    Deal();
    int frames = 0;
    while (TheDeck().IsDealing() && frames < 600) {
        runner->Step();
        ++frames;
    }
    // Five cards 0.15 s apart take a quarter of their time.
    EXPECT_LT(frames, 18);
    EXPECT_NEAR(S().Time() - game, (S().RealTime() - real) * 4.0, 1e-3);
    // A press held half a second is a short press at any speed: the row is written, not described.
    Advance(1.0);
    std::string why;
    auto p = TablePointer(S()).RowPoint("Varnel", why);
    ASSERT_TRUE(p) << why;
    runner->Press(*p);
    Advance(0.5);
    runner->Release(*p);
    EXPECT_GT(Sheet().CheckIfHandScored(HandScorer::HandTypes::Varnel), 0);
}

TEST_F(SpeedAtTheTable, AGlideIsShorterAndReducedMotionCutsStraightThere) {
    TapSign(Location::Shop);
    Advance(0.3);
    const glm::vec3 atBar = CameraAt();
    Advance(1.0);
    EXPECT_EQ(CameraAt(), atBar) << "the 0.9 s glide is over within a quarter of it";
    S().Get<DisplaySettings>().ToggleReducedMotion();
    TapSign(Location::Table);
    runner->Step();
    runner->Step();
    const glm::vec3 cut = CameraAt();
    Advance(1.0);
    EXPECT_EQ(CameraAt(), cut) << "no glide: the camera is at the table at once";
    EXPECT_NE(cut, atBar);
}

TEST_F(SpeedAtTheTable, ReducedMotionLaysTheCardsStraightAndChangesNothingElse) {
    S().Get<DisplaySettings>().ToggleReducedMotion();
    Deal();
    Settle();
    for (int slot = 0; slot < CardDisplay::kSlotCount; ++slot)
        EXPECT_EQ(Row().GetCard(slot)->gameObject().localRotation, glm::quat(1.f, 0.f, 0.f, 0.f)) << slot;
}

} // namespace
} // namespace ms
