#pragma once
#include "engine/Scene.h"

namespace ms {

class Animator;
class TextMesh;

// The credits panel, shown from the settings and at the end of a won boss encounter. While it shows,
// the next press anywhere puts it away and does nothing else.
class Credits : public Manager<Credits> {
public:
    Animator* m_animator = nullptr;
    GameObject* m_panel = nullptr;
    GameObject* m_closeHint = nullptr; // "tap to close": not while a won boss fight rolls them
    bool m_active = false;

    void ShowCredits();
    void HideCredits();
    bool IsActive() const { return m_active; }
};

// "v" and the game's version, printed at the settings table.
class VersionText : public Component {
public:
    TextMesh* m_text = nullptr;
    void Awake() override;
};

} // namespace ms
