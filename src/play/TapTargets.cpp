#include "play/TapTargets.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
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

#include <array>
#include <glm/geometric.hpp>
#include <sstream>

namespace ms {

namespace {

using Targets = std::vector<TapTarget>;

bool InView(glm::vec2 p) {
    return p.x >= 0.f && p.y >= 0.f && p.x <= UIRect::kCanvasWidth && p.y <= UIRect::kCanvasHeight;
}

// Where the object is on screen; nothing while it is away from the place in view (a player cannot
// press what is off the screen).
std::optional<glm::vec2> ScreenOf(Scene& scene, const GameObject& obj) {
    Camera* cam = scene.MainCamera();
    if (!cam)
        return std::nullopt;
    const glm::vec3 p = cam->WorldToScreenPoint(obj.WorldPosition());
    if (!InView({p.x, p.y}))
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

// An interface button is named when it is shown; it reacts when it is pressable and on top.
void AddButton(Scene& scene, Targets& out, const std::string& name, Button* button, bool acts = true) {
    if (!button || !button->gameObject().ActiveInHierarchy())
        return;
    auto* rect = button->gameObject().GetComponent<UIRect>();
    if (!rect)
        return;
    const glm::vec2 point = CenterOf(*rect);
    if (!InView(point))
        return; // the sheet travels with its table
    const bool live =
        acts && button->IsActiveAndEnabled() && button->interactable && scene.UI().HitTest(point) == rect;
    out.push_back({name, point, live});
}

// A table object is named when it is shown; it reacts when a press there reaches it and it acts.
template <class T>
void AddTableObject(Scene& scene, Targets& out, const std::string& name, const T* component,
                    const GameObject& shown, bool acts) {
    if (!component || !shown.ActiveInHierarchy())
        return;
    if (auto point = ScreenOf(scene, shown))
        out.push_back({name, *point, acts && PressReaches(scene, *point, component)});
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

void CollectCards(Scene& scene, Targets& out) {
    auto* row = scene.Find<CardDisplay>();
    if (!row)
        return;
    for (int32_t slot = 0; slot < CardDisplay::kSlotCount; ++slot)
        if (Card* card = row->GetCard(slot)) {
            auto* collider = card->gameObject().GetComponentInChildren<CardCollider>();
            AddTableObject(scene, out, "card " + std::to_string(slot), collider, card->gameObject(),
                           collider && collider->TapWouldAct());
        }
}

void CollectDeal(Scene& scene, Targets& out) {
    auto targets = scene.FindAll<DealHitTarget>();
    if (!targets.empty())
        AddTableObject(scene, out, "deal", targets.front(), targets.front()->gameObject(),
                       targets.front()->TapWouldAct());
}

void CollectRows(Scene& scene, Targets& out) {
    auto* sheet = scene.Find<ScoreSheet>();
    if (!sheet)
        return;
    auto* deck = scene.Find<Deck>();
    // A row writes nothing while a deal runs or once its hand no longer qualifies.
    const bool dealing = deck && deck->IsDealing();
    for (HandScorer* row : sheet->GetHandScorers())
        if (row)
            AddButton(scene, out, std::string("row ") + HandScorer::HandTypeName(row->GetHandType()),
                      row->m_button, !dealing && row->CanScore());
}

void CollectEndGame(Scene& scene, Targets& out) {
    if (auto* sheet = scene.Find<ScoreSheet>())
        AddButton(scene, out, "end-game", sheet->m_endGameButton);
}

void CollectElderFlush(Scene& scene, Targets& out) {
    if (auto* sheet = scene.Find<ScoreSheet>())
        AddButton(scene, out, "elder-flush", sheet->m_elderFlushButton);
}

void CollectChallengeCard(Scene& scene, Targets& out) {
    auto* gm = scene.Find<GameManager>();
    ChallengeCard* challenge = gm ? gm->m_trackedChallengeCard : nullptr;
    if (!challenge || !challenge->m_card)
        return;
    const GameObject& shown = challenge->m_card->gameObject();
    auto* collider = shown.GetComponentInChildren<CardCollider>();
    AddTableObject(scene, out, "challenge-card", collider, shown, true);
}

// A rune lies on the table once it is owned; a tap arms or disarms it while runes may be tapped.
void CollectRunes(Scene& scene, Targets& out) {
    auto* runes = scene.Find<RuneManager>();
    if (!runes)
        return;
    for (int32_t i = 0; i < Rune::kModifierCount; ++i) {
        const auto modifier = static_cast<Rune::Modifiers>(i);
        if (Rune* rune = runes->GetRune(modifier))
            AddTableObject(scene, out, std::string("rune ") + Rune::ModifierName(modifier), rune,
                           rune->gameObject(), runes->CanTapRunes);
    }
}

// Of several objects in view under one name (two signs to the bar), the one nearest the screen's
// centre is the one a player means.
template <class T, class NameOf> void CollectNearest(Scene& scene, Targets& out, NameOf nameOf) {
    const glm::vec2 centre{UIRect::kCanvasWidth * 0.5f, UIRect::kCanvasHeight * 0.5f};
    Targets found;
    for (T* t : scene.FindAll<T>())
        AddTableObject(scene, found, nameOf(*t), t, t->gameObject(), true);
    for (TapTarget& t : found) {
        auto same =
            std::find_if(out.begin(), out.end(), [&](const TapTarget& o) { return o.name == t.name; });
        if (same == out.end())
            out.push_back(std::move(t));
        else if (glm::length(t.point - centre) < glm::length(same->point - centre))
            *same = std::move(t);
    }
}

void CollectSigns(Scene& scene, Targets& out) {
    CollectNearest<LocationCard>(scene, out, [](const LocationCard& c) {
        return std::string("sign ") + GameManager::LocationName(c.m_location);
    });
}

void CollectSettings(Scene& scene, Targets& out) {
    CollectNearest<SettingsButton>(scene, out, [](const SettingsButton& b) {
        return std::string("settings ") + SettingsButton::TypeName(b.m_settingType);
    });
}

// The press areas over the counter's slots, while the counter is in view.
void CollectShop(Scene& scene, Targets& out) {
    auto* shop = scene.Find<ShopManager>();
    if (!shop)
        return;
    for (int32_t slot = 0; slot < ShopManager::kSlotCount; ++slot) {
        ShopSlot* press = shop->m_shopSlots[static_cast<size_t>(slot)];
        auto* rect = press ? press->gameObject().GetComponent<UIRect>() : nullptr;
        if (!rect || !press->gameObject().ActiveInHierarchy())
            continue;
        const glm::vec2 point = CenterOf(*rect);
        if (InView(point))
            out.push_back({"shop " + std::to_string(slot), point, scene.UI().HitTest(point) == rect});
    }
}

// The first coin lying on the table: a tap sends the coins to the bank.
void CollectCoin(Scene& scene, Targets& out) {
    auto* emitter = scene.Find<BankEmitter>();
    const auto coins = emitter ? emitter->CoinsOnTable() : std::vector<LerpToTarget*>{};
    if (!coins.empty())
        AddTableObject(scene, out, "coin", coins.front(), coins.front()->gameObject(), true);
}

void CollectLoans(Scene& scene, Targets& out) {
    for (LoanHitTarget* loan : scene.FindAll<LoanHitTarget>())
        AddTableObject(scene, out, std::string("loan ") + LoanHitTarget::LoanTypeName(loan->m_loanType), loan,
                       loan->gameObject(), true);
}

void CollectTableObjects(Scene& scene, Targets& out) {
    for (TableVisualObject* item : scene.FindAll<TableVisualObject>())
        AddTableObject(scene, out, std::string("item ") + TableVisualObject::ObjectName(item->m_object), item,
                       item->gameObject(), true);
}

// The deal pad's keys while it is open; the statistics board while it shows (a press puts it away).
void CollectPad(Scene& scene, Targets& out) {
    if (auto* pad = scene.Find<DealPad>(); pad && pad->IsOpen())
        for (const auto& [name, button] : pad->m_keys)
            AddButton(scene, out, "pad " + name, button);
}

void CollectBoard(Scene& scene, Targets& out) {
    auto* board = scene.Find<StatisticsBoard>();
    if (!board || !board->IsShown() || !board->m_panel)
        return;
    if (auto* rect = board->m_panel->GetComponent<UIRect>())
        out.push_back({"board", CenterOf(*rect), true});
}

bool IsPadKey(const std::string& argument, std::string& why) {
    if (DealPad::IsKeyName(argument))
        return true;
    why = "unknown pad key '" + argument + "' (0-9, Back, Deal, Close)";
    return false;
}

void CollectCube(Scene& scene, Targets& out) {
    for (PlimsyCube* cube : scene.FindAll<PlimsyCube>())
        AddTableObject(scene, out, "cube", cube, cube->gameObject(), true);
}

// One entry per kind of tappable object; `argument` is the form of what follows the word, or null
// when the word alone is the name.
struct Kind {
    const char* word;
    const char* argument;
    bool (*accepts)(const std::string& argument, std::string& why);
    void (*collect)(Scene& scene, Targets& out);
};

constexpr Kind kKinds[] = {
    {"card", "<slot 0-4>", IsSlot, CollectCards},
    {"deal", nullptr, nullptr, CollectDeal},
    {"row", "<HandType>", IsHandType, CollectRows},
    {"end-game", nullptr, nullptr, CollectEndGame},
    {"elder-flush", nullptr, nullptr, CollectElderFlush},
    {"challenge-card", nullptr, nullptr, CollectChallengeCard},
    {"rune", "<Modifier>", IsModifier, CollectRunes},
    {"sign", "<Location>", IsLocation, CollectSigns},
    {"settings", "<SettingType>", IsSettingType, CollectSettings},
    {"shop", "<slot 0-3>", IsShopSlot, CollectShop},
    {"coin", nullptr, nullptr, CollectCoin},
    {"loan", "<LoanType>", IsLoanType, CollectLoans},
    {"item", "<Object>", IsTableObject, CollectTableObjects},
    {"cube", nullptr, nullptr, CollectCube},
    {"pad", "<0-9|Back|Deal|Close>", IsPadKey, CollectPad},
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

TapTargets::TapTargets(Scene& scene) {
    for (const Kind& kind : kKinds)
        kind.collect(scene, m_targets);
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
