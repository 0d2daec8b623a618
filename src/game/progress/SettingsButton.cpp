/*
 * Drives one entry of the settings panel: m_settingType decides its caption, the caption's
 * arguments and what a tap does. A tap runs Act and then UpdateText, which sets the text again
 * only if the key or the arguments have changed. The settings themselves live in the scene's
 * Player, DisplaySettings, DealNumbers and ExtrasFile, which are looked up on each use; when one
 * is missing, the caption falls back to a default. Between taps the entry remembers whether it is
 * waiting for a confirmation, in m_resetting for the progress reset and m_confirming for the daily
 * deal, and Reset drops both.
 */
#include "game/progress/SettingsButton.h"

#include "engine/Scene.h"
#include "game/audio/MusicManager.h"
#include "game/cards/DealNumbers.h"
#include "game/flow/GameManager.h"
#include "game/input/TappableOf.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/Credits.h"
#include "game/progress/DealPad.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/ExtrasFile.h"
#include "game/progress/Player.h"
#include "game/progress/ProgressReset.h"
#include "game/progress/SettingsManager.h"
#include "game/progress/StatisticsBoard.h"

#include <array>

namespace ms {

namespace {
// Indexed by the number of the SettingType, so the names must stand in the order of the
// enumerators: "Music" is 0 and "InterfaceScale" is 15. A new type needs its name at its own
// position and a larger array size.
constexpr std::array<const char*, 16> kTypeNames{
    "Music",    "SFX",           "Vibration", "ResetProgress", "Credits", "Language",      "Ostrel",
    "Quit",     "DealNumber",    "DailyDeal", "Statistics",    "Speed",   "ReducedMotion", "FourColourDeck",
    "Contrast", "InterfaceScale"};

const char* OnOff(bool on, const char* onKey, const char* offKey) {
    return on ? onKey : offKey;
}

// What each display entry's tap does to the display settings.
void (DisplaySettings::*DisplayStep(SettingsButton::SettingType type))() {
    using T = SettingsButton::SettingType;
    // Only picks the method; Act calls it on the DisplaySettings it has found.
    switch (type) {
    case T::Speed:
        return &DisplaySettings::NextSpeed;
    case T::ReducedMotion:
        return &DisplaySettings::ToggleReducedMotion;
    case T::FourColourDeck:
        return &DisplaySettings::ToggleFourColourDeck;
    case T::Contrast:
        return &DisplaySettings::ToggleHighContrast;
    // Act asks only for the five display types, so what arrives here is InterfaceScale. Another
    // display type would need its own case, or its tap would change the scale.
    default:
        return &DisplaySettings::NextInterfaceScale;
    }
}

// The game on the table has not ended: a new deal from here ends it first.
bool GameInProgress(Scene& scene) {
    // Without a GameManager no game counts as running, so the daily deal then starts on the first
    // tap.
    auto* gm = scene.Find<GameManager>();
    return gm && !gm->IsGameOver();
}

} // namespace

// A number past the table, such as 16, gives "Unknown". A negative one does too, because the cast
// to size_t makes it very large.
const char* SettingsButton::TypeName(SettingType type) {
    const auto i = static_cast<size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : "Unknown";
}

// The match is exact, including case: "Contrast" gives the type numbered 14, "contrast" gives
// nothing. "Unknown" from TypeName does not convert back either.
std::optional<SettingsButton::SettingType> SettingsButton::TypeFromName(const std::string& name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i])
            return static_cast<SettingType>(i);
    return std::nullopt;
}

