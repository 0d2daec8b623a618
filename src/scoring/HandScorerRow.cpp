#include "scoring/HandScorer.h"

#include "cards/CardDisplay.h"
#include "platform/Scene.h"

namespace ms {

int32_t HandScorer::CalculateScore(Scene& scene, HandTypes handType) {
    // No card row, no hand on the table.
    auto* display = scene.Find<CardDisplay>();
    if (!display)
        return 0;
    return CalculateScore(handType, display->GetCardData(false));
}

} // namespace ms
