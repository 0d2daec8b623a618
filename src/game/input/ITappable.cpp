/*
 * Searches an object's own components first, then each child's subtree depth-first, and returns
 * the first ITappable component not marked as removed.
 */
#include "game/input/ITappable.h"

#include "engine/GameObject.h"

namespace ms {

ITappable* FindTappable(const GameObject* obj) {
    if (!obj)
        return nullptr;
    for (const auto& c : obj->Components())
        if (auto* t = dynamic_cast<ITappable*>(c.get()); t && !c->IsRemoved())
            return t;
    for (const GameObject* child : obj->Children())
        if (ITappable* t = FindTappable(child))
            return t;
    return nullptr;
}

} // namespace ms
