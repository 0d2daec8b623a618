#pragma once
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Routine.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ms {

class UIEventSystem;
class Camera;

// Builds an object tree under `root`; instantiating a template means building it again.
using Template = std::function<void(GameObject& root)>;

// Owns every object of one scene, the managers' registry, the routines and the frame loop.
// Reloading is destroying one Scene and building another.
class Scene {
public:
    explicit Scene(Platform& platform, std::string name = "Table");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return m_name; }
    Platform& GetPlatform() const { return *m_platform; }
    Log& GetLog() const { return m_platform->GetLog(); }
    void LogLine(const std::string& line) const { m_platform->GetLog().Write(line); }

    // Objects.
    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    // Builds `t` under a new object; components' Awake runs once the whole tree is built.
    GameObject& Instantiate(const Template& t, GameObject* parent = nullptr, const std::string& name = "");
    // Runs `build` with Awake deferred to its end (the table builder uses it for the whole scene).
    void Build(const std::function<void()>& build);
    void Destroy(GameObject* obj); // at the end of the frame
    void Destroy(Component* c);    // at the end of the frame
    void DestroyImmediate(GameObject* obj);
    const std::vector<GameObject*>& Roots() const { return m_roots; }
    GameObject* FindObject(const std::string& name) const;
    bool Alive(const GameObject* obj) const;
    size_t ObjectCount() const { return m_objects.size(); }

    // Registry of managers: one instance per type.
    template <class T> void Register(T* instance) { m_registry[std::type_index(typeid(T))] = instance; }
    template <class T> void Unregister(T* instance) {
        auto it = m_registry.find(std::type_index(typeid(T)));
        if (it != m_registry.end() && it->second == instance)
            m_registry.erase(it);
    }
    template <class T> T* Find() const {
        auto it = m_registry.find(std::type_index(typeid(T)));
        return it == m_registry.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T> T& Get() const {
        T* t = Find<T>();
        if (!t)
            throw std::logic_error(std::string("scene has no registered ") + typeid(T).name());
        return *t;
    }

    // The frame: start new components, UI events, updates, routines, render, end of frame, destruction.
    // `dt` is the player's seconds since the last frame (capped at kMaxFrameTime); game time advances
    // by dt x TimeScale().
    void Frame(float dt);
    void SetRenderCallback(std::function<void()> render) { m_render = std::move(render); }
    static constexpr float kMaxFrameTime = 0.1f;
    static constexpr float kMinTimeScale = 0.25f;
    static constexpr float kMaxTimeScale = 8.f;

    // Game time: every timed sequence, routine wait and animation runs on it. It runs `TimeScale()`
    // times as fast as the frames the backend steps (the player's animation speed setting).
    double Time() const { return m_time; }
    float DeltaTime() const { return m_dt; }
    // The player's own seconds, at the backends' pace whatever the speed: how long a press is held,
    // how long a notice stays up to be read.
    double RealTime() const { return m_realTime; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale);
    // Game seconds that last `realSeconds` of the player's at the current speed.
    double ReadingSeconds(double realSeconds) const { return realSeconds * m_timeScale; }
    // The player's seconds until game time reaches `gameTime` (0 when it has).
    double RealSecondsUntil(double gameTime) const;
    uint64_t FrameCount() const { return m_frame; }

    Scheduler& Routines() { return m_scheduler; }
    Random& Rng() { return m_random; }
    InputState& Input() { return m_input; }
    const InputState& Input() const { return m_input; }
    UIEventSystem& UI() { return *m_ui; }
    Camera* MainCamera() const { return m_mainCamera; }
    // The reference canvas the camera and the interface are laid out on: 1920x1080, or 1080x1920 in a
    // tall window's layout. The backend fits it into its window.
    glm::vec2 CanvasSize() const { return m_canvasSize; }
    void SetCanvasSize(glm::vec2 size) { m_canvasSize = size; }
    // The window's width over its height, as the backend last reported it (headless: 16:9).
    float ViewAspect() const { return m_viewAspect; }
    void SetViewAspect(float aspect) { m_viewAspect = aspect; }
    void SetMainCamera(Camera* c) { m_mainCamera = c; }

    // Every live component in creation order (the update order).
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : m_components)
            if (c && !c->m_removed && (includeInactive || c->IsActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c))
                    out.push_back(t);
        return out;
    }

    // Lifecycle plumbing used by GameObject and Component.
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject* obj, bool nowActive);
    void OnComponentEnabledChanged(Component* c);
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);
    std::vector<GameObject*>& MutableRoots() { return m_roots; }

private:
    void Awaken(Component* c);
    void StartPending();
    void FlushDestroyQueue();
    void DestroyTree(GameObject* obj);
    void DisableTree(GameObject* obj);
    // Objects destroyed during a pass leave the registries and the update list at once but stay
    // allocated, and in their parents' lists, until the outermost pass ends; then each list that lost
    // objects is compacted once and they are freed. So destroying N siblings, or a whole scene, costs
    // O(N) rather than a search or a shift of the list per object.
    void BeginDestroyPass() { ++m_destroyPassDepth; }
    void EndDestroyPass();
    void ReleaseComponent(Component* c);
    void CompactComponents();

    Platform* m_platform;
    std::string m_name;
    std::unordered_map<uint64_t, std::unique_ptr<GameObject>> m_objects;
    // Live objects by address, so Alive() never reads a freed object.
    std::unordered_set<const GameObject*> m_live;
    std::vector<GameObject*> m_roots;
    std::vector<Component*> m_components; // null where a component left; compacted at the end of a frame
    size_t m_releasedComponents = 0;
    std::vector<Component*> m_pendingAwake;
    std::vector<uint64_t> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    std::unordered_map<std::type_index, void*> m_registry;
    Scheduler m_scheduler;
    Random m_random;
    InputState m_input;
    std::unique_ptr<UIEventSystem> m_ui;
    Camera* m_mainCamera = nullptr;
    glm::vec2 m_canvasSize{1920.f, 1080.f};
    float m_viewAspect = 16.f / 9.f;
    std::function<void()> m_render;
    uint64_t m_nextObjectId = 0;
    uint64_t m_nextComponentOrder = 0;
    int m_buildDepth = 0;
    double m_time = 0;
    double m_realTime = 0;
    float m_timeScale = 1.f;
    float m_dt = 0;
    uint64_t m_frame = 0;
    bool m_tearingDown = false;
    int m_destroyPassDepth = 0;
    std::vector<std::unique_ptr<GameObject>> m_destroyed; // freed when the pass ends, last first
    std::vector<std::unique_ptr<Component>> m_destroyedComponents;
    std::vector<GameObject*> m_listsToCompact; // parents that lost children in the pass
    bool m_rootsLostObjects = false;
};

// A manager: registers itself as the scene's single instance of T while it lives.
template <class T> class Manager : public Component {
public:
    void Awake() override {
        scene().template Register<T>(static_cast<T*>(this));
        OnAwake();
    }
    void OnDestroy() override {
        OnDestroyed();
        scene().template Unregister<T>(static_cast<T*>(this));
    }

protected:
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}
};

} // namespace ms
