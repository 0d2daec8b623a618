#pragma once
#include "engine/Scene.h"
#include "game/input/ITappable.h"

namespace ms {

class AudioSource;

// A little cube on the table that pays a few chips to whoever taps it often enough.
class PlimsyCube : public Component, public ITappable {
public:
    static constexpr int32_t kTapsForPrize = 50;
    static constexpr int32_t kPrizeCoins = 3;

    AudioSource* m_audioSource = nullptr;
    GameObject* m_leftTappable = nullptr;
    int32_t counter = 0;

    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override { return gameObject().WorldPosition(); }
    bool CanFocus() const override { return true; }
    ITappable* Left() const override;
};

} // namespace ms
