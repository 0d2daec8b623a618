#pragma once
#include "engine/Component.h"

namespace ms {

// Desktop keys with no pointer needed: Space deals, as a tap on the deal button would.
class KeyboardShortcuts : public Component {
public:
    void Update(float dt) override;
};

} // namespace ms
