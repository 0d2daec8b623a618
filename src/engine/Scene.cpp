/*
 * Drives the lifecycle of a scene's objects and components, from creation through each frame to
 * destruction. A new component is registered, awoken at once or when the outermost build ends,
 * started in a later frame and then updated each frame while active. The m_awoken,
 * m_enabledCalled, m_started, m_destroyed and m_removed flags keep callbacks from running twice or
 * out of turn, even when one callback triggers another. Destruction is nested in passes: callbacks
 * run and objects leave the registries at once, but memory is released only when the outermost
 * pass ends.
 */
#include "engine/Scene.h"

#include "engine/Camera.h"
#include "engine/UI.h"

#include <algorithm>

namespace ms {

// The interface system receives the scene while it is still being constructed: m_ui is declared
// before the camera, canvas, clock and destroy-pass members, so those are not initialised yet at
// that point.
Scene::Scene(Platform& platform, std::string name)
    : m_platform(&platform), m_name(std::move(name)), m_random(platform.Seed()),
      m_ui(std::make_unique<UIEventSystem>(*this)) {
    m_scheduler.SetLog(&platform.GetLog());
}

Scene::~Scene() {
    m_tearingDown = true;
    // Every object goes through OnDisable and OnDestroy, roots in order, in one destruction pass;
    // objects their callbacks create on the way go in the next.
    while (!m_roots.empty()) {
        // Iterates over a copy, because callbacks may add roots while the loop runs.
        const std::vector<GameObject*> roots = m_roots;
        BeginDestroyPass();
        for (GameObject* root : roots)
            DestroyImmediate(root);
        EndDestroyPass();
    }
    m_scheduler.StopAll();
}

// Ids start at 1. The object is listed as a root first even when a parent is given, so SetParent
// always starts from a parentless object.
GameObject& Scene::CreateObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, name, ++m_nextObjectId);
    GameObject* raw = obj.get();
    m_objects.emplace(raw->Id(), std::move(obj));
    m_live.insert(raw);
    m_roots.push_back(raw);
    if (parent)
        raw->SetParent(parent);
    return *raw;
}

// Builds nest: only the outermost one awakens components, so an Awake can rely on the whole tree
// being there.
void Scene::Build(const std::function<void()>& build) {
    ++m_buildDepth;
    try {
        build();
    } catch (...) {
        // Without this, a failed build would leave the depth above zero and no later component
        // would ever awaken.
        --m_buildDepth;
        throw;
    }
    if (--m_buildDepth == 0) {
        // Awake may instantiate further templates; those awaken in turn. What an Awake destroys stays
        // allocated until the loop is done, so the components still waiting can be looked at.
        BeginDestroyPass();
        while (!m_pendingAwake.empty()) {
            // Taking the batch out first leaves the list free for components that a nested build
            // inside an Awake adds and drains itself.
            auto pending = std::move(m_pendingAwake);
            m_pendingAwake.clear();
            for (Component* c : pending)
                if (!c->m_removed)
                    Awaken(c);
        }
        EndDestroyPass();
    }
}

// Called inside another build, this returns before the new components have awoken.
GameObject& Scene::Instantiate(const Template& t, GameObject* parent, const std::string& name) {
    GameObject* root = nullptr;
    Build([&] {
        root = &CreateObject(name, parent);
        if (t)
            t(*root);
    });
    return *root;
}

void Scene::OnComponentAdded(Component* c) {
    c->m_order = ++m_nextComponentOrder;
    // The slot number lets ReleaseComponent clear the entry without a search.
    c->m_index = m_components.size();
    m_components.push_back(c);
    if (m_buildDepth > 0)
        m_pendingAwake.push_back(c);
    else
        Awaken(c);
}

void Scene::Awaken(Component* c) {
    if (c->m_awoken)
        return;
    c->m_awoken = true;
    c->Awake();
    // Awake may have removed or disabled the component, or switched its object off and on, in
    // which case OnEnable has already been called.
    if (!c->m_removed && c->IsActiveAndEnabled() && !c->m_enabledCalled) {
        c->m_enabledCalled = true;
        c->OnEnable();
    }
}

