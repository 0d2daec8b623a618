#pragma once
#include "engine/Component.h"
#include "engine/Random.h"
#include "game/ArtNames.h"

#include <string>

namespace ms {

class Image;

// Keeps the barkeep's portrait alive while he talks: now and then a blink, now and then a glance
// away. Disabled, it shows the monster's face instead.
class PortraitAnimator : public Component {
public:
    // Scene data: the four faces and the picture that shows them.
    std::string m_idle = art::kPortraitIdle;
    std::string m_blink = art::kPortraitBlink;
    std::string m_lookAway = art::kPortraitLookAway;
    std::string m_monsterSprite = art::kPortraitMonster;
    Image* m_portrait = nullptr;

    float m_timer = 0.f;
    float m_nextMove = 0.f;
    bool m_isBlinking = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    void Show(const std::string& face);
    // Idle or a look away, one in two.
    void Rest();

    // The faces are looks, not play: they draw from a stream of their own, so how long a line stays
    // up never changes the cards dealt after it.
    Random m_random;
};

} // namespace ms
