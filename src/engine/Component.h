#pragma once
#include "engine/Routine.h"

#include <cstdint>

namespace ms {

class GameObject;
class Scene;

// Base of every behaviour. The scene drives the lifecycle: Awake on creation (after a template has
// built its whole tree), OnEnable/OnDisable, Start before the first Update, Update each frame, OnDestroy.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *m_gameObject; }
    Scene& scene() const { return *m_scene; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Routines run on this component and stop when it is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    bool IsRemoved() const { return m_removed; }
    uint64_t CreationOrder() const { return m_order; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_gameObject = nullptr;
    Scene* m_scene = nullptr;
    uint64_t m_order = 0;
    size_t m_index = 0; // in the scene's update list, so leaving it needs no search
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false; // OnEnable has run and OnDisable has not
    bool m_removed = false;
    bool m_destroyed = false;
};

} // namespace ms
