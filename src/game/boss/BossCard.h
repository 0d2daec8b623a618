#pragma once
#include "engine/Scene.h"
#include "rules/CardData.h"

namespace ms {

// The phase-two boss card: four layers, each broken by turning its fixed hand into a target.
class BossCard : public Manager<BossCard> {
public:
    static constexpr int32_t kLayerCount = 4;

    int32_t m_currentLayer = 0; // 0..3 the layer to break; 4 when all are dissolved

    // The card the redraw rune turns a card into during phase two: a new record for the current layer.
    CardRef GetBestCardData() const {
        using S = CardData::Suits;
        switch (m_currentLayer) {
        case 0:
            return MakeCard(S::Hearts, 5);
        case 1:
            return MakeCard(S::Diamonds, 6);
        case 2:
            return MakeCard(S::Diamonds, 12);
        case 3:
            return MakeCard(S::Diamonds, 14);
        default:
            return std::make_shared<CardData>();
        }
    }
};

} // namespace ms
