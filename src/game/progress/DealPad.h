#pragma once
#include "engine/Scene.h"

#include <map>
#include <string>

namespace ms {

class Button;
class LocalizableTextMesh;

// The pad the settings table's deal-number entry opens: the player types a deal's number (the keys
// on the pad, or the digit keys) and deals it. A game in progress ends first, and the pad says so on
// its deal key. A press beside the pad, its close key or Escape puts it away.
class DealPad : public Manager<DealPad> {
public:
    // The pad's keys by the names scripts tap them by ("dealpad 7", "dealpad Deal").
    static constexpr const char* kBack = "Back";
    static constexpr const char* kDeal = "Deal";
    static constexpr const char* kClose = "Close";

    // Scene data.
    GameObject* m_panel = nullptr;
    LocalizableTextMesh* m_typedText = nullptr;   // the number typed so far
    LocalizableTextMesh* m_currentText = nullptr; // the deal on the table now
    LocalizableTextMesh* m_dealLabel = nullptr;   // the deal key's caption
    std::map<std::string, Button*> m_keys;

    void Open();
    void Close();
    bool IsOpen() const { return m_open; }
    void Type(int digit);
    void Erase();
    // Deals the typed number, when it is one.
    void Deal();
    const std::string& Typed() const { return m_typed; }
    // Whether a key name is one of the pad's ("0"-"9", Back, Deal, Close).
    static bool IsKeyName(const std::string& name);
    // What a key does, as its press would.
    void PressKey(const std::string& name);

    void Update(float dt) override;

private:
    void Refresh();

    bool m_open = false;
    std::string m_typed;
};

} // namespace ms
