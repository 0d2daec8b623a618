#include "game/flow/SaloonCamera.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "game/flow/Table.h"
#include "game/progress/DisplaySettings.h"

#include <algorithm>

namespace ms {

namespace {
float EaseInOut(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}
} // namespace

GameManager::Location SaloonCamera::Place() const {
    if (!m_table)
        return Location::Table;
    if (m_table->IsSet(Table::kSettings))
        return Location::Settings;
    if (m_table->IsSet(Table::kCasino))
        return Location::Casino;
    if (m_table->IsSet(Table::kTarot))
        return Location::Tarot;
    if (m_table->IsSet(Table::kShop))
        return Location::Shop;
    return Location::Table;
}

glm::vec3 SaloonCamera::Target(Location place) const {
    glm::vec3 p = gameObject().localPosition;
    if (GameObject* anchor = m_places[static_cast<size_t>(place)]) {
        const glm::vec3 w = anchor->WorldPosition();
        p.x = w.x + m_offset.x;
        p.z = w.z + m_offset.z; // the camera keeps its height
    }
    return p;
}

void SaloonCamera::Snap(Location place) {
    m_place = place;
    m_gliding = false;
    gameObject().localPosition = Target(place);
}

void SaloonCamera::SetOffset(glm::vec3 offset) {
    m_offset = offset;
    if (m_gliding)
        m_to = Target(m_place);
    else
        gameObject().localPosition = Target(m_place);
}

void SaloonCamera::Start() {
    if (m_table && m_table->m_animator)
        m_loadCasinoSeen = m_table->m_animator->TriggerCount(Table::kLoadCasino);
    Snap(Place());
}

void SaloonCamera::Update(float) {
    const Location place = Place();
    if (m_table && m_table->m_animator) {
        const size_t loads = m_table->m_animator->TriggerCount(Table::kLoadCasino);
        if (loads != m_loadCasinoSeen) {
            m_loadCasinoSeen = loads;
            Snap(place);
            return;
        }
    }
    if (place != m_place) {
        // A new destination: glide on from wherever the camera is now.
        m_place = place;
        m_from = gameObject().localPosition;
        m_to = Target(place);
        m_glideStart = scene().Time() - scene().DeltaTime();
        m_gliding = true;
    }
    if (!m_gliding)
        return;
    // Reduced motion cuts straight to the new place.
    const bool glides = m_glideSeconds > 0.f && DisplaySettings::MotionAllowed(scene());
    const float t = glides ? static_cast<float>((scene().Time() - m_glideStart) / m_glideSeconds) : 1.f;
    gameObject().localPosition = m_from + (m_to - m_from) * EaseInOut(t);
    if (t >= 1.f)
        m_gliding = false;
}

} // namespace ms
