/*
 * Holds one tree node's data and the templates that look up components on it, below it and above
 * it. Parent and child links are plain pointers, while components are owned through unique_ptr and
 * go with the object. The lookups take components in list order and skip those marked removed, and
 * the downward ones pass over inactive branches unless told otherwise. The template bodies come
 * after Component.h is included because they call members of Component.
 */
#pragma once
#include "engine/Math.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ms {

class Scene;
class Component;

// A node of the scene graph: transform, active flag, layer and components.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, uint64_t id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Defined in the source file, as deleting the owned components needs Component as a complete
    // type and here it is only declared.
    ~GameObject();

    std::string name;
    std::string layer = "Default";

    Scene& GetScene() const { return *m_scene; }
    uint64_t Id() const { return m_id; }

    // Hierarchy.
    GameObject* Parent() const { return m_parent; }
    // A reference to the live list: SetParent or SetSiblingIndex on a child changes it, so copy it
    // before a loop that does either.
    const std::vector<GameObject*>& Children() const { return m_children; }
    GameObject* Child(size_t i) const { return i < m_children.size() ? m_children[i] : nullptr; }
    size_t ChildCount() const { return m_children.size(); }
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    void SetSiblingIndex(size_t index);
    GameObject* FindChild(const std::string& childName) const;
    bool IsDescendantOf(const GameObject* other) const;

    // Transform.
    glm::vec3 localPosition{0.f};
    // glm takes w first, so this is the identity rotation.
    glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale{1.f};
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 WorldPosition() const;
    glm::quat WorldRotation() const;
    glm::vec3 WorldScale() const;
    void SetWorldPosition(const glm::vec3& p);
    void SetWorldRotation(const glm::quat& q);
    void SetLocalEuler(const glm::vec3& degrees) { localRotation = EulerDegrees(degrees); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Active state.
    bool ActiveSelf() const { return m_active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Components.
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // Unlike the Get functions, this list includes components marked removed.
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    void RemoveComponent(Component* c);

    bool IsDestroying() const { return m_destroying; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool wasActive);

    Scene* m_scene;
    uint64_t m_id;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_active = true;
    bool m_destroying = false;
    // Destroyed; still in its parent's list (or the roots) until the scene's destruction pass ends.
    bool m_detached = false;
    bool m_lostChildren = false; // a child of this object is detached
};

} // namespace ms

#include "engine/Component.h"

namespace ms {

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties c; the component keeps its address when m_components grows.
    T& ref = *c;
    Attach(std::move(c));
    return ref;
}

template <class T> T* GameObject::GetComponent() const {
    // dynamic_cast lets T be a base class too, and the first match in the list wins.
    for (const auto& c : m_components)
        if (!c->IsRemoved())
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // The test walks up to the root, so a call on an object under an inactive ancestor finds
    // nothing, even if its own flag is set.
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    if (auto* t = GetComponent<T>())
        return t;
    for (auto* child : m_children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy())
        return out;
    for (const auto& c : m_components)
        if (!c->IsRemoved())
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    // Results come parent first: with B and C under A, and D under B, the order is A, B, D, C.
    for (auto* child : m_children) {
        auto sub = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    // Starts at this object itself and ignores active flags.
    for (const GameObject* o = this; o; o = o->m_parent)
        if (auto* t = o->GetComponent<T>())
            return t;
    return nullptr;
}

} // namespace ms
