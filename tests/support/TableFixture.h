#pragma once
#include "backend/headless/HeadlessRunner.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/flow/GameManager.h"
#include "game/progress/Player.h"
#include "game/scoring/ScoreSheet.h"
#include "play/TablePointer.h"
#include "scene/TableScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ms::test {

// The whole table scene, headless, with a fixed seed; input goes through the real path (presses at
// the objects' screen positions).
class TableFixture : public ::testing::Test {
protected:
    explicit TableFixture(uint64_t seed = 7) {
        HeadlessPlatform::Options options;
        options.seed = seed;
        platform = std::make_unique<HeadlessPlatform>(options);
        runner = std::make_unique<HeadlessRunner>(*platform, [](Platform& p) { return BuildTableScene(p); });
    }

    Scene& S() { return runner->GetScene(); }
    GameManager& Game() { return S().Get<GameManager>(); }
    Deck& TheDeck() { return S().Get<Deck>(); }
    CardDisplay& Row() { return S().Get<CardDisplay>(); }
    ScoreSheet& Sheet() { return S().Get<ScoreSheet>(); }
    Player& ThePlayer() { return S().Get<Player>(); }

    void Advance(double seconds) { runner->Advance(seconds); }
    // Runs frames until nothing is being dealt (bounded, so a hang fails instead of looping).
    void Settle(double maxSeconds = 10.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && (TheDeck().IsDealing() || !started()); ++i)
            runner->Step();
        runner->Advance(0.5);
    }
    bool started() { return Row().GetCard(0) != nullptr || Game().IsGameOver(); }

    void TapCard(int slot) {
        auto p = TablePointer(S()).CardPoint(slot);
        ASSERT_TRUE(p.has_value()) << "no card in slot " << slot;
        runner->Click(*p);
    }
    void PaintCards(std::initializer_list<int> slots) {
        std::vector<glm::vec2> points;
        for (int s : slots) {
            auto p = TablePointer(S()).CardPoint(s);
            ASSERT_TRUE(p.has_value());
            points.push_back(*p);
        }
        runner->Drag(points);
    }
    void Deal() {
        auto p = TablePointer(S()).DealPoint();
        ASSERT_TRUE(p.has_value());
        runner->Click(*p);
    }
    void ScoreRow(const std::string& handType) {
        std::string why;
        auto p = TablePointer(S()).RowPoint(handType, why);
        ASSERT_TRUE(p.has_value()) << why;
        runner->Click(*p);
    }
    // A press and release on a named target ("end-game", "row Flush", "card 2"...).
    void Tap(const std::string& target) {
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
