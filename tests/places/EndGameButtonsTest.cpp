/*
 * Checks the two buttons that share a place on the score sheet, clicking them on the canvas as a
 * player would. The end game button takes two clicks, one to ask and one to confirm, and then
 * stays disabled until the next deal. The elder flush button stands in for it while its offer is
 * open: a deal withdraws the offer, and a click on it starts the boss fight.
 */
#include "support/TableFixture.h"

#include "engine/UI.h"
#include "game/boss/DebugBoss.h"
#include "game/flow/EndGameButton.h"
#include "game/localisation/LocalizableTextMesh.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

class EndGameButtons : public test::TableFixture {
protected:
    void SetUp() override { Settle(); }
    EndGameButton& EndButton() { return S().Get<EndGameButton>(); }
    Button& Elder() { return *Sheet().m_elderFlushButton; }
    // A click in the middle of a canvas button, as a player gives it.
    void Click(Button& button) {
        // The rectangle is x, y, width and height: one at 100, 200 and sized 80 by 40 is clicked
        // at 140, 220.
        const glm::vec4 r = button.gameObject().GetComponent<UIRect>()->CanvasRect();
        runner->Click({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
    }
};

TEST_F(EndGameButtons, AFinishedGamesButtonSaysSoAndTakesNoPress) {
    Click(*Sheet().m_endGameButton);
    EXPECT_EQ(EndButton().m_text->GetStringID(), EndGameButton::kConfirmKey);
    Click(*Sheet().m_endGameButton);
    // The deck takes no deal in the second after a game ends, so this wait is also what lets the
    // Deal() below start a new game.
    Advance(1.2);
    ASSERT_TRUE(Game().IsGameOver());
    EXPECT_FALSE(EndButton().m_button->interactable);
    EXPECT_EQ(EndButton().m_text->GetStringID(), EndGameButton::kOverKey) << "not an empty pill";
    EXPECT_EQ(EndButton().m_button->VisualState(), Button::State::Disabled);
    // This is a copy, so a press that wrongly ended the game again would show as a difference.
    const auto topScores = ThePlayer().m_topScores;
    Click(*Sheet().m_endGameButton);
    EXPECT_EQ(EndButton().m_text->GetStringID(), EndGameButton::kOverKey);
    EXPECT_EQ(ThePlayer().m_topScores, topScores);
    Deal();
    Settle();
    EXPECT_EQ(EndButton().m_text->GetStringID(), EndGameButton::kIdleKey);
    EXPECT_TRUE(EndButton().m_button->interactable);
}

TEST_F(EndGameButtons, TheElderFlushButtonTakesTheEndGameButtonsPlaceAndCallsTheBoss) {
    EXPECT_FALSE(Elder().gameObject().ActiveInHierarchy());
    Sheet().ElderFlushValid(true); // as the boss key does on six Aces
    EXPECT_TRUE(Elder().gameObject().ActiveInHierarchy());
    EXPECT_FALSE(Sheet().m_endGameButton->gameObject().ActiveInHierarchy());
    Deal();
    Advance(0.3);
    EXPECT_FALSE(Elder().gameObject().ActiveInHierarchy()) << "a dealt card withdraws the offer";
    EXPECT_TRUE(Sheet().m_endGameButton->gameObject().ActiveInHierarchy());
    Settle();
    // The deal took the offer back, so it is made again once the cards have settled.
    Sheet().ElderFlushValid(true);
    const size_t taps = platform->RecordedAudio().CountClip("tap");
    Click(Elder());
    EXPECT_EQ(DebugBoss::StatusOf(S()), DebugBoss::BossStatus::PhaseOne) << "the fight begins";
    EXPECT_GT(platform->RecordedAudio().CountClip("tap"), taps);
}

} // namespace
} // namespace ms
