/*
 * Gathers the state of the scene's managers into one JSON object and returns it as a single line.
 * DumpState looks up the managers it needs afresh on each call and writes a neutral value where
 * one is absent, so the keys written here stay present on a partly built scene. The helpers from
 * the other dump headers receive the same object in the middle of the sequence. Dumping is not a
 * pure read: shown dialogue lines and unlocked achievements are taken from their managers, so a
 * second dump straight after the first does not repeat them.
 */
#include "play/StateDump.h"

#include "play/AudioDump.h"
#include "play/BossDump.h"
#include "play/EconomyDump.h"
#include "play/ExtrasDump.h"

#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverBanner.h"
#include "game/flow/InGameText.h"
#include "game/input/CursorManager.h"
#include "game/input/DealButtonState.h"
#include "game/input/HoverTracker.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"
#include "game/progress/SaveNotice.h"
#include "game/runes/Rune.h"
#include "game/runes/RuneManager.h"
#include "game/scoring/HandScorer.h"
#include "game/scoring/ScoreSheet.h"
#include "play/PlaceDump.h"
#include "play/TapTargets.h"
#include "play/TarotDump.h"
#include "rules/CardNotation.h"
#include "scene/TableOrientation.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ms {

namespace {

// A value outside the listed locations falls through the switch to "Table", the same name
// DumpState uses when there is no GameManager.
const char* LocationName(GameManager::Location l) {
    switch (l) {
    case GameManager::Location::Table:
        return "Table";
    case GameManager::Location::Shop:
        return "Shop";
    case GameManager::Location::Tarot:
        return "Tarot";
    case GameManager::Location::Settings:
        return "Settings";
    case GameManager::Location::Casino:
        return "Casino";
    }
    return "Table";
}

} // namespace

