/*
 * Converts between world, screen and viewport coordinates for a camera looking down the world's y
 * axis, and tests rays against boxes for picking. The conversions share one scale, PixelsPerUnit,
 * and the camera object's position; its rotation takes no part. A screen point becomes a downward
 * ray, which the Physics functions test against the scene's colliders, filtering by layer and
 * distance and sorting the hits nearest first. The box tests run in each collider's local space,
 * where a rotated or scaled box is aligned with the axes.
 */
#include "engine/Camera.h"

#include "engine/Scene.h"
#include "engine/UI.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>

namespace ms {

void Camera::Awake() {
    if (isMain)
        scene().SetMainCamera(this);
}

void Camera::OnDestroy() {
    // Another camera may have become the main one since Awake; it must stay registered.
    if (scene().MainCamera() == this)
        scene().SetMainCamera(nullptr);
}

glm::vec2 Camera::ScreenSize() const {
    return scene().CanvasSize();
}

float Camera::Aspect() const {
    const glm::vec2 canvas = ScreenSize();
    return canvas.x / canvas.y;
}

float Camera::PixelsPerUnit() const {
    // Half the canvas height covers orthographicSize units: 540 pixels over 5 units give 108
    // pixels per unit.
    return (ScreenSize().y * 0.5f) / orthographicSize;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 cam = gameObject().WorldPosition();
    const float ppu = PixelsPerUnit();
    const glm::vec2 canvas = ScreenSize();
    // On a 1920x1080 canvas at 108 pixels per unit, a point one unit right of the camera and one
    // unit up in z lands at (1068, 432). The z term is subtracted because screen y grows
    // downwards.
    return {canvas.x * 0.5f + (world.x - cam.x) * ppu, canvas.y * 0.5f - (world.z - cam.z) * ppu,
            cam.y - world.y};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 s = WorldToScreenPoint(world);
    const glm::vec2 canvas = ScreenSize();
    return {s.x / canvas.x, s.y / canvas.y, s.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec2& screen, float height) const {
    const glm::vec3 cam = gameObject().WorldPosition();
    const float ppu = PixelsPerUnit();
    const glm::vec2 canvas = ScreenSize();
    // Undoes WorldToScreenPoint for x and z. A screen point carries no height, so the caller's is
    // passed through.
    return {cam.x + (screen.x - canvas.x * 0.5f) / ppu, height, cam.z - (screen.y - canvas.y * 0.5f) / ppu};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec2& viewport, float height) const {
    return ScreenToWorldPoint(viewport * ScreenSize(), height);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // Starting at the camera's own height makes a hit's distance its depth below the camera, so
    // sorting by distance puts the topmost box first.
    glm::vec3 p = ScreenToWorldPoint(screen, gameObject().WorldPosition().y);
    return Ray{p, {0.f, -1.f, 0.f}};
}

float BoxCollider::Intersect(const Ray& ray) const {
    // The direction gets w = 0 so that translation leaves it alone. It is not normalised
    // afterwards, so one t names the same point on the ray in local and world space.
    const glm::mat4 inv = glm::inverse(gameObject().WorldMatrix());
    const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.f));
    const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0.f));
    const glm::vec3 lo = center - size * 0.5f;
    const glm::vec3 hi = center + size * 0.5f;
    float tmin = -Physics::kInfinity, tmax = Physics::kInfinity;
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces: dividing would blow up, and it can only hit
        // if its origin already lies between them.
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] < lo[i] || o[i] > hi[i])
                return -1.f;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2)
            std::swap(t1, t2);
        // The ray is inside the box only while it is between all three pairs of faces, so the
        // latest entry and the earliest exit are kept. Entry after exit means a miss.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax)
            return -1.f;
    }
    // The whole box lies behind the origin.
    if (tmax < 0)
        return -1.f;
    // An origin inside the box has a negative entry, which counts as a hit at distance 0.
    const float tLocal = std::max(tmin, 0.f);
    // Back to world distance.
    const glm::vec3 worldHit = gameObject().TransformPoint(o + d * tLocal);
    return glm::length(worldHit - ray.origin);
}

float BoxCollider::TopHeight() const {
    float top = -Physics::kInfinity;
    const glm::vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on each axis, so 0 to 7 visit every corner: i = 5
        // gives +x, -y, +z.
        glm::vec3 c = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        top = std::max(top, gameObject().TransformPoint(c).y);
    }
    return top;
}

namespace Physics {

std::vector<RaycastHit> RaycastAll(Scene& scene, const Ray& ray, float maxDistance,
                                   const std::string& layer) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* c : scene.FindAll<BoxCollider>()) {
        if (!layer.empty() && c->gameObject().layer != layer)
            continue;
        const float t = c->Intersect(ray);
        if (t < 0 || t > maxDistance)
            continue;
        // The distance from Intersect is used as a multiple of the direction, so the point is
        // right only for a direction of unit length.
        hits.push_back(RaycastHit{c, &c->gameObject(), ray.origin + ray.direction * t, t});
    }
    // Stable, so colliders at equal distance keep the order FindAll gave them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, const std::string& layer) {
    auto hits = RaycastAll(scene, ray, maxDistance, layer);
    if (hits.empty())
        return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> SphereCastAll(Scene& scene, const Ray& ray, float radius, float maxDistance,
                                      const std::string& layer) {
    // Seen from above the sweep is a disc moved across the table: each footprint, grown by the radius,
    // is tested against the ray's path in the table's plane, whatever the heights.
    std::vector<RaycastHit> hits;
    for (BoxCollider* c : scene.FindAll<BoxCollider>()) {
        if (!layer.empty() && c->gameObject().layer != layer)
            continue;
        const glm::mat4 inv = glm::inverse(c->gameObject().WorldMatrix());
        const glm::vec3 scale = c->gameObject().WorldScale();
        // The radius is in world units but the box is tested in local ones: radius 0.5 on an
        // object scaled by 2 grows the box by 0.25. The lower bound keeps a scale of zero from
        // dividing by zero.
        const glm::vec3 grow(radius / std::max(std::fabs(scale.x), 1e-6f), 0.f,
                             radius / std::max(std::fabs(scale.z), 1e-6f));
        const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.f));
        const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0.f));
        const glm::vec3 lo = c->center - c->size * 0.5f - grow;
        const glm::vec3 hi = c->center + c->size * 0.5f + grow;
        float tmin = -kInfinity, tmax = kInfinity;
        bool miss = false;
        // Only x and z are tested; leaving out y is what makes heights irrelevant.
        for (int i : {0, 2}) {
            if (miss)
                break;
            if (std::fabs(d[i]) < 1e-9f) {
                miss = o[i] < lo[i] || o[i] > hi[i];
                continue;
            }
            float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
            if (t1 > t2)
                std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            miss = tmin > tmax;
        }
        if (miss || tmax < 0)
            continue;
        const glm::vec3 worldHit = c->gameObject().TransformPoint(o + d * std::max(tmin, 0.f));
        glm::vec3 along = worldHit - ray.origin;
        // Height is dropped before measuring, so maxDistance and the sort both work on distance
        // across the table.
        along.y = 0.f;
        const float dist = glm::length(along);
        if (dist > maxDistance)
            continue;
        hits.push_back(RaycastHit{c, &c->gameObject(), worldHit, dist});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace Physics

} // namespace ms
