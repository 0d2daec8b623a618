/*
 * Gathers the deal, display options, barkeep's hint, records and open panels from the scene's
 * components and writes them into one JSON object. A component that the scene lacks does not drop
 * its keys: they are written with null, false or default values, so a reader finds the same
 * top-level names on each call. Nothing is stored between calls; the dump shows the state at the
 * moment it is made. The ordered JSON type keeps newly added keys in the order the assignments
 * run.
 */
#include "play/ExtrasDump.h"

#include "engine/Scene.h"
#include "game/cards/DealNumbers.h"
#include "game/flow/HintAdvisor.h"
#include "game/progress/DealPad.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/ExtrasFile.h"
#include "game/progress/StatisticsBoard.h"

namespace ms {

void DumpExtras(Scene& scene, nlohmann::ordered_json& j) {
    using nlohmann::ordered_json;
    auto* deals = scene.Find<DealNumbers>();
    // True only with a DealNumbers present, so the two lines below may use `deals` behind this
    // flag without testing it again.
    const bool numbered = deals && DealNumber::IsDeal(deals->Current());
    j["dealNumber"] = numbered ? ordered_json(deals->Current()) : ordered_json();
    j["dailyDeal"] = numbered && deals->IsDaily() ? ordered_json(deals->DailyDate()) : ordered_json();

    auto* display = scene.Find<DisplaySettings>();
    const ExtrasData::Options options = display ? display->Current() : ExtrasData::Options{};
    j["speed"] = options.Speed;
    j["reducedMotion"] = options.ReducedMotion;
    j["fourColourDeck"] = options.FourColourDeck;
    j["contrast"] = options.HighContrast ? "high" : "normal";
    j["interfaceScale"] = options.InterfaceScale;

    auto* hint = scene.Find<HintAdvisor>();
    if (hint && hint->Shown()) {
        const HoldSearch::Advice& a = *hint->Shown();
        // With writeNow set the hold list is kSlots false values, whatever a.hold contains; the
        // list therefore keeps one entry per slot in both cases.
        j["advice"] = {{"hold", a.writeNow ? std::vector<bool>(HoldSearch::kSlots, false)
                                           : std::vector<bool>(a.hold.begin(), a.hold.end())},
                       {"row", a.row ? ordered_json(HandTypeName(*a.row)) : ordered_json()},
                       {"writeNow", a.writeNow}};
    } else {
        j["advice"] = nullptr;
    }

    auto* extras = scene.Find<ExtrasFile>();
    // Stands in when there is no ExtrasFile, so the statistics below come from a
    // default-constructed ExtrasData instead of needing a null test at each use.
    const ExtrasData none;
    const ExtrasData& d = extras ? extras->Data() : none;
    const ExtrasData::Statistics& s = d.Stats;
    // Created as an object so that a record with no written hands dumps as {} and not as null.
    ordered_json hands = ordered_json::object();
    for (int32_t t = 0; t < kHandTypeCount; ++t) {
        const ExtrasData::HandRecord& h = s.Hands[static_cast<size_t>(t)];
        if (h.Written > 0)
            hands[HandTypeName(static_cast<HandTypes>(t))] = {{"written", h.Written}, {"best", h.Best}};
    }
    ordered_json recent = ordered_json::array();
    for (const ExtrasData::GameRecord& g : d.History)
        recent.push_back({{"date", g.Date},
                          {"total", g.Total},
                          {"deal", DealNumber::IsDeal(g.Deal) ? ordered_json(g.Deal) : ordered_json()},
                          {"daily", g.Daily}});
    j["statistics"] = {{"gamesPlayed", s.GamesPlayed},
                       {"bestTotal", s.BestTotal},
                       {"averageTotal", s.AverageTotal()},
                       {"chipsEarned", s.ChipsEarned},
                       {"chipsSpent", s.ChipsSpent},
                       {"challengesCompleted", s.ChallengesCompleted},
                       {"runesUsed", s.RunesUsed},
                       {"hands", hands},
                       {"history", recent},
                       {"dailyBest", d.DailyScores(scene.GetPlatform().Today())}};
    auto* board = scene.Find<StatisticsBoard>();
    j["statisticsBoard"] = board && board->IsShown();
    auto* pad = scene.Find<DealPad>();
    // Null means that the pad is closed or absent, which keeps it apart from an open pad on which
    // nothing has been typed.
    j["dealPad"] = pad && pad->IsOpen() ? ordered_json(pad->Typed()) : ordered_json();
}

} // namespace ms
