/*
 * Works out the canvas points at which cards, the deal button and score rows are pressed. Table
 * objects are projected through the main camera, while sheet rows already lie on the canvas and
 * use the middle of their rectangle. An empty result means there is nothing to press.
 */
#include "play/TablePointer.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/input/DealHitTarget.h"
#include "game/scoring/HandScorer.h"
#include "game/scoring/ScoreSheet.h"

namespace ms {

std::optional<glm::vec2> TablePointer::ScreenPointOf(Scene& scene, const GameObject& obj) {
    Camera* cam = scene.MainCamera();
    if (!cam)
        return std::nullopt;
    // Depth is dropped, and the point is not checked against the screen's edges.
    const glm::vec3 p = cam->WorldToScreenPoint(obj.WorldPosition());
    return glm::vec2(p.x, p.y);
}

std::optional<glm::vec2> TablePointer::CardPoint(int slot) const {
    auto* row = m_scene.Find<CardDisplay>();
    // The range check must precede the cast below, which would turn -1 into a huge index.
    if (!row || slot < 0 || slot >= CardDisplay::kSlotCount)
        return std::nullopt;
    Card* card = row->GetCards()[static_cast<size_t>(slot)];
    if (!card)
        return std::nullopt;
    return ScreenPointOf(m_scene, card->gameObject());
}

std::optional<glm::vec2> TablePointer::DealPoint() const {
    auto targets = m_scene.FindAll<DealHitTarget>();
    if (targets.empty())
        return std::nullopt;
    return ScreenPointOf(m_scene, targets.front()->gameObject());
}

std::optional<glm::vec2> TablePointer::RowPoint(const std::string& name, std::string& why) const {
    auto type = HandScorer::HandTypeFromName(name);
    if (!type) {
        why = "unknown hand type '" + name + "'";
        return std::nullopt;
    }
    auto* sheet = m_scene.Find<ScoreSheet>();
    if (sheet)
        for (HandScorer* r : sheet->GetHandScorers())
            if (r && r->m_handType == *type && r->gameObject().ActiveInHierarchy())
                if (auto* rect = r->RowRect()) {
                    // The box holds x, y, width and height: 100, 200, 40, 20 gives the point 120,
                    // 210.
                    const glm::vec4 box = rect->CanvasRect();
                    return glm::vec2(box.x + box.z * 0.5f, box.y + box.w * 0.5f);
                }
    // Also reached without a sheet, or when the matching row is inactive or has no rectangle.
    why = "the sheet has no row for " + name;
    return std::nullopt;
}

} // namespace ms
