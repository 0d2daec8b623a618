#pragma once
#include "engine/Component.h"

namespace ms {

// Opens the table once the save file has been read: a saved game is dealt back, otherwise a new
// game starts. Until the opening tap-through and the guided first hand exist, every player counts
// as having seen the introduction, so the rules that depend on it (the refill without the row's
// cards, the end-game button) hold from the first game.
class TableStarter : public Component {
public:
    void Update(float dt) override;
    bool Started() const { return m_started; }

private:
    bool m_started = false;
};

} // namespace ms
