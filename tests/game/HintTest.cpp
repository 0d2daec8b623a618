// The barkeep's hint at the table: asked by a long press on the deal button or the H key.
#include "support/TableFixture.h"

#include "engine/Animator.h"
#include "game/ArtNames.h"
#include "game/flow/HintAdvisor.h"
#include "game/flow/InGameText.h"
#include "game/input/DealHitTarget.h"
#include "play/Script.h"
#include "play/ScriptExecutor.h"
#include "play/StateDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

// Compares the advice the HintAdvisor holds with the marks seen on the table: glowing cards, the
// marked row and the hint line. The fixture settles first because a hint is refused while cards
// are being dealt.
class Hint : public test::TableFixture {
protected:
    void SetUp() override { Settle(); }
    HintAdvisor& Advisor() { return S().Get<HintAdvisor>(); }
    // Holds the pointer still on the deal button and lets go at the same point, so the length of
    // the press alone decides between a hint and a deal.
    void LongPressDeal(double seconds) {
        auto p = TablePointer(S()).DealPoint();
        ASSERT_TRUE(p);
        runner->Press(*p);
        Advance(seconds);
        runner->Release(*p);
    }
    // Gives one flag per slot from the cards' animators; an empty slot or a card without an
    // animator counts as dark.
    std::vector<bool> Glowing() {
        std::vector<bool> out;
        for (Card* c : Row().GetCards())
            out.push_back(c && c->m_animator && c->m_animator->GetBool(art::kHintedParam));
        return out;
    }
    int MarkedRows() {
        int n = 0;
        for (HandScorer* r : Sheet().GetHandScorers())
            n += r->m_strikeThroughAnimator->GetBool(art::kHintedParam) ? 1 : 0;
        return n;
    }
};

TEST_F(Hint, ALongPressOnTheDealButtonAsksTheBarkeepAndDealsNothing) {
    const int32_t deals = Game().GetDealsLeft();
    LongPressDeal(DealHitTarget::kLongPressSeconds + 0.1);
    EXPECT_EQ(Game().GetDealsLeft(), deals) << "the press was the hint's, not a deal";
    ASSERT_TRUE(Advisor().Shown());
    // A copy, since the advice is gone after the deal further down.
    const HoldSearch::Advice advice = *Advisor().Shown();
    const std::vector<bool> hold(advice.hold.begin(), advice.hold.end());
    // Advice to write now lights no card; otherwise the glow matches the hold, so holding slots 0
    // and 3 lights exactly those two.
    EXPECT_EQ(Glowing(), advice.writeNow ? std::vector<bool>(5, false) : hold);
    // The row is optional in the advice, and without one no row may be marked.
    EXPECT_EQ(MarkedRows(), advice.row ? 1 : 0);
    EXPECT_FALSE(S().Get<InGameText>().CurrentKey().empty()) << "the hint line says what to do";
    const auto dump = nlohmann::json::parse(DumpState(S()));
    EXPECT_EQ(dump["advice"]["writeNow"], advice.writeNow);
    // Holding the cards it names keeps the marks; the deal that follows takes them away.
    Deal();
    Settle();
    EXPECT_FALSE(Advisor().Shown());
    EXPECT_EQ(Glowing(), std::vector<bool>(5, false));
    EXPECT_EQ(MarkedRows(), 0);
    // The state dump carries a null advice once the hint has been taken away.
    EXPECT_TRUE(nlohmann::json::parse(DumpState(S()))["advice"].is_null());
}

TEST_F(Hint, AScriptAsksItByHoldingTheDealButton) {
    std::string error;
    const auto cmd = ParseScriptLine("hold deal 0.8", 1, error);
    ASSERT_TRUE(cmd) << error;
    ASSERT_TRUE(RunScriptCommand(*runner, *cmd, error)) << error;
    EXPECT_TRUE(Advisor().Shown());
    // The seconds are required: without them the line is refused, and the error shows the expected
    // form.
    EXPECT_FALSE(ParseScriptLine("hold deal", 2, error));
    EXPECT_NE(error.find("hold deal <seconds>"), std::string::npos) << error;
}

TEST_F(Hint, AShortPressDealsAndOneLetGoOffTheButtonIsTakenBack) {
    const int32_t deals = Game().GetDealsLeft();
    auto p = TablePointer(S()).DealPoint();
    ASSERT_TRUE(p);
    runner->Press(*p);
    runner->Step();
    // Slides 400 units off the button before letting go, which withdraws the press and leaves the
    // deals untouched.
    runner->Move(*p + glm::vec2(400.f, 0.f));
    runner->Release(*p + glm::vec2(400.f, 0.f));
    Advance(0.1);
    EXPECT_EQ(Game().GetDealsLeft(), deals);
    Deal();
    // Checked without settling: the deal is counted at once, before its cards are down.
    EXPECT_EQ(Game().GetDealsLeft(), deals - 1);
    EXPECT_FALSE(Advisor().Shown());
}

TEST_F(Hint, TheHKeyAsksTooAndTheSameTableGetsTheSameAdvice) {
    runner->KeyTap(Key::H);
    ASSERT_TRUE(Advisor().Shown());
    const HoldSearch::Advice first = *Advisor().Shown();
    // Clearing in between makes the second key press produce its advice anew, so the comparison
    // shows that the same table gives the same hold and row.
    Advisor().ClearHint();
    runner->KeyTap(Key::H);
    ASSERT_TRUE(Advisor().Shown());
    EXPECT_EQ(Advisor().Shown()->hold, first.hold);
    EXPECT_EQ(Advisor().Shown()->row, first.row);
}

TEST_F(Hint, NoHintWhileADealRunsOrOnceTheGameIsOver) {
    Deal();
    // Makes sure the key press falls within the deal; otherwise the refusal below would prove
    // nothing.
    ASSERT_TRUE(TheDeck().IsDealing());
    runner->KeyTap(Key::H);
    EXPECT_FALSE(Advisor().Shown());
    Settle();
    EndGameByButton();
    runner->KeyTap(Key::H);
    EXPECT_FALSE(Advisor().Shown());
    // Where no hint can be given, a long press on the button is a press still: let go, it deals.
    Advance(1.0);
    // Dialogue that came up at the end of the game is read first, so the press goes to the button.
    ReadDialogue();
    LongPressDeal(DealHitTarget::kLongPressSeconds + 0.2);
    EXPECT_FALSE(Advisor().Shown());
    // The press lasted 0.2 s beyond the hint's threshold, yet on release it dealt, because the
    // finished game had no hint to give.
    EXPECT_FALSE(Game().IsGameOver()) << "the press started a new game";
}

TEST_F(Hint, WithNoDealLeftTheHintWritesTheBestRow) {
    Deal();
    Settle();
    Deal();
    Settle();
    // The opening deal leaves two, and both are now spent, so writing a row is the one move left
    // to advise.
    ASSERT_EQ(Game().GetDealsLeft(), 0);
    runner->KeyTap(Key::H);
    ASSERT_TRUE(Advisor().Shown());
    EXPECT_TRUE(Advisor().Shown()->writeNow);
    ASSERT_TRUE(Advisor().Shown()->row);
    EXPECT_EQ(S().Get<InGameText>().CurrentKey(), HintAdvisor::kWriteKey);
    // The row's name is taken from the advice before the call, since writing the row clears it.
    ScoreRow(HandTypeName(*Advisor().Shown()->row));
    EXPECT_FALSE(Advisor().Shown()) << "writing the row ends the hint";
}

} // namespace
} // namespace ms
