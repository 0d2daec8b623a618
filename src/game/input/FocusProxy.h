#pragma once
#include "engine/Component.h"

namespace ms {

class ITappable;

// On a table object the cursor's search can find that is not itself what the player taps: the
// tappable it stands for. A shop item on the counter stands for the press area over its slot.
class FocusProxy : public Component {
public:
    ITappable* m_tappable = nullptr;
};

} // namespace ms
