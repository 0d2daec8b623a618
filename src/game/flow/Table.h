#pragma once
#include "engine/Component.h"

namespace ms {

class Animator;

// The saloon's animation: one bool for each place away from the poker table ("Tarot", "Shop",
// "Settings", "Casino") and the trigger "LoadCasino" that puts a resumed casino game straight there.
class Table : public Component {
public:
    static constexpr const char* kTarot = "Tarot";
    static constexpr const char* kShop = "Shop";
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kCasino = "Casino";
    static constexpr const char* kLoadCasino = "LoadCasino";

    Animator* m_animator = nullptr;

    void EnterTarot() { Set(kTarot, true); }
    void ExitTarot() { Set(kTarot, false); }
    void EnterShop() { Set(kShop, true); }
    void ExitShop() { Set(kShop, false); }
    void EnterSettings() { Set(kSettings, true); }
    void ExitSettings() { Set(kSettings, false); }
    void EnterCasino() { Set(kCasino, true); }
    void ExitCasino() { Set(kCasino, false); }
    void LoadIntoCasino();

    bool IsSet(const char* name) const;

private:
    void Set(const char* name, bool value);
};

} // namespace ms
