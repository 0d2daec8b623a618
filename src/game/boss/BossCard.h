#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/input/ITappable.h"
#include "rules/BossLayers.h"
#include "rules/CardData.h"

#include <array>

namespace ms {

class Animator;
class LocalizableTextMesh;

// The phase-two boss card: four layers, each broken by turning its fixed hand into the layer's
// target with the runes. A target met dissolves the layer and strikes the boss; the runes run dry
// without it and the layer before comes back, healing the boss, and its hand is dealt again.
class BossCard : public Manager<BossCard>, public ITappable {
public:
    static constexpr int32_t kLayerCount = BossLayers::kLayerCount;
    static constexpr int32_t kLayerDamage = 188;
    static constexpr double kDealDelay = 1.5;
    static constexpr double kShakeSeconds = 0.15;

    // Scene data: one animator a layer (bool "Dissolved"), and the text that names the target.
    std::array<Animator*, kLayerCount> m_animator{};
    LocalizableTextMesh* m_targetText = nullptr;

    int32_t m_currentLayer = 0; // the layer to break, 0..3; 4 once all four are gone

    void OnEnable() override;
    void OnDisable() override;

    void Show();
    void CheckCompletion();
    void DestroyLayer();
    void RestoreLayer();
    Routine DealHand();
    // A new record of the card the redraw rune gives on the current layer.
    CardRef GetBestCardData() const { return BossLayers::BestCard(m_currentLayer); }
    void UsedRune(void* sender, const EmptyEventArgs& args);
    void RunesExhausted(void* sender, const EmptyEventArgs& args);
    // Every layer whole again and the first one to break: a fight's phase two starts here.
    void RestoreAllLayers();
    int32_t LayersLeft() const { return kLayerCount - m_currentLayer; }

    // A tap on the card puts its target in the hint line.
    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override;
    bool CanFocus() const override { return true; }

private:
    void SetDissolved(int32_t layer, bool dissolved);
    void ShowTarget();
    Subscription m_usedSub;
    Subscription m_exhaustedSub;
};

} // namespace ms
