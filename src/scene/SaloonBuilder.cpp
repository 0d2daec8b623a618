/*
 * Lays out the room around the poker table by creating scene objects and wiring their components
 * together. BuildSaloon makes a bare anchor object for each place first, since the camera, the
 * gameplay items and the builders of the single places all take references to those anchors. Small
 * helpers create one kind of part each, a mesh, a caption, a sign or a settings plaque, and return
 * it so the caller can store a pointer in the game manager or another component.
 * BuildGameplayItems has to run earlier, because BuildSaloon takes the GameplayItems it creates.
 * The credits and the two notices lie on the canvas and hang from no place.
 */
#include "scene/SaloonBuilder.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CanvasAnchor.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/audio/MusicManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayItems.h"
#include "game/flow/LocationCard.h"
#include "game/flow/SaloonCamera.h"
#include "game/flow/Table.h"
#include "game/input/CursorNeighbours.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/progress/AchievementToast.h"
#include "game/progress/Credits.h"
#include "game/progress/SaveNotice.h"
#include "game/progress/SettingsButton.h"
#include "game/progress/SettingsManager.h"
#include "game/venues/CasinoLocationCard.h"
#include "game/venues/TarotLocationCard.h"
#include "game/venues/TarotManager.h"
#include "scene/AnimatorBoolToggle.h"
#include "scene/AudioValues.h"
#include "scene/SaloonLayout.h"
#include "scene/SceneKit.h"
#include "scene/SlotMachineBuilder.h"
#include "scene/TableLayout.h"
#include "scene/TarotTableBuilder.h"

#include <span>
#include <vector>

