#include "game/progress/SaveNotice.h"

#include "engine/GameObject.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/Player.h"

namespace ms {

const char* SaveNotice::TextKey(WriteFailure cause) {
    switch (cause) {
    case WriteFailure::NoSpace:
        return "SAVE_FAILED_NO_SPACE";
    case WriteFailure::ReadOnly:
        return "SAVE_FAILED_READ_ONLY";
    case WriteFailure::PermissionDenied:
        return "SAVE_FAILED_PERMISSION_DENIED";
    case WriteFailure::FolderGone:
        return "SAVE_FAILED_FOLDER_GONE";
    case WriteFailure::None:
    case WriteFailure::IoError:
        break;
    }
    return "SAVE_FAILED_IO_ERROR";
}

void SaveNotice::Start() {
    if (m_panel)
        m_panel->SetActive(false);
    if (auto* player = scene().Find<Player>())
        m_failedSub = player->SaveFailed.Subscribe(
            [this](void*, const Player::SaveFailedEventArgs& args) { Show(args.Cause); });
}

void SaveNotice::Show(WriteFailure cause) {
    m_current = cause;
    if (m_text)
        m_text->SetText(TextKey(cause));
    if (m_panel)
        m_panel->SetActive(true);
    // A second cause while the first is shown keeps the notice up for its own full time.
    StopRoutine(m_hiding);
    // Up for its reading time whatever the animation speed.
    m_hiding = StartRoutine(HideAfterDelay(scene().ReadingSeconds(m_showSeconds)));
}

Routine SaveNotice::HideAfterDelay(double seconds) {
    co_await WaitSeconds{seconds};
    if (m_panel)
        m_panel->SetActive(false);
    m_current.reset();
}

} // namespace ms