// Returns a text key, not the text shown. The first switch settles the entries that need only the
// player or this entry's own state; the others go on to the second. Without a player, the three
// switches for sound and vibration read as off.
std::string SettingsButton::Caption() const {
    auto* player = scene().Find<Player>();
    switch (m_settingType) {
    case SettingType::Music:
        return player && player->MusicOn ? "SETTINGS_MUSIC_ON" : "SETTINGS_MUSIC_OFF";
    case SettingType::SFX:
        return player && player->SFXOn ? "SETTINGS_SFX_ON" : "SETTINGS_SFX_OFF";
    case SettingType::Vibration:
        return player && player->VibrationOn ? "SETTINGS_VIBRATION_ON" : "SETTINGS_VIBRATION_OFF";
    case SettingType::ResetProgress:
        return m_resetting ? "SETTINGS_DELETE_PROGRESS_CONFIRM_BUTTON_TEXT"
                           : "SETTINGS_DELETE_PROGRESS_BUTTON_TEXT";
    default:
        break;
    }
    auto* deals = scene().Find<DealNumbers>();
    auto* display = scene().Find<DisplaySettings>();
    switch (m_settingType) {
    case SettingType::DealNumber:
        // The same test as in CaptionArgs, so the key that shows a number is used only when there
        // is a number to put in it.
        return deals && DealNumber::IsDeal(deals->Current()) ? "SETTINGS_DEAL_NUMBER"
                                                             : "SETTINGS_DEAL_NUMBER_NONE";
    case SettingType::DailyDeal:
        if (m_confirming)
            return "SETTINGS_DAILY_DEAL_CONFIRM";
        // The arguments double as the test for a score today, so key and score cannot disagree.
        return CaptionArgs().empty() ? "SETTINGS_DAILY_DEAL" : "SETTINGS_DAILY_DEAL_BEST";
    case SettingType::Speed: {
        // Speeds other than 2 and 4 show as 1X, as does a scene without DisplaySettings.
        const int32_t speed = display ? display->Speed() : 1;
        return speed == 4 ? "SETTINGS_SPEED_4X" : speed == 2 ? "SETTINGS_SPEED_2X" : "SETTINGS_SPEED_1X";
    }
    case SettingType::ReducedMotion:
        return OnOff(display && display->ReducedMotion(), "SETTINGS_REDUCED_MOTION_ON",
                     "SETTINGS_REDUCED_MOTION_OFF");
    case SettingType::FourColourDeck:
        return OnOff(display && display->FourColourDeck(), "SETTINGS_FOUR_COLOUR_ON",
                     "SETTINGS_FOUR_COLOUR_OFF");
    case SettingType::Contrast:
        return OnOff(display && display->HighContrast(), "SETTINGS_CONTRAST_HIGH",
                     "SETTINGS_CONTRAST_NORMAL");
    case SettingType::InterfaceScale:
        return "SETTINGS_INTERFACE_SCALE";
    default:
        // Entries with no state to show, such as Credits or Quit, keep the caption they were
        // given.
        return m_fixedCaption;
    }
}

// The values for the placeholders in the text that Caption names. The two have to change together;
// an empty list means the text takes no arguments.
std::vector<std::string> SettingsButton::CaptionArgs() const {
    switch (m_settingType) {
    case SettingType::DealNumber:
        if (auto* deals = scene().Find<DealNumbers>(); deals && DealNumber::IsDeal(deals->Current()))
            return {DealNumber::Grouped(deals->Current())};
        return {};
    case SettingType::DailyDeal:
        if (auto* extras = scene().Find<ExtrasFile>()) {
            const auto scores = extras->Data().DailyScores(scene().GetPlatform().Today());
            // The first of today's scores is the one shown as the best, so this depends on the
            // order DailyScores returns.
            if (!scores.empty())
                return {std::to_string(scores.front())};
        }
        return {};
    case SettingType::InterfaceScale: {
        auto* display = scene().Find<DisplaySettings>();
        return {std::to_string(display ? display->Current().InterfaceScale : ExtrasData::kMinInterfaceScale)};
    }
    default:
        return {};
    }
}

