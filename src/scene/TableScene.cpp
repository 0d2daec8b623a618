#include "scene/TableScene.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CanvasAnchor.h"
#include "engine/MeshRenderer.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/audio/SFX.h"
#include "game/boss/Boss.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/dialogue/DialogueHelpPrompt.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/PortraitAnimator.h"
#include "game/dialogue/TapAndHoldDialogue.h"
#include "game/dialogue/TapThroughTutorial.h"
#include "game/dialogue/TutorialManager.h"
#include "game/economy/Bank.h"
#include "game/economy/TableVisualObject.h"
#include "game/flow/CameraShake.h"
#include "game/flow/ChallengeCard.h"
#include "game/flow/EndGameButton.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverBanner.h"
#include "game/flow/GameplayItems.h"
#include "game/flow/InGameText.h"
#include "game/flow/LocationCard.h"
#include "game/flow/SaloonCamera.h"
#include "game/input/CardCollider.h"
#include "game/input/CursorManager.h"
#include "game/input/DealButtonState.h"
#include "game/input/DealHitTarget.h"
#include "game/input/HoverTracker.h"
#include "game/input/InputManager.h"
#include "game/input/KeyboardShortcuts.h"
#include "game/input/PlimsyCube.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/Player.h"
#include "game/runes/Rune.h"
#include "game/runes/RuneManager.h"
#include "game/scoring/AnimatedNumberText.h"
#include "game/scoring/ScoreSheet.h"
#include "scene/AnimatorBoolSlide.h"
#include "scene/AnimatorBoolToggle.h"
#include "scene/AudioValues.h"
#include "scene/BossBuilder.h"
#include "scene/BossLayout.h"
#include "scene/CardTemplates.h"
#include "scene/CoinBuilder.h"
#include "scene/ExtrasBuilder.h"
#include "scene/RuneArrangement.h"
#include "scene/RuneValues.h"
#include "scene/SaloonBuilder.h"
#include "scene/SaloonLayout.h"
#include "scene/SceneKit.h"
#include "scene/ScoreSheetBuilder.h"
#include "scene/ScoreSheetValues.h"
#include "scene/ShopCounterBuilder.h"
#include "scene/TableItemsBuilder.h"
#include "scene/TableLayout.h"
#include "scene/TableOrientation.h"

#include <array>
#include <optional>
#include <string>

