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
    const glm::vec3 s = cam->WorldToScreenPoint(anchor->WorldPosition());
    rect->position =
        restPosition + glm::vec2(s.x - UIRect::kCanvasWidth * 0.5f, s.y - UIRect::kCanvasHeight * 0.5f);
}

} // namespace ms
