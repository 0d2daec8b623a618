/*
 * Gives a shop item its highlight, its purchase sequence and its effect on the player. Tap
 * switches between Select and Unselect, which keep the animator and the shop's m_selectedIndex in
 * step. Buy is started by ShopManager::BuyItem once the price has been charged; it waits for the
 * barkeep's line, applies the effect and sends the item flying. The player flags set by
 * ApplyEffect are what the shop reads at its next restock to choose what to offer.
 */
#include "game/economy/ShopItem.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/ArtNames.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/economy/LerpToTarget.h"
#include "game/economy/ShopManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameText.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"

#include <array>

namespace ms {

namespace {

using I = ShopItem::ShopItems;

// Indexed by the enum's value, so the order must match ShopItems: HeartLens is 7 and its name is
// kNames[7]. If kShopItemCount grows without a new name here, the last entry is a null pointer,
// which ShopItemFromName must not compare.
constexpr std::array<const char*, ShopItem::kShopItemCount> kNames = {
    "Drink",
    "GoldChallengeTable",
    "GoldChallengeCasino",
    "TarotInvite",
    "CasinoInvite",
    "RuneInvite",
    "CardCounterPencil",
    "HeartLens",
    "DiamondLens",
    "SpadeLens",
    "ClubLens",
    "GoldLens",
    "TopCardLens",
    "Eraser",
    "BarkeepsFavor",
    "BrokenRune",
    "RuneRecharge",
    "BossKey",
};

// The dialogue box has finished with every line it was given (the player has read them).
bool DialogueFinished(Scene& scene) {
    // A scene without a dialogue manager counts as finished; otherwise Buy would wait forever.
    auto* dialogue = scene.Find<DialogueManager>();
    return !dialogue || !dialogue->IsBusy();
}

} // namespace

const char* ShopItem::ShopItemName(ShopItems item) {
    // The range check covers values cast from numbers: 18 or -1 gives "Unknown" instead of reading
    // outside the array.
    const auto i = static_cast<int32_t>(item);
    return i >= 0 && i < kShopItemCount ? kNames[static_cast<size_t>(i)] : "Unknown";
}

std::optional<ShopItem::ShopItems> ShopItem::ShopItemFromName(std::string_view name) {
    for (int32_t i = 0; i < kShopItemCount; ++i)
        if (name == kNames[static_cast<size_t>(i)])
            return static_cast<ShopItems>(i);
    return std::nullopt;
}

const char* ShopItem::PurchaseLine(ShopItems item) {
    switch (item) {
    case I::GoldChallengeTable:
        return "SHOPITEM_PURCHASED_CHIPCHALLENGE";
    case I::TarotInvite:
        return "SHOPITEM_PURCHASED_TAROTINVITE";
    case I::CasinoInvite:
        return "SHOPITEM_PURCHASED_CASINOINVITE";
    case I::CardCounterPencil:
        return "SHOPITEM_PURCHASED_PENCIL";
    case I::HeartLens:
        return "SHOPITEM_PURCHASED_HEARTLENS";
    case I::DiamondLens:
        return "SHOPITEM_PURCHASED_DIAMONDLENS";
    case I::SpadeLens:
        return "SHOPITEM_PURCHASED_SPADELENS";
    case I::ClubLens:
        return "SHOPITEM_PURCHASED_CLUBLENS";
    case I::TopCardLens:
        return "SHOPITEM_PURCHASED_TOPCARDLENS";
    case I::BarkeepsFavor:
        return "SHOPITEM_PURCHASED_BARKEEPSFAVOR";
    case I::BrokenRune:
        return "SHOPITEM_PURCHASED_BROKENRUNE";
    case I::BossKey:
        return "SHOPITEM_PURCHASED_BOSSKEY";
    // Drink, GoldChallengeCasino, RuneInvite, GoldLens, Eraser and RuneRecharge end here. The
    // empty key makes Buy skip both the dialogue and the wait.
    default:
        return "";
    }
}

void ShopItem::Tap() {
    if (m_isSelected)
        Unselect();
    else
        Select();
}

void ShopItem::Select() {
    // A bought item may still stand in its slot while its line is read or it flies, but it can't
    // be highlighted again.
    if (m_bought)
        return;
    auto* shop = scene().Find<ShopManager>();
    if (m_shopIndex == 0 && shop && shop->HasDrink())
        return;
    // Must come before the flag and index are set below: UnselectAll also reaches this item and
    // would undo both.
    if (shop)
        shop->UnselectAll();
    m_isSelected = true;
    if (m_animator)
        m_animator->SetBool(art::kSelectedParam, true);
    if (shop)
        shop->m_selectedIndex = m_shopIndex;
}

void ShopItem::Unselect() {
    m_isSelected = false;
    if (m_animator)
        m_animator->SetBool(art::kSelectedParam, false);
    if (auto* text = scene().Find<InGameText>())
        text->SetText("", 0);
    // The index is cleared only if it still names this slot. UnselectAll calls this on items that
    // aren't highlighted too, and with slot 1 selected, unselecting the item of slot 2 leaves the
    // index at 1.
    if (auto* shop = scene().Find<ShopManager>(); shop && shop->m_selectedIndex == m_shopIndex)
        shop->m_selectedIndex = -1;
}

Routine ShopItem::Buy() {
    Scene& s = scene();
    const std::string line = PurchaseLine(m_shopItem);
    if (!line.empty()) {
        if (auto* dialogue = s.Find<DialogueManager>())
            dialogue->DisplayText({line});
        Scene* sp = &s;
        auto finished = [sp] { return DialogueFinished(*sp); };
        co_await WaitUntil{finished};
    }
    // Runs only after the line has been read, so the player's flags stay unchanged while the
    // dialogue is open.
    ApplyEffect();
    if (m_shopItem == ShopItems::Drink)
        co_return;
    // The item leaves the counter and is gone on arrival, which empties its slot.
    if (m_animator) {
        // The pointer is cleared with the component because Unselect can still be called during
        // the flight, for example by LeaveShop, and would otherwise use a removed animator.
        gameObject().RemoveComponent(m_animator);
        m_animator = nullptr;
    }
    if (auto* lerp = gameObject().GetComponent<LerpToTarget>()) {
        auto* shop = s.Find<ShopManager>();
        // A null target is allowed: StartLerp then falls back to the camera.
        lerp->Initialize(shop ? shop->LerpTarget : nullptr);
        lerp->StartLerp();
    }
    // Saved once the effect is in place and without waiting for the flight to end.
    if (auto* player = s.Find<Player>())
        player->SavePlayerData();
}

// Each manager is looked up once and may be null, in which case its part is skipped. The
// achievement is unlocked whether or not the player or the other managers were found.
void ShopItem::ApplyEffect() {
    Scene& s = scene();
    auto* player = s.Find<Player>();
    auto* game = s.Find<GameManager>();
    auto* banks = s.Find<DialogueBankManager>();
    using A = AchievementManager::Achievement;
    auto unlock = [&s](A a) { AchievementManager::Unlock(s, a); };
    switch (m_shopItem) {
    case I::Drink:
        if (banks)
            banks->ShowNextDialogue();
        break;
    case I::GoldChallengeTable:
        if (game && player)
            game->UpdateTrackedChallenge(static_cast<int32_t>(player->GetNextChallenge()));
        break;
    case I::TarotInvite:
        // Set before CheckTarotStatus is called, so anything that call reads from the player
        // already includes the invitation. The casino invitation below keeps the same order.
        if (player)
            player->HasUnlockedTarot = true;
        if (banks)
            banks->UnlockBank(DialogueBankManager::BankName::TarotUnlocked);
        if (game)
            game->CheckTarotStatus();
        unlock(A::TAROT_UNLOCKED);
        break;
    case I::CasinoInvite:
        if (player)
            player->HasUnlockedCasino = true;
        if (banks)
            banks->UnlockBank(DialogueBankManager::BankName::CasinoUnlocked);
        if (game)
            game->CheckCasinoStatus();
        unlock(A::CASINO_UNLOCKED);
        break;
    // The pencil and the five lenses below are the six flags StockLenses counts, so each one newly
    // owned moves slot 1 one entry further in its list.
    case I::CardCounterPencil:
        if (player)
            player->SetHasCardCounter(true);
        unlock(A::PENCIL);
        break;
    case I::HeartLens:
        if (player)
            player->SetHasSuitLensHeart(true);
        unlock(A::HEART);
        break;
    case I::DiamondLens:
        if (player)
            player->SetHasSuitLensDiamond(true);
        unlock(A::DIAMOND);
        break;
    case I::SpadeLens:
        if (player)
            player->SetHasSuitLensSpade(true);
        unlock(A::SPADE);
        break;
    case I::ClubLens:
        if (player)
            player->SetHasSuitLensClub(true);
        unlock(A::CLUB);
        break;
    case I::TopCardLens:
        if (player)
            player->SetHasTopCardLens(true);
        unlock(A::TOP_CARD);
        break;
    // This flag ends slot 3's offers: StockInvitations returns as soon as it sees it.
    case I::BarkeepsFavor:
        if (player)
            player->SetHasBarkeepsFavor(true);
        unlock(A::BRUISER);
        break;
    case I::BrokenRune:
        // The redraw rune and the tarot challenges it opens come together.
        if (player) {
            // StockInvitations counts this rune too, so buying it also moves slot 3 on to its next
            // entry.
            player->SetHasRedrawRune(true);
            player->HasUnlockedTarotChallenges = true;
        }
        if (game)
            game->CheckTarotStatus();
        unlock(A::BROKEN_RUNE);
        break;
    case I::BossKey:
        if (player)
            player->SetHasBossKey(true);
        unlock(A::MOON_KEY);
        break;
    // Listed by name instead of under a default, so a compiler that warns about unhandled enum
    // values can point out a new kind.
    case I::GoldChallengeCasino:
    case I::RuneInvite:
    case I::GoldLens:
    case I::Eraser:
    case I::RuneRecharge:
        // Charged and gone like the others, with nothing more.
        break;
    }
}

} // namespace ms
