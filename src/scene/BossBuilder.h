#pragma once
#include <vector>

namespace ms {

class Animator;
class Boss;
class DebugBoss;
class GameObject;
class Scene;

// The boss fight's things: the figure with its demand and its card at the table's right, the health
// bar across the top of the canvas, the boss key's six stones and hum; and the encounter's lists of
// what the fight shows and hides. `hidden` are the ordinary table's things the fight puts away.
struct BossScene {
    DebugBoss* flow = nullptr;
    Boss* boss = nullptr;
    Animator* interface = nullptr;      // the table's interface animator
    Animator* cameraAnimator = nullptr; // the main camera's
    GameObject* bossKey = nullptr;      // the key's table object, when the table has one
    std::vector<GameObject*> hidden;
};

void BuildBoss(Scene& scene, const BossScene& parts);

} // namespace ms
