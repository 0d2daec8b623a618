#pragma once
#include "engine/Component.h"

namespace ms {

class GameManager;

// Keys and pad buttons with no pointer needed: D deals, as a tap on the deal button would, and so
// does Space while the cursor is put away (with the cursor in use it confirms); Escape, and the pad's east
// and start buttons, go to the settings table and from there back to where the player was (or put the credits
// away).
class KeyboardShortcuts : public Component {
public:
    void Update(float dt) override;

private:
    void Escape(GameManager* gm);
};

} // namespace ms
