#include "scene/TableOrientation.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "scene/TableLayout.h"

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
    if (m_camera) {
        m_camera->gameObject().localPosition = tall ? layout::kTallCameraPosition : layout::kCameraPosition;
        m_camera->orthographicSize =
            tall ? layout::kTallCameraOrthographicSize : layout::kCameraOrthographicSize;
    }
    for (const Placed& p : m_placed)
        if (p.rect) {
            p.rect->position = tall ? p.tallPosition : p.widePosition;
            p.rect->size = tall ? p.tallSize : p.wideSize;
        }
}

} // namespace ms
