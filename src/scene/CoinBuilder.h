#pragma once
#include "engine/Scene.h"

namespace ms {

class BankEmitter;

// A coin as the emitter throws it: an empty holder whose first child carries the rigid body, the
// flight to the bank and the collider a tap finds.
Template MakeCoinTemplate(bool casinoChip);
// The coin emitter at the left of the felt, its tilted mount, its two coin templates and the bank's
// sink under the balance (the main camera's first child). The mount goes under `table`, the things
// carried to the table being played at, so coins are thrown onto that table's felt. Call it inside
// Scene::Build, after the camera is built.
BankEmitter& BuildBankEmitter(Scene& scene, GameObject* table = nullptr);

} // namespace ms
