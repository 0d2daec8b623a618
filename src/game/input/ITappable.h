#pragma once
#include <glm/vec3.hpp>

namespace ms {

class GameObject;

// Everything the player can focus with the cursor and tap.
class ITappable {
public:
    virtual ~ITappable() = default;
    virtual bool Tap() = 0;
    virtual bool LongTap() = 0;
    virtual glm::vec3 Position() const = 0;
    virtual bool CanFocus() const = 0;
    virtual ITappable* Left() const { return nullptr; }
    virtual ITappable* Right() const { return nullptr; }
    virtual ITappable* Up() const { return nullptr; }
    virtual ITappable* Down() const { return nullptr; }
};

// The tappable an object carries, on itself or on one of its children (a card's is on its model);
// none for no object.
ITappable* FindTappable(const GameObject* obj);

} // namespace ms
