#include "support/TableFixture.h"

#include "game/dialogue/DialogueManager.h"
#include "game/localisation/LocalizableTextMesh.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

class DialoguePanel : public test::TableFixture {
protected:
    void SetUp() override { Settle(); }
    DialogueManager& Dialogue() { return S().Get<DialogueManager>(); }
};

TEST_F(DialoguePanel, LinesShowOneAfterAnotherThenThePanelGoes) {
    auto& d = Dialogue();
    ASSERT_NE(d.m_panel, nullptr);
    EXPECT_FALSE(d.m_panel->ActiveSelf());
    d.DisplayText({"TAROT_THELOVERS", "", "TAROT_THEHERMIT"});
    EXPECT_TRUE(d.m_panel->ActiveSelf());
    EXPECT_EQ(d.m_text->GetStringID(), "TAROT_THELOVERS");
    // An empty key is reported but never shown.
    EXPECT_EQ(d.TakeShown(), (std::vector<std::string>{"TAROT_THELOVERS", "", "TAROT_THEHERMIT"}));
    Advance(DialogueManager::kLineSeconds + 0.05);
    EXPECT_EQ(d.m_text->GetStringID(), "TAROT_THEHERMIT");
    // A line asked for while one shows waits its turn.
    d.DisplayText({"TAROT_THEWHEEL"});
    Advance(DialogueManager::kLineSeconds);
    EXPECT_EQ(d.m_text->GetStringID(), "TAROT_THEWHEEL");
    Advance(DialogueManager::kLineSeconds);
    EXPECT_FALSE(d.m_panel->ActiveSelf());
    // Play goes on while the barkeep talks.
    EXPECT_FALSE(d.IsActive);
}

} // namespace
} // namespace ms