std::string DumpState(Scene& scene) {
    using nlohmann::ordered_json;
    // An ordered_json keeps keys in the order they are inserted, so moving an assignment below
    // changes the text of the line. The time is rounded to three decimals: 1.23456 becomes 1.235.
    ordered_json j;
    // Milliseconds keep the line stable across compilers' float printing.
    j["time"] = std::round(scene.Time() * 1000.0) / 1000.0;

    auto* row = scene.Find<CardDisplay>();
    ordered_json cards = ordered_json::array();
    ordered_json selected = ordered_json::array();
    if (row) {
        for (Card* c : row->GetCards()) {
            // An empty slot, or a card without data, is written as null instead of being skipped,
            // so the index in `row` remains the slot number. Cards in slots 0 and 2 alone give a
            // card, null, a card, and then nulls.
            cards.push_back(c && c->GetCardData() ? ordered_json(CardNotation::Format(c->GetCardData()))
                                                  : ordered_json());
            // Pushed in step with `cards`, so both arrays have the same length and index.
            selected.push_back(c != nullptr && c->IsSelected());
        }
        auto [slot, data] = row->GetAdditionalCard();
        j["row"] = cards;
        // A negative slot or missing data means there is no additional card, and the key is null.
        j["additional"] = slot >= 0 && data
                              ? ordered_json{{"slot", slot}, {"card", CardNotation::Format(data)}}
                              : ordered_json();
    } else {
        // Null tells a scene without a card row from a row whose slots are empty, which is an
        // array of nulls. `selected` stays an empty array here.
        j["row"] = nullptr;
        j["additional"] = nullptr;
    }
    j["selected"] = selected;

    auto* gm = scene.Find<GameManager>();
    auto* deck = scene.Find<Deck>();
    // From here on a missing manager gives zero, false or an empty string, so a reader can't tell
    // from these keys alone whether the manager exists.
    j["dealsLeft"] = gm ? gm->GetDealsLeft() : 0;
    j["cardsDealtThisGame"] = gm ? gm->GetCardsDealtThisGame() : 0;
    j["pile"] = deck ? deck->Cards.size() : 0;
    j["dealing"] = deck && deck->IsDealing();
    j["gameOver"] = gm && gm->IsGameOver();
    const auto banners = scene.FindAll<GameOverBanner>();
    j["gameOverReason"] = banners.empty() ? "" : GameOverBanner::ReasonName(banners.front()->GetReason());
    const auto orientations = scene.FindAll<TableOrientation>();
    j["layout"] =
        orientations.empty() ? "wide" : TableOrientation::LayoutName(orientations.front()->Current());
    auto* hover = scene.Find<HoverTracker>();
    j["hover"] = hover ? hover->HoveredName() : std::string();
    // The focus cursor: on view or put away, on a table object or a button of the sheet, and what it
    // marks by its target name.
    if (auto* cursor = scene.Find<CursorManager>()) {
        // The two NameOf overloads compare different fields of a target, tappable or button, so
        // the cursor's mode has to pick the call. Both search objects outside the view too, and a
        // null target gives an empty name.
        const std::string target = cursor->m_inWorldSpace
                                       ? TapTargets::NameOf(scene, cursor->GetTarget())
                                       : TapTargets::NameOf(scene, cursor->GetButtonTarget());
        j["cursor"] = {{"shown", cursor->IsShown()},
                       {"mode", cursor->m_inWorldSpace ? "world" : "button"},
                       {"target", target}};
    } else {
        j["cursor"] = nullptr;
    }
    const auto dealButtons = scene.FindAll<DealButtonState>();
    j["dealButton"] = dealButtons.empty() ? "" : DealButtonState::StateName(dealButtons.front()->Current());
    j["claimingPrize"] = gm && gm->IsClaimingPrize();
    // While a gold prize is claimed the row holds the cards offered.
    ordered_json options;
    // Outside a claim `options` is left null; during one it is an array, empty until a card is
    // dealt. Empty slots are dropped, so an index here is not a slot number: a row of card, null,
    // card gives two options, the second from slot 2.
    if (gm && gm->IsClaimingPrize()) {
        options = ordered_json::array();
        for (const auto& c : cards)
            if (!c.is_null())
                options.push_back(c);
    }
    j["goldOptions"] = options;

    auto* sheet = scene.Find<ScoreSheet>();
    ordered_json written = ordered_json::object();
    ordered_json available = ordered_json::array();
    if (sheet) {
        // Written rows go into an object keyed by hand type, open ones that can score into a list
        // of names.
        for (const auto& [type, value] : sheet->GetScoredHands())
            written[HandScorer::HandTypeName(type)] = value;
        // This asks CanScore alone, without looking at the deck. A row can therefore be listed
        // while cards are still being dealt, when the tap target of the same row is not live.
        for (HandScorer* r : sheet->GetHandScorers())
            if (r && r->CanScore())
                available.push_back(HandScorer::HandTypeName(r->m_handType));
    }
    j["sheet"] = written;
    j["total"] = sheet ? sheet->TotalScore() : 0;
    j["baseScore"] = sheet ? sheet->BaseScore() : 0;
    j["bonus"] = sheet ? sheet->ShownBonusText() : std::string();

    auto* player = scene.Find<Player>();
    j["bank"] = player ? player->Bank : 0;
    j["topScores"] = player ? player->m_topScores : std::vector<int32_t>{};
    j["gamesPlayed"] = player ? player->m_gamesPlayed : 0;
    // Without a GameManager the tracked challenges are -1, not 0, so they can't be taken for index
    // 0.
    j["trackedChallenge"] = gm ? gm->m_trackedChallenge : -1;
    j["trackedTarotChallenge"] = gm ? gm->m_trackedTarotChallenge : -1;
    j["location"] = gm ? LocationName(gm->m_location) : "Table";
    auto* localisation = scene.Find<LocalizationManager>();
    j["language"] = localisation ? LanguageName(localisation->GetCurrentLanguage()) : std::string();
    auto* hint = scene.Find<InGameText>();
    j["hint"] = hint ? hint->CurrentKey() : std::string();
    j["available"] = available;
    auto* dialogue = scene.Find<DialogueManager>();
    // TakeShown hands over the lines gathered since the last dump, while `line` below reads the
    // current one without taking it.
    j["dialogue"] = dialogue ? dialogue->TakeShown() : std::vector<std::string>{};
    j["dialogueActive"] = dialogue && dialogue->IsActive();
    j["line"] =
        dialogue && !dialogue->CurrentLine().empty() ? ordered_json(dialogue->CurrentLine()) : ordered_json();
    // The guided first hand's step while it runs (and after, 6); null for a player who never had it.
    auto* tutorial = scene.Find<TutorialManager>();
    j["tutorialStep"] =
        tutorial && tutorial->IsGuiding() ? ordered_json(tutorial->m_tutorialIndex) : ordered_json();
    // Every rune kind, shown or not: owned, holding its charge, armed.
    auto* runes = scene.Find<RuneManager>();
    ordered_json runeStates = ordered_json::object();
    // Walks the modifier numbers, not the runes found, so each kind gets an entry even without a
    // RuneManager; its three flags are then false.
    for (int32_t i = 0; i < Rune::kModifierCount; ++i) {
        const auto modifier = static_cast<Rune::Modifiers>(i);
        const Rune* rune = runes ? runes->GetRune(modifier) : nullptr;
        runeStates[Rune::ModifierName(modifier)] = {{"owned", runes && runes->IsOwned(modifier)},
                                                    {"charged", rune && rune->HasCharge()},
                                                    {"armed", rune && rune->IsArmed()}};
    }
    j["runes"] = runeStates;
    // Without a RuneManager nothing holds card taps back, so this defaults to true, unlike the
    // other flags.
    j["canTapCard"] = !runes || runes->CanTapCard;
    auto* achievements = scene.Find<AchievementManager>();
    // Taken like the dialogue lines: an achievement reported here is gone from the next dump.
    j["achievements"] = achievements ? achievements->TakeUnlocked() : std::vector<std::string>{};
    // The helpers get `j` itself, so keys they add land between `achievements` and `saveError`, in
    // the order of these calls.
    DumpBoss(scene, j);
    DumpPlaces(scene, j);
    DumpAudio(scene, j);
    DumpEconomy(scene, j);
    DumpTarot(scene, j);
    DumpExtras(scene, j);
    // Why the last save did not reach the disk, and the cause the notice on the table shows now.
    j["saveError"] = player && player->LastSaveFailure() != WriteFailure::None
                         ? ordered_json(WriteFailureName(player->LastSaveFailure()))
                         : ordered_json();
    // Looked up apart from the player because the two can differ: `saveError` tells of the last
    // save, `saveNotice` of what is on show.
    auto* notice = scene.Find<SaveNotice>();
    j["saveNotice"] =
        notice && notice->Current() ? ordered_json(WriteFailureName(*notice->Current())) : ordered_json();
    // An indent of -1 keeps everything on one line, and non-ASCII text stays as UTF-8. The replace
    // handler swaps invalid bytes for the replacement character, where the default handler would
    // throw and lose the whole dump.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace ms
