/*
 * Shows or hides a table object to match what the player owns. Awake subscribes to player progress
 * and hides the object; each later progress event runs Refresh, which asks Owned and sets the
 * active state to its answer, so the object also goes away again if ownership ends. Tap sends the
 * description to the dialogue, and TappableOf turns the linked neighbour objects into tappables.
 */
#include "game/economy/TableVisualObject.h"

#include "engine/GameObject.h"
#include "game/dialogue/DialogueManager.h"
#include "game/flow/GameManager.h"
#include "game/progress/Player.h"

#include <array>

namespace ms {

namespace {
// Indexed by the numeric value of Objects, so the order here must follow the enum; a swap would
// make both name lookups answer wrongly.
constexpr std::array<const char*, TableVisualObject::kObjectCount> kNames = {
    "DiamondLens", "SpadeLens", "ClubLens",      "HeartLens", "GoldLens",
    "TopCardLens", "Pencil",    "BarkeepsFavor", "BossKey"};
} // namespace

const char* TableVisualObject::ObjectName(Objects o) {
    const auto i = static_cast<int32_t>(o);
    // A value cast from an out-of-range number gives "Unknown", which ObjectFromName does not turn
    // back into an object.
    return i >= 0 && i < kObjectCount ? kNames[static_cast<size_t>(i)] : "Unknown";
}

std::optional<TableVisualObject::Objects> TableVisualObject::ObjectFromName(std::string_view name) {
    for (int32_t i = 0; i < kObjectCount; ++i)
        if (name == kNames[static_cast<size_t>(i)])
            return static_cast<Objects>(i);
    return std::nullopt;
}

// It hides itself at once and listens from the start: Start would never come to a hidden object.
void TableVisualObject::Awake() {
    if (auto* player = scene().Find<Player>())
        m_progressSub =
            player->PlayerProgressUpdated.Subscribe([this](void*, const EmptyEventArgs&) { Refresh(); });
    gameObject().SetActive(false);
}

bool TableVisualObject::Owned() const {
    auto* p = scene().Find<Player>();
    if (!p)
        return false;
    switch (m_object) {
    case Objects::DiamondLens:
        return p->HasSuitLensDiamond();
    case Objects::SpadeLens:
        return p->HasSuitLensSpade();
    case Objects::ClubLens:
        return p->HasSuitLensClub();
    case Objects::HeartLens:
        return p->HasSuitLensHeart();
    case Objects::GoldLens:
        return p->HasGoldLens();
    case Objects::TopCardLens:
        return p->HasTopCardLens();
    case Objects::Pencil:
        return p->HasCardCounter();
    case Objects::BarkeepsFavor:
        return p->HasBarkeepsFavor();
    case Objects::BossKey:
        return p->HasBossKey();
    }
    return false;
}

void TableVisualObject::Refresh() {
    const bool owned = Owned();
    // SetActive is called only on a real change, so repeated progress events leave the state
    // alone.
    if (gameObject().ActiveSelf() != owned)
        gameObject().SetActive(owned);
}

bool TableVisualObject::Tap() {
    if (auto* dialogue = scene().Find<DialogueManager>())
        dialogue->DisplayText({m_descriptionString});
    return true;
}

glm::vec3 TableVisualObject::Position() const {
    return gameObject().WorldPosition();
}

bool TableVisualObject::CanFocus() const {
    auto* game = scene().Find<GameManager>();
    return game && game->m_gameOver;
}

ITappable* TableVisualObject::TappableOf(GameObject* obj) {
    if (!obj)
        return nullptr;
    // The first component that implements ITappable wins, so the order of components decides when
    // there are two.
    for (const auto& c : obj->Components())
        if (auto* t = dynamic_cast<ITappable*>(c.get()))
            return t;
    return nullptr;
}

} // namespace ms
