#include "play/TapTargets.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/boss/Boss.h"
#include "game/boss/BossCard.h"
#include "game/boss/BossHandType.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/economy/BankEmitter.h"
#include "game/economy/LerpToTarget.h"
#include "game/economy/LoanHitTarget.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopSlot.h"
#include "game/economy/TableVisualObject.h"
#include "game/flow/ChallengeCard.h"
#include "game/flow/GameManager.h"
#include "game/flow/LocationCard.h"
#include "game/input/CardCollider.h"
#include "game/input/DealHitTarget.h"
#include "game/input/InputManager.h"
#include "game/input/PlimsyCube.h"
#include "game/progress/DealPad.h"
#include "game/progress/SettingsButton.h"
#include "game/progress/StatisticsBoard.h"
#include "game/runes/Rune.h"
#include "game/runes/RuneManager.h"
#include "game/scoring/HandScorer.h"
#include "game/scoring/ScoreSheet.h"
#include "game/venues/SlotMachine.h"
#include "game/venues/TarotManager.h"

#include <array>
#include <glm/geometric.hpp>
#include <sstream>
#include <type_traits>

namespace ms {

namespace {

using Targets = std::vector<TapTarget>;

// The objects found so far, on the table in `scene`; `everywhere` keeps those away from the place in
// view too (the cursor's focus is named wherever it lies).
struct Found {
    Scene& scene;
    Targets& out;
    bool everywhere = false;
};

// On the canvas the scene is laid out on now (upright, it is taller than it is wide).
bool InView(const Scene& scene, glm::vec2 p) {
    const glm::vec2 canvas = scene.CanvasSize();
    return p.x >= 0.f && p.y >= 0.f && p.x <= canvas.x && p.y <= canvas.y;
}

// Where the object is on screen; nothing while it is away from the place in view (a player cannot
// press what is off the screen).
std::optional<glm::vec2> ScreenOf(const Found& f, const GameObject& obj) {
    Camera* cam = f.scene.MainCamera();
    if (!cam)
        return std::nullopt;
    const glm::vec3 p = cam->WorldToScreenPoint(obj.WorldPosition());
    if (!f.everywhere && !InView(f.scene, {p.x, p.y}))
        return std::nullopt;
    return glm::vec2(p.x, p.y);
}

glm::vec2 CenterOf(const UIRect& rect) {
    const glm::vec4 box = rect.CanvasRect();
    return {box.x + box.z * 0.5f, box.y + box.w * 0.5f};
}

// A press at `point` reaches `component` on the table: the table takes input and nothing lies over
// the object there.
template <class T> bool PressReaches(Scene& scene, glm::vec2 point, const T* component) {
    auto* input = scene.Find<InputManager>();
    if (!component || !input || !input->IsListening())
        return false;
    // A panel laid over the table (the credits, the deal pad, the statistics board) takes the press.
    if (UIRect* over = scene.UI().HitTest(point); over && over->blocksPointer)
        return false;
    GameObject* hit = input->FirstHit(point);
    return hit && hit->GetComponent<T>() == component;
}

// An interface button is named when it is shown on the canvas (not slid off it); it reacts when it
// is pressable and on top.
void AddButton(Found& f, const std::string& name, Button* button, bool acts = true) {
    if (!button || !button->gameObject().ActiveInHierarchy())
        return;
    auto* rect = button->gameObject().GetComponent<UIRect>();
    if (!rect)
        return;
    const glm::vec2 point = CenterOf(*rect);
    if (!f.everywhere && !InView(f.scene, point))
        return; // the sheet travels with its table
    const bool live =
        acts && button->IsActiveAndEnabled() && button->interactable && f.scene.UI().HitTest(point) == rect;
    TapTarget t{name, point, live};
    t.button = button;
    f.out.push_back(std::move(t));
}

// A table object is named when it is shown; it reacts when a press there reaches it and it acts.
template <class T>
void AddTableObject(Found& f, const std::string& name, const T* component, const GameObject& shown,
                    bool acts) {
    if (!component || !shown.ActiveInHierarchy())
        return;
    if (auto point = ScreenOf(f, shown)) {
        TapTarget t{name, *point, acts && PressReaches(f.scene, *point, component)};
        if constexpr (std::is_convertible_v<const T*, const ITappable*>)
            t.tappable = component;
        f.out.push_back(std::move(t));
    }
}

bool IsSlot(const std::string& argument, std::string& why) {
    if (argument.size() == 1 && argument[0] >= '0' && argument[0] < '0' + CardDisplay::kSlotCount)
        return true;
    why = "bad slot '" + argument + "'";
    return false;
}

bool IsHandType(const std::string& argument, std::string& why) {
    if (HandScorer::HandTypeFromName(argument))
        return true;
    why = "unknown hand type '" + argument + "'";
    return false;
}

bool IsModifier(const std::string& argument, std::string& why) {
    if (Rune::ModifierFromName(argument))
        return true;
    why = "unknown rune '" + argument + "'";
    return false;
}

bool IsLocation(const std::string& argument, std::string& why) {
    if (GameManager::LocationFromName(argument))
        return true;
    why = "unknown location '" + argument + "' (Table, Shop, Tarot, Settings, Casino)";
    return false;
}

bool IsSettingType(const std::string& argument, std::string& why) {
    if (SettingsButton::TypeFromName(argument))
        return true;
    why = "unknown setting '" + argument + "'";
    return false;
}

bool IsShopSlot(const std::string& argument, std::string& why) {
    if (argument.size() == 1 && argument[0] >= '0' && argument[0] < '0' + ShopManager::kSlotCount)
        return true;
    why = "bad shop slot '" + argument + "' (0-" + std::to_string(ShopManager::kSlotCount - 1) + ")";
    return false;
}

bool IsLoanType(const std::string& argument, std::string& why) {
    if (LoanHitTarget::LoanTypeFromName(argument))
        return true;
    why = "unknown loan '" + argument + "' (Cash, Runes, Combat)";
    return false;
}

bool IsTableObject(const std::string& argument, std::string& why) {
    if (TableVisualObject::ObjectFromName(argument))
        return true;
    why = "unknown table item '" + argument + "'";
    return false;
}

void CollectCards(Found& f) {
    Scene& scene = f.scene;
    auto* row = scene.Find<CardDisplay>();
    if (!row)
        return;
    for (int32_t slot = 0; slot < CardDisplay::kSlotCount; ++slot)
        if (Card* card = row->GetCard(slot)) {
            auto* collider = card->gameObject().GetComponentInChildren<CardCollider>();
            AddTableObject(f, "card " + std::to_string(slot), collider, card->gameObject(),
                           collider && collider->TapWouldAct());
        }
}

void CollectDeal(Found& f) {
    Scene& scene = f.scene;
    auto targets = scene.FindAll<DealHitTarget>();
    if (!targets.empty())
        AddTableObject(f, "deal", targets.front(), targets.front()->gameObject(),
                       targets.front()->TapWouldAct());
}

void CollectRows(Found& f) {
    Scene& scene = f.scene;
    auto* sheet = scene.Find<ScoreSheet>();
    if (!sheet)
        return;
    auto* deck = scene.Find<Deck>();
    // A row writes nothing while a deal runs or once its hand no longer qualifies.
    const bool dealing = deck && deck->IsDealing();
    for (HandScorer* row : sheet->GetHandScorers())
        if (row)
            AddButton(f, std::string("row ") + HandScorer::HandTypeName(row->GetHandType()), row->m_button,
                      !dealing && row->CanScore());
}

void CollectEndGame(Found& f) {
    Scene& scene = f.scene;
    if (auto* sheet = scene.Find<ScoreSheet>())
        AddButton(f, "end-game", sheet->m_endGameButton);
}

void CollectElderFlush(Found& f) {
    Scene& scene = f.scene;
    if (auto* sheet = scene.Find<ScoreSheet>())
        AddButton(f, "elder-flush", sheet->m_elderFlushButton);
}

// The boss's demand while one is out: a tap strikes when the row makes the hand.
void CollectBossHand(Found& f) {
    auto* boss = f.scene.Find<Boss>();
    GameObject* obj = boss ? boss->GetBossHandType() : nullptr;
    auto* hand = obj && f.scene.Alive(obj) ? obj->GetComponent<BossHandType>() : nullptr;
    if (hand)
        AddTableObject(f, "boss-hand", hand, *obj, hand->TapWouldStrike());
}

// The boss card while it is held up: a tap puts its target in the hint line.
void CollectBossCard(Found& f) {
    if (auto* card = f.scene.Find<BossCard>())
        AddTableObject(f, "boss-card", card, card->gameObject(), true);
}

void CollectChallengeCard(Found& f) {
    Scene& scene = f.scene;
    auto* gm = scene.Find<GameManager>();
    ChallengeCard* challenge = gm ? gm->m_trackedChallengeCard : nullptr;
    if (!challenge || !challenge->m_card)
        return;
    const GameObject& shown = challenge->m_card->gameObject();
    auto* collider = shown.GetComponentInChildren<CardCollider>();
    AddTableObject(f, "challenge-card", collider, shown, true);
}

// A rune lies on the table once it is owned; a tap arms or disarms it while runes may be tapped.
void CollectRunes(Found& f) {
    Scene& scene = f.scene;
    auto* runes = scene.Find<RuneManager>();
    if (!runes)
        return;
    for (int32_t i = 0; i < Rune::kModifierCount; ++i) {
        const auto modifier = static_cast<Rune::Modifiers>(i);
        if (Rune* rune = runes->GetRune(modifier))
            AddTableObject(f, std::string("rune ") + Rune::ModifierName(modifier), rune, rune->gameObject(),
                           runes->CanTapRunes);
    }
}

// Of several objects in view under one name (two signs to the bar), the one nearest the screen's
// centre is the one a player means.
template <class T, class NameOf> void CollectNearest(Found& f, NameOf nameOf) {
    Scene& scene = f.scene;
    const glm::vec2 centre{UIRect::kCanvasWidth * 0.5f, UIRect::kCanvasHeight * 0.5f};
    Targets candidates;
    Found found{scene, f.everywhere ? f.out : candidates, f.everywhere};
    for (T* t : scene.FindAll<T>())
        AddTableObject(found, nameOf(*t), t, t->gameObject(), true);
    // Everywhere, each keeps its name: the cursor's focus is one of them.
    Targets& out = f.out;
    for (TapTarget& t : candidates) {
        auto same =
            std::find_if(out.begin(), out.end(), [&](const TapTarget& o) { return o.name == t.name; });
        if (same == out.end())
            out.push_back(std::move(t));
        else if (glm::length(t.point - centre) < glm::length(same->point - centre))
            *same = std::move(t);
    }
}

void CollectSigns(Found& f) {
    CollectNearest<LocationCard>(f, [](const LocationCard& c) {
        return std::string("sign ") + GameManager::LocationName(c.m_location);
    });
}

void CollectSettings(Found& f) {
    CollectNearest<SettingsButton>(f, [](const SettingsButton& b) {
        return std::string("settings ") + SettingsButton::TypeName(b.m_settingType);
    });
}

// The press areas over the counter's slots, while the counter is in view.
void CollectShop(Found& f) {
    Scene& scene = f.scene;
    auto* shop = scene.Find<ShopManager>();
    if (!shop)
        return;
    for (int32_t slot = 0; slot < ShopManager::kSlotCount; ++slot) {
        ShopSlot* press = shop->m_shopSlots[static_cast<size_t>(slot)];
        auto* rect = press ? press->gameObject().GetComponent<UIRect>() : nullptr;
        if (!rect || !press->gameObject().ActiveInHierarchy())
            continue;
        const glm::vec2 point = CenterOf(*rect);
        if (f.everywhere || InView(f.scene, point))
            f.out.push_back(
                {"shop " + std::to_string(slot), point, scene.UI().HitTest(point) == rect, press});
    }
}

// The first coin lying on the table: a tap sends the coins to the bank. (Everywhere every coin is
// "coin": the cursor may mark any of them.)
void CollectCoin(Found& f) {
    auto* emitter = f.scene.Find<BankEmitter>();
    const auto coins = emitter ? emitter->CoinsOnTable() : std::vector<LerpToTarget*>{};
    for (size_t i = 0; i < coins.size() && (i == 0 || f.everywhere); ++i)
        AddTableObject(f, "coin", coins[i], coins[i]->gameObject(), true);
}

void CollectLoans(Found& f) {
    Scene& scene = f.scene;
    for (LoanHitTarget* loan : scene.FindAll<LoanHitTarget>())
        AddTableObject(f, std::string("loan ") + LoanHitTarget::LoanTypeName(loan->m_loanType), loan,
                       loan->gameObject(), true);
}

void CollectTableObjects(Found& f) {
    Scene& scene = f.scene;
    for (TableVisualObject* item : scene.FindAll<TableVisualObject>())
        AddTableObject(f, std::string("item ") + TableVisualObject::ObjectName(item->m_object), item,
                       item->gameObject(), true);
}

// The dialogue box while it is open: a tap on it carries the talk on. It is pressed at its middle,
// where its tap catcher takes the press.
void CollectDialogue(Found& f) {
    Scene& scene = f.scene;
    auto* dialogue = scene.Find<DialogueManager>();
    if (!dialogue || !dialogue->m_box || !dialogue->m_advanceButton || !dialogue->IsActive())
        return;
    auto* box = dialogue->m_box->GetComponent<UIRect>();
    auto* catcher = dialogue->m_advanceButton->GetComponent<UIRect>();
    auto* button = dialogue->m_advanceButton->GetComponent<Button>();
    if (!box || !catcher || !button || !button->IsActiveAndEnabled())
        return;
    const glm::vec2 point = CenterOf(*box);
    f.out.push_back({"dialogue", point, scene.UI().HitTest(point) == catcher});
}

// The tarot reader's card, while it lies on her cloth: a tap buys the reading on offer.
void CollectTarot(Found& f) {
    auto* tarot = f.scene.Find<TarotManager>();
    if (tarot && tarot->m_card)
        AddTableObject(f, "tarot", tarot, tarot->m_card->gameObject(), tarot->TapWouldAct());
}

// The rune reward on her cloth, until it is sent on its way.
void CollectReward(Found& f) {
    auto* tarot = f.scene.Find<TarotManager>();
    if (LerpToTarget* reward = tarot ? tarot->WaitingReward() : nullptr)
        AddTableObject(f, "reward", reward, reward->gameObject(), true);
}

// The casino's slot machine, while the casino is in view: a tap pulls its lever.
void CollectSlot(Found& f) {
    if (auto* slot = f.scene.Find<SlotMachine>())
        AddTableObject(f, "slot", slot, slot->gameObject(), slot->TapWouldAct());
}

// The deal pad's keys while it is open; the statistics board while it shows (a press puts it away).
void CollectDealPad(Found& f) {
    if (auto* pad = f.scene.Find<DealPad>(); pad && pad->IsOpen())
        for (const auto& [name, button] : pad->m_keys)
            AddButton(f, "dealpad " + name, button);
}

void CollectBoard(Found& f) {
    auto* board = f.scene.Find<StatisticsBoard>();
    if (!board || !board->IsShown() || !board->m_panel)
        return;
    if (auto* rect = board->m_panel->GetComponent<UIRect>())
        f.out.push_back({"board", CenterOf(*rect), true});
}

bool IsDealPadKey(const std::string& argument, std::string& why) {
    if (DealPad::IsKeyName(argument))
        return true;
    why = "unknown deal pad key '" + argument + "' (0-9, Back, Deal, Close)";
    return false;
}

void CollectCube(Found& f) {
    Scene& scene = f.scene;
    for (PlimsyCube* cube : scene.FindAll<PlimsyCube>())
        AddTableObject(f, "cube", cube, cube->gameObject(), true);
}

// One entry per kind of tappable object; `argument` is the form of what follows the word, or null
// when the word alone is the name.
struct Kind {
    const char* word;
    const char* argument;
    bool (*accepts)(const std::string& argument, std::string& why);
    void (*collect)(Found& f);
};

constexpr Kind kKinds[] = {
    {"card", "<slot 0-4>", IsSlot, CollectCards},
    {"deal", nullptr, nullptr, CollectDeal},
    {"row", "<HandType>", IsHandType, CollectRows},
    {"end-game", nullptr, nullptr, CollectEndGame},
    {"elder-flush", nullptr, nullptr, CollectElderFlush},
    {"boss-hand", nullptr, nullptr, CollectBossHand},
    {"boss-card", nullptr, nullptr, CollectBossCard},
    {"challenge-card", nullptr, nullptr, CollectChallengeCard},
    {"rune", "<Modifier>", IsModifier, CollectRunes},
    {"sign", "<Location>", IsLocation, CollectSigns},
    {"settings", "<SettingType>", IsSettingType, CollectSettings},
    {"shop", "<slot 0-3>", IsShopSlot, CollectShop},
    {"coin", nullptr, nullptr, CollectCoin},
    {"loan", "<LoanType>", IsLoanType, CollectLoans},
    {"item", "<Object>", IsTableObject, CollectTableObjects},
    {"tarot", nullptr, nullptr, CollectTarot},
    {"reward", nullptr, nullptr, CollectReward},
    {"cube", nullptr, nullptr, CollectCube},
    {"dialogue", nullptr, nullptr, CollectDialogue},
    {"slot", nullptr, nullptr, CollectSlot},
    {"dealpad", "<0-9|Back|Deal|Close>", IsDealPadKey, CollectDealPad},
    {"board", nullptr, nullptr, CollectBoard},
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::string FormOf(const Kind& kind) {
    return kind.argument ? std::string(kind.word) + " " + kind.argument : std::string(kind.word);
}

} // namespace

TapTargets::TapTargets(Scene& scene) : TapTargets(scene, false) {}

TapTargets::TapTargets(Scene& scene, bool everywhere) {
    Found found{scene, m_targets, everywhere};
    for (const Kind& kind : kKinds)
        kind.collect(found);
}

std::string TapTargets::NameOf(Scene& scene, const ITappable* tappable) {
    return tappable ? NameWhere(scene, [tappable](const TapTarget& t) { return t.tappable == tappable; })
                    : std::string();
}

std::string TapTargets::NameOf(Scene& scene, const Button* button) {
    return button ? NameWhere(scene, [button](const TapTarget& t) { return t.button == button; })
                  : std::string();
}

std::string TapTargets::NameWhere(Scene& scene, const std::function<bool(const TapTarget&)>& is) {
    const TapTargets everywhere(scene, true);
    for (const TapTarget& t : everywhere.All())
        if (is(t))
            return t.name;
    return {};
}

std::string TapTargets::Forms() {
    std::string out;
    for (const Kind& kind : kKinds)
        out += (out.empty() ? "" : ", ") + FormOf(kind);
    return out;
}

bool TapTargets::CheckName(const std::string& name, std::string& why) {
    const auto words = Words(name);
    for (const Kind& kind : kKinds) {
        if (words.empty() || words[0] != kind.word)
            continue;
        const size_t expected = kind.argument ? 2 : 1;
        if (words.size() != expected) {
            why = "expected '" + FormOf(kind) + "'";
            return false;
        }
        return !kind.accepts || kind.accepts(words[1], why);
    }
    why = "unknown target '" + name + "' (targets: " + Forms() + ")";
    return false;
}

std::optional<TapTarget> TapTargets::Find(const std::string& name, std::string& why) const {
    if (!CheckName(name, why))
        return std::nullopt;
    std::string canonical;
    for (const std::string& w : Words(name))
        canonical += (canonical.empty() ? "" : " ") + w;
    for (const TapTarget& t : m_targets)
        if (t.name == canonical)
            return t;
    why = "no " + canonical + " in view now";
    return std::nullopt;
}

std::vector<std::string> TapTargets::LiveNames() const {
    std::vector<std::string> names;
    for (const TapTarget& t : m_targets)
        if (t.live)
            names.push_back(t.name);
    return names;
}

} // namespace ms
