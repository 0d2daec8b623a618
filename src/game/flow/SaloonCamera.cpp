/*
 * Keeps the camera object over the place that the table's bools name. Update polls Place, starts a
 * glide when the answer changes and moves position and size along one eased curve. Snap is the
 * direct way there, used at the start, for new framings at rest and when the casino trigger has
 * fired. m_place holds the destination, not the place the camera has reached.
 */
#include "game/flow/SaloonCamera.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "game/flow/Table.h"
#include "game/progress/DisplaySettings.h"

#include <algorithm>

namespace ms {

namespace {
// Starts and ends with no speed: t = 0.25 gives 0.0625 * 2.5 = 0.156, and t = 0.5 gives 0.5.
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
    // Table::LoadIntoCasino sets both the casino and the shop bool, so the casino has to be tested
    // first.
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
        const glm::vec3 offset = FramingOf(place).offset;
        p.x = w.x + offset.x;
        p.z = w.z + offset.z; // the camera keeps its height
    }
    return p;
}

void SaloonCamera::SetSize(float orthographicSize) {
    if (auto* camera = gameObject().GetComponent<Camera>(); camera && orthographicSize > 0.f)
        camera->orthographicSize = orthographicSize;
}

// Setting m_place here keeps the next Update from seeing a change and gliding.
void SaloonCamera::Snap(Location place) {
    m_place = place;
    m_gliding = false;
    gameObject().localPosition = Target(place);
    SetSize(FramingOf(place).orthographicSize);
}

void SaloonCamera::SetFramings(const std::array<Framing, 5>& framings) {
    m_framings = framings;
    // A glide under way keeps its start and its clock; only its end moves.
    if (m_gliding) {
        m_to = Target(m_place);
        if (FramingOf(m_place).orthographicSize > 0.f)
            m_toSize = FramingOf(m_place).orthographicSize;
    } else
        Snap(m_place);
}

// Triggers fired before this point are counted as seen, so they cause no later cut.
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
        if (auto* camera = gameObject().GetComponent<Camera>())
            m_fromSize = camera->orthographicSize;
        m_toSize = FramingOf(place).orthographicSize > 0.f ? FramingOf(place).orthographicSize : m_fromSize;
        // The clock starts one frame back, so the camera moves at once: a 0.09 s frame in a 0.9 s
        // glide opens at t = 0.1.
        m_glideStart = scene().Time() - scene().DeltaTime();
        m_gliding = true;
    }
    if (!m_gliding)
        return;
    // Reduced motion cuts straight to the new place.
    const bool glides = m_glideSeconds > 0.f && DisplaySettings::MotionAllowed(scene());
    const float t = glides ? static_cast<float>((scene().Time() - m_glideStart) / m_glideSeconds) : 1.f;
    const float eased = EaseInOut(t);
    gameObject().localPosition = m_from + (m_to - m_from) * eased;
    SetSize(m_fromSize + (m_toSize - m_fromSize) * eased);
    // t is not clamped here, so a frame that overshoots still ends the glide, with eased at 1.
    if (t >= 1.f)
        m_gliding = false;
}

} // namespace ms
