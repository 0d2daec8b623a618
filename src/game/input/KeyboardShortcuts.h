#pragma once
#include "engine/Component.h"

namespace ms {

class GameManager;

// Desktop keys with no pointer needed: Space deals, as a tap on the deal button would; Escape goes to
// the settings table and from there back to where the player was (or puts the credits away).
class KeyboardShortcuts : public Component {
public:
    void Update(float dt) override;

private:
    void Escape(GameManager* gm);
};

} // namespace ms
