#pragma once
#include "backend/headless/HeadlessRunner.h"
#include "engine/Storage.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TapThroughTutorial.h"
#include "game/flow/GameManager.h"
#include "game/progress/Player.h"
#include "game/scoring/ScoreSheet.h"
#include "play/ScriptExecutor.h"
#include "play/TablePointer.h"
#include "scene/TableScene.h"
#include "support/ReturningPlayer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ms::test {

// The whole table scene, headless, with a fixed seed; input goes through the real path (presses at
// the objects' screen positions).
//
// Unless a test asks for a newcomer, the player has played here before: the save holds a player who
// has been through the introduction (and so has the EarlyGame bank) and nothing else, so the run
// opens with a welcome line, which Settle taps away as a player would. Once the table settles, and
// before each of the player's actions, the barkeep is heard out: a line in the box is tapped through
// first, as a player must.
class TableFixture : public ::testing::Test {
protected:
    enum class Visitor { Returning, Newcomer };

    explicit TableFixture(uint64_t seed = 7, Visitor visitor = Visitor::Returning) {
        HeadlessPlatform::Options options;
        options.seed = seed;
        platform = std::make_unique<HeadlessPlatform>(options);
        if (visitor == Visitor::Returning)
            platform->GetStorage().WriteAtomic(Player::GetSaveFileName(), ReturningPlayerSave());
        runner = std::make_unique<HeadlessRunner>(*platform, [](Platform& p) { return BuildTableScene(p); });
    }

    Scene& S() { return runner->GetScene(); }
    GameManager& Game() { return S().Get<GameManager>(); }
    Deck& TheDeck() { return S().Get<Deck>(); }
    CardDisplay& Row() { return S().Get<CardDisplay>(); }
    ScoreSheet& Sheet() { return S().Get<ScoreSheet>(); }
    Player& ThePlayer() { return S().Get<Player>(); }

    void Advance(double seconds) { runner->Advance(seconds); }
    // Runs frames until nothing is being dealt (bounded, so a hang fails instead of looping), tapping
    // away the opening's line on the way, and hears out whatever the barkeep then says.
    void Settle(double maxSeconds = 10.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && (TheDeck().IsDealing() || !started()); ++i) {
            DismissOpening();
            runner->Step();
        }
        runner->Advance(0.5);
        ReadDialogue();
    }
    bool started() { return Row().GetCard(0) != nullptr || Game().IsGameOver(); }
    // Builds the table again, as a restart of the game does, and taps away the opening's line: the
    // saved table starts coming back as this returns.
    void Reload(double maxSeconds = 10.0) {
        runner->Reload();
        for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
            auto* opening = S().Find<TapThroughTutorial>();
            if (!opening || opening->Ended())
                return;
            DismissOpening();
            runner->Step();
        }
        ADD_FAILURE() << "the opening never ended";
    }
    // While the opening's line is up, taps the box, as a player would.
    void DismissOpening() {
        auto* opening = S().Find<TapThroughTutorial>();
        auto* dialogue = S().Find<DialogueManager>();
        if (opening && !opening->Ended() && dialogue && !dialogue->CurrentLine().empty())
            Tap("dialogue");
    }

    // Taps through whatever the barkeep is saying (bounded, so a box that never closes fails).
    void ReadDialogue(double maxSeconds = 30.0) {
        ASSERT_TRUE(HearOut(*runner, maxSeconds)) << "the dialogue box never closed";
    }

    void TapCard(int slot) {
        ReadDialogue();
        auto p = TablePointer(S()).CardPoint(slot);
        ASSERT_TRUE(p.has_value()) << "no card in slot " << slot;
        runner->Click(*p);
    }
    void PaintCards(std::initializer_list<int> slots) {
        ReadDialogue();
        std::vector<glm::vec2> points;
        for (int s : slots) {
            auto p = TablePointer(S()).CardPoint(s);
            ASSERT_TRUE(p.has_value());
            points.push_back(*p);
        }
        runner->Drag(points);
    }
    void Deal() {
        ReadDialogue();
        auto p = TablePointer(S()).DealPoint();
        ASSERT_TRUE(p.has_value());
        runner->Click(*p);
    }
    void ScoreRow(const std::string& handType) {
        ReadDialogue();
        std::string why;
        auto p = TablePointer(S()).RowPoint(handType, why);
        ASSERT_TRUE(p.has_value()) << why;
        runner->Click(*p);
    }
    // A press and release on a named target ("end-game", "row Flush", "card 2"...).
    void Tap(const std::string& target) {
        if (target != "dialogue")
            ReadDialogue();
        std::string why;
        auto p = TablePointer(S()).Point(target, why);
        ASSERT_TRUE(p.has_value()) << why;
        runner->Click(*p);
    }
    // The end-game button's two taps.
    void EndGameByButton() {
        Tap("end-game");
        Tap("end-game");
        ASSERT_TRUE(Game().IsGameOver());
    }
    // Puts these cards into the row's slots and lets the sheet look at them again.
    void SetRow(const std::vector<CardRef>& cards) {
        for (size_t i = 0; i < cards.size(); ++i)
            Row().SetCardData(static_cast<int32_t>(i), cards[i]);
        Game().UpdateScores.Raise(&Game());
    }
    bool Selected(int slot) {
        Card* c = Row().GetCard(slot);
        return c && c->IsSelected();
    }

    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<HeadlessRunner> runner;
};

} // namespace ms::test
