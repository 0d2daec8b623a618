/*
 * Assembles the playing cards and the table objects that hold them, setting materials, textures,
 * texts and colliders in code. BuildCard is the common core: the tappable table card, the
 * untappable card of the fan, the top-card reveal and the split-off half are the same build with
 * different options. The Make functions wrap these builds as templates that a component keeps and
 * runs later, once for each card it needs. The Build functions at the end create the row, deck,
 * revealer and fan themselves and give them those templates, without creating a single card.
 */
#include "scene/CardTemplates.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/CardStackCard.h"
#include "game/cards/Deck.h"
#include "game/cards/DeckFanout.h"
#include "game/cards/RevealTopCard.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "scene/CardValues.h"
#include "scene/TableLayout.h"

namespace ms {

namespace {

constexpr int kStandardFronts = 52;
constexpr int kChallengeFronts = 5;
// Equal to TarotReadings::kFaceCount: sixteen plain readings and six tarot challenges. A change to
// the reader's deck has to be made in both places.
constexpr int kTarotFronts = 22;
constexpr const char* kTappableLayer = "Tappable";
constexpr const char* kFrontShader = "Card";
constexpr const char* kBackShader = "CardBack";
constexpr const char* kXRayShader = "CardXRay";

// Puts one texture in both the front and the base slot, so the back shows a single picture. Each
// call returns a new material, which callers keep as an untouched original and clone for the
// renderer.
std::shared_ptr<Material> BackMaterial(const char* texture) {
    auto m = std::make_shared<Material>(kBackShader);
    m->SetTexture(art::kCardFrontProp, texture);
    m->SetTexture(art::kCardBaseProp, texture);
    return m;
}

// Hangs the text under the model, so it follows the card's movements. Wrapping is off and autoSize
// on, which keeps a bonus on one line and fits it to the box by size instead of by breaking it.
TextMesh& BonusText(Scene& scene, GameObject& model, const char* name, glm::vec3 offset) {
    auto& obj = scene.CreateObject(name, &model);
    obj.localPosition = offset;
    auto& text = obj.AddComponent<TextMesh>();
    text.font = art::kFontTitle;
    text.fontSize = cardvalues::kBonusTextSize;
    text.worldSize = {cardvalues::kBonusTextWidth, cardvalues::kBonusTextHeight};
    text.color = cardvalues::kBonusTextColor;
    text.wrap = false;
    text.autoSize = true;
    return text;
}

// Rich text is off so that a translated name is printed literally, even if it contains markup
// characters. No string ID is set here: the localiser is returned for the Card to hold, since the
// name depends on which card this becomes.
LocalizableTextMesh& NameText(Scene& scene, GameObject& model) {
    auto& obj = scene.CreateObject("Name", &model);
    obj.localPosition = cardvalues::kTarotNameOffset;
    auto& text = obj.AddComponent<TextMesh>();
    text.font = art::kFontTitle;
    text.fontSize = cardvalues::kTarotNameSize;
    text.worldSize = {cardvalues::kTarotNameWidth, cardvalues::kTarotNameHeight};
    text.color = cardvalues::kTarotNameColor;
    text.wrap = false;
    text.autoSize = true;
    text.richText = false;
    auto& loc = obj.AddComponent<LocalizableTextMesh>();
    loc.m_text = &text;
    loc.m_overrideFont = text.font;
    return loc;
}

// Everything but the tap parts; `tappable` adds the collider and the tap hook.
Card& BuildCard(GameObject& root, const CardTemplateOptions& options, bool tappable) {
    // This function is also the recipe for the split-off half: the template stored at the end
    // calls it again with `tappable` false. That call happens only when the template is run, so
    // building a card does not recurse. The template holds its own copy of `options`, because the
    // reference passed in may be gone by the time a card is split.
    Scene& scene = root.GetScene();
    auto& card = root.AddComponent<Card>();
    card.m_animator = &root.AddComponent<Animator>();
    card.m_audioSource = &root.AddComponent<AudioSource>();
    card.m_speed = cardvalues::kRuneFinishSpeed;
    card.m_splitOffset = cardvalues::kSplitOffset;
    // Must agree with the collider added further down under the same flag; otherwise a card would
    // claim to be tappable with nothing to hit, or the reverse.
    card.m_isTappable = tappable;
    card.m_placeSounds.assign(cardvalues::kPlaceSounds.begin(), cardvalues::kPlaceSounds.end());
    card.m_selectSounds.assign(cardvalues::kSelectSounds.begin(), cardvalues::kSelectSounds.end());

    // These materials are the card's originals. The renderers below receive clones, so whatever is
    // changed on a displayed face or back leaves the original intact to clone from again.
    card.m_baseCardMaterial = std::make_shared<Material>(kFrontShader);
    card.m_baseCardMaterial->SetTexture(art::kCardBaseProp, art::kPlainBase);
    card.m_baseCardBackMaterial = BackMaterial(art::kTableBack);
    card.m_revealedMaterial = std::make_shared<Material>(kXRayShader);
    card.m_tarotBacker = BackMaterial(art::kTarotBacker);
    // The position in each list is the lookup key: entry i holds the texture for front i, so the
    // loops must run in order and without gaps.
    for (int i = 0; i < kStandardFronts; ++i)
        card.m_cardFronts.push_back(art::CardFrontTexture(i));
    for (int i = 0; i < kChallengeFronts; ++i)
        card.m_challengeFronts.push_back(art::ChallengeFrontTexture(i));
    for (int i = 0; i < kTarotFronts; ++i)
        card.m_tarotFronts.push_back(art::TarotFrontTexture(i));
    card.m_goldBacker = art::kGoldBacker;
    card.m_casinoCardMask = art::kCasinoCardMask;
    card.m_casinoCardTexture = art::kCasinoCardTexture;
    card.m_casinoCardBacker = art::kCasinoCardBacker;

    // Created before any other child, which keeps it the first one under the root;
    // BuildRevealedCard adds its own object after it.
    auto& model = scene.CreateObject("Model", &root);
    auto& front = model.AddComponent<MeshRenderer>();
    front.mesh = art::kCardFront;
    front.size = layout::kCardSize;
    front.material = card.m_baseCardMaterial->Clone();
    card.m_meshRenderer = &front;

    auto& backObj = scene.CreateObject("Back", &model);
    backObj.localPosition = {0.f, cardvalues::kBackOffset, 0.f};
    auto& back = backObj.AddComponent<MeshRenderer>();
    back.mesh = art::kCardBack;
    back.size = layout::kCardSize;
    back.material = card.m_baseCardBackMaterial->Clone();
    card.m_backMeshRenderer = &back;

    card.m_dealTextMesh = &BonusText(scene, model, "DealText", cardvalues::kDealTextOffset);
    card.m_scoreTextMesh = &BonusText(scene, model, "ScoreText", cardvalues::kScoreTextOffset);
    // Without this option m_nameText is left as the Card initialised it, so code using it has to
    // allow for a card with no printed name.
    if (options.printedName)
        card.m_nameText = &NameText(scene, model);

    // The collider belongs to the model, so the area that takes taps moves with the visible card.
    // The card lies flat: the y of its two-dimensional size becomes the collider's z, and the
    // thickness goes on y. The hook runs last so that it finds the collider and layer ready, and
    // is tested first because calling an empty std::function throws.
    if (tappable) {
        model.layer = kTappableLayer;
        auto& collider = model.AddComponent<BoxCollider>();
        collider.size = {layout::kCardSize.x, cardvalues::kColliderThickness, layout::kCardSize.y};
        if (options.attachCardCollider)
            options.attachCardCollider(model, card);
    }
    // The split-off half is this card again, without its tap parts.
    card.m_cloneTemplate = [options](GameObject& r) { BuildCard(r, options, false); };
    return card;
}

void BuildRevealedCard(GameObject& root) {
    // The temporary default options are enough here: BuildCard copies them into the clone
    // template, so nothing refers to them afterwards.
    Card& card = BuildCard(root, {}, false);
    auto& xray = root.GetScene().CreateObject("XRay", &root);
    xray.AddComponent<Animator>();
    auto& renderer = xray.AddComponent<MeshRenderer>();
    renderer.mesh = art::kCardXRay;
    renderer.size = layout::kCardSize;
    // BuildCard prepares m_revealedMaterial for every card, but this is the one place that puts it
    // on a renderer.
    renderer.material = card.m_revealedMaterial->Clone();
    card.m_revealedMeshRenderer = &renderer;
}

// Much lighter than a table card: no Card component, face, texts or collider, just a back drawn on
// the root itself. It carries its own back material and the casino textures, so its look can be
// changed without a Card.
void BuildStackCard(GameObject& root) {
    auto& stackCard = root.AddComponent<CardStackCard>();
    auto& back = root.AddComponent<MeshRenderer>();
    back.mesh = art::kCardBack;
    back.size = layout::kCardSize;
    stackCard.m_baseCardBackMaterial = BackMaterial(art::kTableBack);
    back.material = stackCard.m_baseCardBackMaterial->Clone();
    stackCard.m_backMeshRenderer = &back;
    stackCard.m_casinoCardBacker = art::kCasinoCardBacker;
    stackCard.m_casinoCardMask = art::kCasinoCardMask;
}

} // namespace

void BuildTableCard(GameObject& root, const CardTemplateOptions& options, bool tappable) {
    BuildCard(root, options, tappable);
}

// Moves the options into the template, which then owns them, tap hook included. Whatever the hook
// captures must therefore live as long as the template can still be run.
Template MakeTableCardTemplate(CardTemplateOptions options) {
    return [options = std::move(options)](GameObject& root) { BuildCard(root, options, true); };
}

// Uses default options, so these cards have neither a tap hook nor a printed name, even when the
// deck's own cards have them.
Template MakeUntappableCardTemplate() {
    return [](GameObject& root) { BuildCard(root, {}, false); };
}

Template MakeRevealedCardTemplate() {
    return [](GameObject& root) { BuildRevealedCard(root); };
}

Template MakeStackCardTemplate() {
    return [](GameObject& root) { BuildStackCard(root); };
}

// The lambda writes to a local by reference and the result is dereferenced straight afterwards, so
// this relies on Scene::Build running the lambda before it returns. The deck, revealer and fan
// below are built the same way.
CardDisplay& BuildCardRow(Scene& scene, GameObject* parent) {
    CardDisplay* display = nullptr;
    scene.Build([&] {
        auto& row = scene.CreateObject("Card Row", parent);
        row.localPosition = layout::kRowCentre;
        display = &row.AddComponent<CardDisplay>();
        display->m_animator = &row.AddComponent<Animator>();
        for (int i = 0; i < CardDisplay::kSlotCount; ++i) {
            auto& slot = scene.CreateObject("Slot " + std::to_string(i), &row);
            // Integer division centres an odd number of slots: with five, i - 2 runs from -2 to 2
            // and the middle slot sits exactly on the row's centre. An even number would sit half
            // a spacing to the left.
            slot.localPosition = {layout::kSlotSpacing * static_cast<float>(i - CardDisplay::kSlotCount / 2),
                                  0.f, 0.f};
            auto& outline = slot.AddComponent<MeshRenderer>();
            outline.mesh = art::kSlot;
            outline.size = layout::kCardSize;
            // Stored from left to right, so the index in this array is also the slot's place in
            // the row.
            display->m_cardSlotTransforms[static_cast<size_t>(i)] = &slot;
        }
    });
    return *display;
}

Deck& BuildDeck(Scene& scene, const CardTemplateOptions& options, GameObject* parent) {
    Deck* deck = nullptr;
    scene.Build([&] {
        auto& obj = scene.CreateObject("Deck", parent);
        obj.localPosition = layout::kDrawPilePosition;
        deck = &obj.AddComponent<Deck>();
        deck->m_shuffleAnimator = &obj.AddComponent<Animator>();
        auto& base = scene.CreateObject("DeckBase", &obj);
        auto& shadow = base.AddComponent<MeshRenderer>();
        shadow.mesh = art::kDeckBase;
        shadow.size = layout::kCardSize;
        auto& pile = scene.CreateObject(art::kDrawPileName, &obj);
        pile.localPosition = {0.f, cardvalues::kDrawPileStartHeight, 0.f};
        deck->m_drawPileTransform = &pile;
        // Two kinds of card for two jobs: the first template makes full, tappable cards, the
        // second the plain backs that give the pile its visible height. Only the first depends on
        // `options`.
        deck->m_cardTemplate = MakeTableCardTemplate(options);
        deck->m_cardStackCardTemplate = MakeStackCardTemplate();
    });
    return *deck;
}

RevealTopCard& BuildTopCardRevealer(Scene& scene, GameObject* parent) {
    RevealTopCard* revealer = nullptr;
    scene.Build([&] {
        auto& obj = scene.CreateObject("Top Card Reveal", parent);
        // Measured from the draw pile, so moving the pile in the layout takes the revealer with
        // it; the fan below has a position of its own.
        obj.localPosition = layout::kDrawPilePosition + cardvalues::kTopCardRevealOffset;
        revealer = &obj.AddComponent<RevealTopCard>();
        revealer->m_card = MakeRevealedCardTemplate();
        scene.CreateObject("Placeholder", &obj);
    });
    return *revealer;
}

DeckFanout& BuildDeckFanout(Scene& scene, GameObject* parent) {
    DeckFanout* fan = nullptr;
    scene.Build([&] {
        auto& obj = scene.CreateObject("Deck Fanout", parent);
        obj.localPosition = cardvalues::kFanoutPosition;
        fan = &obj.AddComponent<DeckFanout>();
        fan->m_animator = &obj.AddComponent<Animator>();
        fan->m_cardTemplate = MakeUntappableCardTemplate();
    });
    return *fan;
}

} // namespace ms