void Scene::OnActiveChanged(GameObject* obj, bool nowActive) {
    // Every component below obj whose effective state changed hears about it.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A descendant that is switched off itself was inactive before and stays so, so its whole
        // branch is skipped.
        if (o != obj && !o->ActiveSelf())
            continue;
        for (auto& c : o->m_components) {
            if (!c->m_awoken || c->m_removed || !c->m_enabled)
                continue;
            if (nowActive && !c->m_enabledCalled) {
                c->m_enabledCalled = true;
                c->OnEnable();
            } else if (!nowActive && c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
        }
        for (auto* child : o->m_children)
            stack.push_back(child);
    }
}

// A change made before Awake needs no callback here, since Awaken looks at the state afterwards.
void Scene::OnComponentEnabledChanged(Component* c) {
    if (!c->m_awoken || c->m_removed)
        return;
    const bool should = c->IsActiveAndEnabled();
    if (should && !c->m_enabledCalled) {
        c->m_enabledCalled = true;
        c->OnEnable();
    } else if (!should && c->m_enabledCalled) {
        c->m_enabledCalled = false;
        c->OnDisable();
    }
}

void Scene::AddRoot(GameObject* o) {
    m_roots.push_back(o);
}

void Scene::RemoveRoot(GameObject* o) {
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), o), m_roots.end());
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->m_destroying)
        return;
    obj->m_destroying = true;
    // Queued by id, not by pointer, since the object may be gone through DestroyImmediate before
    // the queue is flushed.
    m_destroyQueue.push_back(obj->Id());
}

void Scene::Destroy(Component* c) {
    if (!c || c->m_destroyed)
        return;
    m_componentDestroyQueue.push_back(c);
}

bool Scene::Alive(const GameObject* obj) const {
    return obj && m_live.count(obj) != 0;
}

GameObject* Scene::FindObject(const std::string& name) const {
    // Depth-first in list order: roots and children are pushed in reverse so that the first one is
    // popped first.
    std::vector<GameObject*> stack(m_roots.rbegin(), m_roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->name == name && !o->m_destroying)
            return o;
        for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

void Scene::DisableTree(GameObject* obj) {
    for (auto& c : obj->m_components)
        if (c->m_enabledCalled) {
            c->m_enabledCalled = false;
            c->OnDisable();
        }
    for (auto* child : std::vector<GameObject*>(obj->m_children))
        DisableTree(child);
}

// OnDestroy runs children before parents, whereas DisableTree has already run OnDisable over the
// whole tree, parents first.
void Scene::DestroyTree(GameObject* obj) {
    for (auto* child : std::vector<GameObject*>(obj->m_children))
        DestroyTree(child);
    for (auto& c : obj->m_components) {
        if (c->m_destroyed)
            continue;
        // Set before the callback so that a nested destroy skips this component; m_removed follows
        // only afterwards, so it still counts as present during its own OnDestroy.
        c->m_destroyed = true;
        m_scheduler.StopAllFor(c.get());
        if (c->m_awoken)
            c->OnDestroy();
        c->m_removed = true;
    }
}

void Scene::ReleaseComponent(Component* c) {
    if (c->m_index < m_components.size() && m_components[c->m_index] == c) {
        // The slot is cleared, not erased, because the start and update loops may be walking the
        // list by index. A second release finds null there and counts nothing.
        m_components[c->m_index] = nullptr;
        ++m_releasedComponents;
    }
    // Both lists are empty but while a template is built or a frame's destructions are carried out.
    if (!m_pendingAwake.empty())
        std::erase(m_pendingAwake, c);
    if (!m_componentDestroyQueue.empty())
        std::erase(m_componentDestroyQueue, c);
}

void Scene::DestroyImmediate(GameObject* obj) {
    if (!Alive(obj))
        return;
    BeginDestroyPass();
    obj->m_destroying = true;
    DisableTree(obj);
    DestroyTree(obj);
    // A callback may have destroyed it already; it is still allocated until the pass ends.
    if (!obj->m_detached) {
        obj->m_detached = true;
        if (GameObject* parent = obj->m_parent) {
            if (!parent->m_lostChildren) {
                parent->m_lostChildren = true;
                m_listsToCompact.push_back(parent);
            }
        } else {
            m_rootsLostObjects = true;
        }
        // The whole subtree leaves the scene now; parents first, so it is freed deepest first.
        std::vector<GameObject*> stack{obj};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->m_destroying = true;
            for (auto& c : o->m_components)
                ReleaseComponent(c.get());
            m_live.erase(o);
            // Children destroyed earlier in the pass are still in their parent's list and are met
            // again here; their ownership has already moved, so the lookup fails.
            if (auto it = m_objects.find(o->Id()); it != m_objects.end()) {
                m_destroyed.push_back(std::move(it->second));
                m_objects.erase(it);
            }
            for (auto* c : o->m_children)
                stack.push_back(c);
        }
    }
    EndDestroyPass();
}

