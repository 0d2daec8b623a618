// The dialogue box on the table, played through the real input path: what it holds while it is open,
// what carries it on, the help prompt, instant and monster lines, and the order of conversations.

#include "engine/Animator.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/PortraitAnimator.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/scoring/AnimatedNumberText.h"
#include "play/StateDump.h"
#include "play/TablePointer.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ms {
namespace {

using Ids = std::vector<std::string>;

class DialogueBox : public test::TableFixture {
protected:
    void SetUp() override {
        Settle();
        Dialogue().TakeShown();
    }
    DialogueManager& Dialogue() { return S().Get<DialogueManager>(); }
    bool HelpUp() { return Dialogue().m_animator->GetBool(art::kShowHelpParam); }
    // Waits for the line the box is opening onto.
    void WaitForLine() {
        for (int i = 0; i < 120 && Dialogue().CurrentLine().empty(); ++i)
            runner->Step();
        ASSERT_FALSE(Dialogue().CurrentLine().empty()) << "no line came up";
    }
    glm::vec2 RowPoint(const std::string& row) {
        std::string why;
        auto p = TablePointer(S()).RowPoint(row, why);
        EXPECT_TRUE(p.has_value()) << why;
        return p.value_or(glm::vec2(0.f));
    }
    // A press on a row held past the long press, then let go.
    void HoldRow(const std::string& row) {
        const glm::vec2 at = RowPoint(row);
        runner->Press(at);
        Advance(0.8);
        runner->Release(at);
    }
    void PadSouth(bool down) {
        std::string why;
        if (!S().Input().gamepadPresent)
            ASSERT_TRUE(runner->PadConnect(GamepadType::Generic, why)) << why;
        ASSERT_TRUE(down ? runner->PadPress(GamepadButton::South, why)
                         : runner->PadRelease(GamepadButton::South, why))
            << why;
    }
};

TEST_F(DialogueBox, WhileALineIsUpTheTableTakesNoTapAndEveryTapCarriesTheTalkOn) {
    const int dealt = Game().GetCardsDealtThisGame();
    Dialogue().DisplayText({"TAROT_THELOVERS", "TAROT_THEHERMIT", "TAROT_THEWHEEL", "TAROT_THEDEVIL"});
    EXPECT_TRUE(Dialogue().IsActive());
    WaitForLine();
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THELOVERS");
    // A press on a card, the deal button, a row and the end-game button: none of them acts, each
    // is a tap on the box.
    runner->Click(*TablePointer(S()).CardPoint(0));
    Advance(0.1);
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THEHERMIT");
    runner->Click(*TablePointer(S()).DealPoint());
    Advance(0.1);
    EXPECT_FALSE(TheDeck().IsDealing());
    EXPECT_EQ(Game().GetCardsDealtThisGame(), dealt);
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THEWHEEL");
    runner->Click(RowPoint("Varnel"));
    Advance(0.1);
    EXPECT_EQ(Sheet().CheckIfHandScored(HandScorer::HandTypes::Varnel), 0);
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THEDEVIL");
    runner->KeyTap(Key::Space); // the confirm key, not a deal
    Advance(0.1);
    EXPECT_FALSE(TheDeck().IsDealing());
    EXPECT_FALSE(Dialogue().IsActive());
    EXPECT_EQ(Dialogue().TakeShown(),
              (Ids{"TAROT_THELOVERS", "TAROT_THEHERMIT", "TAROT_THEWHEEL", "TAROT_THEDEVIL"}));
    // Closed, the table is the player's again.
    TapCard(0);
    Advance(0.1);
    EXPECT_TRUE(Selected(0));
}

TEST_F(DialogueBox, TapsWhileTheBoxOpensSkipNoLine) {
    Dialogue().DisplayText({"TAROT_THELOVERS", "TAROT_THEHERMIT"});
    Tap("dialogue"); // the box is still opening: no line to be done with
    WaitForLine();
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THELOVERS");
}

TEST_F(DialogueBox, TheConfirmInputsAdvanceAndThePadsButtonOnlyOnItsRelease) {
    Dialogue().DisplayText({"TAROT_THELOVERS", "TAROT_THEHERMIT", "TAROT_THEWHEEL", "TAROT_THEDEVIL"});
    WaitForLine();
    runner->KeyTap(Key::Enter);
    Advance(0.1);
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THEHERMIT");
    PadSouth(true);
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THEHERMIT");
    // A tap while the south button is held is ignored; letting it go advances.
    Tap("dialogue");
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THEHERMIT");
    PadSouth(false);
    Advance(0.1);
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THEWHEEL");
    Tap("dialogue");
    Advance(0.1);
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THEDEVIL");
}

TEST_F(DialogueBox, TheHelpPromptComesOnlyToAPlayerHesitatingOnTheFirstLine) {
    Dialogue().DisplayText({"TAROT_THELOVERS", "TAROT_THEHERMIT"}, false, true);
    WaitForLine();
    Advance(2.9);
    EXPECT_FALSE(HelpUp());
    Advance(0.2);
    EXPECT_TRUE(HelpUp());
    Tap("dialogue");
    EXPECT_FALSE(HelpUp()) << "the next line takes the prompt down";
    Advance(5.0);
    EXPECT_FALSE(HelpUp()) << "the second line never shows it";
    // Without showHelp nothing ever prompts.
    Tap("dialogue");
    ReadDialogue();
    Dialogue().DisplayText({"TAROT_THELOVERS"});
    WaitForLine();
    Advance(5.0);
    EXPECT_FALSE(HelpUp());
}

TEST_F(DialogueBox, AnInstantListShowsItsFirstLineAsWrittenAndOneTapClosesIt) {
    Dialogue().DisplayText({"CHALLENGE_COMPLETE_UPGRADE", "TAROT_THEHERMIT", "TAROT_THEWHEEL"}, true);
    WaitForLine();
    EXPECT_EQ(Dialogue().CurrentLine(), "CHALLENGE_COMPLETE_UPGRADE");
    // Without formatting, the emphasis marks stay as written.
    EXPECT_NE(Dialogue().m_textMesh->text.find("{0}one card{1}"), std::string::npos)
        << Dialogue().m_textMesh->text;
    Tap("dialogue");
    Advance(0.1);
    EXPECT_FALSE(Dialogue().IsActive());
    Advance(1.0);
    EXPECT_EQ(Dialogue().TakeShown(), (Ids{"CHALLENGE_COMPLETE_UPGRADE"}));
}

TEST_F(DialogueBox, AnEmptyListOpensTheBoxAndClosesItWithoutAWord) {
    auto done = Dialogue().DisplayText({});
    EXPECT_TRUE(Dialogue().IsActive());
    Advance(DialogueManager::kOpenCloseSeconds + 0.05);
    EXPECT_FALSE(Dialogue().IsActive());
    EXPECT_TRUE(done.other.IsRunning()) << "the close is still playing";
    Advance(DialogueManager::kOpenCloseSeconds);
    EXPECT_FALSE(done.other.IsRunning());
    EXPECT_TRUE(Dialogue().TakeShown().empty());
}

TEST_F(DialogueBox, TheMonsterSpeaksVerbatimInABiggerBoxWithItsOwnFace) {
    auto* face = Dialogue().m_portraitAnimator->m_portrait;
    Dialogue().DisplayText({"forever have i slept.", "join me in sleep"}, false, false, 0.f, true);
    WaitForLine();
    EXPECT_EQ(Dialogue().m_monsterText->text, "forever have i slept.");
    EXPECT_TRUE(Dialogue().m_textMesh->text.empty());
    EXPECT_FLOAT_EQ(Dialogue().m_box->localScale.x, DialogueManager::kMonsterScale);
    EXPECT_FLOAT_EQ(Dialogue().m_box->localScale.z, DialogueManager::kMonsterScale);
    EXPECT_FALSE(Dialogue().m_portraitAnimator->Enabled());
    EXPECT_EQ(face->sprite, art::kPortraitMonster);
    Advance(5.0);
    EXPECT_EQ(face->sprite, art::kPortraitMonster) << "the monster does not blink";
    ReadDialogue();
    // The barkeep again: his own box, his own face, and his emphasis in yellow.
    Dialogue().DisplayText({"CHALLENGE_COMPLETE_UPGRADE"});
    WaitForLine();
    EXPECT_FLOAT_EQ(Dialogue().m_box->localScale.x, 1.f);
    EXPECT_TRUE(Dialogue().m_portraitAnimator->Enabled());
    EXPECT_NE(Dialogue().m_textMesh->text.find("<color=\"yellow\">one card</color>"), std::string::npos)
        << Dialogue().m_textMesh->text;
    EXPECT_TRUE(Dialogue().m_monsterText->text.empty());
}

TEST_F(DialogueBox, TheBarkeepBlinksAndGlancesAwayWhileHeTalks) {
    Dialogue().DisplayText({"TAROT_THELOVERS"});
    WaitForLine();
    std::vector<std::string> faces;
    auto* face = Dialogue().m_portraitAnimator->m_portrait;
    for (int i = 0; i < 60 * 20; ++i) {
        runner->Step();
        if (faces.empty() || faces.back() != face->sprite)
            faces.push_back(face->sprite);
    }
    EXPECT_NE(std::find(faces.begin(), faces.end(), art::kPortraitBlink), faces.end());
    EXPECT_NE(std::find(faces.begin(), faces.end(), art::kPortraitIdle), faces.end());
    EXPECT_NE(std::find(faces.begin(), faces.end(), art::kPortraitLookAway), faces.end())
        << testing::PrintToString(faces);
    // A blink is over in a fifth of a second at most, then the face rests.
    for (size_t i = 0; i + 1 < faces.size(); ++i)
        if (faces[i] == art::kPortraitBlink)
            EXPECT_NE(faces[i + 1], art::kPortraitBlink);
}

TEST_F(DialogueBox, AHelpLineIsReplacedAtOnceByTheNextHelpAskedFor) {
    HoldRow("Flush");
    WaitForLine();
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_FLUSH_LINE_1");
    // The player holds another row while the first help is up: its help takes the box over there and
    // then, without the box closing.
    const glm::vec2 at = RowPoint("FullHouse");
    runner->Press(at);
    Advance(0.7);
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_FLUSH_LINE_1");
    Advance(0.1);
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_FULLHOUSE_LINE_1");
    EXPECT_TRUE(Dialogue().IsActive());
    runner->Release(at);
    Advance(0.1);
    EXPECT_EQ(Dialogue().CurrentLine(), "DIALOGUE_FULLHOUSE_LINE_1") << "the hold's release is no tap";
    ReadDialogue();
    EXPECT_EQ(Dialogue().TakeShown(),
              (Ids{"DIALOGUE_FLUSH_LINE_1", "DIALOGUE_FULLHOUSE_LINE_1", "DIALOGUE_FULLHOUSE_LINE_2"}));
    EXPECT_EQ(Sheet().CheckIfHandScored(HandScorer::HandTypes::FullHouse), 0);
}

TEST_F(DialogueBox, OtherConversationsWaitTheirTurnAndHelpWaitsBehindThem) {
    auto first = Dialogue().DisplayText({"TAROT_THELOVERS", "TAROT_THEHERMIT"});
    auto second = Dialogue().DisplayText({"TAROT_THEWHEEL"});
    // A delayed one joins the queue when its delay is over.
    auto third = Dialogue().DisplayText({"TAROT_THEDEVIL"}, false, false, 0.2f);
    WaitForLine();
    HoldRow("Varnel");
    EXPECT_EQ(Dialogue().CurrentLine(), "TAROT_THELOVERS") << "help does not push in ahead of the story";
    ReadDialogue();
    EXPECT_FALSE(first.other.IsRunning());
    EXPECT_FALSE(second.other.IsRunning());
    EXPECT_FALSE(third.other.IsRunning());
    EXPECT_EQ(Dialogue().TakeShown(),
              (Ids{"TAROT_THELOVERS", "TAROT_THEHERMIT", "TAROT_THEWHEEL", "TAROT_THEDEVIL",
                   "DIALOGUE_VARNEL_LINE_1", "DIALOGUE_VARNEL_LINE_2"}));
}

TEST_F(DialogueBox, HoldingTheTotalHasTheBarkeepExplainIt) {
    auto* total = Sheet().m_totalScoreAnimatedNumberText;
    ASSERT_NE(total, nullptr);
    const glm::vec4 r = total->gameObject().GetComponent<UIRect>()->CanvasRect();
    const glm::vec2 at{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    runner->Click(at); // a short press says nothing
    Advance(1.0);
    EXPECT_FALSE(Dialogue().IsBusy());
    runner->Press(at);
    Advance(0.8);
    runner->Release(at);
    ReadDialogue();
    EXPECT_EQ(Dialogue().TakeShown(),
              (Ids{"DIALOGUE_TOTAL_LINE_1", "DIALOGUE_TOTAL_LINE_2", "DIALOGUE_TOTAL_LINE_3"}));
}

TEST_F(DialogueBox, TheDumpShowsTheBoxAndItsLine) {
    EXPECT_EQ(Dialogue().CurrentLine(), "");
    Dialogue().DisplayText({"TAROT_THELOVERS"});
    WaitForLine();
    const std::string dump = DumpState(S());
    EXPECT_NE(dump.find(R"("dialogueActive":true,"line":"TAROT_THELOVERS","tutorialStep":null)"),
              std::string::npos)
        << dump;
}

} // namespace
} // namespace ms
