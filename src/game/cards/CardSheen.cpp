/*
 * Drives a timed sweep by writing m_pan to the renderer's material each frame. Being enabled is
 * what keeps it running: StartSheen enables the component, and it disables itself once a requested
 * stop has reached the end of a sweep.
 */
#include "game/cards/CardSheen.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"

#include <algorithm>

namespace ms {

void CardSheen::Write() {
    if (m_renderer && m_renderer->material)
        m_renderer->material->SetFloat(art::kSheenPanProp, m_pan);
}

// With a sweep of 1.2 and a rest of 0.8 seconds, the pan is 0.5 at 0.6 s, stays at 1 from 1.2 s,
// and the time returns to 0 at 2.0 s.
void CardSheen::Update(float dt) {
    m_time += dt;
    // The lower bound keeps the division below from dividing by zero.
    const float sweep = std::max(m_sweepSeconds, 1e-3f);
    m_pan = std::clamp(m_time / sweep, 0.f, 1.f);
    Write();
    if (m_pan < 1.f)
        return;
    if (m_stopping) {
        m_stopping = false;
        SetEnabled(false);
        return;
    }
    if (m_time >= sweep + std::max(m_restSeconds, 0.f))
        m_time = 0.f;
}

void CardSheen::StartSheen() {
    m_time = 0.f;
    m_pan = 0.f;
    m_stopping = false;
    Write();
    SetEnabled(true);
}

void CardSheen::StopSheen() {
    if (!Enabled())
        return;
    if (m_pan >= 1.f) {
        m_stopping = false;
        SetEnabled(false);
    } else {
        m_stopping = true;
    }
}

CardSheen& CardSheen::StartOn(GameObject& obj, MeshRenderer* renderer) {
    auto* sheen = obj.GetComponent<CardSheen>();
    if (!sheen)
        sheen = &obj.AddComponent<CardSheen>();
    sheen->m_renderer = renderer;
    sheen->StartSheen();
    return *sheen;
}

void CardSheen::StopOn(GameObject& obj) {
    if (auto* sheen = obj.GetComponent<CardSheen>())
        sheen->StopSheen();
}

} // namespace ms
