/*
 * Lets a pad or the keyboard play the game through one focused target, which is either a tappable
 * on the table or a button on the score sheet. Update reads the input into Controls, decides
 * whether the cursor is in use, then handles long press, confirm and movement before Follow
 * repairs a lost target and places the marker. m_inWorldSpace says which of the two held targets
 * counts, and SetTarget and SetUIButtonTarget each clear the other. Targets are read through
 * GetTarget and GetButtonTarget, which check that the object still exists.
 */
#include "game/input/CursorManager.h"

#include "engine/Camera.h"
#include "engine/UI.h"
#include "game/boss/Boss.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/dialogue/DialogueManager.h"
#include "game/flow/GameManager.h"
#include "game/input/CursorNeighbours.h"
#include "game/input/DealHitTarget.h"
#include "game/input/FocusProxy.h"
#include "game/input/ITappable.h"
#include "game/input/InputManager.h"
#include "game/input/TappableOf.h"
#include "game/progress/Credits.h"
#include "game/progress/Player.h"
#include "game/scoring/HandScorer.h"
#include "game/scoring/ScoreSheet.h"

#include <glm/geometric.hpp>

namespace ms {

namespace {

// A target at the origin has gone (a destroyed card collider reports it).
constexpr float kGonePosition = 1e-10f;
// The marker's size around something with no footprint of its own, in canvas pixels.
constexpr float kBareMarkerSize = 96.f;

// What the search finds on an object: what it stands for, or its own tappable.
ITappable* FocusableOn(const GameObject* obj) {
    if (!obj)
        return nullptr;
    // A proxy with nothing set falls through to the object's own components, where removed ones
    // are passed over.
    if (auto* proxy = obj->GetComponent<FocusProxy>(); proxy && proxy->m_tappable)
        return proxy->m_tappable;
    for (const auto& c : obj->Components())
        if (auto* t = dynamic_cast<ITappable*>(c.get()); t && !c->IsRemoved())
            return t;
    return nullptr;
}

// A direction on screen as a direction across the table, through the camera.
glm::vec3 AcrossTheTable(const Camera& camera, CursorManager::Direction d) {
    // Takes two screen points one pixel apart and subtracts their world positions. On a 1920 by
    // 1080 screen, Right compares (961, 540) with (960, 540).
    const glm::vec2 centre = camera.ScreenSize() * 0.5f;
    glm::vec2 step{0.f};
    switch (d) {
    case CursorManager::Direction::Up:
        step = {0.f, -1.f};
        break;
    case CursorManager::Direction::Down:
        step = {0.f, 1.f};
        break;
    case CursorManager::Direction::Left:
        step = {-1.f, 0.f};
        break;
    case CursorManager::Direction::Right:
        step = {1.f, 0.f};
        break;
    }
    glm::vec3 v = camera.ScreenToWorldPoint(centre + step) - camera.ScreenToWorldPoint(centre);
    // Dropping the height keeps the sweep level with the table. A zero vector is returned as it
    // is, since normalizing it would divide by zero.
    v.y = 0.f;
    return glm::length(v) > 0.f ? glm::normalize(v) : v;
}

// Whether a point on screen lies that way from another. Screen y grows downwards.
bool LiesTowards(glm::vec3 candidate, glm::vec3 current, CursorManager::Direction d) {
    // Tests one axis only, so a candidate at (0.6, 0.2) seen from (0.5, 0.5) lies both up and
    // right. Equal coordinates count as neither way.
    switch (d) {
    case CursorManager::Direction::Up:
        return candidate.y < current.y;
    case CursorManager::Direction::Down:
        return candidate.y > current.y;
    case CursorManager::Direction::Left:
        return candidate.x < current.x;
    case CursorManager::Direction::Right:
        return candidate.x > current.x;
    }
    return false;
}

// Viewport coordinates run from 0 to 1 across the screen; a point exactly on the edge counts as
// outside.
bool StrictlyOnScreen(glm::vec3 viewport) {
    return viewport.x > 0.f && viewport.x < 1.f && viewport.y > 0.f && viewport.y < 1.f;
}

glm::vec4 RectOf(const Button& button) {
    const auto* rect = button.gameObject().GetComponent<UIRect>();
    // The rectangle is x, y, width, height. With no UIRect it is all zeros, and OnCanvas then
    // rejects the button because its centre is not above 0.
    return rect ? rect->CanvasRect() : glm::vec4(0.f);
}

// A button of the sheet is only a place for the cursor while the sheet is on the canvas; it travels
// away with its table.
bool OnCanvas(const Scene& scene, const Button& button) {
    const glm::vec4 r = RectOf(button);
    // The centre decides: on a canvas 1920 wide, a button at x = 1900 with a width of 100 has its
    // centre at 1950 and is off, though part of it still shows.
    const glm::vec2 centre{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    const glm::vec2 canvas = scene.CanvasSize();
    return button.gameObject().ActiveInHierarchy() && centre.x > 0.f && centre.y > 0.f &&
           centre.x < canvas.x && centre.y < canvas.y;
}

} // namespace

// Keeps the object's id beside the pointers, so that Alive can tell the held object from a later
// one at the same address.
CursorManager::Held CursorManager::Hold(Component* component) const {
    if (!component)
        return {};
    return {component, &component->gameObject(), component->gameObject().Id()};
}

bool CursorManager::Alive(const Held& held) const {
    // The scene is asked about the object before its id is read, because the pointer may be stale
    // by now. The component pointer is likewise only compared until it is found among the object's
    // components.
    if (!held.component || !scene().Alive(held.object) || held.object->Id() != held.id)
        return false;
    for (const auto& c : held.object->Components())
        if (c.get() == held.component)
            return !c->IsRemoved();
    return false;
}

ITappable* CursorManager::GetTarget() const {
    // The target is held as a Component, which is what Alive can check, and cast across to its
    // tappable side here.
    return Alive(m_target) ? dynamic_cast<ITappable*>(m_target.component) : nullptr;
}

Button* CursorManager::GetButtonTarget() const {
    return Alive(m_buttonTarget) ? static_cast<Button*>(m_buttonTarget.component) : nullptr;
}

GameObject* CursorManager::FocusedObject() const {
    if (m_inWorldSpace)
        return GetTarget() ? m_target.object : nullptr;
    return GetButtonTarget() ? m_buttonTarget.object : nullptr;
}

bool CursorManager::IsShown() const {
    return m_cursor && m_cursor->ActiveInHierarchy();
}

Camera* CursorManager::TheCamera() const {
    return m_camera ? m_camera : scene().MainCamera();
}

bool CursorManager::DialogueShowing() const {
    auto* dialogue = scene().Find<DialogueManager>();
    return dialogue && dialogue->IsActive();
}

void CursorManager::Start() {
    // A pad plugged in before the game started is in use from the first frame.
    if (scene().Input().gamepadPresent)
        m_cursorInUse = true;
    if (m_cursor && !m_cursorInUse)
        HideCursor();
}

void CursorManager::SetTarget(ITappable* target) {
    // A null target, or a tappable that is no Component, leaves the old target in place. Focus can
    // also be set while the cursor is out of use: ShowCursor then declines, and the target waits
    // for the cursor to wake.
    auto* component = dynamic_cast<Component*>(target);
    if (!component)
        return;
    m_target = Hold(component);
    m_buttonTarget = {};
    m_inWorldSpace = true;
    Place();
    ShowCursor();
}

void CursorManager::SetUIButtonTarget(Button* button) {
    if (!button)
        return;
    m_buttonTarget = Hold(button);
    m_target = {};
    m_inWorldSpace = false;
    Place();
    ShowCursor();
}

void CursorManager::MoveCursorToDealTarget() {
    SetTarget(m_dealHitTarget);
}

void CursorManager::MoveCursorToCardDisplay() {
    auto* row = scene().Find<CardDisplay>();
    // Integer division picks the middle slot, index 2 in a row of five. If that slot is empty the
    // focus stays where it was.
    Card* middle = row ? row->GetCard(CardDisplay::kSlotCount / 2) : nullptr;
    if (middle)
        SetTarget(FindTappable(&middle->gameObject()));
}

void CursorManager::ShowCursor() {
    // A refusal here does not hide a marker that is already showing; HideCursor does that.
    if (!m_cursor || !m_cursorInUse || DialogueShowing())
        return;
    Place();
    m_cursor->SetActive(true);
}

void CursorManager::HideCursor() {
    if (m_cursor)
        m_cursor->SetActive(false);
}

// The held targets are kept, so the cursor comes back where it was when it is used again.
void CursorManager::StopUsingCursor() {
    m_cursorInUse = false;
    HideCursor();
}

std::optional<glm::vec3> CursorManager::GetTargetScreenPosition() const {
    ITappable* target = GetTarget();
    Camera* camera = TheCamera();
    if (!target || !camera)
        return std::nullopt;
    return camera->WorldToScreenPoint(target->Position());
}

void CursorManager::MoveLeft() {
    MoveTowards(Direction::Left);
}

void CursorManager::MoveRight() {
    MoveTowards(Direction::Right);
}

void CursorManager::MoveUp() {
    MoveTowards(Direction::Up);
}

void CursorManager::MoveDown() {
    MoveTowards(Direction::Down);
}

void CursorManager::MoveTowards(Direction direction) {
    // The neighbour the object names wins over the search, then one the scene gives its object.
    ITappable* target = m_inWorldSpace ? GetTarget() : nullptr;
    ITappable* named = nullptr;
    GameObject* given = nullptr;
    // m_target.object may be read here because GetTarget has just confirmed it.
    const auto* neighbours = target ? m_target.object->GetComponent<CursorNeighbours>() : nullptr;
    if (target) {
        switch (direction) {
        case Direction::Up:
            named = target->Up();
            given = neighbours ? neighbours->m_up : nullptr;
            break;
        case Direction::Down:
            named = target->Down();
            given = neighbours ? neighbours->m_down : nullptr;
            break;
        case Direction::Left:
            named = target->Left();
            given = neighbours ? neighbours->m_left : nullptr;
            break;
        case Direction::Right:
            named = target->Right();
            given = neighbours ? neighbours->m_right : nullptr;
            break;
        }
    }
    if (!named)
        named = TappableOf(scene(), given);
    // A neighbour named this way is taken without the focus and on-screen tests, which belong to
    // the search in MoveInWorld.
    if (named)
        SetTarget(named);
    else
        Move(direction);
}

void CursorManager::Move(Direction direction) {
    if (m_inWorldSpace)
        MoveInWorld(direction);
    else
        MoveOnSheet(direction);
}

// Sweeps a sphere from the current target across the table and takes the nearest focusable target
// that lies on screen in the wanted direction. The sphere's width lets it catch targets a little
// off the line. With nothing found, the cursor stays put unless the direction is up.
void CursorManager::MoveInWorld(Direction direction) {
    ITappable* current = GetTarget();
    Camera* camera = TheCamera();
    if (!current || !camera)
        return;
    const glm::vec3 from = current->Position();
    const Ray sweep{from, AcrossTheTable(*camera, direction)};
    const glm::vec3 here = camera->WorldToViewportPoint(from);
    ITappable* best = nullptr;
    float bestDistance = 0.f;
    for (const RaycastHit& hit : Physics::SphereCastAll(scene(), sweep, m_sphereRadius, m_maxDistance,
                                                        InputManager::kTappableLayer)) {
        ITappable* candidate = FocusableOn(hit.object);
        // The sweep can meet the current target as well, which would otherwise win at distance 0.
        if (!candidate || candidate == current || !candidate->CanFocus())
            continue;
        const glm::vec3 there = camera->WorldToViewportPoint(candidate->Position());
        if (!StrictlyOnScreen(there) || !LiesTowards(there, here, direction))
            continue;
        // The squared distance is enough for comparing: an offset of (3, 0, 4) gives 25, and no
        // root is needed.
        const glm::vec3 apart = candidate->Position() - from;
        const float distance = glm::dot(apart, apart);
        // The first of two equally near ones stays.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (best) {
        SetTarget(best);
        return;
    }
    // Nothing further up on the table: up leads to the boss's hand, or to the score sheet.
    if (direction != Direction::Up)
        return;
    // In the boss encounter the way up does not reach the sheet: one phase leads to the boss's
    // hand, the other nowhere.
    switch (DebugBoss::StatusOf(scene())) {
    case DebugBoss::BossStatus::PhaseTwo:
        return;
    case DebugBoss::BossStatus::PhaseOne:
        if (auto* boss = scene().Find<Boss>())
            SetTarget(FindTappable(boss->GetBossHandType()));
        return;
    case DebugBoss::BossStatus::Inactive:
        break;
    }
    auto* gm = scene().Find<GameManager>();
    auto* player = scene().Find<Player>();
    auto* sheet = scene().Find<ScoreSheet>();
    // The sheet is a destination only while a game is going on, no prize is being claimed and the
    // intro has been seen.
    if (!gm || !player || !sheet || gm->m_gameOver || gm->m_claimingGoldPrize || !player->m_hasSeenIntro)
        return;
    if (Button* row = sheet->GetBestHand(); row && OnCanvas(scene(), *row))
        SetUIButtonTarget(row);
}

void CursorManager::MoveOnSheet(Direction direction) {
    Button* current = GetButtonTarget();
    auto* sheet = scene().Find<ScoreSheet>();
    // With the focused button or the sheet gone there is nothing to move from, so the cursor
    // starts again at the deal target.
    if (!current || !sheet) {
        MoveCursorToDealTarget();
        return;
    }
    Button* next = nullptr;
    const bool underRows = current == sheet->m_endGameButton || current == sheet->m_elderFlushButton;
    if (underRows) {
        // The button under the rows leads up to the sheet's best row.
        if (direction == Direction::Up)
            if (Button* best = sheet->GetBestHand(); best != current)
                next = best;
    } else {
        switch (direction) {
        case Direction::Up:
            next = sheet->GetButtonUp(current);
            break;
        case Direction::Down:
            next = sheet->GetButtonDown(current);
            // From the lowest row, down tries the button under the rows first; the deal target
            // comes after that, once next is still null.
            if (!next)
                next = sheet->GetButtonBelowRows();
            break;
        case Direction::Left:
            next = sheet->GetButtonLeft(current);
            break;
        case Direction::Right:
            next = sheet->GetButtonRight(current);
            break;
        }
    }
    if (next) {
        SetUIButtonTarget(next);
        return;
    }
    auto* player = scene().Find<Player>();
    // Until the intro has been seen, down at the foot of the sheet keeps the cursor where it is.
    if (direction == Direction::Down && player && player->m_hasSeenIntro)
        MoveCursorToDealTarget();
}

void CursorManager::FollowPads(const InputState& input) {
    if (input.gamepadConnected) {
        m_cursorInUse = true;
        // A pad that joins while something is focused keeps that focus.
        if (!GetTarget() && !GetButtonTarget())
            MoveCursorToDealTarget();
        // Unplugging one of two pads leaves the cursor in use, as a pad is still present.
        ShowCursor();
    } else if (input.gamepadDisconnected && !input.gamepadPresent) {
        StopUsingCursor();
    }
}

// Reads the raw input into one frame's wishes. Moves and the deal act on release; confirm is read
// at its press, while held and at its release, because its length tells a tap from a long press.
// Must run before Update changes m_pressed, which the Space test uses as it stood at the end of
// the last frame.
CursorManager::Controls CursorManager::Read(const InputState& in) const {
    using B = GamepadButton;
    Controls c;
    // Space is the deal key until the cursor is in use (or a dialogue waits for a confirm).
    const bool spaceConfirms = m_cursorInUse || DialogueShowing();
    c.confirmDown =
        in.ButtonDown(B::South) || in.KeyDown(Key::Enter) || (in.KeyDown(Key::Space) && spaceConfirms);
    c.confirmHeld =
        in.ButtonHeld(B::South) || in.KeyHeld(Key::Enter) || (in.KeyHeld(Key::Space) && m_pressed);
    c.padConfirmUp = in.ButtonUp(B::South);
    // Space is not filtered here as it is for the press. Update drops a release whose press was
    // never counted.
    c.confirmUp = c.padConfirmUp || in.KeyUp(Key::Enter) || in.KeyUp(Key::Space);
    c.deal = in.ButtonUp(B::West);
    c.left = in.KeyUp(Key::Left) || in.ButtonUp(B::DpadLeft) || in.ButtonUp(B::StickLeft);
    c.right = in.KeyUp(Key::Right) || in.ButtonUp(B::DpadRight) || in.ButtonUp(B::StickRight);
    c.up = in.KeyUp(Key::Up) || in.ButtonUp(B::DpadUp) || in.ButtonUp(B::StickUp);
    c.down = in.KeyUp(Key::Down) || in.ButtonUp(B::DpadDown) || in.ButtonUp(B::StickDown);
    // Space is left out, since it still deals while the cursor is not in use.
    c.wake = c.padConfirmUp || in.KeyUp(Key::Enter) || c.left || c.right || c.up || c.down;
    return c;
}

void CursorManager::Update(float) {
    const InputState& input = scene().Input();
    FollowPads(input);
    // The mouse or a finger took over (the table's picking says so too, but not under a dialogue).
    if (input.mouseMoved || input.pointerDown)
        StopUsingCursor();
    const Controls c = Read(input);
    // Read once for the whole frame: when a confirm closes the dialogue further down, an arrow
    // released in the same frame still does not move the cursor.
    const bool dialogue = DialogueShowing();
    // A press counts from its start whatever the cursor is doing; its release decides what it was.
    if (c.confirmDown) {
        m_pressed = true;
        m_pressStart = scene().RealTime();
    }
    // Has to be worked out before m_pressed is cleared on the next lines, or no release would ever
    // count.
    const bool released = c.confirmUp && m_pressed;
    if (c.confirmUp)
        m_pressed = false;

    // Only brings the cursor up; the return keeps the frame's other input from acting on the
    // target.
    if (input.KeyUp(Key::A)) {
        m_cursorInUse = true;
        ShowCursor();
        return;
    }
    if (!m_cursorInUse) {
        if (released && dialogue) {
            // The box needs no cursor to be carried on; a pad's press says the pad is in use.
            if (auto* box = scene().Find<DialogueManager>())
                box->AdvanceDialogue();
            // The cursor was out of use on this path, so a keyboard confirm leaves it so and only
            // a pad's release turns it on.
            m_cursorInUse = c.padConfirmUp;
        } else if (c.wake) {
            // The waking input is spent on showing the cursor: the first arrow reveals it and the
            // next one moves it.
            m_cursorInUse = true;
            ShowCursor();
        }
        return;
    }

    if (m_cursorImage)
        m_cursorImage->sprite = c.confirmHeld && m_pressed ? m_activatedCursor : m_defaultCursor;
    // With a limit of 0.5 s, a press begun at 10.0 is tried on the first frame after 10.5. If
    // LongPress takes it, m_pressed is cleared and the release does nothing. If not, as with a
    // card, it is tried again while held and the release still counts as a confirm.
    if (c.confirmHeld && m_pressed && !dialogue && scene().RealTime() - m_pressStart > m_longPress &&
        LongPress())
        m_pressed = false;
    // Confirm comes before the moves, so it acts on the target that was focused when the frame
    // began.
    if (released)
        Confirm();
    if (!dialogue) {
        if (c.deal)
            DealFromPad();
        if (c.left)
            MoveLeft();
        if (c.right)
            MoveRight();
        if (c.up)
            MoveUp();
        if (c.down)
            MoveDown();
    }
    // Runs after the moves, so a target that vanished through this frame's actions is replaced
    // before the marker is placed.
    Follow();
}

bool CursorManager::LongPress() {
    if (ITappable* target = m_inWorldSpace ? GetTarget() : nullptr)
        return target->LongTap();
    if (Button* button = m_inWorldSpace ? nullptr : GetButtonTarget()) {
        if (auto* row = button->gameObject().GetComponent<HandScorer>())
            row->ShowHandHelpText();
        // Any sheet button uses up the long press, even one that is no row and has no help to
        // show, so its release does not click it.
        return true;
    }
    return false;
}

void CursorManager::Confirm() {
    if (auto* dialogue = scene().Find<DialogueManager>(); dialogue && dialogue->IsActive()) {
        dialogue->AdvanceDialogue();
        return;
    }
    // The credits go away at a confirm, as at a press (but not while the boss encounter ends on them).
    if (auto* credits = scene().Find<Credits>(); credits && credits->IsActive()) {
        if (DebugBoss::StatusOf(scene()) == DebugBoss::BossStatus::Inactive)
            credits->HideCredits();
        // Returns even when the credits stay up, so the confirm does not reach what is focused
        // beneath them.
        return;
    }
    if (m_inWorldSpace) {
        ITappable* target = GetTarget();
        const auto at = GetTargetScreenPosition();
        auto* input = scene().Find<InputManager>();
        // What lies on top there takes the tap; a target the table's picking cannot reach (a press
        // area on the canvas) is tapped itself.
        if (target && at && !(input && input->TryTap(*at)))
            target->Tap();
    } else if (Button* button = GetButtonTarget()) {
        button->Click();
    }
}

void CursorManager::DealFromPad() {
    // Deals without moving the focus, wherever the cursor stands, but not after the game has ended
    // or away from a playing table.
    auto* gm = scene().Find<GameManager>();
    if (!gm || gm->m_gameOver || !m_dealHitTarget || !m_dealHitTarget->AtPlayingTable())
        return;
    m_dealHitTarget->Tap();
}

void CursorManager::Follow() {
    if (m_inWorldSpace) {
        ITappable* target = GetTarget();
        const bool gone = !target || [&] {
            const glm::vec3 p = target->Position();
            // The limit applies to the squared length, so it means within 0.00001 units of the
            // origin.
            return glm::dot(p, p) < kGonePosition;
        }();
        // The deal target is not replaced by itself: should it report the origin too, the cursor
        // stays on it.
        if (gone && m_dealHitTarget && target != m_dealHitTarget)
            MoveCursorToDealTarget();
    } else if (!GetButtonTarget()) {
        MoveCursorToDealTarget();
    }
    Place();
}

// Fits the marker around the focused target, in canvas pixels. With no marker rectangle or no live
// target it returns early and the marker keeps its last place and size.
void CursorManager::Place() {
    auto* rect = m_cursor ? m_cursor->GetComponent<UIRect>() : nullptr;
    if (!rect)
        return;
    glm::vec2 centre{0.f}, size{kBareMarkerSize};
    float margin = m_markerMargin;
    if (Button* button = m_inWorldSpace ? nullptr : GetButtonTarget()) {
        const glm::vec4 r = RectOf(*button);
        centre = {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
        size = {r.z, r.w};
        // The sheet's rows lie close together: the marker keeps to its own.
        margin *= 0.35f;
    } else if (ITappable* target = m_inWorldSpace ? GetTarget() : nullptr; target && TheCamera()) {
        Camera& camera = *TheCamera();
        const glm::vec3 p = camera.WorldToScreenPoint(target->Position());
        centre = {p.x, p.y};
        const GameObject& obj = *m_target.object;
        if (auto* box = obj.GetComponent<BoxCollider>()) {
            // The footprint is the box's width and depth as the scale leaves them; rotation is not
            // counted. A width of 2 at scale 1.5 and 100 pixels per unit comes to 300. The
            // absolute value keeps a mirrored object from giving a negative size.
            const glm::vec3 scale = obj.WorldScale();
            size = glm::vec2(std::abs(box->size.x * scale.x), std::abs(box->size.z * scale.z)) *
                   camera.PixelsPerUnit();
        } else if (auto* area = obj.GetComponent<UIRect>()) {
            size = area->size;
        }
    } else {
        return;
    }
    rect->position = centre;
    // Small targets are raised to half the bare size, 48, before the margin goes on both sides:
    // 300 by 20 with a margin of 10 becomes 320 by 68.
    rect->size = glm::max(size, glm::vec2(kBareMarkerSize * 0.5f)) + glm::vec2(margin * 2.f);
}

} // namespace ms
