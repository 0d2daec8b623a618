#pragma once

namespace ms {

class GameObject;
class Scene;
class TarotManager;

// The tarot reader's things on her cloth, under her place: the one card she lays out with its price
// tag, the reward's spot and the five rune rewards, the card that burns when a reward is laid out,
// and the point above the player's seat a collected reward flies to (a child of `camera`).
TarotManager& BuildTarotReader(Scene& scene, GameObject& place, GameObject& camera);

} // namespace ms
