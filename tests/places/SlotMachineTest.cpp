/*
 * Tests the casino's slot machine, both as a whole and wheel by wheel. A whole pull takes a chip,
 * saves, plays the lever, spins the wheels and pays by the faces they stop on; other tests skip
 * the spin, turning the wheels to chosen faces and asking for the payout directly. Sounds, saves
 * and achievements are counted from recordings that run on through a test, so a test clears them
 * or notes the count before the step it measures.
 */
#include "places/CasinoFixture.h"

#include "engine/Animator.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"
#include "play/StateDump.h"
#include "scene/SaloonLayout.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace ms {
namespace {

using Symbol = SlotMachine::SlotSymbol;

class SlotMachineTest : public test::CasinoFixture {
protected:
    // A failed assertion here leaves this helper only; the calling test carries on with its next
    // line.
    void Pull() { ASSERT_TRUE(TapTarget({"slot"})) << "no slot machine in view"; }
    // Turns a face number into an angle of 36 degrees a face, so face 5 rests at 180. No spin is
    // involved, and the wheels can be read at once.
    void RestWheelsOn(std::array<int, 3> faces) {
        for (int i = 0; i < 3; ++i)
            Wheel(i).RestAt(static_cast<float>(faces[static_cast<size_t>(i)]) * Spinner::kFaceDegrees);
    }
    // Both the clip and the kind of call must match: a sound played as a one-shot is not counted
    // as a "play".
    size_t Clips(const std::string& clip, const std::string& what) {
        size_t n = 0;
        for (const RecordingAudio::Call& c : platform->RecordedAudio().Calls())
            n += c.clip == clip && c.what == what;
        return n;
    }
    // Stops of the source that played `clip` (a stop names no clip).
    size_t Stops(const std::string& clip) {
        // Walks the calls in order, remembering the source that last played the clip. If the clip
        // played on source 2, a later stop of source 3 is passed over and a stop of source 2
        // counts.
        int source = -1;
        size_t n = 0;
        for (const RecordingAudio::Call& c : platform->RecordedAudio().Calls()) {
            if (c.clip == clip)
                source = c.source;
            n += c.what == "stop" && c.source == source;
        }
        return n;
    }
};

TEST_F(SlotMachineTest, ThreeOfAKindPaysByTheTableInCoinsThrownOnTheCasinoCloth) {
    // Faces 0 and 5 read Seven; 2, 4, 6 and 8 Bell; 1, 3, 7 and 9 Orange.
    const struct {
        std::array<int, 3> faces;
        // The chips double as the number of coins that must land on the cloth. A row without three
        // alike pays nothing and must not write a save either.
        int32_t chips;
        bool sevens;
        bool saves;
    } cases[] = {
        {{0, 5, 0}, 45, true, true},  {{2, 6, 8}, 15, false, true}, {{1, 3, 9}, 10, false, true},
        {{0, 1, 2}, 0, false, false}, {{0, 5, 2}, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.faces[0]) + " " + std::to_string(c.faces[1]) + " " +
                     std::to_string(c.faces[2]));
        // Coins of the previous row are collected and given 3.5 seconds to leave, or they would be
        // counted with this row's.
        Emitter().CollectCoins();
        Advance(3.5);
        // The result is dropped on purpose: reading the list uses up what was unlocked so far, so
        // the check below sees this payout's achievements only.
        Achievements();
        RestWheelsOn(c.faces);
        const int32_t bank = ThePlayer().Bank;
        const size_t saves = Saves();
        // Called without a pull, so no chip is taken and the bank grows by exactly the payout.
        Slot().PayOut();
        EXPECT_EQ(ThePlayer().Bank, bank + c.chips);
        EXPECT_EQ(Saves() - saves, c.saves ? 1u : 0u);
        EXPECT_EQ(Has(Achievements(), "ACHIEVEMENT_TRIPLE_SEVENS"), c.sevens);
        if (c.saves)
            EXPECT_EQ(SavedFile()["Bank"], bank + c.chips);
        // Coins are thrown over time, so the wait grows with their number: 45 chips are given 7.75
        // seconds, 15 chips 3.25, and a losing row a single second in which nothing may appear.
        Advance(1.0 + 0.15 * c.chips);
        const auto coins = CoinPositions();
        ASSERT_EQ(coins.size(), static_cast<size_t>(c.chips));
        for (LerpToTarget* coin : Emitter().CoinsOnTable())
            EXPECT_EQ(coin->gameObject().Parent()->name, "Wooden Coin");
        // In view, on the casino's cloth.
        for (const glm::vec3& p : coins) {
            EXPECT_NEAR(p.x, saloon::kCasinoCentre.x, 8.9f);
            EXPECT_NEAR(p.z, saloon::kCasinoCentre.z, 5.f);
        }
    }
}

