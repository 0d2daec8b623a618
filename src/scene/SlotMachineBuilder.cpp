/*
 * Assembles the slot machine from a root object, which carries the collider, the sounds and the
 * SlotMachine component, and child parts placed by offsets from it. Each wheel is a Spinner with a
 * click sound of its own, and the machine keeps pointers to them in order. Lettering passes
 * through TableText and, where it is to be translated, on through Localize. The pay table takes
 * its figures from SlotMachine, and a last search links the machine to the deal button, which must
 * exist by then.
 */
#include "scene/SlotMachineBuilder.h"

#include "scene/AudioValues.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/input/DealHitTarget.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/venues/SlotMachine.h"
#include "game/venues/Spinner.h"
#include "scene/PropParts.h"
#include "scene/SaloonLayout.h"
#include "scene/SceneKit.h"

#include <string>

namespace ms {

namespace {

constexpr glm::vec4 kMarqueeGold{0.99f, 0.84f, 0.42f, 1.f};
constexpr glm::vec4 kCream{0.96f, 0.9f, 0.74f, 1.f};
constexpr glm::vec4 kEngraving{0.22f, 0.13f, 0.05f, 1.f};
constexpr const char* kLeverClip = audiovalues::kSlotLever;
constexpr const char* kWheelsClip = audiovalues::kSlotWheels;
constexpr const char* kClickClip = audiovalues::kWheelClick;

GameObject& Part(Scene& scene, const char* name, GameObject& parent, glm::vec3 offset) {
    auto& obj = scene.CreateObject(name, &parent);
    obj.localPosition = offset;
    return obj;
}

// Replaces the box TableText gives, three units wide, with one of the caller's width. Wrapping is
// off and autoSize on, so a long translation stays on one line and shrinks to fit.
TextMesh& Lettering(Scene& scene, const char* name, GameObject& parent, glm::vec3 offset, float size,
                    glm::vec4 color, float width) {
    TextMesh& text = TableText(scene, name, offset, size, color, &parent);
    text.worldSize = {width, 0.32f};
    text.wrap = false;
    text.autoSize = true;
    return text;
}

// `index` chooses the x position, the name and the first face, so kSlotWheelXs needs an entry for
// each of the machine's wheels.
Spinner& Wheel(Scene& scene, GameObject& machine, int index) {
    auto& obj = Part(scene, ("Wheel " + std::to_string(index)).c_str(), machine,
                     {saloon::kSlotWheelXs[index], saloon::kSlotWheelHeight, saloon::kSlotWheelDepth});
    propparts::Mesh(obj, art::kSlotWheel, saloon::kSlotWheelSize, art::kSlotWheelFaces);
    auto& wheel = obj.AddComponent<Spinner>();
    wheel.m_initialSpinSpeed = saloon::kSlotWheelSpinSpeed;
    wheel.m_slowingSpeed = saloon::kSlotWheelSlowing;
    wheel.m_stoppedSpeed = saloon::kSlotWheelStopped;
    wheel.m_audioSource = &obj.AddComponent<AudioSource>();
    wheel.m_audioSource->clip = kClickClip;
    // A Seven, an Orange and a Bell show before the first pull.
    wheel.RestAt(static_cast<float>(index) * Spinner::kFaceDegrees);
    return wheel;
}

} // namespace

SlotMachine& BuildSlotMachine(Scene& scene, GameObject& casino) {
    auto& obj = Part(scene, "Slot Machine", casino, saloon::kSlotMachineOffset);
    propparts::Collider(obj, saloon::kSlotMachineSize, 0.3f);
    auto& machine = obj.AddComponent<SlotMachine>();
    machine.m_animator = &obj.AddComponent<Animator>();
    machine.m_audioSource = &obj.AddComponent<AudioSource>();
    // The source holds the looping sound of the wheels. The lever's clip is kept apart in m_clip,
    // since it must not inherit a place in the loop.
    machine.m_audioSource->clip = kWheelsClip;
    machine.m_audioSource->loop = true;
    machine.m_clip = kLeverClip;
    // A second material with the moon faces is prepared up front. The wheels are built with the
    // ordinary faces, so this one has no effect until it is put on them.
    machine.m_altSlotWheel = std::make_shared<Material>();
    machine.m_altSlotWheel->SetTexture(art::kMainTexProp, art::kSlotWheelMoonFaces);

    propparts::Mesh(Part(scene, "Cabinet", obj, saloon::kSlotCabinetOffset), art::kSlotCabinet,
                    saloon::kSlotCabinetSize);
    propparts::Mesh(Part(scene, "Lever", obj, saloon::kSlotLeverOffset), art::kSlotLever,
                    saloon::kSlotLeverSize);
    for (int i = 0; i < SlotMachine::kWheels; ++i)
        machine.m_wheels[static_cast<size_t>(i)] = &Wheel(scene, obj, i);

    // Lettering has to run first: Localize copies the face that TableText set. The identifier is
    // then written on the component Localize returns.
    Localize(Lettering(scene, "Title", obj, saloon::kSlotTitleOffset, saloon::kSlotTitleSize, kMarqueeGold,
                       saloon::kSlotCabinetSize.x - 0.5f),
             false)
        .m_stringID = "SLOT_MACHINE_TITLE";
    Localize(Lettering(scene, "Price", obj, saloon::kSlotPriceOffset, saloon::kSlotPriceSize, kCream,
                       saloon::kSlotCabinetSize.x - 0.4f),
             false)
        .m_stringID = "SLOT_MACHINE_PRICE";
    auto& plate = Part(scene, "Pay Table", obj, saloon::kSlotPayTableOffset);
    propparts::Mesh(plate, art::kSlotPayTable, saloon::kSlotPayTableSize);
    // The rows are thirds of the plate, best first, as its picture paints them.
    const SlotMachine::SlotSymbol rows[] = {SlotMachine::SlotSymbol::Seven, SlotMachine::SlotSymbol::Bell,
                                            SlotMachine::SlotSymbol::Orange};
    for (int r = 0; r < 3; ++r) {
        // Gives the centres of the three thirds: for a plate 1.2 deep, z is 0.4, 0 and -0.4. The
        // plate's middle is zero, so the first row lies at the positive end.
        const float z = saloon::kSlotPayTableSize.y * (1.f / 3.f - static_cast<float>(r) / 3.f);
        TextMesh& chips = Lettering(scene, "Payout", plate, {saloon::kSlotPayoutX, 0.01f, z},
                                    saloon::kSlotPayoutSize, kEngraving, 0.5f);
        // Makes the box as tall as its row, in place of Lettering's fixed 0.32.
        chips.worldSize.y = saloon::kSlotPayTableSize.y / 3.f;
        chips.richText = false;
        // The figure is asked of SlotMachine, so a changed payout shows on the plate without an
        // edit here.
        chips.text = std::to_string(SlotMachine::PayoutFor(rows[r]));
    }

    // The deal button is the machine's neighbour to the right.
    if (const auto deal = scene.FindAll<DealHitTarget>(true); !deal.empty())
        machine.m_rightTappable = &deal.front()->gameObject();
    return machine;
}

} // namespace ms
