#pragma once
#include "game/input/CursorManager.h"
#include "game/input/ITappable.h"
#include "play/TapTargets.h"
#include "support/TableFixture.h"

#include <string>

namespace ms::test {

// The table played by the script's pad (or the keyboard) through the real input path: a pad is
// plugged in, its buttons pressed and let go frame by frame, and what the cursor marks is read by its
// target name, as `dump` gives it.
class CursorTable : public TableFixture {
protected:
    using B = GamepadButton;

    explicit CursorTable(uint64_t seed = 7, Visitor visitor = Visitor::Returning)
        : TableFixture(seed, visitor) {}

    CursorManager& Cursor() { return S().Get<CursorManager>(); }
    void Connect(GamepadType type = GamepadType::Generic) {
        std::string why;
        ASSERT_TRUE(runner->PadConnect(type, why)) << why;
    }
    void Disconnect() {
        std::string why;
        ASSERT_TRUE(runner->PadDisconnect(why)) << why;
    }
    void Pad(B button) {
        std::string why;
        ASSERT_TRUE(runner->PadTap(button, why)) << why;
    }
    void HoldPad(B button, double seconds) {
        std::string why;
        ASSERT_TRUE(runner->PadHold(button, seconds, why)) << why;
    }
    // What the cursor marks, by its target name ("" for nothing nameable).
    std::string Focus() {
        return Cursor().m_inWorldSpace ? TapTargets::NameOf(S(), Cursor().GetTarget())
                                       : TapTargets::NameOf(S(), Cursor().GetButtonTarget());
    }
    // Puts the cursor on a named target, as the game's own focus calls do.
    void FocusOn(const std::string& name) {
        std::string why;
        const auto t = TapTargets(S()).Find(name, why);
        ASSERT_TRUE(t.has_value()) << why;
        // The registry hands out what it found read-only; the cursor is given the object itself.
        if (t->button)
            Cursor().SetUIButtonTarget(const_cast<Button*>(t->button));
        else
            Cursor().SetTarget(const_cast<ITappable*>(t->tappable));
        ASSERT_EQ(Focus(), name);
    }
    // Hears the barkeep out with the pad's confirm button (bounded, so a box that never closes fails).
    void ReadByPad(double maxSeconds = 30.0) {
        auto& dialogue = S().Get<DialogueManager>();
        for (int i = 0; dialogue.IsBusy() && i < static_cast<int>(maxSeconds * 60); ++i) {
            if (dialogue.IsActive() && !dialogue.CurrentLine().empty())
                Pad(B::South);
            else
                runner->Step();
        }
        ASSERT_FALSE(dialogue.IsBusy()) << "the dialogue box never closed";
    }
};

} // namespace ms::test
