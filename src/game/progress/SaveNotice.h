#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Storage.h"

#include <optional>

namespace ms {

class LocalizableTextMesh;

// A short, calm notice over the table when the player's progress could not be saved, saying why.
// The player decides when there is something to tell (Player::SaveFailed: once per cause until a
// save goes through); the notice shows it for a while, and a new cause takes the place of the old.
class SaveNotice : public Manager<SaveNotice> {
public:
    GameObject* m_panel = nullptr;
    LocalizableTextMesh* m_text = nullptr;
    double m_showSeconds = 6.0;

    // The text that tells the player of `cause`.
    static const char* TextKey(WriteFailure cause);

    void Start() override;
    void Show(WriteFailure cause);
    // The cause shown now, if any.
    std::optional<WriteFailure> Current() const { return m_current; }

private:
    Routine HideAfterDelay(double seconds);

    std::optional<WriteFailure> m_current;
    RoutineHandle m_hiding;
    Subscription m_failedSub;
};

} // namespace ms
