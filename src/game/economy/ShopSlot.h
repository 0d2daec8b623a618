#pragma once
#include "engine/Component.h"
#include "game/input/ITappable.h"

namespace ms {

class GameObject;

// The press area over one slot of the counter: a short press buys, a long one describes. It is a
// rectangle on the canvas that follows its slot on the table through the camera, so it stays over the
// item wherever the camera is.
class ShopSlot : public Component, public ITappable {
public:
    float m_longPress = 0.75f;
    bool m_pressed = false;
    double m_pressStart = 0.0;
    int32_t m_shopIndex = -1;
    // Scene value: the slot's place on the counter.
    GameObject* m_anchor = nullptr;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    void PointerDown();
    void PointerUp();

    bool Tap() override;
    bool LongTap() override;
    glm::vec3 Position() const override;
    bool CanFocus() const override;

private:
    void Follow();
};

} // namespace ms
