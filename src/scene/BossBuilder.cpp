/*
 * Builds the boss encounter and leaves it switched off until the fight begins. BuildBoss makes the
 * figure under one root on the table and the health bar separately on the canvas, then hands the
 * pieces to the Boss component, which also receives a template for the demand tablet and the
 * finished boss card. The key's stones and hum go onto an object that already exists. Last, the
 * DebugBoss flow gets the lists of what to show and hide; the root and the bar are both on the
 * show list because they start inactive and neither is a child of the other.
 */
#include "scene/BossBuilder.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/boss/Boss.h"
#include "game/boss/BossCard.h"
#include "game/boss/BossHandType.h"
#include "game/boss/BossKey.h"
#include "game/boss/DebugBoss.h"
#include "game/boss/GlitchText.h"
#include "game/boss/HealthBar.h"
#include "game/boss/StepGlitch.h"
#include "game/boss/StoneRotator.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "scene/AudioValues.h"
#include "scene/BossLayout.h"
#include "scene/PropParts.h"
#include "scene/SceneKit.h"

#include <string>

namespace ms {

namespace {

using namespace bosslayout;
using propparts::Mesh;

constexpr glm::vec4 kBone{0.93f, 0.9f, 1.f, 1.f};   // pale lettering cut into dark stone
constexpr glm::vec4 kAsh{0.72f, 0.68f, 0.84f, 1.f}; // its small print

// Turns on autoSize within a fixed box, so `size` is a starting point for the fitting and `box` is
// the limit the lettering has to respect. The font is left as TableText gave it; callers that want
// another one set it on the returned text.
TextMesh& StoneText(Scene& scene, const char* name, GameObject& parent, glm::vec3 offset, glm::vec2 box,
                    float size, glm::vec4 color) {
    TextMesh& text = TableText(scene, name, offset, size, color, &parent);
    text.worldSize = box;
    text.autoSize = true;
    return text;
}

// The demand: a stone tablet held at the boss's feet. Its root is the boss hand, tapped where the
// tablet lies.
Template BossHandTemplate() {
    // Captures nothing and takes the scene from `root`, so the template can be kept by the Boss
    // and run long after BuildBoss has returned.
    return [](GameObject& root) {
        Scene& scene = root.GetScene();
        propparts::Collider(root, kPlateSize, kColliderHeight);
        auto& plate = Mesh(root, art::kBossPlate, kPlateSize);
        auto& hand = root.AddComponent<BossHandType>();
        hand.m_plate = &plate;
        TextMesh& name =
            StoneText(scene, "Name", root, kPlateNameOffset, kPlateNameSize, kPlateNameFontSize, kBone);
        // No string ID is set here, unlike the caption below, whose wording is fixed; the hand
        // holds the localiser and the name comes through it.
        hand.m_nameText = &Localize(name, false);
        auto& glitch = name.gameObject().AddComponent<StepGlitch>();
        glitch.m_text = &name;
        hand.m_glitch = &glitch;
        TextMesh& caption = StoneText(scene, "Caption", root, kPlateCaptionOffset, kPlateCaptionSize,
                                      kPlateCaptionFontSize, kAsh);
        caption.font = art::kFontDefault;
        Localize(caption, false).m_stringID = "BOSS_HAND_CAPTION";
    };
}

// Two nested objects keep two jobs apart: the holder carries the offset from the boss and the
// rising animation, while the card inside it is what gets switched on and off.
BossCard& BuildBossCard(Scene& scene, GameObject& bossRoot) {
    auto& holder = scene.CreateObject("Boss Card Holder", &bossRoot);
    holder.localPosition = kCardOffset;
    holder.AddComponent<Animator>(); // "Show": the card rises into the boss's grip
    auto& obj = scene.CreateObject("Boss Card", &holder);
    propparts::Collider(obj, kCardSize, kColliderHeight);
    auto& card = obj.AddComponent<BossCard>();
    auto& face = scene.CreateObject("Face", &obj);
    Mesh(face, art::kBossCardFace, kCardSize);
    for (int32_t i = 0; i < BossCard::kLayerCount; ++i) {
        // The index ties together the layer's height, the number given to its shader and its slot
        // in m_animator, so the three must change together. Layer 0 lies highest, at 0.004 times
        // kLayerCount, and the last one only 0.004 up. The target's lettering at 0.05 stays above
        // them for up to twelve layers (0.048).
        auto& layer = scene.CreateObject("Layer " + std::to_string(i), &obj);
        // The outer layers lie over the inner ones.
        layer.localPosition = {0.f, 0.004f * static_cast<float>(BossCard::kLayerCount - i), 0.f};
        Mesh(layer, art::kBossCardLayer, kCardSize)
            .material->SetFloat(art::kLayerProp, static_cast<float>(i));
        card.m_animator[static_cast<size_t>(i)] = &layer.AddComponent<Animator>();
    }
    TextMesh& target = StoneText(scene, "Target", obj, kTargetOffset, kTargetSize, kTargetFontSize, kBone);
    target.font = art::kFontTitle;
    card.m_targetText = &Localize(target, false);
    // A child of the card object and not of the boss root, so this line of text appears, moves and
    // disappears with the card.
    TextMesh& caption =
        StoneText(scene, "Caption", obj, kCardCaptionOffset, kCardCaptionSize, kCardCaptionFontSize, kAsh);
    caption.font = art::kFontDefault;
    Localize(caption, false).m_stringID = "BOSS_CARD_CAPTION";
    // Only the inner object is switched off; the holder and its Animator keep their own active
    // state, so showing the card means activating this object.
    obj.SetActive(false);
    return card;
}

HealthBar& BuildHealthBar(Scene& scene) {
    auto& root = CanvasObject(scene, art::kHealthBarName, kHealthPosition, kHealthSize);
    auto& bar = root.AddComponent<HealthBar>();
    bar.m_maxHealthInHitPoints = kMaxHealth;
    bar.m_spawnInSpeed = kSpawnInSpeed;
    bar.m_snapDelay = kSnapDelay;
    // Shares the bars' centre and is 20 wider and 16 taller than they are: 980 by 46 around 960 by
    // 30, which leaves a rim of 10 pixels at the sides and 8 above and below.
    auto& frame =
        CanvasObject(scene, "Frame", kHealthBarOffset, kHealthBarSize + glm::vec2(20.f, 16.f), &root);
    frame.AddComponent<Image>().sprite = art::kHealthFrame;
    // Pins a bar by its left edge. The pivot moves to the middle of the left side, so the position
    // has to move left by half the width to cover the same area: from (0, 26) to (-480, 26) for a
    // 960 pixel bar. A change of width then moves the right end alone. Changing the pivot without
    // the position would shift the bar out of its frame.
    auto bar_ = [&](const char* name, glm::vec4 color) {
        auto& obj = CanvasObject(scene, name, kHealthBarOffset - glm::vec2(kHealthBarSize.x * 0.5f, 0.f),
                                 kHealthBarSize, &root);
        obj.GetComponent<UIRect>()->pivot = {0.f, 0.5f};
        auto& image = obj.AddComponent<Image>();
        image.sprite = art::kHealthBar;
        image.color = color;
        return obj.GetComponent<UIRect>();
    };
    bar.m_yellowBar = bar_(art::kHealthYellowName, kYellowBar);
    bar.m_redBar = bar_(art::kHealthRedName, kRedBar);
    auto& title = CanvasObject(scene, "Title", kHealthTitleOffset, kHealthTitleSize, &root);
    TextMesh& text = CanvasText(title, kHealthTitleFontSize, kBone);
    text.font = art::kFontTitle;
    LocalizableTextMesh& name = Localize(text, true);
    name.m_stringID = "BOSS_NAME";
    name.m_formatterArgs = std::vector<std::string>{"", ""};
    auto& glitch = title.AddComponent<GlitchText>();
    glitch.m_realText = &text;
    glitch.m_localizedText = &name;
    root.SetActive(false);
    return bar;
}

// Adds to an object the table already owns and leaves its active state alone. The stones are
// stored in the order of kStoneOffsets, from left to right, each with its own Animator so that
// they can move independently.
void DressBossKey(Scene& scene, GameObject& key) {
    auto& bossKey = key.AddComponent<BossKey>();
    bossKey.m_damper = kStoneDamper;
    bossKey.m_volumeModifier = kHumVolumePerAce;
    for (size_t i = 0; i < kStoneOffsets.size(); ++i) {
        auto& obj = scene.CreateObject("Stone " + std::to_string(i), &key);
        obj.localPosition = kStoneOffsets[i];
        Mesh(obj, art::kMoonstone, {kStoneSize, kStoneSize});
        auto& stone = obj.AddComponent<StoneRotator>();
        stone.m_jitterDelay = kStoneJitterDelay;
        stone.m_animator = &obj.AddComponent<Animator>();
        bossKey.m_stones.push_back(&stone);
    }
    auto& hum = scene.CreateObject("Hum", &key).AddComponent<AudioSource>();
    hum.clip = audiovalues::kBossKeyHum;
    hum.loop = true;
    // Starts silent; BossKey holds this source together with the volume step per ace set above.
    hum.volume = 0.f;
    bossKey.m_audioSource = &hum;
}

} // namespace

// Tolerates a null `boss`, `bossKey` or `flow` by skipping the part that needs it. The figure and
// the health bar are built in any case, so a flow without a Boss still has both to enable.
void BuildBoss(Scene& scene, const BossScene& parts) {
    auto& root = scene.CreateObject("Boss");
    root.localPosition = kBossPosition;
    auto& figure = scene.CreateObject("Figure", &root);
    figure.localPosition = kFigureOffset;
    Mesh(figure, art::kBossFigure, kFigureSize);
    HealthBar& health = BuildHealthBar(scene);
    if (parts.boss) {
        Boss& boss = *parts.boss;
        boss.m_boss = &root;
        // Sits on the figure, whereas m_boss is the root above it, which also carries the card
        // holder.
        boss.m_animator = &figure.AddComponent<Animator>();
        boss.m_bossHandTypeTemplate = BossHandTemplate();
        boss.m_healthBar = &health;
        boss.m_bossCard = &BuildBossCard(scene, root);
    }
    // Comes after the children are in place, and hides the figure and the card holder with one
    // switch.
    root.SetActive(false);
    if (parts.bossKey)
        DressBossKey(scene, *parts.bossKey);
    if (DebugBoss* flow = parts.flow) {
        flow->m_objectsToDisable = parts.hidden;
        flow->m_objectsToEnable = {&root, &health.gameObject()};
        flow->m_animator = parts.interface;
        flow->m_cameraAnimator = parts.cameraAnimator;
    }
}

} // namespace ms
