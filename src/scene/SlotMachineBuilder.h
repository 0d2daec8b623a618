#pragma once

namespace ms {

class GameObject;
class Scene;
class SlotMachine;

// The casino's slot machine on its cloth: the cabinet with its marquee, price and table of payouts,
// the three wheels behind their windows, the lever, and the sounds. Call inside Scene::Build, after
// the deal button exists (it is the machine's neighbour to the right).
SlotMachine& BuildSlotMachine(Scene& scene, GameObject& casino);

} // namespace ms
