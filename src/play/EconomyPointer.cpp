/*
 * Turns a scripted target such as "shop 2" or "coin" into the point to press. IsTarget judges the
 * words alone and needs no scene; Point repeats that check and then looks for the object, so a
 * well-formed target can still fail there. Both give the reason for a refusal in `why`.
 */
#include "play/EconomyPointer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/economy/BankEmitter.h"
#include "game/economy/LerpToTarget.h"
#include "game/economy/LoanHitTarget.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopSlot.h"
#include "game/economy/TableVisualObject.h"
#include "play/TablePointer.h"

namespace ms {

namespace {

// Takes exactly one digit below kSlotCount: with four slots "3" gives 3, while "4", "03" and an
// empty word give nothing.
std::optional<int> ShopSlotIndex(const std::string& word) {
    if (word.size() != 1 || word[0] < '0' || word[0] >= '0' + ShopManager::kSlotCount)
        return std::nullopt;
    return word[0] - '0';
}

std::optional<glm::vec2> ScreenOf(Scene& scene, const GameObject& obj) {
    return TablePointer::ScreenPointOf(scene, obj);
}

} // namespace

// Each kind either returns true or sets `why` and falls through to the shared false at the end. A
// known name is enough, whether or not the object is in the scene.
bool EconomyPointer::IsTarget(const std::vector<std::string>& t, std::string& why) {
    if (t.empty()) {
        why = "expected a target";
        return false;
    }
    const std::string& kind = t[0];
    if (kind == "shop") {
        if (t.size() == 2 && ShopSlotIndex(t[1]))
            return true;
        why = "expected 'shop <slot 0-3>'";
    } else if (kind == "coin") {
        if (t.size() == 1)
            return true;
        why = "'coin' takes no arguments";
    } else if (kind == "loan") {
        if (t.size() == 2 && LoanHitTarget::LoanTypeFromName(t[1]))
            return true;
        why = "expected 'loan Cash', 'loan Runes' or 'loan Combat'";
    } else if (kind == "item") {
        if (t.size() == 2 && TableVisualObject::ObjectFromName(t[1]))
            return true;
        why = "expected 'item <DiamondLens|SpadeLens|ClubLens|HeartLens|GoldLens|TopCardLens|Pencil|"
              "BarkeepsFavor|BossKey>'";
    } else {
        why = "unknown target '" + kind + "'";
    }
    return false;
}

std::optional<glm::vec2> EconomyPointer::Point(const std::vector<std::string>& t, std::string& why) const {
    // Has to come first: it guarantees that t[1] exists where it is read and that the optionals
    // dereferenced below hold a value.
    if (!IsTarget(t, why))
        return std::nullopt;
    const std::string& kind = t[0];
    if (kind == "shop") {
        const int slot = *ShopSlotIndex(t[1]);
        auto* shop = m_scene.Find<ShopManager>();
        ShopSlot* press = shop ? shop->m_shopSlots[static_cast<size_t>(slot)] : nullptr;
        auto* rect = press ? press->gameObject().GetComponent<UIRect>() : nullptr;
        if (!rect) {
            why = "the counter has no slot " + t[1];
            return std::nullopt;
        }
        // The box is a corner followed by a size, so the centre is the corner plus half the size:
        // x 100 and width 40 give 120. The other kinds are scene objects and go through ScreenOf
        // instead.
        const glm::vec4 box = rect->CanvasRect();
        return glm::vec2(box.x + box.z * 0.5f, box.y + box.w * 0.5f);
    }
    if (kind == "coin") {
        auto* emitter = m_scene.Find<BankEmitter>();
        const auto coins = emitter ? emitter->CoinsOnTable() : std::vector<LerpToTarget*>{};
        if (coins.empty()) {
            why = "no coin is lying on the table";
            return std::nullopt;
        }
        // With several coins lying there the first one listed is the target, so pressing them all
        // takes a fresh call for each.
        return ScreenOf(m_scene, coins.front()->gameObject());
    }
    if (kind == "loan") {
        const auto type = *LoanHitTarget::LoanTypeFromName(t[1]);
        for (LoanHitTarget* loan : m_scene.FindAll<LoanHitTarget>())
            if (loan->m_loanType == type)
                return ScreenOf(m_scene, loan->gameObject());
        why = "no " + t[1] + " loan in the saloon";
        return std::nullopt;
    }
    // Only "item" is left at this point, as the other accepted kinds have returned above.
    const auto object = *TableVisualObject::ObjectFromName(t[1]);
    for (TableVisualObject* visual : m_scene.FindAll<TableVisualObject>())
        if (visual->m_object == object)
            return ScreenOf(m_scene, visual->gameObject());
    why = "no " + t[1] + " on the table (not owned?)";
    return std::nullopt;
}

} // namespace ms