void SettingsButton::UpdateText() {
    if (!m_text)
        return;
    const std::string key = Caption();
    std::vector<std::string> args = CaptionArgs();
    // No arguments is stored in the text as an unset value, not as an empty list, so the two cases
    // are compared separately.
    const bool sameArgs = args.empty() ? !m_text->m_formatterArgs : m_text->m_formatterArgs == args;
    if (m_text->GetStringID() != key || !sameArgs)
        m_text->SetText(key, args.empty() ? LocalizableTextMesh::FormatterArgs{} : std::move(args));
}

// Drops a confirmation that is half done, so the next tap on the entry asks again.
void SettingsButton::Reset() {
    m_resetting = false;
    m_confirming = false;
    UpdateText();
}

ITappable* SettingsButton::Left() const {
    return TappableOf(scene(), m_leftTappable);
}

// Act comes first so that the caption shows the state after the tap. The tap counts as handled
// even when Act found nothing to do.
bool SettingsButton::Tap() {
    Act();
    UpdateText();
    return true;
}

void SettingsButton::Act() {
    Scene& s = scene();
    auto* player = s.Find<Player>();
    switch (m_settingType) {
    case SettingType::Music:
        if (!player)
            return;
        // Flipped before the other calls because both the MusicManager and the save take the new
        // value. Without a MusicManager the choice is still saved.
        player->MusicOn = !player->MusicOn;
        if (auto* music = s.Find<MusicManager>())
            music->ToggleMusic(player->MusicOn);
        player->SavePlayerData();
        return;
    case SettingType::SFX:
        if (!player)
            return;
        player->SFXOn = !player->SFXOn;
        player->SavePlayerData();
        return;
    case SettingType::Vibration:
        if (!player)
            return;
        player->VibrationOn = !player->VibrationOn;
        player->SavePlayerData();
        return;
    case SettingType::ResetProgress:
        // The first tap only arms the entry, and Caption then shows the confirmation text. The
        // second tap runs the reset.
        if (!m_resetting) {
            m_resetting = true;
            return;
        }
        // A reset refused now (a file operation is running) leaves the entry asking again.
        if (ProgressReset::Run(s))
            m_resetting = false;
        return;
    case SettingType::Credits:
        if (auto* credits = s.Find<Credits>())
            credits->ShowCredits();
        return;
    case SettingType::Language:
        if (auto* loc = s.Find<LocalizationManager>())
            loc->ChangeToNextLanguage();
        return;
    case SettingType::Ostrel:
        if (auto* panel = s.Find<SettingsManager>())
            s.GetPlatform().OpenURL(panel->m_makerPage);
        return;
    case SettingType::Quit:
        // Whatever can be saved is, before the window closes.
        if (player)
            player->SavePlayerData();
        s.GetPlatform().RequestQuit();
        return;
    case SettingType::DealNumber:
        if (auto* pad = s.Find<DealPad>())
            pad->Open();
        return;
    case SettingType::DailyDeal: {
        // Ending a game in progress takes a second tap.
        if (GameInProgress(s) && !m_confirming) {
            m_confirming = true;
            return;
        }
        // Cleared before the deal starts, so a later tap during that game asks again.
        m_confirming = false;
        // Read once, so that the deal's number and the date passed with it belong to the same day
        // even if midnight falls between.
        const std::string today = s.GetPlatform().Today();
        // A date that does not parse starts no deal.
        if (auto* deals = s.Find<DealNumbers>(); deals && CivilDate::Parse(today))
            deals->StartDealNow(DealNumber::Daily(*CivilDate::Parse(today)), true, today);
        return;
    }
    case SettingType::Statistics:
        if (auto* board = s.Find<StatisticsBoard>())
            board->Show();
        return;
    case SettingType::Speed:
    case SettingType::ReducedMotion:
    case SettingType::FourColourDeck:
    case SettingType::Contrast:
    case SettingType::InterfaceScale:
        // The five display entries share this call, with DisplayStep choosing the method.
        // UpdateText then reads the new value back through Caption and CaptionArgs.
        if (auto* display = s.Find<DisplaySettings>())
            (display->*DisplayStep(m_settingType))();
        return;
    }
}

} // namespace ms