TEST_F(SlotMachineTest, APullCostsAChipAndTheWheelsSpinInTurnThenSettleOnFaces) {
    ThePlayer().Bank = 5;
    // Sound effects are switched on and the recording emptied, so the clip counts below start from
    // this pull.
    ThePlayer().SFXOn = true;
    platform->RecordedAudio().Clear();
    const int32_t spent = ThePlayer().SlotMachineCoinsSpent;
    Pull();
    EXPECT_EQ(ThePlayer().Bank, 4);
    EXPECT_EQ(ThePlayer().SlotMachineCoinsSpent, spent + 1);
    EXPECT_EQ(SavedFile()["Bank"], 4) << "the pull is saved at once";
    EXPECT_EQ(SavedFile()["SlotMachineCoinsSpent"], spent + 1);
    EXPECT_TRUE(Slot().m_isSpinning);
    EXPECT_EQ(Slot().m_animator->TriggerCount(SlotMachine::kSpinTrigger), 1u);
    EXPECT_EQ(Clips("slot_lever", "oneshot"), 1u);
    auto dumped = nlohmann::json::parse(DumpState(S()));
    EXPECT_EQ(dumped["slot"]["spinning"], true);

    // The lever's pull comes first; then the wheels start one after another.
    Advance(0.7);
    // No wheel may turn at 0.7 seconds, and the first must be turning at 0.8.
    EXPECT_FALSE(Slot().IsSomeWheelSpinning());
    Advance(0.1);
    EXPECT_TRUE(Wheel(0).m_isSpinning);
    EXPECT_EQ(Clips("slot_wheels", "play"), 1u);
    // A press while it runs is ignored.
    Pull();
    EXPECT_EQ(ThePlayer().Bank, 4);
    EXPECT_EQ(Slot().m_animator->TriggerCount(SlotMachine::kSpinTrigger), 1u);

    WaitForSpin();
    ASSERT_FALSE(Slot().m_isSpinning);
    std::array<Symbol, 3> read{};
    for (int i = 0; i < 3; ++i) {
        Spinner& w = Wheel(i);
        EXPECT_TRUE(w.m_IsStopped);
        EXPECT_FALSE(w.m_isSlowing);
        // The angle counted in faces must be almost a whole number, whichever face the wheel
        // stopped on.
        const float face = w.WheelAngle() / Spinner::kFaceDegrees;
        EXPECT_NEAR(face, std::round(face), 1e-3f);
        const glm::quat rest = EulerDegrees(std::round(face) * Spinner::kFaceDegrees, 0.f, Spinner::kRestZ);
        // A quaternion and its negative are the same rotation, so the dot product may come out as
        // 1 or as -1; its size alone is compared.
        EXPECT_NEAR(std::fabs(glm::dot(w.gameObject().localRotation, rest)), 1.f, 1e-5f) << "at (a, 0, 90)";
        read[static_cast<size_t>(i)] = Slot().GetClosesetSymbol(w);
        EXPECT_NE(read[static_cast<size_t>(i)], Symbol::Unknown);
    }
    EXPECT_EQ(Clips("wheel_click", "play"), 3u);
    const bool triple = read[0] == read[1] && read[1] == read[2];
    // The test does not fix where the wheels stop. It works out the payout from the faces it has
    // just read: 4 chips left after the pull, plus the prize if all three agree.
    EXPECT_EQ(ThePlayer().Bank, 4 + (triple ? SlotMachine::PayoutFor(read[0]) : 0));
    dumped = nlohmann::json::parse(DumpState(S()));
    EXPECT_EQ(dumped["slot"]["spinning"], false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dumped["slot"]["symbols"][i], SlotMachine::SymbolName(read[static_cast<size_t>(i)]));
    // The running wheels' sound stops a moment after the last one settles.
    EXPECT_EQ(Stops("slot_wheels"), 0u);
    Advance(0.2);
    EXPECT_EQ(Stops("slot_wheels"), 1u);
}

TEST_F(SlotMachineTest, WithoutAChipAPullOnlySendsTheCoinsToTheBank) {
    Emitter().EmitCoins(3, false);
    Advance(2.0);
    ASSERT_EQ(Emitter().CoinsOnTable().size(), 3u);
    // The coins must be lying on the table before the bank is emptied: they are what keeps the
    // machine tappable with no chip to pay.
    ThePlayer().Bank = 0; // spent since
    const size_t saves = Saves();
    Pull();
    EXPECT_TRUE(Emitter().CoinsOnTable().empty());
    EXPECT_FALSE(Slot().m_isSpinning);
    EXPECT_EQ(ThePlayer().Bank, 0);
    EXPECT_EQ(ThePlayer().SlotMachineCoinsSpent, 0);
    EXPECT_EQ(Slot().m_animator->TriggerCount(SlotMachine::kSpinTrigger), 0u);
    EXPECT_EQ(Saves(), saves);
    // Long enough for a delayed spin to show itself, as the wheels of a paid pull start within a
    // second.
    Advance(5.0);
    EXPECT_FALSE(Slot().IsSomeWheelSpinning());
    // With nothing to pay and nothing to collect, the machine is not a live target.
    const auto live = TapTargets(S()).LiveNames();
    EXPECT_EQ(std::find(live.begin(), live.end(), "slot"), live.end());
}

