/*
 * Turns the shop's stock into a counter the player can use. For each slot the stock becomes a list
 * of templates on the ShopManager, and the scene gets an anchor, a price tag and a press area. No
 * item for sale is created here: a template is a function that dresses an object when it is run.
 * The manager's arrays share one slot number, so the order of slots has to agree in all of them.
 * The drink's place, the target for bought items and three loan objects complete the counter.
 */
#include "scene/ShopCounterBuilder.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/economy/LerpToTarget.h"
#include "game/economy/LoanHitTarget.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopSlot.h"
#include "game/economy/ShopStock.h"
#include "scene/BossLayout.h"
#include "scene/EconomyLayout.h"
#include "scene/PropParts.h"

#include <string>

namespace ms {

namespace {

using propparts::Mesh;

constexpr glm::vec4 kPriceInk{0.22f, 0.13f, 0.06f, 1.f};
constexpr float kColliderHeight = 0.1f;

void Collider(GameObject& obj, glm::vec2 footprint) {
    propparts::Collider(obj, footprint, kColliderHeight);
}

// The loan type gives both the object's name and the value its hit target carries. The collider
// and the mesh take the same size, so the area that can be hit matches the picture's footprint.
void BuildLoan(Scene& scene, GameObject& root, LoanHitTarget::LoanType type, const char* mesh,
               glm::vec3 position, glm::vec2 size) {
    auto& obj = scene.CreateObject(std::string("Loan ") + LoanHitTarget::LoanTypeName(type), &root);
    obj.localPosition = position;
    Collider(obj, size);
    Mesh(obj, mesh, size);
    obj.AddComponent<LoanHitTarget>().m_loanType = type;
}

} // namespace

// `slot` and `index` are not checked, so they must name an existing entry of the stock.
Template MakeShopItemTemplate(const ShopStock& stock, int slot, size_t index) {
    // The lambda keeps its own copy of the item. BuildShopCounter's stock is a local that is gone
    // when the function returns, while the templates stay with the ShopManager, so capturing
    // `stock` by reference would leave them dangling.
    const ShopStock::Item item = stock.slots[static_cast<size_t>(slot)][index];
    return [item](GameObject& root) {
        root.name = ShopItem::ShopItemName(item.kind);
        Collider(root, economy::kShopItemSize);
        Mesh(root, art::kShopItem, economy::kShopItemSize,
             art::ShopItemTexture(ShopItem::ShopItemName(item.kind)));
        auto& shopItem = root.AddComponent<ShopItem>();
        shopItem.m_animator = &root.AddComponent<Animator>();
        shopItem.m_shopItem = item.kind;
        shopItem.m_cost = item.cost;
        shopItem.m_descriptionString = item.descriptionKey;
        auto& lerp = root.AddComponent<LerpToTarget>();
        lerp.m_isChip = false;
        lerp.m_Speed = economy::kBoughtItemSpeed;
        lerp.m_fudgeFactor = economy::kBoughtItemFudge;
    };
}

ShopManager& BuildShopCounter(Scene& scene, GameObject* parent) {
    const ShopStock stock =
        ShopStock::Load(scene.GetPlatform().GetResources().LoadFile(ShopStock::kPath), scene.GetLog());
    ShopManager* result = nullptr;
    scene.Build([&] {
        auto& root = scene.CreateObject("Shop Counter", parent);
        root.localPosition = economy::kShopCounterPosition;
        auto& shop = root.AddComponent<ShopManager>();
        result = &shop;
        shop.m_audioSource = &root.AddComponent<AudioSource>();
        Mesh(root, art::kBarCounter, economy::kCounterSize);

        // The position in this array is the slot number: stock.slots[0] feeds m_slotOneItems and
        // stock.slots[3] feeds m_slotFourItems. Changing the order here would put goods over the
        // wrong anchor and price.
        std::vector<Template>* lists[ShopManager::kSlotCount] = {
            &shop.m_slotOneItems, &shop.m_slotTwoItems, &shop.m_slotThreeItems, &shop.m_slotFourItems};
        for (int i = 0; i < ShopManager::kSlotCount; ++i) {
            const auto slot = static_cast<size_t>(i);
            for (size_t k = 0; k < stock.slots[slot].size(); ++k)
                lists[slot]->push_back(MakeShopItemTemplate(stock, i, k));

            auto& anchor = scene.CreateObject("Slot " + std::to_string(i), &root);
            anchor.localPosition = economy::kSlotPositions[slot];
            shop.m_slotTransforms[slot] = &anchor;

            // The tag is the price's own: with no price there is no tag.
            auto& tag = scene.CreateObject("Price Tag " + std::to_string(i), &root);
            // The tag hangs from the counter and not from the anchor, so the slot's position is
            // added in again. Moving an anchor later would leave its tag behind.
            tag.localPosition = economy::kSlotPositions[slot] + economy::kPriceTagOffset;
            Mesh(tag, art::kPriceTag, economy::kPriceTagSize);
            auto& text = tag.AddComponent<TextMesh>();
            text.font = art::kFontTitle;
            text.fontSize = economy::kPriceFontSize;
            text.color = kPriceInk;
            text.worldSize = economy::kPriceTagSize;
            shop.m_costText[slot] = &text;
            // Hidden until a price is to be shown. The text is a component of the tag, so
            // activating this one object brings back both.
            tag.SetActive(false);

            // The press area is on the canvas, over wherever the slot is seen.
            auto& press = scene.CreateObject("Shop Slot " + std::to_string(i), &root);
            // Just the size is set. The place on the canvas has to follow from m_anchor, because
            // the slot itself lies in the world.
            press.AddComponent<UIRect>().size = economy::kSlotPressSize;
            auto& shopSlot = press.AddComponent<ShopSlot>();
            shopSlot.m_anchor = &anchor;
            shop.m_shopSlots[slot] = &shopSlot;
        }

        auto& spawn = scene.CreateObject("Drink Spawn", &root);
        spawn.localPosition = economy::kDrinkSpawnPosition;
        shop.m_drinkSpawnPoint = &spawn;
        // Like the items, a drink is kept as a recipe, so one can be made whenever it is wanted.
        // The lambda captures nothing and depends on no local of this function.
        shop.m_drinkTemplate = [](GameObject& drink) { Mesh(drink, art::kDrink, economy::kDrinkSize); };
        auto& target = scene.CreateObject("Bought Items Leave Here", &root);
        target.localPosition = economy::kBoughtItemTarget;
        shop.LerpTarget = &target;

        BuildLoan(scene, root, LoanHitTarget::LoanType::Cash, art::kTipJar, economy::kTipJarPosition,
                  economy::kTipJarSize);
        BuildLoan(scene, root, LoanHitTarget::LoanType::Runes, art::kStrongBox, economy::kStrongBoxPosition,
                  economy::kStrongBoxSize);
        // The door's place comes from the boss layout, but it is still a child of the counter, so
        // that position is measured from the counter.
        BuildLoan(scene, root, LoanHitTarget::LoanType::Combat, art::kCellarDoor,
                  bosslayout::kCellarDoorPosition, bosslayout::kCellarDoorSize);
    });
    return *result;
}

} // namespace ms
