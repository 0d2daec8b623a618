/*
 * Declares a table object whose m_object choice decides which ownership question it asks the
 * player and whose links name its neighbours in four directions.
 */
#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "game/input/ITappable.h"

#include <optional>
#include <string>
#include <string_view>

namespace ms {

// A bought object standing on the poker table: there exactly while the player owns it, and between
// games a tap on it tells what it does.
class TableVisualObject : public Component, public ITappable {
public:
    // The values are indices into the name table in the .cpp file, so they must stay contiguous
    // from 0 and in the same order.
    enum class Objects : int32_t {
        DiamondLens = 0,
        SpadeLens = 1,
        ClubLens = 2,
        HeartLens = 3,
        GoldLens = 4,
        TopCardLens = 5,
        Pencil = 6,
        BarkeepsFavor = 7,
        BossKey = 8,
    };
    // Must equal the number of enumerators above: it sizes the name table and bounds both name
    // lookups.
    static constexpr int32_t kObjectCount = 9;

    // Scene values.
    Objects m_object = Objects::Pencil;
    std::string m_descriptionString;
    // A null link, or an object without an ITappable component, gives no neighbour on that side.
    GameObject* m_leftTappable = nullptr;
    GameObject* m_rightTappable = nullptr;
    GameObject* m_upTappable = nullptr;
    GameObject* m_downTappable = nullptr;

    void Awake() override;

    bool Owned() const;
    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override;
    bool CanFocus() const override;
    ITappable* Left() const override { return TappableOf(m_leftTappable); }
    ITappable* Right() const override { return TappableOf(m_rightTappable); }
    ITappable* Up() const override { return TappableOf(m_upTappable); }
    ITappable* Down() const override { return TappableOf(m_downTappable); }

    static const char* ObjectName(Objects o);
    static std::optional<Objects> ObjectFromName(std::string_view name);

private:
    void Refresh();
    static ITappable* TappableOf(GameObject* obj);
    Subscription m_progressSub;
};

} // namespace ms
