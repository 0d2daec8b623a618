#include "engine/CanvasAnchor.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace ms {

void CanvasAnchor::Apply() {
    auto* rect = gameObject().GetComponent<UIRect>();
    Camera* cam = scene().MainCamera();
    if (!rect)
        return;
    if (!anchor || !cam || !scene().Alive(anchor)) {
        rect->position = restPosition;
        return;
    }
    // Where the anchor shows while the camera stands over it at `cameraOffset`: the canvas's centre
    // moved against the offset (the projection is affine, so the current camera can tell).
    const glm::vec3 camAt = cam->gameObject().WorldPosition();
    const glm::vec3 shift = cam->WorldToScreenPoint(camAt + cameraOffset) - cam->WorldToScreenPoint(camAt);
    const glm::vec2 rest = scene().CanvasSize() * 0.5f - glm::vec2(shift.x, shift.y);
    const glm::vec3 s = cam->WorldToScreenPoint(anchor->WorldPosition());
    rect->position = restPosition + glm::vec2(s.x, s.y) - rest;
}

} // namespace ms
