#include "game/progress/SaveNotice.h"
#include "backend/headless/HeadlessRunner.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/Player.h"
#include "play/ScriptExecutor.h"
#include "play/StateDump.h"
#include "play/TablePointer.h"
#include "scene/TableScene.h"
#include "support/FailingDisk.h"
#include "support/ReturningPlayer.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace ms {
namespace {

// The whole table, saving where the test says, as a returning player (the table deals at once, and
// the end of each deal saves).
class FailingSaveTable : public ::testing::Test {
protected:
    // The table goes before the folder it saves in.
    void TearDown() override {
        runner.reset();
        platform.reset();
    }
    void Open(const std::filesystem::path& dir) {
        nlohmann::json save = nlohmann::json::parse(test::ReturningPlayerSave());
        save["Bank"] = 40;
        std::ofstream(dir / "player.json") << save.dump();
        folder = dir;
        previous = SavedFile();
        HeadlessPlatform::Options options;
        options.seed = 5;
        options.dataDir = dir;
        platform = std::make_unique<HeadlessPlatform>(options);
        runner = std::make_unique<HeadlessRunner>(*platform, [](Platform& p) { return BuildTableScene(p); });
        HearTheWelcome();
    }
    // The welcome line is tapped away as it shows; the first hand is dealt after it.
    void HearTheWelcome() {
        auto& dialogue = S().Get<DialogueManager>();
        for (int i = 0; i < 600 && dialogue.CurrentLine().empty(); ++i)
            runner->Step();
        std::string why;
        const auto p = TablePointer(S()).Point("dialogue", why);
        ASSERT_TRUE(p.has_value()) << why;
        runner->Click(*p);
    }

    Scene& S() { return runner->GetScene(); }
    SaveNotice& Notice() { return S().Get<SaveNotice>(); }
    bool Showing() { return Notice().m_panel->ActiveInHierarchy() && Notice().Current().has_value(); }
    std::string ShownText() { return Notice().m_text->m_text->text; }
    nlohmann::json Dump() { return nlohmann::json::parse(DumpState(S())); }
    std::string SavedFile() { return Storage::ReadFile(folder / "player.json").value_or("<missing>"); }
    // A deal through the deal button, run to its end (which saves).
    void Deal() {
        ASSERT_TRUE(HearOut(*runner));
        const auto p = TablePointer(S()).DealPoint();
        ASSERT_TRUE(p.has_value());
        runner->Click(*p);
        runner->Advance(1.5);
        ASSERT_FALSE(S().Get<Deck>().IsDealing());
    }
    void ScoreVarnel() {
        ASSERT_TRUE(HearOut(*runner));
        std::string why;
        const auto p = TablePointer(S()).RowPoint("Varnel", why);
        ASSERT_TRUE(p.has_value()) << why;
        runner->Click(*p);
        runner->Advance(2.0);
    }

    test::TempFolder spare;
    std::filesystem::path folder;
    std::string previous;
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<HeadlessRunner> runner;
};

// Where no disk can be made to fail: a folder in the temporary file's place refuses every save.
TEST_F(FailingSaveTable, TheNoticeSaysWhyOnceAndTheGameGoesOn) {
    std::filesystem::create_directory(spare.path / "player.json.tmp");
    Open(spare.path);
    runner->Advance(2.0);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(ShownText(), "Your progress could not be saved: the disk would not take it");
    EXPECT_EQ(Dump()["saveNotice"], "IoError");
    runner->Advance(Notice().m_showSeconds);
    EXPECT_FALSE(Showing());
    Deal();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Dump()["dealsLeft"], 1);
    EXPECT_EQ(Dump()["saveError"], "IoError");
    EXPECT_EQ(SavedFile(), previous);
}

// On a small disk of the test's own, which it fills, frees and makes read-only.
class SaveNoticeTable : public FailingSaveTable {
protected:
    void SetUp() override {
        if (!disk.Ok())
            GTEST_SKIP() << disk.Why();
        Open(disk.Path());
    }

    test::SmallDisk disk;
};

TEST_F(SaveNoticeTable, EachCauseIsShownOnceUntilASaveGoesThrough) {
    ASSERT_TRUE(disk.Fill());
    runner->Advance(2.0); // the first hand is dealt and saved, or not
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Notice().Current(), WriteFailure::NoSpace);
    EXPECT_EQ(ShownText(), "Your progress could not be saved: no space left on the disk");
    EXPECT_EQ(Dump()["saveError"], "NoSpace");
    EXPECT_EQ(Dump()["saveNotice"], "NoSpace");
    EXPECT_EQ(SavedFile(), previous);
    EXPECT_FALSE(std::filesystem::exists(folder / "player.json.tmp"));
    // The notice goes after a while and play goes on; the same full disk is not told twice.
    runner->Advance(Notice().m_showSeconds);
    EXPECT_FALSE(Showing());
    Deal();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Dump()["saveError"], "NoSpace");
    EXPECT_TRUE(Dump()["saveNotice"].is_null());
    EXPECT_EQ(SavedFile(), previous);

    // Room again: the next save goes through, and a later full disk is told again.
    disk.Unfill();
    Deal();
    EXPECT_TRUE(Dump()["saveError"].is_null());
    const std::string saved = SavedFile();
    EXPECT_NE(saved, previous);
    ASSERT_TRUE(disk.Fill());
    ScoreVarnel(); // the next hand is dealt and saved
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Notice().Current(), WriteFailure::NoSpace);

    // Another cause takes the notice's place at once.
    disk.Unfill();
    ASSERT_TRUE(disk.SetReadOnly(true));
    Deal();
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Notice().Current(), WriteFailure::ReadOnly);
    EXPECT_EQ(ShownText(), "Your progress could not be saved: the disk is read-only");
    EXPECT_EQ(Dump()["saveError"], "ReadOnly");
    EXPECT_EQ(SavedFile(), saved);
    ASSERT_TRUE(disk.SetReadOnly(false));
}

} // namespace
} // namespace ms
