/*
 * Builds the quads that draw one slot machine mesh for one frame. Quads chooses a branch by the
 * mesh's name and adds its pictures back to front, each with a key and a painter that calls
 * SlotArt. What moves is worked out afresh from the clock: SinceLast reads when the machine's
 * animator last saw a trigger, LeverPull turns that age into a lever position, and the Spinner
 * gives a wheel's angle. Nothing is kept between frames. A key must spell out every value its
 * painter captures, or two different pictures would share one name.
 */
#include "backend/sdl/SlotPass.h"

#include "backend/sdl/PassKit.h"
#include "backend/sdl/SlotArt.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"
#include "game/venues/SlotMachine.h"
#include "game/venues/Spinner.h"

#include <cmath>

namespace ms {

using namespace passkit;

namespace {

constexpr int kLeverSteps = 16; // the lever's pull is painted in this many positions

// Boxes that only touch the view's edge count as overlapping. The view is x, y, width, height,
// while the box is given by its centre.
bool Overlaps(glm::vec2 centre, glm::vec2 size, glm::vec4 view) {
    return centre.x + size.x * 0.5f >= view.x && centre.x - size.x * 0.5f <= view.x + view.z &&
           centre.y + size.y * 0.5f >= view.y && centre.y - size.y * 0.5f <= view.y + view.w;
}

// The machine a part belongs to: the part's parent carries it (the pay table's, its grandparent).
const SlotMachine* MachineOf(const GameObject& part) {
    for (const GameObject* o = part.Parent(); o; o = o->Parent())
        if (auto* machine = o->GetComponent<SlotMachine>())
            return machine;
    return nullptr;
}

// With no machine, animator or recorded trigger the age is 1e9 seconds, which lies past the end of
// both the payout and the lever's swing, so callers need no separate case for "never happened".
double SinceLast(const SlotMachine* machine, const char* trigger, double now) {
    const Animator* a = machine ? machine->m_animator : nullptr;
    const Animator::TriggerEvent* e = a ? a->LastTrigger(trigger) : nullptr;
    return e ? now - e->time : 1e9;
}

} // namespace

bool SlotPass::Draws(const std::string& mesh) {
    return mesh == art::kSlotCabinet || mesh == art::kSlotWheel || mesh == art::kSlotLever ||
           mesh == art::kSlotPayTable;
}

// The three stretches are peeled off in turn, so each test sees the time since its own stretch
// began. At 0.575 s, 0.25 and then 0.1 are taken away, leaving 0.225 of 0.45: the lever is halfway
// through its eased return.
float SlotPass::LeverPull(double t) {
    if (t < 0.0)
        return 0.f;
    if (t < kLeverDownSeconds)
        return EaseInOut(static_cast<float>(t / kLeverDownSeconds));
    t -= kLeverDownSeconds;
    if (t < kLeverHoldSeconds)
        return 1.f;
    t -= kLeverHoldSeconds;
    return t < kLeverUpSeconds ? 1.f - EaseOut(static_cast<float>(t / kLeverUpSeconds)) : 0.f;
}

// `animating` is only ever raised here, never cleared, so one flag can gather the answer over
// several meshes and the caller must reset it.
std::vector<SaloonPass::Quad> SlotPass::Quads(const MeshRenderer& mr, const View& v, bool& animating) {
    std::vector<SaloonPass::Quad> out;
    // The test ignores the mesh's angle; the extra fifth in size gives a turned mesh some margin
    // before it is dropped.
    if (!Overlaps(v.centre, v.size * 1.2f, v.viewport))
        return out;
    const int w = Px(v.size.x), h = Px(v.size.y);
    const glm::vec2 exact{static_cast<float>(w), static_cast<float>(h)};
    // Painters capture by value because they leave with the returned quads and outlive this call's
    // locals.
    auto add = [&](std::string key, std::function<Canvas()> paint, glm::vec4 color, SDL_BlendMode blend,
                   SDL_Rect src = {0, 0, 0, 0}) {
        SaloonPass::Quad q;
        q.key = std::move(key);
        q.paint = std::move(paint);
        q.centre = v.centre;
        q.size = exact;
        q.angle = v.angle;
        q.color = color;
        q.src = src;
        q.blend = blend;
        out.push_back(std::move(q));
    };
    const GameObject& obj = mr.gameObject();
    const SlotMachine* machine = MachineOf(obj);
    const bool hovered = machine && machine->gameObject().Id() == v.hovered;
    const std::string size = Size(w, h);

    if (mr.mesh == art::kSlotCabinet) {
        const std::string key = "slotcabinet:" + size;
        add(
            key, [w, h] { return SlotArt::Cabinet(w, h); }, mr.color, SDL_BLENDMODE_BLEND);
        // The highlight has no painter of its own: it reuses the key of the quad just added, so
        // the two must keep the same key.
        if (hovered)
            add(key, nullptr, {0.16f, 0.12f, 0.08f, mr.color.a}, SDL_BLENDMODE_ADD);
        // The bulbs: a steady glow at rest, chasing while the wheels turn, all flashing on a payout.
        const double won = SinceLast(machine, SlotMachine::kWinTrigger, v.now);
        int phase = 2;
        float glow = 0.6f;
        if (won >= 0.0 && won < kWinSeconds) {
            // The bulbs swap every 0.16 s: at 0.1 s the count is 0 and they are lit, at 0.2 s it
            // is 1 and no bulb quad is added.
            glow = static_cast<int>(won / kFlashSeconds) % 2 == 0 ? 1.f : 0.f;
            animating = true;
        } else if (machine && machine->m_isSpinning) {
            phase = static_cast<int>(v.now / kChaseSeconds) % 2;
            glow = 1.f;
            animating = true;
        }
        if (glow > 0.f)
            add(
                "slotbulbs:" + size + ":" + std::to_string(phase),
                [w, h, phase] { return SlotArt::Bulbs(w, h, phase); }, {1.f, 1.f, 1.f, glow * mr.color.a},
                SDL_BLENDMODE_BLEND);
    } else if (mr.mesh == art::kSlotWheel) {
        const auto* wheel = obj.GetComponent<Spinner>();
        const float degrees = wheel ? wheel->WheelAngle() : 0.f;
        const bool moving = wheel && !wheel->m_IsStopped;
        const bool blurred = moving && wheel->m_spinSpeed > kBlurSpeed;
        const bool moon =
            mr.material && mr.material->GetTexture(art::kMainTexProp) == art::kSlotWheelMoonFaces;
        // One face's height follows from the window's. A window 171 high gives 171 / 1.7, rounded
        // to 101, and a source 172 high, which the quad fits back into 171.
        const int face =
            std::max(4, static_cast<int>(std::lround(static_cast<float>(h) / SlotArt::kFacesInWindow)));
        const float top =
            (SlotArt::StripCentre(degrees) - SlotArt::kFacesInWindow * 0.5f) * static_cast<float>(face);
        const SDL_Rect src{0, static_cast<int>(std::lround(top)), w,
                           static_cast<int>(std::lround(SlotArt::kFacesInWindow * static_cast<float>(face)))};
        add(
            "slotstrip:" + std::to_string(w) + "x" + std::to_string(face) + (moon ? ":moon" : "") +
                (blurred ? ":blur" : ""),
            [w, face, moon, blurred] { return SlotArt::Strip(w, face, moon, blurred); }, mr.color,
            SDL_BLENDMODE_BLEND, src);
        add(
            "slotglass:" + size, [w, h] { return SlotArt::WheelGlass(w, h); }, mr.color, SDL_BLENDMODE_BLEND);
        if (moving)
            animating = true;
    } else if (mr.mesh == art::kSlotLever) {
        const double since = SinceLast(machine, SlotMachine::kSpinTrigger, v.now);
        const float pull = LeverPull(since);
        if (since >= 0.0 && since < kLeverDownSeconds + kLeverHoldSeconds + kLeverUpSeconds)
            animating = true;
        // Rounding to a step bounds the number of lever pictures: a pull of 0.5 is step 8, and the
        // painter gets 8 / 16 back.
        const int step = static_cast<int>(std::lround(pull * kLeverSteps));
        add(
            "slotlever:" + size + ":" + std::to_string(step),
            [w, h, step] { return SlotArt::Lever(w, h, static_cast<float>(step) / kLeverSteps); }, mr.color,
            SDL_BLENDMODE_BLEND);
        // Only step 0 shares this key with the quad above, so a lever in mid swing gets no
        // highlight.
        if (hovered && step == 0)
            add("slotlever:" + size + ":0", nullptr, {0.22f, 0.12f, 0.1f, mr.color.a}, SDL_BLENDMODE_ADD);
    } else if (mr.mesh == art::kSlotPayTable) {
        add(
            "slotpaytable:" + size, [w, h] { return SlotArt::PayTable(w, h); }, mr.color,
            SDL_BLENDMODE_BLEND);
    }
    return out;
}

} // namespace ms
