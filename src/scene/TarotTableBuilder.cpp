#include "scene/TarotTableBuilder.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/cards/Card.h"
#include "game/economy/LerpToTarget.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/runes/Rune.h"
#include "game/venues/TarotCardAnimator.h"
#include "game/venues/TarotManager.h"
#include "rules/TarotReadings.h"
#include "scene/CardTemplates.h"
#include "scene/EconomyLayout.h"
#include "scene/RuneValues.h"
#include "scene/SaloonLayout.h"
#include "scene/SceneKit.h"
#include "scene/TableLayout.h"
#include "scene/TarotRewardBinding.h"

#include <array>

namespace ms {

namespace {

constexpr const char* kTappableLayer = "Tappable";
constexpr glm::vec4 kPriceInk{0.22f, 0.13f, 0.06f, 1.f};

// The rune each reward object grants, by reward index: raise, lower, join, split, suit.
constexpr std::array<Rune::Modifiers, TarotManager::kRewardCount> kRewardRunes{
    Rune::Modifiers::IncrementValue, Rune::Modifiers::DecrementValue, Rune::Modifiers::Join,
    Rune::Modifiers::Split, Rune::Modifiers::ChangeSuit};

// A card of her deck: untappable (a press on it reaches the reader, who holds it), its name printed.
Card& TarotCard(Scene& scene, GameObject& parent, const char* name) {
    CardTemplateOptions options;
    options.printedName = true;
    GameObject& obj = scene.Instantiate([options](GameObject& root) { BuildTableCard(root, options, false); },
                                        &parent, name);
    obj.localScale = glm::vec3(saloon::kTarotCardScale);
    return *obj.GetComponent<Card>();
}

// A rune stone lying lit on the cloth; tapped, it flies to `sink` and is collected on arrival.
Template RewardTemplate(size_t index, GameObject* sink) {
    return [index, sink](GameObject& root) {
        root.layer = kTappableLayer;
        auto& mesh = root.AddComponent<MeshRenderer>();
        mesh.mesh = art::kRune;
        mesh.size = {saloon::kTarotRewardSize, saloon::kTarotRewardSize};
        mesh.material->SetTexture(art::kMainTexProp, art::RuneTexture(static_cast<int>(kRewardRunes[index])));
        root.AddComponent<BoxCollider>().size = {saloon::kTarotRewardSize, runevalues::kColliderThickness,
                                                 saloon::kTarotRewardSize};
        // Charged and raised, ringed with light: it asks to be taken.
        auto& animator = root.AddComponent<Animator>();
        animator.SetBool(art::kChargedParam, true);
        animator.SetBool(art::kSelectedParam, true);
        auto& lerp = root.AddComponent<LerpToTarget>();
        lerp.m_isChip = false;
        lerp.m_isRune = true;
        lerp.m_Speed = saloon::kTarotRewardSpeed;
        lerp.m_fudgeFactor = saloon::kTarotRewardFudge;
        lerp.m_targetTransform = sink;
    };
}

// The card a completed challenge leaves on the cloth, burning, over the face-down card under it.
TarotCardAnimator& BuildBurningCard(Scene& scene, GameObject& place) {
    auto& holder = scene.CreateObject("Burning Card", &place);
    holder.localPosition = saloon::kTarotCardOffset;
    auto& burn = holder.AddComponent<TarotCardAnimator>();
    burn.m_destroyDelay = saloon::kTarotBurnDelay;
    for (int32_t i = 0; i < TarotReadings::kFaceCount; ++i)
        burn.m_tarotFronts.push_back(art::TarotFrontTexture(i));
    // What each challenge leaves: the next reading, face down.
    for (int32_t c = 0; c < 6; ++c)
        burn.m_newCardSprite.push_back(art::kTarotBacker);

    auto& under = scene.CreateObject("Under", &holder);
    auto& picture = under.AddComponent<MeshRenderer>();
    picture.mesh = art::kSprite;
    picture.size = layout::kCardSize * saloon::kTarotCardScale;
    burn.m_newCardFrontImage = &picture;
    picture.material->SetTexture(art::kMainTexProp, art::kTarotBacker);

    Card& card = TarotCard(scene, holder, "Burnt Card");
    // Over the reward, which it hides until it has burnt away.
    card.gameObject().localPosition = {0.f, 0.1f, 0.f};
    burn.m_animator = card.m_animator;
    burn.m_cardFrontImage = card.m_meshRenderer;
    holder.SetActive(false);
    return burn;
}

} // namespace

TarotManager& BuildTarotReader(Scene& scene, GameObject& place, GameObject& camera) {
    auto& holder = scene.CreateObject("Tarot Card", &place);
    holder.localPosition = saloon::kTarotCardOffset;
    holder.layer = kTappableLayer;
    const glm::vec2 size = layout::kCardSize * saloon::kTarotCardScale;
    holder.AddComponent<BoxCollider>().size = {size.x, 0.04f, size.y};
    auto& tarot = holder.AddComponent<TarotManager>();

    Card& card = TarotCard(scene, holder, "Reading");
    tarot.m_card = &card;
    tarot.m_animator = card.m_animator;
    // Face down from the start, so the first visit does not turn it over.
    tarot.m_animator->SetBool(art::kRevealParam, false);

    auto& tag = scene.CreateObject("Tarot Price", &place);
    tag.localPosition = saloon::kTarotPriceOffset;
    auto& tagMesh = tag.AddComponent<MeshRenderer>();
    tagMesh.mesh = art::kPriceTag;
    tagMesh.size = economy::kPriceTagSize;
    auto& price = tag.AddComponent<TextMesh>();
    price.font = art::kFontTitle;
    price.fontSize = saloon::kTarotPriceFontSize;
    price.color = kPriceInk;
    price.worldSize = economy::kPriceTagSize;
    tarot.m_costText = &price;
    tag.SetActive(false);

    auto& spawn = scene.CreateObject("Reward Spot", &place);
    spawn.localPosition = saloon::kTarotRewardOffset;
    tarot.m_runeSpawnPoint = &spawn;
    auto& sink = scene.CreateObject("Reward Sink", &camera);
    sink.localPosition = saloon::kTarotRewardSinkOffset;
    for (size_t i = 0; i < tarot.m_runes.size(); ++i)
        tarot.m_runes[i] = RewardTemplate(i, &sink);

    auto& binding = place.AddComponent<TarotRewardBinding>();
    binding.tarot = &tarot;
    binding.burn = &BuildBurningCard(scene, place);
    return tarot;
}

} // namespace ms
