#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace ms {

class LocalizableTextMesh;

// The one-line hint on the table.
class InGameText : public Manager<InGameText> {
public:
    LocalizableTextMesh* m_inGameText = nullptr;

    void SetText(const std::string& text, float delay = 0.f);
    // The key shown now ("" when the line is clear).
    const std::string& CurrentKey() const { return m_current; }

private:
    Routine SetTextAsync(std::string text, float delay);
    void Show(const std::string& text);
    std::vector<RoutineHandle> m_pending; // delayed texts still waiting
    std::string m_current;
};

} // namespace ms
