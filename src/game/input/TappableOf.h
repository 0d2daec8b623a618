#pragma once
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/input/ITappable.h"

namespace ms {

// The tappable behaviour an object carries, while the object lives and is shown; a scene's explicit
// cursor neighbours are resolved through it.
inline ITappable* TappableOf(const Scene& scene, const GameObject* obj) {
    if (!obj || !scene.Alive(obj) || !obj->ActiveInHierarchy())
        return nullptr;
    for (const auto& c : obj->Components())
        if (auto* t = dynamic_cast<ITappable*>(c.get()); t && !c->IsRemoved())
            return t;
    return nullptr;
}

} // namespace ms
