#pragma once
#include <nlohmann/json.hpp>

namespace ms {

class Scene;

// The boss fight's part of the state dump: "boss" ({"status": Inactive|PhaseOne|PhaseTwo, "health":
// the boss's hit points, "handType": the demanded hand or null, "layers": the boss card's layers
// still standing}) and "stonesAwake" (the boss key's stones an Ace has woken).
void DumpBoss(Scene& scene, nlohmann::ordered_json& j);

} // namespace ms