TEST_F(SlotMachineTest, TheHundredthPaidPullUnlocksItsAchievementAndTheNextDoesNot) {
    ThePlayer().Bank = 10;
    // Starting from 98, the three pulls bring the count to 99, 100 and 101, one on each side of
    // the hundredth.
    ThePlayer().SlotMachineCoinsSpent = 98;
    Achievements();
    int unlocked = 0;
    for (int pull = 99; pull <= 101; ++pull) {
        Pull();
        EXPECT_EQ(ThePlayer().SlotMachineCoinsSpent, pull);
        // A running sum, which must read 0, 1 and 1. It would reach 2 if the pull after the
        // hundredth unlocked the achievement again.
        unlocked += Has(Achievements(), "ACHIEVEMENT_SLOT_MACHINE_HUNDRED");
        EXPECT_EQ(unlocked, pull >= 100 ? 1 : 0) << pull;
        // A press during a spin is ignored, so each spin has to end before the next pull. Unlocks
        // from the payout are then read away.
        WaitForSpin();
        Achievements();
    }
}

TEST_F(SlotMachineTest, AStoppingWheelSettlesOnTheNearestFace) {
    // In faces of 36 degrees, 17.9 is just under half a face and goes down, while 18 is exactly
    // half and goes up. 342 is nine and a half faces; it rounds to the tenth, which is face 0
    // again.
    EXPECT_EQ(Spinner::NearestFace(17.9f), 0.f);
    EXPECT_EQ(Spinner::NearestFace(18.f), 36.f) << "half a face goes up";
    EXPECT_EQ(Spinner::NearestFace(342.f), 0.f);
    const struct {
        float from, to;
    } cases[] = {{17.9f, 0.f}, {18.5f, 36.f}, {100.f, 108.f}, {197.9f, 180.f}, {198.5f, 216.f}, {350.f, 0.f}};
    Spinner& w = Wheel(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        w.gameObject().SetLocalEuler({c.from, 0.f, Spinner::kRestZ});
        EXPECT_NEAR(w.WheelAngle(), c.from, 1e-3f) << "the angle reads whole past a quarter turn";
        // Turning slower than the stopping speed: this frame it comes to rest.
        w.m_isSpinning = true;
        w.m_IsStopped = false;
        // A speed of zero makes the wheel stop within the single frame below, so the start angle
        // is not carried on by a spin. From 100 degrees, or 2.78 faces, it must settle on the
        // third face at 108.
        w.m_spinSpeed = 0.f;
        w.Update(1.f / 60.f);
        EXPECT_TRUE(w.m_IsStopped);
        EXPECT_FALSE(w.m_isSpinning);
        EXPECT_NEAR(w.WheelAngle(), c.to, 1e-3f);
    }
}

TEST_F(SlotMachineTest, EveryFaceReadsTheSymbolItsPictureShows) {
    const struct {
        // Reading a symbol does not round as stopping does: 35 degrees is one short of a face and
        // is still Unknown. Angles may be negative, and 180 and -180 read the same.
        float degrees;
        Symbol symbol;
    } angles[] = {{0.f, Symbol::Seven},     {180.f, Symbol::Seven},  {-180.f, Symbol::Seven},
                  {36.f, Symbol::Orange},   {108.f, Symbol::Orange}, {-72.f, Symbol::Orange},
                  {-144.f, Symbol::Orange}, {72.f, Symbol::Bell},    {144.f, Symbol::Bell},
                  {-36.f, Symbol::Bell},    {-108.f, Symbol::Bell},  {35.f, Symbol::Unknown},
                  {17.9f, Symbol::Unknown}, {90.f, Symbol::Unknown}};
    for (const auto& a : angles)
        EXPECT_EQ(SlotMachine::SymbolAtAngle(a.degrees), a.symbol) << a.degrees;
    // Indexed by the symbol's own number. The ten faces fill it as 4, 4 and 2, and the first entry
    // must stay zero.
    std::array<int, 4> count{};
    for (int face = 0; face < Spinner::kFaces; ++face) {
        Wheel(1).RestAt(static_cast<float>(face) * Spinner::kFaceDegrees);
        const Symbol read = Slot().GetClosesetSymbol(Wheel(1));
        EXPECT_EQ(read, SlotMachine::FaceSymbol(face)) << face;
        ++count[static_cast<size_t>(read)];
    }
    EXPECT_EQ(count, (std::array<int, 4>{0, 4, 4, 2})) << "two Sevens, four Oranges, four Bells";
}

TEST_F(SlotMachineTest, AfterTheBossIsBeatenTheWheelsTakeTheirMoonlitFaces) {
    auto faces = [&] {
        return Wheel(2).gameObject().GetComponent<MeshRenderer>()->material->GetTexture(art::kMainTexProp);
    };
    EXPECT_EQ(faces(), art::kSlotWheelFaces);
    // The flag is saved before the reload, and the faces are then looked up afresh, as the reload
    // builds new wheels.
    ThePlayer().HasBeatBoss = true;
    ThePlayer().SavePlayerData();
    runner->Reload();
    Settle();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Wheel(i).gameObject().GetComponent<MeshRenderer>()->material->GetTexture(art::kMainTexProp),
                  art::kSlotWheelMoonFaces);
}

} // namespace
} // namespace ms
