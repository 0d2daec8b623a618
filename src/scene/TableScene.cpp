#include "scene/TableScene.h"

#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "scene/ArtNames.h"
#include "scene/TableLayout.h"

namespace ms {

namespace {

void BuildCamera(Scene& scene) {
    auto& cam = scene.CreateObject("Main Camera");
    cam.localPosition = layout::kCameraPosition;
    cam.AddComponent<Camera>().orthographicSize = layout::kCameraOrthographicSize;
}

void BuildTable(Scene& scene) {
    auto& felt = scene.CreateObject("poker table");
    felt.localPosition = layout::kFeltPosition;
    auto& mesh = felt.AddComponent<MeshRenderer>();
    mesh.mesh = art::kFelt;
    mesh.size = layout::kFeltSize;
    auto& rail = scene.CreateObject("Rail", &felt);
    auto& railMesh = rail.AddComponent<MeshRenderer>();
    railMesh.mesh = art::kRail;
    railMesh.size = layout::kFeltSize;
}

} // namespace

std::unique_ptr<Scene> BuildTableScene(Platform& platform) {
    auto scene = std::make_unique<Scene>(platform, "Table");
    scene->Build([&] {
        BuildCamera(*scene);
        BuildTable(*scene);
    });
    return scene;
}

} // namespace ms