void Scene::EndDestroyPass() {
    if (--m_destroyPassDepth > 0)
        return;
    // Every callback of the pass has run: each list lets go of its detached objects in one sweep.
    const auto detached = [](const GameObject* o) { return o->m_detached; };
    // Parents destroyed in this same pass are still allocated here, so these pointers hold;
    // freeing must come after the sweep.
    for (GameObject* parent : m_listsToCompact) {
        std::erase_if(parent->m_children, detached);
        parent->m_lostChildren = false;
    }
    m_listsToCompact.clear();
    if (m_rootsLostObjects) {
        std::erase_if(m_roots, detached);
        m_rootsLostObjects = false;
    }
    // Last destroyed first, as one by one would have freed them. Destructors may destroy more; those
    // go in a pass of their own.
    auto objects = std::move(m_destroyed);
    auto components = std::move(m_destroyedComponents);
    m_destroyed.clear();
    m_destroyedComponents.clear();
    while (!components.empty())
        components.pop_back();
    while (!objects.empty())
        objects.pop_back();
}

// Closes the gaps and renumbers: A, null, B becomes A, B, and B's index drops from 2 to 1. Must
// not run while the list is being walked by index.
void Scene::CompactComponents() {
    if (m_releasedComponents == 0)
        return;
    std::erase(m_components, nullptr);
    for (size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->m_index = i;
    m_releasedComponents = 0;
}

void Scene::StartPending() {
    // The count is fixed up front, so components added by a Start wait for the next frame to be
    // started.
    const size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (c && c->m_awoken && !c->m_started && c->IsActiveAndEnabled()) {
            c->m_started = true;
            c->Start();
        }
    }
}

void Scene::FlushDestroyQueue() {
    BeginDestroyPass();
    // Callbacks may queue further destructions, so it repeats until both queues stay empty.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        auto comps = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (Component* c : comps) {
            // The same component may be queued more than once; later entries stop here.
            if (c->m_destroyed)
                continue;
            c->m_destroyed = true;
            if (c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->OnDisable();
            }
            m_scheduler.StopAllFor(c);
            if (c->m_awoken)
                c->OnDestroy();
            c->m_removed = true;
            ReleaseComponent(c);
            // Freed with the pass: a later entry of this batch may still name it.
            auto& list = c->m_gameObject->m_components;
            auto owned = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (owned != list.end()) {
                m_destroyedComponents.push_back(std::move(*owned));
                list.erase(owned);
            }
        }
        auto ids = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (uint64_t id : ids) {
            auto it = m_objects.find(id);
            if (it != m_objects.end())
                DestroyImmediate(it->second.get());
        }
    }
    EndDestroyPass();
    CompactComponents();
}

void Scene::SetTimeScale(float scale) {
    m_timeScale = std::clamp(scale, kMinTimeScale, kMaxTimeScale);
}

// With game time 10, a target of 12 and a scale of 4, this gives 0.5. The lower clamp in
// SetTimeScale keeps the divisor above zero.
double Scene::RealSecondsUntil(double gameTime) const {
    return std::max(0.0, gameTime - m_time) / m_timeScale;
}

void Scene::Frame(float dt) {
    // A dt of 0.5 is capped to 0.1; at scale 2, real time then advances by 0.1 and game time by
    // 0.2.
    dt = std::clamp(dt, 0.f, kMaxFrameTime);
    m_realTime += dt;
    dt *= m_timeScale;
    m_dt = dt;
    m_time += dt;
    ++m_frame;
    // The clock is set before any callback, so waits begun this frame count from the current time.
    // It also clears the previous frame's WakeBy requests, so it must precede the updates that
    // renew them.
    m_scheduler.SetClock(m_time, m_frame);

    StartPending();
    m_ui->Process(m_input);
    const size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (c && c->m_started && c->IsActiveAndEnabled())
            c->Update(dt);
    }
    m_scheduler.ResumeReady(m_time, m_frame);
    if (m_render)
        m_render();
    m_scheduler.ResumeEndOfFrame(m_frame);
    // Last, so that objects and components queued with Destroy remain usable through the updates,
    // routines and rendering of this frame.
    FlushDestroyQueue();
}

} // namespace ms
