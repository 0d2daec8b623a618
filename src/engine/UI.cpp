/*
 * Places nested rectangles on the canvas and delivers pointer presses to them. Position and scale
 * are worked out afresh from the parent chain at each call, so nothing needs updating when a
 * parent moves. Hit testing walks the draw order backwards, and Process remembers the pressed
 * object by id between pointer down and pointer up.
 */
#include "engine/UI.h"

#include "engine/Scene.h"

#include <algorithm>

namespace ms {

namespace {

const UIRect* ParentRect(const UIRect& rect) {
    for (GameObject* o = rect.gameObject().Parent(); o; o = o->Parent())
        if (auto* r = o->GetComponent<UIRect>())
            return r;
    return nullptr;
}

} // namespace

float UIRect::CanvasScale() const {
    const UIRect* parent = ParentRect(*this);
    return parent ? parent->CanvasScale() * scale : scale;
}

// Only the parent's scale applies to `position`: a parent pivot at (100, 50) with scale 2 puts a
// child at (10, 5) on (120, 60). The rectangle's own scale leaves its pivot in place.
glm::vec2 UIRect::CanvasPivot() const {
    if (const UIRect* parent = ParentRect(*this))
        return parent->CanvasPivot() + position * parent->CanvasScale();
    return position;
}

glm::vec4 UIRect::CanvasRect() const {
    const glm::vec2 pv = CanvasPivot();
    const glm::vec2 sz = size * CanvasScale();
    return {pv.x - pivot.x * sz.x, pv.y - pivot.y * sz.y, sz.x, sz.y};
}

// All four edges count as inside, so touching rectangles share theirs and draw order decides.
bool UIRect::Contains(glm::vec2 p) const {
    const glm::vec4 r = CanvasRect();
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

namespace {

// The sort order of the outermost rectangle counts for its whole tree; a nested rectangle's own is
// ignored.
int TopSortOrder(const GameObject& o) {
    const GameObject* top = &o;
    for (const GameObject* p = o.Parent(); p; p = p->Parent())
        if (p->GetComponent<UIRect>())
            top = p;
    auto* r = top->GetComponent<UIRect>();
    return r ? r->sortOrder : 0;
}

void Collect(const GameObject& o, std::vector<UIRect*>& out) {
    if (!o.ActiveInHierarchy())
        return;
    if (auto* r = o.GetComponent<UIRect>())
        out.push_back(r);
    for (auto* c : o.Children())
        Collect(*c, out);
}

} // namespace

std::vector<UIRect*> UIEventSystem::DrawOrder() const {
    std::vector<UIRect*> out;
    for (auto* root : m_scene.Roots())
        Collect(*root, out);
    // Stable, so equal orders keep the hierarchy's sequence: parents before children, which then
    // draw on top.
    std::stable_sort(out.begin(), out.end(), [](UIRect* a, UIRect* b) {
        return TopSortOrder(a->gameObject()) < TopSortOrder(b->gameObject());
    });
    return out;
}

UIRect* UIEventSystem::HitTest(glm::vec2 p) const {
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        UIRect* r = *it;
        if (!r->IsActiveAndEnabled())
            continue;
        GameObject& o = r->gameObject();
        // A button with `interactable` off still takes the press, keeping it from what lies
        // behind; Click() then does nothing.
        bool takes = r->blocksPointer;
        if (auto* b = o.GetComponent<Button>(); b && b->IsActiveAndEnabled())
            takes = true;
        if (auto* a = o.GetComponent<PressArea>(); a && a->IsActiveAndEnabled())
            takes = true;
        if (takes && r->Contains(p))
            return r;
    }
    return nullptr;
}

void UIEventSystem::Process(const InputState& input) {
    if (input.pointerDown) {
        m_pressActive = false;
        if (UIRect* r = HitTest(input.pointerPosition)) {
            m_pressActive = true;
            // An id rather than a pointer, as the object may be destroyed before the release.
            m_pressedObject = r->gameObject().Id();
            if (auto* b = r->gameObject().GetComponent<Button>())
                b->m_pressed = true;
            if (auto* a = r->gameObject().GetComponent<PressArea>(); a && a->onPointerDown)
                a->onPointerDown(input.pointerPosition);
        }
    }
    if (input.pointerUp && m_pressActive) {
        m_pressActive = false;
        // The pressed widget may have gone meanwhile.
        GameObject* pressed = nullptr;
        for (UIRect* r : DrawOrder())
            if (r->gameObject().Id() == m_pressedObject)
                pressed = &r->gameObject();
        if (!pressed) {
            for (auto* c : m_scene.FindAll<PressArea>(true))
                if (c->gameObject().Id() == m_pressedObject)
                    pressed = &c->gameObject();
        }
        if (pressed) {
            auto* b = pressed->GetComponent<Button>();
            if (b)
                b->m_pressed = false;
            if (auto* a = pressed->GetComponent<PressArea>(); a && a->onPointerUp)
                a->onPointerUp(input.pointerPosition);
            // Tested after onPointerUp, so changes made there count. A press released off the
            // widget gives no click.
            UIRect* under = HitTest(input.pointerPosition);
            if (b && under && &under->gameObject() == pressed && b->IsActiveAndEnabled())
                b->Click();
        }
    }
}

} // namespace ms
