#pragma once

namespace ms {

class Scene;

// What the game keeps beyond the save and offers beyond the sheet: the record beside player.json,
// the deal numbers, the statistics and their board, the deal-number pad, how the game moves and
// looks, and the barkeep's hint; the deal's line on the game-over banner. Call inside Scene::Build,
// after the table and the saloon exist.
void BuildExtras(Scene& scene);

} // namespace ms
