/*
 * Moves objects within the scene tree, converts between local and world space, and tells the scene
 * when an object's effective active state changes. World values are worked out on each call by
 * walking up the parents, so nothing needs refreshing after a local field is written. SetParent
 * and SetActive both take the effective state before their change and hand it to PropagateActive
 * afterwards.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace ms {

GameObject::GameObject(Scene& scene, std::string n, uint64_t id)
    : name(std::move(n)), m_scene(&scene), m_id(id) {}

GameObject::~GameObject() = default;

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // IsDescendantOf starts at the parent and does not count the object itself, so parent == this
    // needs its own test. Together they keep cycles out of the tree, on which the upward walks
    // would never end.
    if (parent == m_parent || parent == this || (parent && parent->IsDescendantOf(this)))
        return;
    // A destroyed object (or one under it) is leaving the scene; neither may join a list again.
    if (m_detached || (parent && parent->m_detached))
        return;
    const bool wasActive = ActiveInHierarchy();
    // Taken before the links change, since afterwards WorldMatrix would go through the new parent.
    glm::mat4 world = WorldMatrix();
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        m_scene->RemoveRoot(this);
    }
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    else
        m_scene->AddRoot(this);
    if (worldPositionStays) {
        // Example without rotation or scale: an object at world x 12 put under a parent at x 10
        // gets local x 2.
        glm::mat4 local = parent ? glm::inverse(parent->WorldMatrix()) * world : world;
        glm::vec3 skew;
        glm::vec4 persp;
        glm::decompose(local, localScale, localRotation, localPosition, skew, persp);
    }
    PropagateActive(wasActive);
}

void GameObject::SetSiblingIndex(size_t index) {
    auto& sib = m_parent ? m_parent->m_children : m_scene->MutableRoots();
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end())
        return;
    sib.erase(it);
    // Clamped after the erase, when the list is one shorter: of three siblings, index 9 becomes 2,
    // the last place.
    index = std::min(index, sib.size());
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), this);
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto* c : m_children)
        if (c->name == childName)
            return c;
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject* other) const {
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        if (p == other)
            return true;
    return false;
}

glm::mat4 GameObject::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 GameObject::WorldMatrix() const {
    return m_parent ? m_parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 GameObject::WorldPosition() const {
    return m_parent ? glm::vec3(m_parent->WorldMatrix() * glm::vec4(localPosition, 1.f)) : localPosition;
}

glm::quat GameObject::WorldRotation() const {
    return m_parent ? m_parent->WorldRotation() * localRotation : localRotation;
}

glm::vec3 GameObject::WorldScale() const {
    return m_parent ? m_parent->WorldScale() * localScale : localScale;
}

void GameObject::SetWorldPosition(const glm::vec3& p) {
    localPosition = m_parent ? glm::vec3(glm::inverse(m_parent->WorldMatrix()) * glm::vec4(p, 1.f)) : p;
}

void GameObject::SetWorldRotation(const glm::quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left to cancel it.
    localRotation = m_parent ? glm::inverse(m_parent->WorldRotation()) * q : q;
}

glm::vec3 GameObject::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 GameObject::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.f));
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_active)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_active == active)
        return;
    const bool was = ActiveInHierarchy();
    m_active = active;
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    const bool now = ActiveInHierarchy();
    // Switching the flag under an inactive parent changes nothing in effect, so the scene hears
    // nothing.
    if (now != wasActive)
        m_scene->OnActiveChanged(this, now);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Both back pointers are set and ownership is taken before the scene is told, so
    // OnComponentAdded gets a component that already knows its object.
    c->m_gameObject = this;
    c->m_scene = m_scene;
    Component* raw = c.get();
    m_components.push_back(std::move(c));
    m_scene->OnComponentAdded(raw);
}

void GameObject::RemoveComponent(Component* c) {
    m_scene->Destroy(c);
}

} // namespace ms
