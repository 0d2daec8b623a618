/*
 * Checks the object tree and the services built on it: component callbacks, destruction,
 * transforms, manager lookup, events, ray casts, camera mapping, button clicks and mouse input.
 * The scene tests share one pattern: build objects, step frames, then compare a log or counter
 * filled by callbacks. Destroy takes effect at the end of a frame, so those tests step before they
 * look at the result, whereas DestroyImmediate acts at once. A log or counter that callbacks write
 * to must outlive the scene if components are still there at teardown.
 */
#include "SceneTestSupport.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/UI.h"

#include <functional>
#include <gtest/gtest.h>

namespace ms {
namespace {

// Writes each callback to a shared log as "tag callback". The log pointer has no check, so it must
// be set before Awake runs; the tests do that by adding the component inside Scene::Build.
struct Lifecycle : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Awake() override { log->push_back(tag + " awake"); }
    void OnEnable() override { log->push_back(tag + " enable"); }
    void OnDisable() override { log->push_back(tag + " disable"); }
    void Start() override { log->push_back(tag + " start"); }
    void Update(float) override { log->push_back(tag + " update"); }
    void OnDestroy() override { log->push_back(tag + " destroy"); }
};

TEST(SceneGraph, LifecycleAndDestructionAtEndOfFrame) {
    test::BareScene s;
    std::vector<std::string> log;
    GameObject* obj = nullptr;
    s.scene->Build([&] {
        obj = &s.scene->CreateObject("o");
        auto& c = obj->AddComponent<Lifecycle>();
        c.log = &log;
        c.tag = "c";
        log.push_back("built");
    });
    // Awake waits until the tree is built, so the template's fields are set by then.
    EXPECT_EQ(log, (std::vector<std::string>{"built", "c awake", "c enable"}));
    log.clear();
    // Start belongs to the first frame, not to Build, and comes before that frame's Update.
    s.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c start", "c update"}));
    log.clear();
    s.scene->Destroy(obj);
    // Destroy has just queued the object; it stays alive and gets one more update and render
    // before it goes.
    EXPECT_TRUE(s.scene->Alive(obj));
    s.scene->SetRenderCallback([&] { log.push_back("render"); });
    s.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c update", "render", "c disable", "c destroy"}));
    EXPECT_FALSE(s.scene->Alive(obj));
}

// Runs `onDestroy` from its OnDestroy and counts its updates.
struct Hook : Component {
    std::function<void()> onDestroy;
    int* destroyed = nullptr;
    int updates = 0;
    void Update(float) override { ++updates; }
    void OnDestroy() override {
        // Counted before the callback runs, so a callback that destroys its own object again
        // cannot hide a second count.
        if (destroyed)
            ++*destroyed;
        if (onDestroy)
            onDestroy();
    }
};

TEST(SceneGraph, DestroyingManySiblingsKeepsTheRestInOrder) {
    test::BareScene s;
    GameObject& pile = s.scene->CreateObject("pile");
    std::vector<Hook*> hooks;
    for (int i = 0; i < 10; ++i)
        hooks.push_back(&s.scene->CreateObject(std::to_string(i), &pile).AddComponent<Hook>());
    s.Step();
    // Queues 1, 3, 5, 7 and 9 for the end of the frame.
    for (size_t i = 1; i < hooks.size(); i += 2)
        s.scene->Destroy(&hooks[i]->gameObject());
    // Removes 4 at once while five of its siblings are still queued, so the child list changes
    // between queueing and removal.
    s.scene->DestroyImmediate(&hooks[4]->gameObject());
    s.Step();
    std::vector<std::string> left;
    for (const GameObject* child : pile.Children())
        left.push_back(child->name);
    EXPECT_EQ(left, (std::vector<std::string>{"0", "2", "6", "8"}));
    EXPECT_EQ(s.scene->FindAll<Hook>().size(), 4u);
    // The pile itself plus its four remaining children.
    EXPECT_EQ(s.scene->ObjectCount(), 5u);
    s.Step();
    // One update for each of the three steps. Skipping or repeating a component after the removals
    // would change the count. Only hooks that survived may be read here, since the other pointers
    // are dangling by now.
    EXPECT_EQ(hooks[0]->updates, 3);
    EXPECT_EQ(hooks[8]->updates, 3);
}

TEST(SceneGraph, CallbacksThatDestroyMoreDuringADestructionAreSafe) {
    // Declared outside the block because the scene's teardown still raises it when the block ends.
    int destroyed = 0;
    {
        test::BareScene s;
        GameObject& pile = s.scene->CreateObject("pile");
        auto add = [&](const std::string& name, GameObject* parent) -> Hook& {
            Hook& h = s.scene->CreateObject(name, parent).AddComponent<Hook>();
            h.destroyed = &destroyed;
            return h;
        };
        Hook& a = add("a", &pile);
        Hook& b = add("b", &pile);
        Hook& c = add("c", &pile);
        Hook& self = add("self", &pile);
        Hook& other = add("other", nullptr);
        Hook& twice = add("twice", &pile);
        // a, queued first, destroys b (queued after it) at once and c's component twice.
        a.onDestroy = [&] {
            s.scene->DestroyImmediate(&b.gameObject());
            s.scene->Destroy(&c);
            s.scene->Destroy(&c);
        };
        // Asks for its own destruction from inside its destruction; the count below shows that
        // OnDestroy does not run a second time.
        self.onDestroy = [&] { s.scene->DestroyImmediate(&self.gameObject()); };
        s.Step();
        s.scene->Destroy(&a.gameObject());
        s.scene->Destroy(&b.gameObject());
        s.scene->Destroy(&self.gameObject());
        // Passing the component, not its object, removes just the component. That is why "twice"
        // and "c" are still children of the pile below.
        s.scene->Destroy(&twice);
        s.scene->Destroy(&twice);
        // One step has to deal with the queued items and with what their callbacks add, such as
        // c's component.
        s.Step();
        EXPECT_EQ(destroyed, 5); // a, b, c's and twice's components, self: each once
        ASSERT_EQ(pile.ChildCount(), 2u);
        EXPECT_EQ(pile.Child(0)->name, "c");
        EXPECT_EQ(pile.Child(0)->GetComponent<Hook>(), nullptr);
        EXPECT_EQ(pile.Child(1)->name, "twice");
        // Closing the scene: a root's callback destroys another root that is still to come.
        other.onDestroy = nullptr;
        // The target is captured as a pointer by value, since this runs while the scene is torn
        // down, after the references declared later in the block have gone out of scope.
        pile.AddComponent<Hook>().onDestroy = [&, o = &other.gameObject()] { s.scene->DestroyImmediate(o); };
        destroyed = 0;
    }
    // The pile's callback and the teardown itself both reach "other", yet it may count once.
    EXPECT_EQ(destroyed, 1); // other; the pile's own hook counts nothing
}

TEST(SceneGraph, DeactivatingAParentDisablesChildren) {
    std::vector<std::string> log; // outlives the scene, whose teardown still writes to it
    test::BareScene s;
    GameObject* p = nullptr;
    GameObject* ch = nullptr;
    s.scene->Build([&] {
        p = &s.scene->CreateObject("p");
        ch = &s.scene->CreateObject("c", p);
        ch->AddComponent<Lifecycle>().log = &log;
    });
    GameObject& parent = *p;
    GameObject& child = *ch;
    log.clear();
    // No frame is stepped in this test, so the callbacks must come from within SetActive.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    // The tag was left empty, so the entries begin with a space. The child alone has a Lifecycle;
    // both lines are its own.
    EXPECT_EQ(log, (std::vector<std::string>{" disable", " enable"}));
}

TEST(SceneGraph, WorldTransformComposesThroughParents) {
    test::BareScene s;
    auto& parent = s.scene->CreateObject("p");
    parent.localPosition = {1, 0, 0};
    parent.localRotation = EulerDegrees(0, 90, 0);
    auto& child = s.scene->CreateObject("c", &parent);
    child.localPosition = {0, 0, 1};
    // The 90 degree turn about y takes the child's local (0, 0, 1) to (1, 0, 0); adding the
    // parent's (1, 0, 0) gives (2, 0, 0).
    glm::vec3 w = child.WorldPosition();
    EXPECT_NEAR(w.x, 2.f, 1e-5f);
    EXPECT_NEAR(w.z, 0.f, 1e-5f);
    // Reparenting with the world position kept.
    child.SetParent(nullptr, true);
    // Without a parent, local and world position are the same, so the kept world x of 2 appears
    // here.
    EXPECT_NEAR(child.localPosition.x, 2.f, 1e-5f);
}

// An empty manager is enough, as the test looks at lookup by type alone.
struct Counter : Manager<Counter> {};

TEST(SceneGraph, RegistryFollowsManagerLifetime) {
    test::BareScene s;
    EXPECT_EQ(s.scene->Find<Counter>(), nullptr);
    // Find reports a missing manager with null, Get by throwing.
    EXPECT_THROW(s.scene->Get<Counter>(), std::logic_error);
    auto& o = s.scene->CreateObject("m");
    auto& m = o.AddComponent<Counter>();
    EXPECT_EQ(&s.scene->Get<Counter>(), &m);
    s.scene->Destroy(&o);
    s.Step();
    EXPECT_EQ(s.scene->Find<Counter>(), nullptr);
}

TEST(Event, OrderAndUnsubscribingDuringARaise) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the first subscription because that one's callback captures it by reference;
    // it gets its value further down.
    Subscription second;
    Subscription first = e.Subscribe([&](void*, const int& v) {
        calls.push_back("first " + std::to_string(v));
        second.Reset(); // removed during the raise: must not be called afterwards
    });
    second = e.Subscribe([&](void*, const int&) { calls.push_back("second"); });
    Subscription third = e.Subscribe([&](void*, const int&) { calls.push_back("third"); });
    e.Raise(nullptr, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third"}));
    calls.clear();
    {
        Subscription temp = e.Subscribe([&](void*, const int&) { calls.push_back("temp"); });
    }
    // "first" resets the second token again here, though it is already empty, and that must do
    // nothing.
    e.Raise(nullptr, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third"}));
    // The first and third remain; temp unsubscribed itself when its scope ended.
    EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(Event, TokenOutlivingTheEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([](void*, const EmptyEventArgs&) {});
    }
    // The event is gone by now, so Reset must not reach into it. Getting past this line is the
    // whole check.
    s.Reset();
    SUCCEED();
}

TEST(Physics, RaycastOrdersHitsByHeight) {
    test::BareScene s;
    auto& camObj = s.scene->CreateObject("camera");
    camObj.localPosition = {0, 10, 0};
    auto& cam = camObj.AddComponent<Camera>();
    // Puts a flat box, 1 by 0.01 by 1, at the given height; the boxes share one centre in x and z,
    // so a single ray from above passes through them all.
    auto make = [&](const char* name, float height, const char* layer) -> GameObject& {
        auto& o = s.scene->CreateObject(name);
        o.localPosition = {0.5f, height, -0.5f};
        o.layer = layer;
        o.AddComponent<BoxCollider>().size = {1, 0.01f, 1};
        return o;
    };
    // Created in neither rising nor falling order of height, so hits returned in creation order
    // would fail.
    make("low", 0.0f, "Default");
    make("high", 0.3f, "Tappable");
    make("mid", 0.1f, "Tappable");
    glm::vec3 sp = cam.WorldToScreenPoint({0.5f, 0, -0.5f});
    auto hits = Physics::RaycastAll(*s.scene, cam.ScreenPointToRay({sp.x, sp.y}));
    // Stops the test before the indexing below if a hit is missing.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->name, "high");
    EXPECT_EQ(hits[1].object->name, "mid");
    EXPECT_EQ(hits[2].object->name, "low");
    auto tappable = Physics::RaycastAll(*s.scene, cam.ScreenPointToRay({sp.x, sp.y}), 100.f, "Tappable");
    EXPECT_EQ(tappable.size(), 2u);
    // A point beside the boxes hits nothing.
    auto miss = Physics::RaycastAll(*s.scene, cam.ScreenPointToRay({sp.x + 400, sp.y}));
    EXPECT_TRUE(miss.empty());
}

TEST(Camera, ScreenAndWorldRoundTrip) {
    test::BareScene s;
    auto& camObj = s.scene->CreateObject("camera");
    camObj.localPosition = {3, 10, -2};
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 4;
    // The point straight below the camera must land in the middle of the screen, (960, 540), which
    // is viewport 0.5.
    glm::vec3 centre = cam.WorldToScreenPoint({3, 0, -2});
    EXPECT_FLOAT_EQ(centre.x, 960.f);
    EXPECT_FLOAT_EQ(centre.y, 540.f);
    // World z up the table is up the screen.
    EXPECT_LT(cam.WorldToScreenPoint({3, 0, -1}).y, 540.f);
    // Goes from an arbitrary pixel to the world and back, so the two mappings must be inverses to
    // within a thousandth of a pixel.
    glm::vec3 back = cam.ScreenToWorldPoint({100, 200});
    glm::vec3 again = cam.WorldToScreenPoint(back);
    EXPECT_NEAR(again.x, 100.f, 1e-3f);
    EXPECT_NEAR(again.y, 200.f, 1e-3f);
    glm::vec3 vp = cam.WorldToViewportPoint({3, 0, -2});
    EXPECT_FLOAT_EQ(vp.x, 0.5f);
}

TEST(UI, ClickNeedsPressAndReleaseOnTheSameButton) {
    test::BareScene s;
    int clicks = 0;
    auto& a = s.scene->CreateObject("a");
    auto& ra = a.AddComponent<UIRect>();
    ra.position = {100, 100};
    ra.size = {100, 50};
    a.AddComponent<Button>().onClick = [&] { ++clicks; };
    InputState down;
    down.pointerDown = true;
    down.pointerPosition = {100, 100};
    s.scene->Input() = down;
    s.Step();
    InputState up;
    up.pointerUp = true;
    // A different point from the press but still on the button: a small drag must count as a
    // click.
    up.pointerPosition = {120, 110};
    s.scene->Input() = up;
    s.Step();
    EXPECT_EQ(clicks, 1);
    // Released off the button: no click.
    s.scene->Input() = down;
    s.Step();
    // Far outside the 100 by 50 rectangle, so the count stays at 1 although the press was on the
    // button.
    up.pointerPosition = {500, 500};
    s.scene->Input() = up;
    s.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(Input, HeldMouseIsReportedAsATouch) {
    InputCollector in;
    in.MouseDown({10, 10});
    // Each TakeFrame closes one input frame, so the calls must follow the mouse events they are
    // meant to report.
    InputState f1 = in.TakeFrame();
    ASSERT_EQ(f1.touches.size(), 1u);
    EXPECT_EQ(f1.touches[0].phase, Touch::Phase::Began);
    EXPECT_TRUE(f1.pointerDown);
    in.MouseMove({30, 10});
    InputState f2 = in.TakeFrame();
    EXPECT_FALSE(f2.pointerDown);
    EXPECT_EQ(f2.touches[0].phase, Touch::Phase::Moved);
    // No event came in since the last call: the held button still counts as a touch, now without
    // movement.
    InputState f3 = in.TakeFrame();
    EXPECT_EQ(f3.touches[0].phase, Touch::Phase::Stationary);
    in.MouseUp({30, 10});
    InputState f4 = in.TakeFrame();
    EXPECT_TRUE(f4.pointerUp);
    EXPECT_EQ(f4.touches[0].phase, Touch::Phase::Ended);
    // The Ended touch is reported for one frame and then dropped.
    EXPECT_TRUE(in.TakeFrame().touches.empty());
}

} // namespace
} // namespace ms
