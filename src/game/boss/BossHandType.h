#pragma once
#include "engine/Scene.h"
#include "game/input/ITappable.h"
#include "game/scoring/HandScorer.h"

#include <cstdint>

namespace ms {

class LocalizableTextMesh;
class MeshRenderer;
class StepGlitch;

// The hand the boss demands in phase one. A tap scores the whole row as that hand: a row that makes it
// strikes the boss for twice its score, and a fresh row is dealt.
class BossHandType : public Component, public ITappable {
public:
    // Scene data.
    LocalizableTextMesh* m_nameText = nullptr;
    StepGlitch* m_glitch = nullptr;
    MeshRenderer* m_plate = nullptr; // its stone: "_Glitch" and "_Ready" for the art

    HandScorer::HandTypes m_handType = HandScorer::HandTypes::Varnel;
    int32_t m_score = 0;
    bool isDestroyed = false;

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override;
    bool CanFocus() const override { return true; }
    ITappable* Left() const override;
    ITappable* Right() const override;
    ITappable* Down() const override;

    // Whether a tap now would strike: the hand has its demand and the row, dealt in full, makes it.
    bool TapWouldStrike() const;
    bool HasDemand() const { return m_started; }

private:
    bool m_started = false;
};

} // namespace ms
