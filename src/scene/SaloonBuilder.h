#pragma once

namespace ms {

class GameManager;
class GameObject;
class GameplayItems;
class Scene;

// The saloon around the poker table: the floor, the bar, the tarot reader's table, the casino table
// and the settings table, each with its location signs; the settings entries, the credits, the
// achievement notice and ledger; the camera's places. Call inside Scene::Build, after the camera,
// the poker table, the game manager and the gameplay items exist.
void BuildSaloon(Scene& scene, GameManager& gm, GameplayItems& items, GameObject& camera);

// The things a game is played with, under one object that carries them from table to table; the
// builders of the deck, the row and the deal button put their objects under the holders it makes.
struct GameplayHolders {
    GameplayItems* items = nullptr;
    GameObject* stack = nullptr;
    GameObject* dealArea = nullptr;
    GameObject* runes = nullptr;
};
GameplayHolders BuildGameplayItems(Scene& scene);

} // namespace ms
