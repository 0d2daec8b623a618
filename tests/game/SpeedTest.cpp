// The animation speed scales every timed sequence alike, so a game plays the same at any speed; a
// player's presses and the notices' reading times keep the player's own clock.
#include "support/SaloonFixture.h"

#include "game/economy/BankEmitter.h"
#include "game/economy/LerpToTarget.h"
#include "game/progress/DisplaySettings.h"
#include "play/Script.h"
#include "play/ScriptExecutor.h"
#include "play/StateDump.h"
#include "support/ReturningPlayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ms {
namespace {

// A game's worth of play for a returning player: the welcome heard out, holds, deals, a painted
// hold, a row written, the game ended and a new one dealt; every wait long enough at the slowest speed.
constexpr const char* kTableScript = R"(wait 1
read
wait 2.5
tap card 1
tap card 3
deal
wait 1.5
deal
wait 1.5
score Varnel
wait 2
read
paint 0 1 2
deal
wait 1.5
tap end-game
tap end-game
wait 3
read
deal
wait 2.5
tap card 4
deal
wait 1.5
dump
)";

// The saloon's own sequences: a hand held by the pad's cursor, the tarot reader's card burning off a
// rune that flies over, the casino's slot machine spinning, and the sleeper woken by six Aces, with
// its first demand; the barkeep's and the sleeper's boxes opening and closing between.
constexpr const char* kSaloonScript = R"(wait 1
read
wait 2.5
pad connect
pad dpdown
pad a
pad dpright
pad a
wait 0.5
tap sign Shop
wait 1.1
read
tap sign Tarot
wait 1.6
read
tap reward
wait 2
read
wait 1
tap sign Shop
wait 1.1
tap sign Casino
wait 1.1
read
tap slot
wait 4.5
tap sign Shop
wait 1.1
tap sign Table
wait 1.1
read
rune Split
tap card 4
wait 1.5
read
tap elder-flush
wait 5
read
wait 5
read
dump
)";

// Four Aces and a 2 on the table with the boss key and every rune; a tarot reward owed; the casino
// open and chips to play its slot machine.
std::string SaloonSave() {
    auto card = [](int suit, int value) {
        return "{\"CardType\": 0, \"Suit\": " + std::to_string(suit) +
               ", \"Challenge\": -1, \"Value\": " + std::to_string(value) +
               ", \"DealModifier\": 0, \"ScoreModifier\": 0, \"RuneAffected\": false}";
    };
    std::string pile;
    for (int value = 13; value >= 8; --value)
        pile += (pile.empty() ? "" : ", ") + card(2, value);
    return R"({"HasSeenIntro": true, "HasSeenShopIntro": true, "HasSeenCasinoIntro": true,
        "HasSeenTarotChallengeTutorial": true, "HasFinishedFirstGame": true,
        "HasUnlockedTarot": true, "HasPendingTarotUnlock": true, "HasUnlockedCasino": true,
        "CompletedChallenges": [5], "UnlockedDialogueBanks": [0], "Bank": 180,
        "DisplayedCards": [)" +
           card(3, 14) + ", " + card(2, 14) + ", " + card(1, 14) + ", " + card(0, 14) + ", " + card(3, 2) +
           R"(], "DeckCards": [)" + pile + R"(], "DealCount": 2, "CardsDealtThisGame": 5,
        "UnlockedRunes": [true, true, true, true, true, true],
        "HasSeenRuneTutorial": [true, true, true, true, true, true],
        "RuneCharges": [true, true, true, true, true, true],
        "HasBossKey": true, "TrackedChallenge": -1, "TrackedTarotChallenge": -1})";
}

// What the rules decided, without what only the clock or the eye sees.
nlohmann::json RulesState(const nlohmann::json& dump) {
    nlohmann::json out;
    for (const char* field : {"row",
                              "selected",
                              "additional",
                              "dealsLeft",
                              "cardsDealtThisGame",
                              "pile",
                              "dealing",
                              "gameOver",
                              "gameOverReason",
                              "sheet",
                              "total",
                              "baseScore",
                              "bonus",
                              "bank",
                              "topScores",
                              "gamesPlayed",
                              "available",
                              "runes",
                              "goldCards",
                              "dealNumber",
                              "statistics",
                              "dealButton",
                              "location",
                              "boss",
                              "stonesAwake",
                              "slot",
                              "tarot",
                              "items",
                              "trackedTarotChallenge"})
        out[field] = dump.at(field);
    return out;
}

nlohmann::json PlayAt(int32_t speed, const std::string& save, const char* script) {
    HeadlessPlatform::Options options;
    options.seed = 11;
    HeadlessPlatform platform(options);
    platform.GetStorage().WriteAtomic(Player::GetSaveFileName(), save);
    HeadlessRunner runner(platform, [](Platform& p) { return BuildTableScene(p); });
    runner.Step();
    auto& display = runner.GetScene().Get<DisplaySettings>();
    while (display.Speed() != speed)
        display.NextSpeed();
    EXPECT_EQ(runner.GetScene().TimeScale(), static_cast<float>(speed));
    std::istringstream in(script);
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
    const nlohmann::json once = PlayAt(1, test::ReturningPlayerSave(), kTableScript);
    EXPECT_EQ(once["gamesPlayed"], 1) << "the script finishes a game";
    for (int32_t speed : {2, 4}) {
        SCOPED_TRACE(speed);
        EXPECT_EQ(PlayAt(speed, test::ReturningPlayerSave(), kTableScript), once);
    }
}

TEST(Speed, TheSaloonsSequencesEndTheSameAtEverySpeed) {
    const nlohmann::json once = PlayAt(1, SaloonSave(), kSaloonScript);
    // The script went where it meant to: the reward collected, the slot pulled, the sleeper awake.
    EXPECT_TRUE(once["runes"]["IncrementValue"]["owned"]) << once.dump();
    EXPECT_LT(once["bank"].get<int>(), 180) << "a chip a pull";
    EXPECT_NE(once["boss"]["status"], "Inactive") << once.dump();
    for (int32_t speed : {2, 4}) {
        SCOPED_TRACE(speed);
        EXPECT_EQ(PlayAt(speed, SaloonSave(), kSaloonScript), once);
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

TEST_F(SpeedAtTheTable, ReducedMotionSendsWhatWouldFlyStraightWhereItGoes) {
    auto& emitter = S().Get<BankEmitter>();
    emitter.EmitCoins(3, false);
    Advance(2.0);
    ASSERT_EQ(emitter.CoinsOnTable().size(), 3u);
    S().Get<DisplaySettings>().ToggleReducedMotion();
    emitter.CollectCoins();
    runner->Step();
    runner->Step();
    for (LerpToTarget* flight : S().FindAll<LerpToTarget>())
        EXPECT_FALSE(flight->m_isLerping) << "no coin is still on its way";
    EXPECT_TRUE(emitter.CoinsOnTable().empty());
}

} // namespace
} // namespace ms
