#pragma once
#include "engine/Scene.h"

#include <cstdint>
#include <string>

namespace ms {

class GameObject;

// What the mouse rests on that a press would act on: an interface button or press area that takes
// presses, or a table object (the deal button, a card, a rune, the cube). The renderer lights it
// up; a finger has no hover, so on touch nothing is marked.
class HoverTracker : public Manager<HoverTracker> {
public:
    void Update(float dt) override;
    // The object under the mouse that a press would act on (0: none), and its name.
    uint64_t HoveredId() const { return m_hovered; }
    const std::string& HoveredName() const { return m_name; }

private:
    GameObject* FindHovered() const;
    uint64_t m_hovered = 0;
    std::string m_name;
};

} // namespace ms
