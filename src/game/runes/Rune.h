#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "game/input/ITappable.h"
#include "rules/CardData.h"

#include <array>
#include <optional>
#include <string>

namespace ms {

class Animator;
class Card;
struct CardTappedEventArgs;

// One rune beside the row. Tapping it arms it; the next card tap (or the next two, for Join and
// ChangeSuit) is the card it changes. It holds at most one charge; a use spends it.
class Rune : public Component, public ITappable {
public:
    // The rune kinds; the value is also the rune's index in every per-rune array.
    enum class Modifiers : int32_t {
        RedrawFromDeck = 0,
        IncrementValue = 1,
        DecrementValue = 2,
        Join = 3,
        Split = 4,
        ChangeSuit = 5,
    };
    static constexpr int32_t kModifierCount = 6;
    static const char* ModifierName(Modifiers modifier);
    static std::optional<Modifiers> ModifierFromName(const std::string& name);
    // Whether the hint line's key is one a rune put there.
    static bool IsHintKey(const std::string& key);

    // Scene values.
    GameObject* m_upTappable = nullptr; // explicit neighbours during the boss encounter
    GameObject* m_downTappable = nullptr;
    Modifiers Modifier = Modifiers::RedrawFromDeck;
    Animator* m_animator = nullptr;

    bool m_isUsing = false;
    Card* m_otherCard = nullptr; // the first card Join or ChangeSuit has chosen
    int32_t m_otherIndex = -1;
    bool m_hasCharge = true;

    void Awake() override;
    void OnEnable() override;

    bool HasCharge() const { return m_hasCharge; }
    bool IsArmed() const { return m_isUsing; }
    void AddCharge();
    void RemoveCharge();
    void UseRune();
    // Disarms the rune.
    void Reset();
    void FinishUseRune(int32_t index, const CardRef& cardData, bool skipScoreSheetUpdate);
    // The hint line's key while this rune is armed: what the player should tap next.
    std::string HintKey() const;

    // ITappable.
    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override { return gameObject().WorldPosition(); }
    bool CanFocus() const override;
    ITappable* Left() const override;
    ITappable* Right() const override;
    ITappable* Up() const override;
    ITappable* Down() const override;

private:
    void SubscribeToCardTaps();
    void OnCardTapped(const CardTappedEventArgs& args);
    void Remember(Card* card, int32_t index);
    // The remembered first card, while it still lies in its slot.
    Card* RememberedCard() const;
    // The charged look the art shows: red at the boss's second phase and once the boss is beaten.
    bool RedLook() const;
    bool AcceptsTargetOnFirstTap() const;

    Subscription m_cardTappedSub;
};

} // namespace ms
