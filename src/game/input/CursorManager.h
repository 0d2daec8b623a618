#pragma once
#include "engine/Scene.h"

namespace ms {

class Button;
class ITappable;

// The focus cursor for gamepad and keyboard play: on a table object (world mode) or on a score-sheet
// button (button mode).
class CursorManager : public Manager<CursorManager> {
public:
    ITappable* m_target = nullptr;
    Button* m_buttonTarget = nullptr;
    bool m_inWorldSpace = true;
    bool m_usingCursor = false;
    // The marker may be shown: false while a sequence of the boss fight holds the table.
    bool m_cursorShown = true;

    void SetTarget(ITappable* tappable) {
        m_target = tappable;
        m_buttonTarget = nullptr;
        m_inWorldSpace = true;
    }
    void SetUIButtonTarget(Button* button) {
        if (!button)
            return;
        m_buttonTarget = button;
        m_target = nullptr;
        m_inWorldSpace = false;
    }
    void StopUsingCursor() { m_usingCursor = false; }
    ITappable* m_dealHitTarget = nullptr;
    void MoveCursorToDealTarget() { SetTarget(m_dealHitTarget); }
    // The middle card of the row (its slot 2), where phase two of the boss fight starts.
    void MoveCursorToCardDisplay();
    void ShowCursor() { m_cursorShown = true; }
    void HideCursor() { m_cursorShown = false; }
};

} // namespace ms
