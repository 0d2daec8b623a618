#pragma once
#include <nlohmann/json.hpp>

namespace ms {

class Scene;

// The deals', statistics', display settings' and hint's part of the state dump: "dealNumber" (the
// game's deal, null for a game with none), "dailyDeal" (its date when it is the daily deal, else
// null), "speed" (1, 2 or 4), "reducedMotion", "fourColourDeck", "contrast" ("normal" or "high"),
// "interfaceScale" (per cent), "advice" (the barkeep's hint on show: {"hold", "row", "writeNow"}, or
// null), "statistics" (what the board shows), "statisticsBoard" (it shows), "dealPad" (the digits
// typed while the pad is open, or null).
void DumpExtras(Scene& scene, nlohmann::ordered_json& j);

} // namespace ms
