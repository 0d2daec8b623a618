/*
 * Starts the CameraShake found on the scene's main camera; without a camera or that component,
 * nothing happens.
 */
#include "game/flow/CameraShake.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace ms {

void CameraShake::ShakeMain(Scene& scene, double seconds) {
    Camera* camera = scene.MainCamera();
    if (auto* shake = camera ? camera->gameObject().GetComponent<CameraShake>() : nullptr)
        shake->Shake(seconds);
}

} // namespace ms
