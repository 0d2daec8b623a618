/*
 * Lays out the shop goods that live on the table: four suit lenses, the gold lens, the top-card
 * lens, the tally with its pencil, and two single tokens. Each is given a TableVisualObject
 * through Visual, which ties a collider, an object kind and a description together. For the suit
 * and gold lenses that component sits on a child, apart from the holder that carries the lens
 * logic; the others carry it on their top object. Everything hangs from one root made in a single
 * Scene::Build call.
 */
#include "scene/TableItemsBuilder.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/economy/CardCounter.h"
#include "game/economy/SuitLens.h"
#include "game/economy/TableVisualObject.h"
#include "game/scoring/AnimatedNumberText.h"
#include "scene/EconomyLayout.h"
#include "scene/PropParts.h"

#include <string>

namespace ms {

namespace {

using propparts::Mesh;

using Objects = TableVisualObject::Objects;
constexpr glm::vec4 kCountInk{0.98f, 0.93f, 0.78f, 1.f}; // cream lettering, as on the felt
constexpr float kColliderHeight = 0.05f;

// What a tap on each object says: the same words the shop uses for it.
const char* DescriptionKey(Objects o) {
    switch (o) {
    case Objects::DiamondLens:
        return "SHOP_ITEM_DIAMONDLENS";
    case Objects::SpadeLens:
        return "SHOP_ITEM_SPADELENS";
    case Objects::ClubLens:
        return "SHOP_ITEM_CLUBLENS";
    case Objects::HeartLens:
        return "SHOP_ITEM_HEARTLENS";
    case Objects::GoldLens:
        return "SHOP_ITEM_GOLDLENS";
    case Objects::TopCardLens:
        return "SHOP_ITEM_TOPCARDLENS";
    case Objects::Pencil:
        return "SHOP_ITEM_CARDCOUNTERPENCIL";
    case Objects::BarkeepsFavor:
        return "SHOP_ITEM_BARKEEPSFAVOR";
    case Objects::BossKey:
        return "SHOP_ITEM_BOSSKEY";
    }
    return "";
}

// The object a tap reaches, shown while its flag is set.
TableVisualObject& Visual(GameObject& obj, Objects o, glm::vec2 footprint) {
    propparts::Collider(obj, footprint, kColliderHeight);
    auto& visual = obj.AddComponent<TableVisualObject>();
    visual.m_object = o;
    visual.m_descriptionString = DescriptionKey(o);
    return visual;
}

// There are two levels. The holder keeps SuitLens and the running number, while the child
// "Visuals" holds the collider, the glass and the lettering, so hiding the child leaves the
// holder's components active. The number reaches down to the lettering through m_text.
void BuildSuitLens(Scene& scene, GameObject* parent, CardData::Suits suit, Objects o, const char* texture,
                   glm::vec3 position) {
    auto& holder = scene.CreateObject(std::string(TableVisualObject::ObjectName(o)), parent);
    holder.localPosition = position;
    auto& lens = holder.AddComponent<SuitLens>();
    lens.m_suit = suit;
    auto& visuals = scene.CreateObject("Visuals", &holder);
    Visual(visuals, o, economy::kLensSize);
    lens.m_visuals = &visuals;
    auto& glass = scene.CreateObject("Glass", &visuals);
    Mesh(glass, art::kLens, economy::kLensSize, art::LensTexture(texture));
    auto& count = scene.CreateObject("Count", &visuals);
    count.localPosition = economy::kLensGlassOffset;
    auto& text = count.AddComponent<TextMesh>();
    text.font = art::kFontTitle;
    text.fontSize = economy::kLensCountSize;
    text.color = kCountInk;
    text.worldSize = {0.6f, 0.4f};
    // The count runs on the holder, so a lens bought later shows the pile as it is.
    auto& number = holder.AddComponent<AnimatedNumberText>();
    number.m_text = &text;
    lens.m_text = &number;
}

void BuildTally(Scene& scene, GameObject* parent) {
    // The pencil and its strip are one kit: there with the pencil, tapped as the pencil.
    auto& kit = scene.CreateObject("Pencil", parent);
    kit.localPosition = economy::kTallyStripPosition;
    Visual(kit, Objects::Pencil, economy::kTallyStripSize);
    // The collider reaches over the pencil lying beside the strip too.
    const float pencilOffset = economy::kPencilPosition.x - economy::kTallyStripPosition.x;
    const float leftEdge = -economy::kTallyStripSize.x * 0.5f;
    const float rightEdge = pencilOffset + economy::kPencilSize.x * 0.5f;
    // Relies on Visual having put the collider on the kit above. The pointer is used unchecked, so
    // this must stay after that call.
    auto* box = kit.GetComponent<BoxCollider>();
    box->center = {(leftEdge + rightEdge) * 0.5f, 0.f, 0.f};
    box->size.x = rightEdge - leftEdge;
    auto& strip = kit.AddComponent<CardCounterStrip>();
    auto& paper = scene.CreateObject("Strip", &kit);
    Mesh(paper, art::kTallyStrip, economy::kTallyStripSize);
    // Points at the paper alone; the marks and the pencil body are its siblings and do not follow
    // it when it is switched.
    strip.m_visuals = &paper;

    auto& marks = scene.CreateObject("Card Counter", &kit);
    marks.localPosition = {0.f, 0.01f, 0.f};
    marks.AddComponent<CardCounter>();
    // Four upright strokes have three spaces between them, hence three pitches.
    const float groupWidth = 3.f * economy::kTallyMarkPitch;
    // Kept as a fraction, so an incomplete last group counts for its share: 52 cards give 10.4
    // groups. `left` then starts the row half a span to the left, which roughly centres the marks
    // on the strip.
    const float groups = static_cast<float>(CardCounter::kDeckSize) / 5.f;
    const float span = groups * (groupWidth + economy::kTallyGroupGap);
    const float left = -span * 0.5f;
    for (int i = 0; i < CardCounter::kDeckSize; ++i) {
        // Mark 3 is the last upright of group 0, mark 4 is the stroke that crosses that group, and
        // mark 7 is stroke 2 of group 1.
        const int group = i / 5, stroke = i % 5;
        auto& mark = scene.CreateObject("Mark " + std::to_string(i), &marks);
        const float x0 = left + static_cast<float>(group) * (groupWidth + economy::kTallyGroupGap);
        if (stroke < 4) {
            mark.localPosition = {x0 + static_cast<float>(stroke) * economy::kTallyMarkPitch, 0.f, 0.f};
            Mesh(mark, art::kTallyMark, economy::kTallyMarkSize);
        } else {
            // The fifth stroke crosses the group's four.
            mark.localPosition = {x0 + groupWidth * 0.5f, 0.001f, 0.f};
            // Three pitches plus 1.4 make the stroke 4.4 pitches long, so it reaches 0.7 of a
            // pitch past the outer uprights on each side.
            Mesh(mark, art::kTallyMark,
                 {groupWidth + economy::kTallyMarkPitch * 1.4f, economy::kTallyMarkSize.y}, art::kTallyCross);
        }
        // Every mark is made in advance and starts hidden, so counting a card needs no new object.
        mark.SetActive(false);
    }
    auto& pencil = scene.CreateObject("Pencil Body", &kit);
    // Both constants are measured from the same parent. Taking off the strip's position, where the
    // kit stands, brings the pencil back to kPencilPosition.
    pencil.localPosition = economy::kPencilPosition - economy::kTallyStripPosition;
    pencil.SetLocalEuler({0.f, economy::kPencilTurnDegrees, 0.f});
    Mesh(pencil, art::kPencil, economy::kPencilSize);
}

// Here the collider, the TableVisualObject and the mesh share one object, since nothing has to go
// on running beside the picture.
void BuildSingle(Scene& scene, GameObject* parent, Objects o, const char* mesh, glm::vec3 position,
                 glm::vec2 size) {
    auto& obj = scene.CreateObject(TableVisualObject::ObjectName(o), parent);
    obj.localPosition = position;
    Visual(obj, o, size);
    Mesh(obj, mesh, size);
}

} // namespace

void BuildTableItems(Scene& scene, GameObject* parent) {
    scene.Build([&] {
        auto& root = scene.CreateObject("Table Items", parent);
        using S = CardData::Suits;
        BuildSuitLens(scene, &root, S::Diamonds, Objects::DiamondLens, "diamonds",
                      economy::kLensPositions[0]);
        BuildSuitLens(scene, &root, S::Spades, Objects::SpadeLens, "spades", economy::kLensPositions[1]);
        BuildSuitLens(scene, &root, S::Clubs, Objects::ClubLens, "clubs", economy::kLensPositions[2]);
        BuildSuitLens(scene, &root, S::Hearts, Objects::HeartLens, "hearts", economy::kLensPositions[3]);

        // Built like a suit lens but without a count, so the mesh sits directly on "Visuals" and
        // no separate glass is needed.
        auto& gold = scene.CreateObject("Gold Lens", &root);
        gold.localPosition = economy::kGoldLensPosition;
        auto& goldLens = gold.AddComponent<GoldLens>();
        auto& goldVisuals = scene.CreateObject("Visuals", &gold);
        Visual(goldVisuals, Objects::GoldLens, economy::kLensSize);
        Mesh(goldVisuals, art::kLens, economy::kLensSize, art::LensTexture("gold"));
        goldLens.m_visuals = &goldVisuals;

        BuildSingle(scene, &root, Objects::TopCardLens, art::kLoupe, economy::kTopCardLensPosition,
                    economy::kTopCardLensSize);
        BuildTally(scene, &root);
        BuildSingle(scene, &root, Objects::BarkeepsFavor, art::kFavorBadge, economy::kFavorPosition,
                    economy::kFavorSize);
        BuildSingle(scene, &root, Objects::BossKey, art::kMoonKey, economy::kBossKeyPosition,
                    economy::kBossKeySize);
    });
}

} // namespace ms
