/*
 * Keeps a component's enabled flag and its routines in step with the scene, which runs the
 * routines and is told only of real changes to the flag.
 */
#include "engine/Component.h"

#include "engine/Scene.h"

namespace ms {

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_scene)
        m_scene->OnComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_removed && m_gameObject && m_gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A component on its way out gets an empty handle, and the routine never starts.
    if (m_destroyed || m_removed)
        return {};
    return m_scene->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle = {};
}

void Component::StopAllRoutines() {
    if (m_scene)
        m_scene->Routines().StopAllFor(this);
}

} // namespace ms
