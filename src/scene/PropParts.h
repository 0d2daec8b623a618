#pragma once
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"

#include <glm/vec2.hpp>
#include <string>

// The parts the economy's builders give their objects: a drawn shape, and the footprint a tap finds.
namespace ms::propparts {

inline constexpr const char* kTappableLayer = "Tappable";

inline MeshRenderer& Mesh(GameObject& obj, const char* kind, glm::vec2 size,
                          const std::string& texture = "") {
    auto& mesh = obj.AddComponent<MeshRenderer>();
    mesh.mesh = kind;
    mesh.size = size;
    if (!texture.empty())
        mesh.material->SetTexture(art::kMainTexProp, texture);
    return mesh;
}

inline BoxCollider& Collider(GameObject& obj, glm::vec2 footprint, float height) {
    obj.layer = kTappableLayer;
    auto& box = obj.AddComponent<BoxCollider>();
    box.size = {footprint.x, height, footprint.y};
    return box;
}

} // namespace ms::propparts
