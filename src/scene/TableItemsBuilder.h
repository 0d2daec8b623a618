#pragma once
#include "engine/Scene.h"

namespace ms {

// The things bought in the shop as they stand on the poker table, each shown while it is owned: the
// four suit lenses with their counts, the gold lens, the top-card lens by the revealed card, the
// pencil with its tally strip (the card counter), the barkeep's favour and the boss key. Call it
// inside Scene::Build.
void BuildTableItems(Scene& scene, GameObject* parent = nullptr);

} // namespace ms
