#include "scene/TableOrientation.h"

#include "engine/Camera.h"
#include "engine/CanvasAnchor.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/flow/SaloonCamera.h"
#include "scene/AnimatorBoolSlide.h"
#include "scene/TableLayout.h"

#include <array>

namespace ms {

const char* TableOrientation::LayoutName(Layout layout) {
    return layout == Layout::Tall ? "tall" : "wide";
}

void TableOrientation::Update(float) {
    // Two thresholds, so a window near square does not flip back and forth while it is dragged.
    const float aspect = scene().ViewAspect();
    Layout wanted = m_layout;
    if (aspect < layout::kTallBelowAspect)
        wanted = Layout::Tall;
    else if (aspect > layout::kWideAboveAspect)
        wanted = Layout::Wide;
    if (wanted != m_layout ||
        scene().CanvasSize() != (m_layout == Layout::Tall ? layout::kTallCanvas : layout::kWideCanvas))
        Apply(wanted);
}

void TableOrientation::Apply(Layout to) {
    m_layout = to;
    const bool tall = to == Layout::Tall;
    scene().SetCanvasSize(tall ? layout::kTallCanvas : layout::kWideCanvas);
    for (const PlacedObject& p : m_placedObjects)
        if (p.object)
            p.object->localPosition = tall ? p.tallPosition : p.widePosition;
    // After the places have moved: the camera frames them where they now stand.
    if (m_camera) {
        const glm::vec3 at = tall ? layout::kTallCameraPosition : layout::kCameraPosition;
        const float size = tall ? layout::kTallCameraOrthographicSize : layout::kCameraOrthographicSize;
        m_camera->orthographicSize = size;
        if (auto* saloon = m_camera->gameObject().GetComponent<SaloonCamera>()) {
            // The tables (the poker table, the casino's) keep their layout's framing; upright, the
            // other places show whole.
            const SaloonCamera::Framing table{at - layout::kCameraPosition, size};
            const SaloonCamera::Framing whole =
                tall ? SaloonCamera::Framing{glm::vec3(0.f), layout::kTallPlaceOrthographicSize} : table;
            using Location = SaloonCamera::Location;
            std::array<SaloonCamera::Framing, 5> framings{};
            for (Location place :
                 {Location::Table, Location::Shop, Location::Tarot, Location::Settings, Location::Casino})
                framings[static_cast<size_t>(place)] =
                    place == Location::Table || place == Location::Casino ? table : whole;
            saloon->SetFramings(framings);
        } else
            m_camera->gameObject().localPosition = at;
    }
    for (const Placed& p : m_placed)
        if (p.rect) {
            const glm::vec2 position = tall ? p.tallPosition : p.widePosition;
            // A rectangle pinned to its table rests there; the anchor adds where the table is.
            if (auto* anchor = p.rect->gameObject().GetComponent<CanvasAnchor>()) {
                anchor->restPosition = position;
                // One that slides onto its table slides to this place, from off the canvas's edge.
                if (auto* slide = p.rect->gameObject().GetComponent<AnimatorBoolSlide>()) {
                    slide->shown = position;
                    slide->hidden = position + (tall ? glm::vec2(layout::kTallCanvas.x, 0.f)
                                                     : layout::kSheetHiddenOffset);
                }
                anchor->cameraOffset =
                    (tall ? layout::kTallCameraPosition : layout::kCameraPosition) - layout::kCameraPosition;
            } else
                p.rect->position = position;
            p.rect->size = tall ? p.tallSize : p.wideSize;
        }
}

} // namespace ms
