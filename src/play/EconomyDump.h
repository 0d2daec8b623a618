#pragma once
#include <nlohmann/json.hpp>

namespace ms {

class Scene;

// The economy's part of the state dump: "shop" (the four slots, each {"item", "cost"} or null),
// "drink" (a drink stands on the bar), "items" (the owned table items and lenses), "coins" (coins
// lying on the table) and "goldCards" (the player's gold cards in card notation).
void DumpEconomy(Scene& scene, nlohmann::ordered_json& j);

} // namespace ms