namespace ms {

namespace {

constexpr const char* kTappableLayer = "Tappable";
constexpr glm::vec4 kInk{0.96f, 0.9f, 0.74f, 1.f}; // cream lettering on the felt
constexpr glm::vec4 kBrass{0.95f, 0.78f, 0.38f, 1.f};
constexpr glm::vec4 kDimInk{0.93f, 0.88f, 0.74f, 1.f}; // small lettering, still clear on a phone
constexpr float kTableTextSize = 30.f;
constexpr float kSmallTableTextSize = 28.f;

GameObject& BuildCamera(Scene& scene) {
    auto& cam = scene.CreateObject("Main Camera");
    cam.localPosition = layout::kCameraPosition;
    cam.AddComponent<Camera>().orthographicSize = layout::kCameraOrthographicSize;
    // Moves the camera before anything that follows it on screen updates.
    cam.AddComponent<SaloonCamera>();
    // The boss fight blinks the eyes behind it and jolts it.
    cam.AddComponent<Animator>();
    cam.AddComponent<CameraShake>();
    return cam;
}

void BuildTable(Scene& scene) {
    auto& felt = scene.CreateObject("poker table");
    felt.localPosition = layout::kFeltPosition;
    auto& mesh = felt.AddComponent<MeshRenderer>();
    mesh.mesh = art::kFelt;
    mesh.size = layout::kFeltSize;
    // Taps on the bare felt make the table's own sound.
    felt.AddComponent<BoxCollider>().size = {layout::kFeltSize.x, 0.001f, layout::kFeltSize.y};
    auto& rail = scene.CreateObject("Rail", &felt);
    auto& railMesh = rail.AddComponent<MeshRenderer>();
    railMesh.mesh = art::kRail;
    railMesh.size = layout::kFeltSize;
}

AudioSource* EffectSource(Scene& scene, GameObject& parent, const char* clip) {
    auto& obj = scene.CreateObject(clip, &parent);
    auto& source = obj.AddComponent<AudioSource>();
    source.clip = clip;
    return &source;
}

// Managers register themselves in Awake, which runs once the whole table is built; until then the
// builders pass them around directly.
struct Managers {
    GameManager* gm = nullptr;
    Player* player = nullptr;
    CursorManager* cursor = nullptr;
    DialogueManager* dialogue = nullptr;
    TutorialManager* tutorial = nullptr;
    DebugBoss* flow = nullptr;
    Boss* boss = nullptr;
    Animator* interface = nullptr; // the table's interface animator
};

Managers BuildManagers(Scene& scene) {
    Managers m;
    auto& game = scene.CreateObject("Game");
    m.player = &game.AddComponent<Player>();
    auto& loc = game.AddComponent<LocalizationManager>();
    // The Latin languages draw in each text's own face; Japanese and Chinese in their own.
    loc.m_Japanese = loc.m_JapaneseUI = art::kFontJapanese;
    loc.m_Chinese = loc.m_ChineseUI = art::kFontChinese;
    game.AddComponent<AchievementManager>();
    m.tutorial = &game.AddComponent<TutorialManager>();
    m.flow = &game.AddComponent<DebugBoss>();
    m.boss = &game.AddComponent<Boss>();
    m.dialogue = &game.AddComponent<DialogueManager>();
    game.AddComponent<DialogueBankManager>();
    m.cursor = &game.AddComponent<CursorManager>();
    game.AddComponent<InputManager>();
    game.AddComponent<HoverTracker>();
    game.AddComponent<KeyboardShortcuts>();
    auto& gm = game.AddComponent<GameManager>();
    m.gm = &gm;
    gm.m_animator = &game.AddComponent<Animator>();
    gm.m_audioSource = &game.AddComponent<AudioSource>();
    m.interface = &scene.CreateObject("Interface", &game).AddComponent<Animator>();
    m.tutorial->m_animator = m.interface;
    gm.m_chipPickup = audiovalues::kChipPickup;

    auto& sfxObj = scene.CreateObject("SFX", &game);
    auto& sfx = sfxObj.AddComponent<SFX>();
    sfx.m_tap = EffectSource(scene, sfxObj, audiovalues::kTap);
    sfx.m_pianoGlitch = EffectSource(scene, sfxObj, audiovalues::kPianoGlitch);
    sfx.m_chip = EffectSource(scene, sfxObj, audiovalues::kChip);
    sfx.m_shuffle = EffectSource(scene, sfxObj, audiovalues::kShuffle);
    sfx.m_steps = EffectSource(scene, sfxObj, audiovalues::kSteps);
    sfx.m_bossDamage = EffectSource(scene, sfxObj, audiovalues::kBossDamage);
    sfx.m_playerDamage = EffectSource(scene, sfxObj, audiovalues::kPlayerDamage);
    sfx.m_flame = EffectSource(scene, sfxObj, audiovalues::kFlame);
    return m;
}

void BuildDealTarget(Scene& scene, GameManager& gm, CursorManager& cursor, GameObject* parent,
                     Animator& interface) {
    auto& obj = scene.CreateObject("Deal Target", parent);
    obj.localPosition = layout::kDealTargetPosition;
    obj.layer = kTappableLayer;
    auto& mesh = obj.AddComponent<MeshRenderer>();
    mesh.mesh = art::kDealTarget;
    mesh.size = layout::kDealTargetSize;
    obj.AddComponent<BoxCollider>().size = {layout::kDealTargetSize.x, 0.05f, layout::kDealTargetSize.y};
    auto& target = obj.AddComponent<DealHitTarget>();
    cursor.m_dealHitTarget = &target;

    auto& label = scene.CreateObject("Deal Label", &obj);
    label.localPosition = layout::kDealLabelOffset;
    auto& text = label.AddComponent<TextMesh>();
    text.font = art::kFontTitle;
    text.fontSize = kTableTextSize;
    text.color = {0.3f, 0.17f, 0.05f, 1.f};
    // Two short lines fit the button's face: "WRITE A / ROW".
    text.worldSize = layout::kDealLabelSize;
    text.autoSize = true;
    auto& state = obj.AddComponent<DealButtonState>();
    state.m_label = &Localize(text, false);
    state.m_label->m_stringID = DealButtonState::kDealKey;
    state.m_animator = &obj.AddComponent<Animator>();

    // The counters sit in holders of their own: the boss fight puts them away without touching what
    // shows or hides the counters themselves.
    auto& dealCounters = scene.CreateObject("Deal Counters", parent);
    auto& deals =
        TableText(scene, "Deals Left", layout::kDealsLeftTextPosition, kTableTextSize, kBrass, &dealCounters);
    gm.m_drawsLeftText = &Localize(deals, false);
    // The count comes on once the opening is over (in the guided hand, once it has been explained).
    auto& dealsShown = scene.CreateObject("Deals Left Shown").AddComponent<AnimatorBoolToggle>();
    dealsShown.animator = &interface;
    dealsShown.parameter = art::kShowDealsLeftParam;
    dealsShown.target = &deals.gameObject();
    deals.gameObject().SetActive(false);
    auto& cardsLeft = TableText(scene, "Cards Left", layout::kCardsLeftTextPosition, kSmallTableTextSize,
                                kDimInk, &scene.CreateObject("Pile Counters", parent));
    cardsLeft.font = art::kFontDefault;
    cardsLeft.autoSize = true; // a longer translation shrinks a little rather than run off its box
    gm.m_cardsLeftText = &Localize(cardsLeft, false);
    // The guided hand's pile holds its fixed cards twice over; a newcomer need not count it.
    auto& cardsShown = scene.CreateObject("Cards Left Shown").AddComponent<AnimatorBoolToggle>();
    cardsShown.animator = &interface;
    cardsShown.parameter = art::kIntroIdleParam;
    cardsShown.invert = true;
    cardsShown.alsoShownBy = art::kShowScoreSheetParam;
    cardsShown.target = &cardsLeft.gameObject();
}

void BuildChallenges(Scene& scene, GameManager& gm, const Template& cardTemplate) {
    auto& holder = scene.CreateObject("Tracked Challenge");
    holder.localPosition = layout::kChallengeCardPosition;
    auto& challenge = holder.AddComponent<ChallengeCard>();
    challenge.m_animator = &holder.AddComponent<Animator>();
    GameObject& cardObj = scene.Instantiate(cardTemplate, &holder, "Challenge Card");
    challenge.m_card = cardObj.GetComponent<Card>();
    if (auto* collider = cardObj.GetComponentInChildren<CardCollider>(true))
        collider->m_challengeCard = &challenge;
    auto& toggle = holder.AddComponent<AnimatorBoolToggle>();
    toggle.animator = challenge.m_animator;
    toggle.parameter = art::kIdleShowParam;
    toggle.target = &cardObj;
    cardObj.SetActive(false);
    gm.m_trackedChallengeCard = &challenge;

    auto& tokens = scene.CreateObject("Challenge Tokens");
    for (int i = 0; i < 5; ++i) {
        auto& token = scene.CreateObject("Challenge Token " + std::to_string(i), &tokens);
        token.localPosition = layout::kChallengeTokenPosition;
        auto& mesh = token.AddComponent<MeshRenderer>();
        mesh.mesh = art::kChallengeToken;
        mesh.size = {layout::kChallengeTokenSize, layout::kChallengeTokenSize};
        mesh.material->SetTexture(art::kMainTexProp, art::ChallengeTokenTexture(i));
        token.SetActive(false);
        gm.m_challengeChips.push_back(&token);
    }
}

void BuildCube(Scene& scene) {
    auto& cube = scene.CreateObject("Plimsy Cube");
    cube.localPosition = layout::kCubePosition;
    cube.layer = kTappableLayer;
    auto& mesh = cube.AddComponent<MeshRenderer>();
    mesh.mesh = art::kCube;
    mesh.size = {layout::kCubeSize, layout::kCubeSize};
    cube.AddComponent<BoxCollider>().size = {layout::kCubeSize, layout::kCubeSize, layout::kCubeSize};
    auto& plimsy = cube.AddComponent<PlimsyCube>();
    plimsy.m_audioSource = &cube.AddComponent<AudioSource>();
    plimsy.m_audioSource->clip = audiovalues::kCube;
}

// The rune names under their stones.
constexpr std::array<const char*, Rune::kModifierCount> kRuneNameKeys{
    "RUNE_NAME_REDRAW", "RUNE_NAME_RAISE", "RUNE_NAME_LOWER",
    "RUNE_NAME_JOIN",   "RUNE_NAME_SPLIT", "RUNE_NAME_SUIT",
};

void BuildRunes(Scene& scene, GameObject* parent) {
    auto& group = scene.CreateObject("Runes", parent);
    group.localPosition = runevalues::kGroupPosition;
    auto& manager = group.AddComponent<RuneManager>();
    manager.m_animator = &group.AddComponent<Animator>();
    // The group's animation runs only while the runes change arrangement.
    manager.m_animator->SetEnabled(false);
    auto& arrangement = group.AddComponent<RuneArrangement>();
    arrangement.animator = manager.m_animator;
    arrangement.tablePositions = runevalues::kTablePositions;
    arrangement.bossPositions = runevalues::kBossPositions;
    arrangement.speed = runevalues::kArrangeSpeed;

    std::array<Rune*, Rune::kModifierCount> runes{};
    for (int32_t i = 0; i < Rune::kModifierCount; ++i) {
        const auto modifier = static_cast<Rune::Modifiers>(i);
        const auto index = static_cast<size_t>(i);
        auto& obj = scene.CreateObject(std::string(Rune::ModifierName(modifier)) + " Rune", &group);
        obj.localPosition = runevalues::kTablePositions[index];
        obj.layer = kTappableLayer;
        auto& mesh = obj.AddComponent<MeshRenderer>();
        mesh.mesh = art::kRune;
        mesh.size = {runevalues::kRuneSize, runevalues::kRuneSize};
        mesh.material->SetTexture(art::kMainTexProp, art::RuneTexture(i));
        obj.AddComponent<BoxCollider>().size = {runevalues::kRuneSize, runevalues::kColliderThickness,
                                                runevalues::kRuneSize};
        auto& rune = obj.AddComponent<Rune>();
        rune.Modifier = modifier;
        rune.m_animator = &obj.AddComponent<Animator>();
        runes[index] = &rune;
        arrangement.runes[index] = &obj;

        auto& label = scene.CreateObject("Name", &obj);
        label.localPosition = runevalues::kLabelOffset;
        auto& text = label.AddComponent<TextMesh>();
        text.font = art::kFontTitle;
        text.fontSize = runevalues::kLabelFontSize;
        text.color = kDimInk;
        text.worldSize = {runevalues::kLabelWidth, runevalues::kLabelHeight};
        Localize(text, false).m_stringID = kRuneNameKeys[index];
    }
    using M = Rune::Modifiers;
    auto rune = [&](M m) { return runes[static_cast<size_t>(m)]; };
    manager.m_redrawRune = rune(M::RedrawFromDeck);
    manager.m_incrementRune = rune(M::IncrementValue);
    manager.m_decrementRune = rune(M::DecrementValue);
    manager.m_joinRune = rune(M::Join);
    manager.m_splitRune = rune(M::Split);
    manager.m_suitRune = rune(M::ChangeSuit);
    // Each column is a chain for the cursor during the boss encounter.
    auto chain = [&](M top, M middle, M bottom) {
        rune(top)->m_downTappable = &rune(middle)->gameObject();
        rune(middle)->m_upTappable = &rune(top)->gameObject();
        rune(middle)->m_downTappable = &rune(bottom)->gameObject();
        rune(bottom)->m_upTappable = &rune(middle)->gameObject();
    };
    chain(M::RedrawFromDeck, M::IncrementValue, M::DecrementValue);
    chain(M::Join, M::ChangeSuit, M::Split);
}

void BuildHud(Scene& scene, Player& player) {
    // The hint line under the row.
    auto& hint = CanvasObject(scene, "In Game Text", layout::kHintPosition, layout::kHintSize);
    auto& hintText = CanvasText(hint, layout::kHintFontSize, kInk);
    // A long hint (some languages need two lines) shrinks a little rather than spill off its line.
    hintText.autoSize = true;
    hint.AddComponent<InGameText>().m_inGameText = &Localize(hintText, true);

    // The bank: a balance that shows at game over and when chips move.
    auto& bankObj = CanvasObject(scene, "Bank", layout::kBankPosition, layout::kBankSize);
    auto& bank = bankObj.AddComponent<Bank>();
    bank.m_animator = &bankObj.AddComponent<Animator>();
    auto& panel = CanvasObject(scene, "Bank Panel", {0.f, 0.f}, layout::kBankSize, &bankObj);
    panel.AddComponent<Image>().sprite = art::kPanel;
    auto& icon = CanvasObject(scene, "Chip", {-layout::kBankSize.x * 0.5f + 38.f, 0.f}, {48.f, 48.f}, &panel);
    icon.AddComponent<Image>().sprite = art::kChipIcon;
    auto& balance = CanvasObject(scene, "Balance", {24.f, 0.f}, {layout::kBankSize.x - 80.f, 60.f}, &panel);
    // The count runs on the bank itself, so it goes on while the panel is put away.
    auto& count = bankObj.AddComponent<AnimatedNumberText>();
    count.m_text = &CanvasText(balance, layout::kBankFontSize, kBrass);
    bank.m_text = &count;
    auto& toggle = bankObj.AddComponent<AnimatorBoolToggle>();
    toggle.animator = bank.m_animator;
    toggle.parameter = art::kShowParam;
    toggle.target = &panel;
    panel.SetActive(false);

    // The best totals, one per line, shown with the balance.
    auto& top = CanvasObject(scene, "Top Scores", layout::kTopScoresOffset, layout::kTopScoresSize, &panel);
    top.AddComponent<Image>().sprite = art::kPanel;
    auto& title = CanvasObject(scene, "Title", {0.f, -layout::kTopScoresSize.y * 0.5f + 24.f},
                               {layout::kTopScoresSize.x - 20.f, 30.f}, &top);
    Localize(CanvasText(title, layout::kTopScoresTitleSize, kBrass), true).m_stringID = "TOP_SCORES_TITLE";
    auto& scores = CanvasObject(scene, "Scores", {0.f, 18.f},
                                {layout::kTopScoresSize.x - 20.f, layout::kTopScoresSize.y - 56.f}, &top);
    player.m_topScoresText = &CanvasText(scores, layout::kTopScoresFontSize, kInk);
}

// The dialogue box: the barkeep's portrait and line, the monster's line, the help prompt, and behind
// it a catcher for the taps that carry the talk on. The renderer draws the box over everything.
void BuildDialogueBox(Scene& scene, DialogueManager& dialogue) {
    auto& catcher =
        CanvasObject(scene, "Dialogue Advance", {UIRect::kCanvasWidth * 0.5f, UIRect::kCanvasHeight * 0.5f},
                     {UIRect::kCanvasWidth, UIRect::kCanvasHeight});
    catcher.GetComponent<UIRect>()->sortOrder = layout::kDialogueCatcherSortOrder;
    catcher.AddComponent<Button>();
    dialogue.m_advanceButton = &catcher;

    auto& box = CanvasObject(scene, art::kDialogueBoxName, layout::kDialoguePosition, layout::kDialogueSize);
    box.GetComponent<UIRect>()->sortOrder = layout::kDialogueBoxSortOrder;
    dialogue.m_box = &box;
    dialogue.m_animator = &box.AddComponent<Animator>();

    auto& portrait =
        CanvasObject(scene, art::kDialoguePortraitName, layout::kPortraitOffset, layout::kPortraitSize, &box);
    auto& face = portrait.AddComponent<Image>();
    face.sprite = art::kPortraitIdle;
    auto& animator = portrait.AddComponent<PortraitAnimator>();
    animator.m_portrait = &face;
    dialogue.m_portraitAnimator = &animator;

    auto& line = CanvasObject(scene, art::kDialogueLineName, layout::kDialogueLineOffset,
                              layout::kDialogueLineSize, &box);
    auto& text = CanvasText(line, layout::kDialogueFontSize, kInk);
    text.alignment = TextMesh::Align::Left;
    dialogue.m_textMesh = &text;
    dialogue.m_text = &Localize(text, true);

    auto& monster = CanvasObject(scene, art::kDialogueMonsterLineName, layout::kDialogueLineOffset,
                                 layout::kDialogueLineSize, &box);
    auto& monsterText = CanvasText(monster, layout::kMonsterFontSize, {0.86f, 0.8f, 1.f, 1.f});
    monsterText.font = art::kFontTitle;
    dialogue.m_monsterText = &monsterText;

    auto& help = CanvasObject(scene, art::kDialogueHelpName, layout::kDialogueHelpOffset,
                              layout::kDialogueHelpSize, &box);
    auto& helpText = CanvasText(help, layout::kDialogueHelpFontSize, kDimInk);
    helpText.alignment = TextMesh::Align::Right;
    Localize(helpText, true).m_stringID = DialogueHelpPrompt::kTapKey;
    help.AddComponent<DialogueHelpPrompt>();
}

// The cursor's marker, a frame fitted around whatever the cursor marks, and the search's reach.
void BuildCursor(Scene& scene, CursorManager& cursor) {
    auto& marker = CanvasObject(scene, "Cursor", {0.f, 0.f}, {96.f, 96.f});
    marker.GetComponent<UIRect>()->sortOrder = layout::kCursorSortOrder;
    auto& image = marker.AddComponent<Image>();
    image.sprite = art::kCursorSprite;
    cursor.m_cursor = &marker;
    cursor.m_cursorImage = &image;
    cursor.m_defaultCursor = art::kCursorSprite;
    cursor.m_activatedCursor = art::kCursorActivatedSprite;
    cursor.m_markerMargin = layout::kCursorMargin;
    cursor.m_sphereRadius = layout::kCursorSearchRadius;
    cursor.m_maxDistance = layout::kCursorSearchDistance;
    marker.SetActive(false);
}

// The opening's own object: the saloon's sign on the empty table while the barkeep has his first
// word, hidden when the table opens.
void BuildOpening(Scene& scene, Animator& interface) {
    auto& opening = scene.CreateObject("Opening");
    opening.AddComponent<TapThroughTutorial>().m_animator = &interface;
    auto& sign =
        CanvasObject(scene, "Sign", layout::kOpeningSignPosition, layout::kOpeningSignSize, &opening);
    sign.AddComponent<Image>().sprite = art::kPanel;
    auto& title =
        CanvasObject(scene, "Title", {0.f, -26.f}, {layout::kOpeningSignSize.x - 40.f, 80.f}, &sign);
    auto& titleText = CanvasText(title, layout::kOpeningTitleSize, kBrass);
    titleText.font = art::kFontTitle;
    LocalizableTextMesh& titleLoc = Localize(titleText, true);
    titleLoc.m_stringID = "OPENING_TITLE";
    titleLoc.m_JapaneseFontSize = layout::kOpeningTitleJapaneseSize;
    auto& subtitle =
        CanvasObject(scene, "Subtitle", {0.f, 46.f}, {layout::kOpeningSignSize.x - 40.f, 40.f}, &sign);
    Localize(CanvasText(subtitle, layout::kOpeningSubtitleSize, kInk), true).m_stringID = "OPENING_SUBTITLE";
}

// While the guided first hand holds the table, its way to the bar is put away: the newcomer has only
// the cards, the deal and the sheet before him.
void HideDuringGuidedHand(Scene& scene, GameObject& target, Animator& interface) {
    auto& shown = scene.CreateObject(target.name + " Shown").AddComponent<AnimatorBoolToggle>();
    shown.animator = &interface;
    shown.parameter = art::kIntroIdleParam;
    shown.invert = true;
    shown.target = &target;
    shown.onTurnOnly = true;
}

// The sheet waits off the table's right edge until the interface shows it; holding its total has the
// barkeep explain the total and the bonus.
void DressScoreSheet(ScoreSheet& sheet, CanvasAnchor& anchor, Animator& interface) {
    auto& slide = sheet.gameObject().AddComponent<AnimatorBoolSlide>();
    slide.animator = &interface;
    slide.parameter = art::kShowScoreSheetParam;
    slide.target = sheet.gameObject().GetComponent<UIRect>();
    slide.anchor = &anchor;
    slide.shown = anchor.restPosition;
    slide.hidden = anchor.restPosition + layout::kSheetHiddenOffset;
    slide.seconds = layout::kSheetSlideSeconds;
    anchor.restPosition = slide.hidden;
    if (!sheet.m_totalScoreAnimatedNumberText)
        return;
    GameObject& total = sheet.m_totalScoreAnimatedNumberText->gameObject();
    total.AddComponent<PressArea>();
    total.AddComponent<TapAndHoldDialogue>().dialogues = {"DIALOGUE_TOTAL_LINE_1", "DIALOGUE_TOTAL_LINE_2",
                                                          "DIALOGUE_TOTAL_LINE_3"};
}

CanvasAnchor& BuildGameOverBanner(Scene& scene, GameManager& gm) {
    auto& holder = scene.CreateObject("Game Over");
    auto& banner =
        CanvasObject(scene, "Game Over Banner", layout::kBannerPosition, layout::kBannerSize, &holder);
    // Printed across the table's row: it travels with the table.
    auto& anchor = banner.AddComponent<CanvasAnchor>();
    anchor.restPosition = layout::kBannerPosition;
    banner.AddComponent<Image>().sprite = art::kBanner;
    auto& title =
        CanvasObject(scene, "Title", {0.f, layout::kBannerTitleY}, {layout::kBannerSize.x, 64.f}, &banner);
    auto& titleText = CanvasText(title, layout::kBannerTitleSize, kBrass);
    titleText.font = art::kFontTitle;
    Localize(titleText, true).m_stringID = "GAME_OVER_TITLE";
    // Why the game ended, then what to do next.
    auto& reason = CanvasObject(scene, "Reason", {0.f, layout::kBannerReasonY},
                                {layout::kBannerSize.x - 60.f, 36.f}, &banner);
    auto& reasonText = CanvasText(reason, layout::kBannerReasonSize, kInk);
    reasonText.autoSize = true;
    holder.AddComponent<GameOverBanner>().m_reasonText = &Localize(reasonText, true);
    auto& hint = CanvasObject(scene, "Hint", {0.f, layout::kBannerHintY},
                              {layout::kBannerSize.x - 60.f, 34.f}, &banner);
    auto& hintText = CanvasText(hint, layout::kBannerHintSize, kBrass);
    hintText.autoSize = true;
    Localize(hintText, true).m_stringID = "GAME_OVER_HINT";
    auto& toggle = holder.AddComponent<AnimatorBoolToggle>();
    toggle.animator = gm.m_animator;
    toggle.parameter = art::kGameOverParam;
    toggle.target = &banner;
    banner.SetActive(false);
    return anchor;
}

// The fight puts the ordinary table's things away: what the items, the challenges and the counters
// are, and the way out of the table.
void BuildBossFight(Scene& scene, const Managers& m, GameplayItems& items, GameObject& camera) {
    BossScene parts;
    parts.flow = m.flow;
    parts.boss = m.boss;
    parts.interface = m.interface;
    parts.cameraAnimator = camera.GetComponent<Animator>();
    GameObject* tableItems = scene.FindObject("Table Items");
    parts.bossKey =
        tableItems ? tableItems->FindChild(TableVisualObject::ObjectName(TableVisualObject::Objects::BossKey))
                   : nullptr;
    // The settings table goes too, wherever the layout puts it: the fight has the room to itself.
    for (const char* name : {"Table Items", "Tracked Challenge", "Challenge Tokens", "Deal Counters",
                             "Pile Counters", "Plimsy Cube", "Settings Table"})
        if (GameObject* obj = scene.FindObject(name))
            parts.hidden.push_back(obj);
    parts.hidden.push_back(items.m_shopButton);
    BuildBoss(scene, parts);
}

// The camera and the interface pieces that move between the wide and the tall layout.
void BuildOrientation(Scene& scene) {
    auto& orientation = scene.CreateObject("Table Orientation").AddComponent<TableOrientation>();
    if (GameObject* cam = scene.FindObject("Main Camera"))
        orientation.m_camera = cam->GetComponent<Camera>();
    auto place = [&](const char* name, glm::vec2 tallPosition,
                     std::optional<glm::vec2> tallSize = std::nullopt) {
        GameObject* obj = scene.FindObject(name);
        UIRect* rect = obj ? obj->GetComponent<UIRect>() : nullptr;
        if (!rect)
            return;
        orientation.m_placed.push_back(
            {rect, rect->position, rect->size, tallPosition, tallSize.value_or(rect->size)});
    };
    place("ScoreSheet", layout::kTallSheetPosition);
    place("In Game Text", layout::kTallHintPosition, layout::kTallHintSize);
    // The dialogue box keeps its size: the window draws it as large as the canvas's width allows.
    place(art::kDialogueBoxName, layout::kTallDialoguePosition);
    place("Game Over Banner", layout::kTallBannerPosition);
    place("Bank", layout::kTallBankPosition);
    place(art::kHealthBarName, bosslayout::kTallHealthPosition);
    // Upright, the boss rises below the table, where the score sheet lies in an ordinary game.
    if (GameObject* boss = scene.FindObject("Boss"))
        orientation.m_placedObjects.push_back({boss, boss->localPosition, bosslayout::kTallBossPosition});
    if (GameObject* settings = scene.FindObject("Settings Table"))
        orientation.m_placedObjects.push_back(
            {settings, settings->localPosition, saloon::kTallSettingsCentre});
}

} // namespace

std::unique_ptr<Scene> BuildTableScene(Platform& platform) {
    auto scene = std::make_unique<Scene>(platform, "Table");
    Scene& s = *scene;
    s.Build([&] {
        GameObject& camera = BuildCamera(s);
        BuildTable(s);
        const Managers m = BuildManagers(s);
        GameManager& gm = *m.gm;
        Player& player = *m.player;

        CardTemplateOptions options;
        options.attachCardCollider = [](GameObject& model, Card& card) {
            model.AddComponent<CardCollider>().m_card = &card;
        };
        // What a game is played with travels from table to table under one object.
        const GameplayHolders items = BuildGameplayItems(s);
        items.items->m_cardDisplay = &BuildCardRow(s, &items.items->gameObject()).gameObject();
        BuildDeck(s, options, items.stack);
        BuildTopCardRevealer(s, items.stack);
        BuildDealTarget(s, gm, *m.cursor, items.dealArea, *m.interface);
        // The count of cards until a shuffle goes away with the deck it counts.
        gm.m_cardsLeftText->gameObject().Parent()->SetParent(items.stack);
        CardTemplateOptions tarotCard = options;
        tarotCard.printedName = true;
        BuildChallenges(s, gm, MakeTableCardTemplate(tarotCard));
        BuildCube(s);
        BuildRunes(s, items.runes);
        BuildBankEmitter(s, &items.items->gameObject());
        BuildShopCounter(s);
        BuildHud(s, player);
        ScoreSheet& sheet = BuildScoreSheet(s, nullptr);
        auto& sheetAnchor = sheet.gameObject().AddComponent<CanvasAnchor>();
        sheetAnchor.restPosition = sheetvalues::kSheetPosition;
        DressScoreSheet(sheet, sheetAnchor, *m.interface);
        // After the deck and the sheet: the lenses and the tally listen to both from their creation.
        BuildTableItems(s);
        items.items->m_tableCanvases = {&sheetAnchor, &BuildGameOverBanner(s, gm)};
        BuildOpening(s, *m.interface);
        BuildDialogueBox(s, *m.dialogue);
        BuildCursor(s, *m.cursor);
        BuildSaloon(s, gm, *items.items, camera);
        HideDuringGuidedHand(s, gm.m_shopButton->gameObject(), *m.interface);
        BuildBossFight(s, m, *items.items, camera);
        BuildOrientation(s);
        BuildExtras(s);
    });
    return scene;
}

} // namespace ms
