/*
 * Shows and hides the credits panel, moving the animator trigger, the active flag and the panel
 * object together, and prints the platform's version text.
 */
#include "game/progress/Credits.h"

#include "engine/Animator.h"
#include "engine/TextMesh.h"
#include "game/ArtNames.h"
#include "game/boss/DebugBoss.h"

namespace ms {

// The animator, panel and hint may each be null; m_active is set regardless, so IsActive does not
// depend on them.
void Credits::ShowCredits() {
    if (m_animator)
        m_animator->SetTrigger(art::kShowParam);
    m_active = true;
    if (m_panel)
        m_panel->SetActive(true);
    // The credits that close a boss fight take no tap.
    if (m_closeHint)
        m_closeHint->SetActive(DebugBoss::StatusOf(scene()) == DebugBoss::BossStatus::Inactive);
}

void Credits::HideCredits() {
    if (m_animator)
        m_animator->SetTrigger(art::kHideParam);
    m_active = false;
    if (m_panel)
        m_panel->SetActive(false);
}

void VersionText::Awake() {
    if (m_text)
        m_text->text = "v" + scene().GetPlatform().VersionText();
}

} // namespace ms
