#pragma once
#include "engine/Component.h"

namespace ms {

class GameObject;

// Neighbours for the cursor set in the scene on an object whose tappable names none that way itself:
// the cursor takes them before it searches the table. (The tarot reader's card leads right, back to
// the sign that leaves her table, which no search from the card finds.)
class CursorNeighbours : public Component {
public:
    GameObject* m_left = nullptr;
    GameObject* m_right = nullptr;
    GameObject* m_up = nullptr;
    GameObject* m_down = nullptr;
};

} // namespace ms
