#pragma once
#include "engine/Component.h"

namespace ms {

class Animator;

// The look of the casino's location card: unlocked once the invitation is bought.
class CasinoLocationCard : public Component {
public:
    Animator* m_animator = nullptr; // bool "Unlocked"

    void CheckStatus();
};

} // namespace ms