namespace ms {

namespace {

using Location = GameManager::Location;
using Setting = SettingsButton::SettingType;

// Signs and settings plaques both go on this layer, and both carry a box collider to match.
constexpr const char* kTappableLayer = "Tappable";
constexpr glm::vec4 kBrass{0.95f, 0.78f, 0.38f, 1.f};
constexpr glm::vec4 kCream{0.96f, 0.9f, 0.74f, 1.f};
constexpr glm::vec4 kDimCream{0.85f, 0.8f, 0.66f, 0.75f};
constexpr glm::vec4 kEngraving{0.22f, 0.13f, 0.05f, 1.f}; // dark lettering cut into brass
constexpr glm::vec4 kInk{0.12f, 0.09f, 0.06f, 1.f};       // pen on the ledger's paper
constexpr glm::vec4 kGold{0.98f, 0.8f, 0.36f, 0.9f};

// Makes a bare anchor with no mesh of its own. Parts are parented to it and positioned by offsets
// from its centre, so moving the anchor moves the whole place.
GameObject& Place(Scene& scene, const char* name, glm::vec3 centre) {
    auto& obj = scene.CreateObject(name);
    obj.localPosition = centre;
    return obj;
}

// The offset is relative to the parent; the floor passes a null parent and gives a position in the
// world instead. The renderer is returned so that callers can go on to set its material, as the
// ledger does with its paper.
MeshRenderer& Mesh(Scene& scene, const char* name, GameObject* parent, const char* kind, glm::vec3 offset,
                   glm::vec2 size) {
    auto& obj = scene.CreateObject(name, parent);
    obj.localPosition = offset;
    auto& mesh = obj.AddComponent<MeshRenderer>();
    mesh.mesh = kind;
    mesh.size = size;
    return mesh;
}

// Returns the localiser rather than the text, because callers need it to change the key, rename
// the object or reach the text through m_text. The box is 0.6 deep whatever the font size; the
// width is the caller's, usually the plate's width less a margin.
LocalizableTextMesh& Caption(Scene& scene, GameObject& parent, const char* key, glm::vec3 offset, float size,
                             glm::vec4 color, float width) {
    TextMesh& text = TableText(scene, "Caption", offset, size, color, &parent);
    text.worldSize = {width, 0.6f};
    LocalizableTextMesh& loc = Localize(text, false);
    loc.m_stringID = key;
    return loc;
}

LocationCard& Sign(Scene& scene, const char* name, GameObject& parent, glm::vec3 position, Location to,
                   const char* picture, const char* captionKey) {
    auto& obj = scene.CreateObject(name, &parent);
    obj.localPosition = position;
    obj.layer = kTappableLayer;
    auto& mesh = obj.AddComponent<MeshRenderer>();
    mesh.mesh = art::kSign;
    mesh.size = saloon::kSignSize;
    mesh.material->SetTexture(art::kMainTexProp, picture);
    // Signs lie flat, so the second component of the 2D size runs along z: 1.25 by 1.65 becomes a
    // box 1.25 wide, 0.04 thick and 1.65 deep. Swapping y and z here would stand the box upright.
    obj.AddComponent<BoxCollider>().size = {saloon::kSignSize.x, 0.04f, saloon::kSignSize.y};
    auto& sign = obj.AddComponent<LocationCard>();
    sign.m_location = to;
    Caption(scene, obj, captionKey, saloon::kSignCaptionOffset, saloon::kSignCaptionSize, kCream,
            saloon::kSignSize.x - 0.1f);
    return sign;
}

// A sign that stays shut until its place is unlocked: its animator's "Unlocked" opens it, and a note
// beside it says what it waits for.
Animator& MakeLockable(Scene& scene, LocationCard& sign) {
    // Needs a sign made by Sign, since the MeshRenderer is used without a null check. It adds an
    // Animator, so call it once for a sign.
    GameObject& obj = sign.gameObject();
    obj.GetComponent<MeshRenderer>()->material->SetFloat(art::kLockableProp, 1.f);
    auto& animator = obj.AddComponent<Animator>();
    // The note's centre is 1.05 below the sign's, past the lower edge at 1.65 / 2 = 0.825, so it
    // lies on the table and may be wider than the sign.
    LocalizableTextMesh& note = Caption(scene, obj, "LOCATION_SIGN_LOCKED", saloon::kSignLockOffset,
                                        saloon::kSignLockSize, kDimCream, 2.2f);
    note.gameObject().name = "Locked Note";
    // Inverted, so the note shows while "Unlocked" is false and goes when it turns true. The
    // toggle sits on the sign, not on the note it switches, so it doesn't depend on the note being
    // active. The parameter's spelling must match the name used by whoever sets the bool.
    auto& toggle = obj.AddComponent<AnimatorBoolToggle>();
    toggle.animator = &animator;
    toggle.parameter = "Unlocked";
    toggle.target = &note.gameObject();
    toggle.invert = true;
    return animator;
}

// The look of a sign that waits for an invitation: shut until its animator's "Unlocked".
template <class Look> Look& LockedUntilInvited(Scene& scene, LocationCard& sign) {
    // Look can be any component with an m_animator that takes an Animator pointer; no common base
    // is needed. It joins the LocationCard on the sign's object, so the card handles the
    // destination and the look handles the lock.
    auto& look = sign.gameObject().AddComponent<Look>();
    look.m_animator = &MakeLockable(scene, sign);
    return look;
}

// Hands the game manager its four signs on the bar. The two places that wait for an invitation
// give it two pointers each, the LocationCard and the look that drives its lock. The neighbour
// links come last because they need all four signs to exist.
void BuildBar(Scene& scene, GameManager& gm, GameObject& bar) {
    Mesh(scene, "Back Bar", &bar, art::kBackBar, saloon::kBackBarOffset, saloon::kBackBarSize);
    Mesh(scene, "Counter", &bar, art::kCounter, saloon::kCounterOffset, saloon::kCounterSize);
    for (float x : saloon::kStoolXs)
        Mesh(scene, "Stool", &bar, art::kStool, {x, 0.02f, saloon::kStoolDepth}, saloon::kStoolSize);
    gm.m_playButton = &Sign(scene, "Table Sign", bar, saloon::kBarTableSign, Location::Table, art::kSignTable,
                            "LOCATION_SIGN_TABLE");
    gm.m_settingsButton = &Sign(scene, "Settings Sign", bar, saloon::kBarSettingsSign, Location::Settings,
                                art::kSignSettings, "LOCATION_SIGN_SETTINGS");
    LocationCard& tarot = Sign(scene, "Tarot Sign", bar, saloon::kBarTarotSign, Location::Tarot,
                               art::kSignTarot, "LOCATION_SIGN_TAROT");
    gm.m_tarotButton = &tarot;
    gm.m_tarotLocationCard = &LockedUntilInvited<TarotLocationCard>(scene, tarot);
    LocationCard& casino = Sign(scene, "Casino Sign", bar, saloon::kBarCasinoSign, Location::Casino,
                                art::kSignCasino, "LOCATION_SIGN_CASINO");
    gm.m_casinoButton = &casino;
    gm.m_casinoLocationCard = &LockedUntilInvited<CasinoLocationCard>(scene, casino);
    // Cursor neighbours along the bar: tarot, table, settings, casino.
    tarot.m_rightTappable = &gm.m_playButton->gameObject();
    // Each link is set from both sides, so a new sign in the row means changing the pointers of
    // the signs on either side of it. The tarot sign gets no left neighbour and the casino sign no
    // right one, so the chain doesn't wrap round.
    gm.m_playButton->m_leftTappable = &tarot.gameObject();
    gm.m_playButton->m_rightTappable = &gm.m_settingsButton->gameObject();
    gm.m_settingsButton->m_leftTappable = &gm.m_playButton->gameObject();
    gm.m_settingsButton->m_rightTappable = &casino.gameObject();
    casino.m_leftTappable = &gm.m_settingsButton->gameObject();
}

// The reader is built before the sign so that the two can be linked to each other. The sign leads
// to Location::Shop, which is the bar.
void BuildTarotTable(Scene& scene, GameManager& gm, GameObject& place, GameObject& camera) {
    Mesh(scene, "Tarot Table", &place, art::kTarotCloth, saloon::kTarotTableOffset, saloon::kTarotTableSize);
    TarotManager& reader = BuildTarotReader(scene, place, camera);
    gm.m_leaveTarotButton = &Sign(scene, "Leave Tarot Sign", place, saloon::kTarotLeaveSign, Location::Shop,
                                  art::kSignBar, "LOCATION_SIGN_SHOP");
    // The cursor goes from the way out to her card, and back: no search from her card finds the sign.
    gm.m_leaveTarotButton->m_leftTappable = &reader.gameObject();
    // A LocationCard has neighbour fields of its own; the reader's object gets its link from a
    // separate component. The directions follow the layout, with the card at x -0.6 and the sign
    // at x 6.6.
    reader.gameObject().AddComponent<CursorNeighbours>().m_right = &gm.m_leaveTarotButton->gameObject();
}

void BuildCasinoTable(Scene& scene, GameObject& place) {
    Mesh(scene, "Casino Felt", &place, art::kCasinoFelt, {0.f, 0.f, 0.f}, layout::kFeltSize);
    // The rail has the felt's full size, so it is raised by 0.001 to keep the two surfaces out of
    // the same plane. The settings desk does the same.
    Mesh(scene, "Casino Rail", &place, art::kRail, {0.f, 0.001f, 0.f}, layout::kFeltSize);
    Caption(scene, place, "LOCATION_CASINO_LETTERING", saloon::kCasinoLetteringOffset,
            saloon::kCasinoLetteringSize, kGold, 6.f)
        .gameObject()
        .name = "Lettering";
    BuildSlotMachine(scene, place);
}

// Sets no position: the entry stays at the panel's origin, and the SettingsManager is given the
// columns together with a start offset and a step to lay them out by.
SettingsButton& Entry(Scene& scene, GameObject& panel, const char* name, Setting type,
                      const char* fixedCaption) {
    auto& obj = scene.CreateObject(name, &panel);
    obj.layer = kTappableLayer;
    auto& mesh = obj.AddComponent<MeshRenderer>();
    mesh.mesh = art::kPlaque;
    mesh.size = saloon::kPlaqueSize;
    // One flag drives both the plate's material and the caption's colour, so the two can't
    // disagree.
    const bool danger = type == Setting::ResetProgress;
    if (danger)
        mesh.material->SetFloat(art::kDangerProp, 1.f);
    obj.AddComponent<BoxCollider>().size = {saloon::kPlaqueSize.x, 0.04f, saloon::kPlaqueSize.y};
    auto& entry = obj.AddComponent<SettingsButton>();
    entry.m_settingType = type;
    // The same key goes to the entry and to the caption below, so the plaque has a text from the
    // start. For a switch, such as music, it names one of its states.
    entry.m_fixedCaption = fixedCaption;
    entry.m_text = &Caption(scene, obj, fixedCaption, {0.f, 0.004f, 0.f}, saloon::kPlaqueTextSize,
                            danger ? kCream : kEngraving, saloon::kPlaqueSize.x - 0.3f);
    // A long caption (a deal number, another language's words) shrinks to its plate.
    if (entry.m_text->m_text)
        entry.m_text->m_text->autoSize = true;
    return entry;
}

void BuildLedger(Scene& scene, GameObject& place) {
    auto& ledger =
        Mesh(scene, "Achievement Ledger", &place, art::kSprite, saloon::kLedgerOffset, saloon::kLedgerSize);
    ledger.material->SetTexture(art::kMainTexProp, art::kSheetPaper);
    GameObject& obj = ledger.gameObject();
    auto& list = obj.AddComponent<AchievementList>();
    list.m_title = &Caption(scene, obj, "ACHIEVEMENTS_LIST_TITLE", saloon::kLedgerTitleOffset,
                            saloon::kLedgerTitleSize, kInk, saloon::kLedgerSize.x - 0.4f);
    // Columns are the outer loop, so the lines run down the left column before the right, and line
    // index is c * 16 + r. Index 17 is column 1, row 1, at x -1.625 + 3.25 = 1.625 and z 2.0 - 0.3
    // = 1.7. Swapping the loops would make the list read across the paper.
    for (int c = 0; c < saloon::kLedgerColumns; ++c)
        for (int r = 0; r < saloon::kLedgerRows; ++r) {
            const glm::vec3 at =
                saloon::kLedgerFirstLine + glm::vec3(static_cast<float>(c) * saloon::kLedgerColumnWidth, 0.f,
                                                     -static_cast<float>(r) * saloon::kLedgerLineSpacing);
            TextMesh& line = TableText(scene, "Line", at, saloon::kLedgerLineSize, kInk, &obj);
            line.font = art::kFontHand;
            line.alignment = TextMesh::Align::Left;
            line.wrap = false;
            line.richText = false;
            // The box is 3.25 - 0.2 = 3.05 wide, which leaves a gutter of 0.2 between the columns.
            // Centred at -1.625, the left column starts at x -3.15, inside the paper's edge at
            // -3.45.
            line.worldSize = {saloon::kLedgerColumnWidth - 0.2f, saloon::kLedgerLineSpacing};
            // The lines get no key here; the list holds them as 32 slots to be filled later.
            list.m_lines.push_back(&Localize(line, false));
        }
    // Lies at z 0.6, among the rows (row 4 is at 0.8, row 5 at 0.5), so it would overlap the
    // titles if both were shown.
    list.m_empty = &Caption(scene, obj, "ACHIEVEMENTS_LIST_EMPTY", saloon::kLedgerEmptyOffset,
                            saloon::kLedgerLineSize, kInk, saloon::kLedgerSize.x - 0.8f);
}

// One row of a settings table: the object's name, what the entry does and the key of its first
// caption. Plain pointers to literals let the tables be constexpr.
struct SettingsEntry {
    const char* name;
    Setting type;
    const char* caption;
};

// A column of the settings table: its header, then its entries top to bottom, into `elements`.
void SettingsColumn(Scene& scene, GameManager& gm, GameObject& panel, const char* headerKey,
                    std::span<const SettingsEntry> entries, std::vector<GameObject*>& elements) {
    // The header goes into the list first, so it takes the top row and the entries follow in the
    // order of their table. It has no SettingsButton, so code that walks the list must allow for
    // that.
    LocalizableTextMesh& header =
        Caption(scene, panel, headerKey, {0.f, 0.004f, 0.f}, saloon::kSettingsHeaderTextSize, kBrass,
                saloon::kSettingsHeaderSize.x);
    header.gameObject().name = "Header";
    elements.push_back(&header.gameObject());
    for (const SettingsEntry& e : entries) {
        SettingsButton& entry = Entry(scene, panel, e.name, e.type, e.caption);
        elements.push_back(&entry.gameObject());
        // Both columns append to the same list, so the game manager ends up with the sixteen
        // entries in one sequence, while the manager of the table keeps its columns apart.
        gm.m_settingsButtons.push_back(&entry);
    }
}

void BuildSettingsTable(Scene& scene, GameManager& gm, GameObject& place) {
    Mesh(scene, "Settings Desk", &place, art::kDesk, {0.f, 0.f, 0.f}, saloon::kDeskSize);
    Mesh(scene, "Desk Rail", &place, art::kRail, {0.f, 0.001f, 0.f}, saloon::kDeskSize);
    auto& panel = scene.CreateObject("Settings Panel", &place);
    panel.localPosition = saloon::kSettingsPanelOffset;
    // One manager on the first panel looks after both columns: m_elements for this panel,
    // m_secondColumn for the other. Its offsets apply to rows 0.68 apart, which leaves 0.14
    // between plaques 0.54 deep.
    auto& manager = panel.AddComponent<SettingsManager>();
    manager.m_startOffset = saloon::kSettingsStartOffset;
    manager.m_deltaOffset = saloon::kSettingsDeltaOffset;
    manager.m_makerPage = saloon::kMakerPage;
    static constexpr SettingsEntry kEntries[] = {
        {"Music", Setting::Music, "SETTINGS_MUSIC_ON"},
        {"Sound Effects", Setting::SFX, "SETTINGS_SFX_ON"},
        {"Vibration", Setting::Vibration, "SETTINGS_VIBRATION_OFF"},
        {"Reset Progress", Setting::ResetProgress, "SETTINGS_DELETE_PROGRESS_BUTTON_TEXT"},
        {"Credits", Setting::Credits, "SETTINGS_CREDITS"},
        {"Language", Setting::Language, "SETTINGS_LANGUAGE"},
        {"Maker", Setting::Ostrel, "SETTINGS_OSTREL"},
        {"Quit", Setting::Quit, "SETTINGS_QUIT"},
    };
    SettingsColumn(scene, gm, panel, "SETTINGS_TITLE", kEntries, manager.m_elements);
    // Finds the vibration and quit entries by type, so reordering the table above doesn't disturb
    // them. The header yields null and is skipped. This must follow the call that fills
    // m_elements, and both entries must stay in the first column, since the second isn't searched.
    for (GameObject* element : manager.m_elements)
        if (auto* entry = element->GetComponent<SettingsButton>()) {
            if (entry->m_settingType == Setting::Vibration)
                manager.m_vibration = element;
            if (entry->m_settingType == Setting::Quit)
                manager.m_quit = element;
        }
    // The deals, the statistics and how the game moves and looks.
    auto& second = scene.CreateObject("Settings Panel Deals", &place);
    // The second panel stands 3.9 units to the right of the first (-5.95 to -2.05), so plaques 3.7
    // wide keep a gap of 0.2.
    second.localPosition = saloon::kSettingsSecondPanelOffset;
    static constexpr SettingsEntry kSecondEntries[] = {
        {"Deal Number", Setting::DealNumber, "SETTINGS_DEAL_NUMBER_NONE"},
        {"Daily Deal", Setting::DailyDeal, "SETTINGS_DAILY_DEAL"},
        {"Statistics", Setting::Statistics, "SETTINGS_STATISTICS"},
        {"Speed", Setting::Speed, "SETTINGS_SPEED_1X"},
        {"Reduced Motion", Setting::ReducedMotion, "SETTINGS_REDUCED_MOTION_OFF"},
        {"Four-Colour Deck", Setting::FourColourDeck, "SETTINGS_FOUR_COLOUR_OFF"},
        {"Contrast", Setting::Contrast, "SETTINGS_CONTRAST_NORMAL"},
        {"Interface Scale", Setting::InterfaceScale, "SETTINGS_INTERFACE_SCALE"},
    };
    SettingsColumn(scene, gm, second, "SETTINGS_PLAY_TITLE", kSecondEntries, manager.m_secondColumn);
    BuildLedger(scene, place);
    LocationCard& leave = Sign(scene, "Leave Settings Sign", place, saloon::kSettingsLeaveSign,
                               Location::Table, art::kSignBack, "LOCATION_SIGN_BACK");
    gm.m_leaveSettingsButton = &leave;
    // The text is left to the VersionText component on the place. The box is 1.6 wide around x
    // 7.6, so it ends at 8.4, inside the desk's edge at 8.9.
    TextMesh& version =
        TableText(scene, "Version", saloon::kVersionOffset, saloon::kVersionTextSize, kDimCream, &place);
    version.font = art::kFontDefault;
    version.worldSize = {1.6f, 0.4f};
    place.AddComponent<VersionText>().m_text = &version;
}

void BuildCredits(Scene& scene) {
    auto& backdrop =
        CanvasObject(scene, "Credits", {UIRect::kCanvasWidth * 0.5f, UIRect::kCanvasHeight * 0.5f},
                     {UIRect::kCanvasWidth, UIRect::kCanvasHeight});
    auto& backdropRect = *backdrop.GetComponent<UIRect>();
    // The backdrop covers the full canvas and takes the pointer, so presses don't reach what lies
    // behind it. Its sort order of 20 puts it over the achievement and save notices, which use 10.
    backdropRect.blocksPointer = true;
    backdropRect.sortOrder = 20;
    backdrop.AddComponent<Image>().color = saloon::kCreditsBackdrop;
    auto& panel = CanvasObject(scene, "Credits Panel", {0.f, 0.f}, saloon::kCreditsPanelSize, &backdrop);
    panel.AddComponent<Image>().sprite = art::kPanel;
    // Canvas positions are centres measured from the parent's centre, with y growing downwards.
    // For a panel 640 high the top edge is -320, and -top is the bottom edge.
    const float top = -saloon::kCreditsPanelSize.y * 0.5f;
    auto& title =
        CanvasObject(scene, "Title", {0.f, top + 62.f}, {saloon::kCreditsPanelSize.x - 60.f, 70.f}, &panel);
    TextMesh& titleText = CanvasText(title, saloon::kCreditsTitleSize, kBrass);
    titleText.font = art::kFontTitle;
    Localize(titleText, true).m_stringID = "CREDITS_TITLE";
    const char* lines[] = {"CREDITS_MADE_BY", "CREDITS_ART", "CREDITS_FONTS", "CREDITS_LIBRARIES",
                           "CREDITS_THANKS"};
    // The five lines are centred at -170, -82, 6, 94 and 182. Each is 80 high in a step of 88, so
    // the last ends at 222, above the closing hint, which starts at 260. A sixth line would be
    // centred at 270 and run into the hint.
    float y = top + 150.f;
    for (const char* key : lines) {
        auto& line = CanvasObject(scene, key, {0.f, y}, {saloon::kCreditsPanelSize.x - 90.f, 80.f}, &panel);
        Localize(CanvasText(line, saloon::kCreditsTextSize, kCream), true).m_stringID = key;
        y += 88.f;
    }
    auto& close =
        CanvasObject(scene, "Close", {0.f, -top - 40.f}, {saloon::kCreditsPanelSize.x - 60.f, 40.f}, &panel);
    Localize(CanvasText(close, saloon::kCreditsTextSize * 0.8f, kDimCream), true).m_stringID =
        "CREDITS_CLOSE";
    auto& credits = backdrop.AddComponent<Credits>();
    credits.m_animator = &backdrop.AddComponent<Animator>();
    // The panel to show and hide is the full backdrop, not the child named "Credits Panel"; hiding
    // the child alone would leave the dimmed, pointer-blocking layer up.
    credits.m_panel = &backdrop;
    credits.m_closeHint = &close;
    backdrop.SetActive(false);
}

// The component sits on a holder that stays active while the panel below it is switched off, so
// hiding the notice doesn't switch off the code that has to show it again.
void BuildToast(Scene& scene) {
    auto& holder = scene.CreateObject("Achievement Toast");
    auto& panel = CanvasObject(scene, "Toast Panel", saloon::kToastPosition, saloon::kToastSize, &holder);
    panel.GetComponent<UIRect>()->sortOrder = 10;
    panel.AddComponent<Image>().sprite = art::kPanel;
    // Inside the panel's 92 pixels, the heading covers -36 to -8 and the title -6 to 34, so the
    // two don't overlap.
    auto& heading = CanvasObject(scene, "Heading", {0.f, -22.f}, {saloon::kToastSize.x - 40.f, 28.f}, &panel);
    Localize(CanvasText(heading, saloon::kToastHeadingSize, kBrass), true).m_stringID =
        "ACHIEVEMENT_TOAST_HEADING";
    auto& title = CanvasObject(scene, "Title", {0.f, 14.f}, {saloon::kToastSize.x - 40.f, 40.f}, &panel);
    TextMesh& titleText = CanvasText(title, saloon::kToastTitleSize, kCream);
    titleText.font = art::kFontTitle;
    auto& toast = holder.AddComponent<AchievementToast>();
    toast.m_panel = &panel;
    // No key is set here, unlike the heading: the title changes with the achievement, so the toast
    // gets the localiser to fill in.
    toast.m_title = &Localize(titleText, true);
    toast.m_showSeconds = saloon::kToastSeconds;
    panel.SetActive(false);
}

// Split into an active holder and a hidden panel for the same reason as the achievement toast.
void BuildSaveNotice(Scene& scene) {
    auto& holder = scene.CreateObject("Save Notice");
    auto& panel = CanvasObject(scene, "Save Notice Panel", saloon::kSaveNoticePosition,
                               saloon::kSaveNoticeSize, &holder);
    panel.GetComponent<UIRect>()->sortOrder = 10;
    panel.AddComponent<Image>().sprite = art::kPanel;
    auto& cause = CanvasObject(scene, "Cause", {0.f, 0.f},
                               {saloon::kSaveNoticeSize.x - 40.f, saloon::kSaveNoticeSize.y - 16.f}, &panel);
    TextMesh& causeMesh = CanvasText(cause, saloon::kSaveNoticeTextSize, kCream);
    // Causes differ in length from one language to another, so the text may shrink to its box of
    // 820 by 68 pixels.
    causeMesh.autoSize = true;
    LocalizableTextMesh& causeText = Localize(causeMesh, true);
    auto& notice = holder.AddComponent<SaveNotice>();
    notice.m_panel = &panel;
    notice.m_text = &causeText;
    notice.m_showSeconds = saloon::kSaveNoticeSeconds;
    panel.SetActive(false);
}

} // namespace

// The returned pointers are for the other builders to parent their objects to; the scene creates
// the objects. The stack and the runes have fields of their own in GameplayItems, while the deal
// area joins its list of table objects.
GameplayHolders BuildGameplayItems(Scene& scene) {
    GameplayHolders h;
    auto& root = scene.CreateObject("Gameplay Items");
    h.items = &root.AddComponent<GameplayItems>();
    h.stack = &scene.CreateObject("Stack", &root);
    h.dealArea = &scene.CreateObject("Deal Area", &root);
    h.runes = &scene.CreateObject("Runes", &root);
    h.items->m_stack = h.stack;
    h.items->m_runeManager = h.runes;
    h.items->m_tableObjects.push_back(h.dealArea);
    return h;
}

namespace {

// The music's player starts on the table's track, silent and paused: the save file's music switch
// fades it in once the file is read.
void BuildMusic(GameObject& obj) {
    auto& music = obj.AddComponent<MusicManager>();
    auto& source = obj.AddComponent<AudioSource>();
    source.isMusic = true;
    source.loop = true;
    source.volume = 0.f;
    music.m_audioSource = &source;
    // Filled before Track is called below, so the lookup has a list to pick the first clip from.
    music.m_musicTracks.assign(audiovalues::kMusicTracks.begin(), audiovalues::kMusicTracks.end());
    music.m_maxVolume = audiovalues::kMusicMaxVolume;
    music.m_rampDelta = audiovalues::kMusicRampDelta;
    source.clip = music.Track(MusicManager::MusicType::Normal);
}

} // namespace

void BuildSaloon(Scene& scene, GameManager& gm, GameplayItems& items, GameObject& camera) {
    // The floor lies at y -0.05, beneath the tables at 0, and belongs to no place.
    Mesh(scene, "Saloon Floor", nullptr, art::kFloor, saloon::kFloorPosition, saloon::kFloorSize);
    auto& saloonObj = scene.CreateObject("Saloon");
    auto& table = saloonObj.AddComponent<Table>();
    table.m_animator = &saloonObj.AddComponent<Animator>();
    gm.m_table = &table;
    BuildMusic(saloonObj);

    GameObject& pokerTable = Place(scene, "Poker Table Place", {0.f, 0.f, 0.f});
    GameObject& bar = Place(scene, "Bar", saloon::kBarCentre);
    GameObject& tarot = Place(scene, "Tarot Reader", saloon::kTarotCentre);
    GameObject& settings = Place(scene, "Settings Table", saloon::kSettingsCentre);
    GameObject& casino = Place(scene, "Casino Table", saloon::kCasinoCentre);

    // Uses the camera's existing SaloonCamera if it has one, so the camera never ends up with two
    // rigs from this call. The settings below are applied either way.
    auto* found = camera.GetComponent<SaloonCamera>();
    auto& rig = found ? *found : camera.AddComponent<SaloonCamera>();
    rig.m_table = &table;
    // The rig gets the anchors themselves rather than copies of their positions, so it can read
    // where a place stands now.
    rig.m_places = {&pokerTable, &bar, &tarot, &settings, &casino};
    rig.m_glideSeconds = saloon::kGlideSeconds;

    // The table's printed interface starts at the poker table.
    for (CanvasAnchor* canvas : items.m_tableCanvases)
        if (canvas)
            canvas->anchor = &pokerTable;
    // The roots the gameplay items can refer to when the game changes tables. The bar and the
    // tarot reader aren't among them.
    items.m_basicTableRoot = &pokerTable;
    items.m_casinoTableRoot = &casino;
    items.m_settingsTableRoot = &settings;
    // Parented to the gameplay items, not to the poker table's anchor, so it moves with them. The
    // items get its object and the game manager its LocationCard, two views of the same sign.
    LocationCard& shopSign = Sign(scene, "Shop Sign", items.gameObject(), saloon::kTableShopSign,
                                  Location::Shop, art::kSignBar, "LOCATION_SIGN_SHOP");
    items.m_shopButton = &shopSign.gameObject();
    gm.m_shopButton = &shopSign;

    // These run after the anchors exist and fill in the game manager's remaining buttons. The last
    // three take just the scene, since they live on the canvas.
    BuildBar(scene, gm, bar);
    BuildTarotTable(scene, gm, tarot, camera);
    BuildCasinoTable(scene, casino);
    BuildSettingsTable(scene, gm, settings);
    BuildCredits(scene);
    BuildToast(scene);
    BuildSaveNotice(scene);
}

} // namespace ms
