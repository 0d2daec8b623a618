#include "game/input/KeyboardShortcuts.h"

#include "engine/Scene.h"
#include "game/dialogue/DialogueManager.h"
#include "game/input/DealHitTarget.h"

namespace ms {

void KeyboardShortcuts::Update(float) {
    if (!scene().Input().KeyDown(Key::Space))
        return;
    if (auto* dialogue = scene().Find<DialogueManager>(); dialogue && dialogue->IsActive())
        return;
    auto targets = scene().FindAll<DealHitTarget>();
    if (!targets.empty())
        targets.front()->Tap();
}

} // namespace ms
