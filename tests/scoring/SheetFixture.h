/*
 * Builds a whole scoring scene on the headless platform and drives it by frames and clicks, so a
 * test can lay out cards and read what the score rows show. Constructing a SheetTable creates the
 * scene and runs one step. A test then calls Table, which parses a hand, deals it and raises the
 * game manager's UpdateScores event; it presses rows through the runner, steps frames and reads
 * the rows' widgets back.
 */
#pragma once
#include "backend/headless/HeadlessRunner.h"
#include "engine/Animator.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/GameManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"
#include "game/scoring/AnimatedNumberText.h"
#include "game/scoring/HandScorer.h"
#include "game/scoring/ScoreSheet.h"
#include "rules/CardNotation.h"
#include "scene/CardTemplates.h"
#include "scene/ScoreSheetBuilder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ms::test {

// The score sheet with the managers its rows talk to, on the headless backend: the game manager,
// the player, the tutorial's gates, the dialogue box, achievements, the boss status, the card row
// and the deck. Presses go through the real UI event path.
struct SheetTable {
    // Must stay declared before runner: members are initialised in declaration order, and runner's
    // constructor is given this platform.
    HeadlessPlatform platform;
    HeadlessRunner runner;

    explicit SheetTable(uint64_t seed = 3)
        : platform(Options(seed)), runner(platform, [](Platform& p) { return Build(p); }) {
        runner.Step();
    }

    static HeadlessPlatform::Options Options(uint64_t seed) {
        HeadlessPlatform::Options o;
        o.seed = seed;
        return o;
    }

    static std::unique_ptr<Scene> Build(Platform& p) {
        auto scene = std::make_unique<Scene>(p);
        Scene& s = *scene;
        s.Build([&] {
            s.CreateObject("Player").AddComponent<Player>();
            s.CreateObject("GameManager").AddComponent<GameManager>();
            s.CreateObject("Tutorial").AddComponent<TutorialManager>();
            s.CreateObject("Dialogue").AddComponent<DialogueManager>();
            s.CreateObject("Achievements").AddComponent<AchievementManager>();
            s.CreateObject("Boss").AddComponent<DebugBoss>();
            BuildCardRow(s);
            BuildDeck(s);
            BuildScoreSheet(s, nullptr);
        });
        return scene;
    }

    Scene& S() { return runner.GetScene(); }
    ScoreSheet& Sheet() { return S().Get<ScoreSheet>(); }
    GameManager& Game() { return S().Get<GameManager>(); }
    Player& ThePlayer() { return S().Get<Player>(); }
    CardDisplay& Display() { return S().Get<CardDisplay>(); }

    void Step(int frames = 1) { runner.StepFrames(frames); }
    void Advance(double seconds) { runner.Advance(seconds); }

    // Replaces the row with `notation` (CardNotation) and, unless told otherwise, lets the rows see it.
    void Table(const std::string& notation, bool refresh = true) {
        // Parsing comes before any discard, so bad notation throws while the old row is still in
        // place.
        std::vector<CardRef> cards;
        std::string error;
        if (!CardNotation::ParseHand(notation, cards, error))
            throw std::invalid_argument(error);
        CardDisplay& row = Display();
        // Clears each slot whether or not it holds a card, so the new hand never mixes with the
        // last one.
        for (int32_t i = 0; i < CardDisplay::kSlotCount; ++i)
            row.DiscardCard(i);
        Deck& deck = S().Get<Deck>();
        for (const CardRef& cd : cards) {
            GameObject& obj =
                S().Instantiate(deck.m_cardTemplate, nullptr, cd->HumanReadableCardString(true));
            Card& card = *obj.GetComponent<Card>();
            card.SetCardData(cd);
            // The card needs its data before this line, and AssignCardData must run first because
            // DealCard takes its result.
            row.DealCard(row.AssignCardData(&card), true, false, true);
        }
        // With refresh false the new cards are dealt but the event is not raised here; call
        // Refresh when the rows should hear of them.
        if (refresh)
            Refresh();
    }
    void Refresh() { Game().UpdateScores.Raise(&Game()); }

    // Returns the first row of that type, or null when the sheet has none, so check it before
    // dereferencing.
    HandScorer* Row(HandScorer::HandTypes type) {
        for (HandScorer* r : Sheet().GetHandScorers())
            if (r->GetHandType() == type)
                return r;
        return nullptr;
    }
    HandScorer& RowAt(size_t i) { return *Sheet().GetHandScorers().at(i); }

    static glm::vec2 Centre(const HandScorer& row) {
        // The rect is x, y, width, height: {100, 40, 200, 60} gives the centre (200, 70).
        const glm::vec4 r = row.RowRect()->CanvasRect();
        return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    }
    void Click(const HandScorer& row) { runner.Click(Centre(row)); }
    // Presses the row and releases it `frames` frames later.
    void Hold(const HandScorer& row, int frames) {
        // The press counts as the first frame, so Hold(row, 10) steps 9 more before releasing.
        // Pass at least 1, or Step gets a negative count.
        runner.Press(Centre(row));
        Step(frames - 1);
        runner.Release(Centre(row));
    }

    // Reads the text the widget holds at this moment, not a score worked out from the cards.
    static std::string Number(const HandScorer& row) { return row.m_scoreText->GetTextObject()->text; }
    static glm::vec4 NumberColor(const HandScorer& row) { return row.m_scoreText->GetTextObject()->color; }
    static bool CrossedOff(const HandScorer& row) {
        return row.m_strikeThroughAnimator->GetBool(art::kCrossOffParam);
    }
    static bool Available(const HandScorer& row) { return row.m_button->interactable; }
};

} // namespace ms::test
