#pragma once
#include "backend/headless/HeadlessPlatform.h"
#include "engine/Scene.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/Player.h"
#include "scene/CardTemplates.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ms::test {

// The cards' part of the table on the headless backend: the game manager, the player, the tutorial's
// gates, the row and the deck, stepped in 1/60 s frames. `extra` adds more objects in the same build.
struct CardTable {
    static constexpr float kFrame = 1.f / 60.f;

    HeadlessPlatform platform;
    std::unique_ptr<Scene> scene;
    GameManager* gm = nullptr;
    Player* player = nullptr;
    TutorialManager* tutorial = nullptr;
    CardDisplay* display = nullptr;
    Deck* deck = nullptr;

    explicit CardTable(const std::function<void(Scene&)>& extra = {}) : platform(Options()) {
        scene = std::make_unique<Scene>(platform);
        scene->Build([&] {
            player = &scene->CreateObject("Player").AddComponent<Player>();
            gm = &scene->CreateObject("GameManager").AddComponent<GameManager>();
            tutorial = &scene->CreateObject("Tutorial").AddComponent<TutorialManager>();
            display = &BuildCardRow(*scene);
            deck = &BuildDeck(*scene);
            if (extra)
                extra(*scene);
        });
        Step();
    }

    static HeadlessPlatform::Options Options() {
        HeadlessPlatform::Options o;
        o.seed = 7;
        return o;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene->Frame(kFrame);
    }
    // Whole frames covering `seconds`.
    void Advance(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    int CardsInRow() const {
        int n = 0;
        for (Card* c : display->GetCards())
            n += c != nullptr;
        return n;
    }

    // A card object from the deck's template, showing `cd`, not yet in the row.
    Card& MakeCardObject(const CardRef& cd) {
        GameObject& obj =
            scene->Instantiate(deck->m_cardTemplate, nullptr, cd->HumanReadableCardString(true));
        Card& card = *obj.GetComponent<Card>();
        card.SetCardData(cd);
        return card;
    }

    // Puts `cards` into the lowest empty slots at once, as a deal would, without the deal routine.
    std::vector<Card*> Place(const std::vector<CardRef>& cards) {
        std::vector<Card*> out;
        for (const CardRef& cd : cards) {
            Card& card = MakeCardObject(cd);
            const int32_t slot = display->AssignCardData(&card);
            display->DealCard(slot, true, false, true);
            out.push_back(&card);
        }
        return out;
    }
};

} // namespace ms::test
