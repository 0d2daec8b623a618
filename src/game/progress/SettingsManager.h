#pragma once
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace ms {

// The settings table's column of entries. It lays them out top to bottom, and shows the vibration
// entry only while something that can vibrate is connected and the quit entry only where the game may
// close itself.
class SettingsManager : public Manager<SettingsManager> {
public:
    // The panel's elements in order, the panel itself first (scene data); the second column's beside
    // them, laid out the same way.
    std::vector<GameObject*> m_elements;
    std::vector<GameObject*> m_secondColumn;
    GameObject* m_vibration = nullptr;
    GameObject* m_quit = nullptr;
    float m_startOffset = 1.f;
    float m_deltaOffset = -0.5f;
    std::string m_makerPage; // the maker's web page, opened by its entry

    void Start() override;
    void Update(float dt) override;
    // Shows and hides the two optional entries and places every shown element of each column at depth
    // m_startOffset + m_deltaOffset * i.
    void Arrange();

private:
    bool m_couldVibrate = false;
};

} // namespace ms
