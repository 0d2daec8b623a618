#pragma once
#include "engine/Component.h"

#include <memory>
#include <string>

namespace ms {

class Material;
class MeshRenderer;

// One face-down card of the deck's visual stack. At the casino it takes the casino's back.
class CardStackCard : public Component {
public:
    // Scene values.
    MeshRenderer* m_backMeshRenderer = nullptr;
    std::shared_ptr<Material> m_baseCardBackMaterial;
    std::string m_casinoCardBacker;
    std::string m_casinoCardMask;

    void Start() override;
};

} // namespace ms
