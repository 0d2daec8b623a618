#pragma once
#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace ms {

class Scene;

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, -1.f, 0.f};
};

// Orthographic camera looking straight down on the table: screen x/y are world x/z (screen y grows
// as world z falls), world y is height. Screen space is the 1920x1080 reference canvas, origin top left;
// viewport space is the same divided by the canvas size.
class Camera : public Component {
public:
    float orthographicSize = 5.f; // half the visible height, in world units
    bool isMain = true;

    void Awake() override;
    void OnDestroy() override;

    glm::vec2 ScreenSize() const;
    float Aspect() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const; // z: distance below the camera
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec2& screen, float height = 0.f) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec2& viewport, float height = 0.f) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    float PixelsPerUnit() const;
};

// A box footprint for picking, in the object's local space.
class BoxCollider : public Component {
public:
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};
    // Ray test against the oriented box; distance along the ray or a negative value for a miss.
    float Intersect(const Ray& ray) const;
    // Highest world point of the box, for ordering hits.
    float TopHeight() const;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* object = nullptr;
    glm::vec3 point{0.f};
    float distance = 0.f;
};

namespace Physics {

constexpr float kInfinity = 1e30f;
// All colliders the ray passes, nearest first; `layer` empty means every layer.
std::vector<RaycastHit> RaycastAll(Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                                   const std::string& layer = "");
bool Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             const std::string& layer = "");
// Colliders whose footprint comes within `radius` of the swept path: a disc moved across the table,
// heights aside, nearest first (distance across the table). The ray should lie in the table's plane.
std::vector<RaycastHit> SphereCastAll(Scene& scene, const Ray& ray, float radius,
                                      float maxDistance = kInfinity, const std::string& layer = "");

} // namespace Physics

} // namespace ms
