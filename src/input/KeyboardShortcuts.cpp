/*
 * Turns a press of Space into a tap on the first deal target found, unless a dialogue is active.
 */
#include "input/KeyboardShortcuts.h"

#include "dialogue/DialogueManager.h"
#include "input/DealHitTarget.h"
#include "platform/Scene.h"

namespace ms {

void KeyboardShortcuts::Update(float) {
    if (!scene().Input().KeyDown(Key::Space))
        return;
    if (auto* dialogue = scene().Find<DialogueManager>(); dialogue && dialogue->IsActive)
        return;
    auto targets = scene().FindAll<DealHitTarget>();
    // With no target in the scene the key does nothing.
    if (!targets.empty())
        targets.front()->Tap();
}

} // namespace ms
