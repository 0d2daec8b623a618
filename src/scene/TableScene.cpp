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
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/economy/Bank.h"
#include "game/flow/ChallengeCard.h"
#include "game/flow/EndGameButton.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameOverBanner.h"
#include "game/flow/GameplayItems.h"
#include "game/flow/InGameText.h"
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
#include "scene/AnimatorBoolToggle.h"
#include "scene/CardTemplates.h"
#include "scene/CoinBuilder.h"
#include "scene/ExtrasBuilder.h"
#include "scene/RuneArrangement.h"
#include "scene/RuneValues.h"
#include "scene/SaloonBuilder.h"
#include "scene/SceneKit.h"
#include "scene/ScoreSheetBuilder.h"
#include "scene/ScoreSheetValues.h"
#include "scene/ShopCounterBuilder.h"
#include "scene/TableItemsBuilder.h"
#include "scene/TableLayout.h"
#include "scene/TableOrientation.h"
#include "scene/TableStarter.h"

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
};

Managers BuildManagers(Scene& scene) {
    Managers m;
    auto& game = scene.CreateObject("Game");
    m.player = &game.AddComponent<Player>();
    game.AddComponent<LocalizationManager>();
    game.AddComponent<AchievementManager>();
    game.AddComponent<TutorialManager>();
    game.AddComponent<DebugBoss>();
    game.AddComponent<Boss>();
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

    auto& sfxObj = scene.CreateObject("SFX", &game);
    auto& sfx = sfxObj.AddComponent<SFX>();
    sfx.m_tap = EffectSource(scene, sfxObj, "tap");
    sfx.m_pianoGlitch = EffectSource(scene, sfxObj, "piano_glitch");
    sfx.m_chip = EffectSource(scene, sfxObj, "chip");
    sfx.m_shuffle = EffectSource(scene, sfxObj, "shuffle");
    sfx.m_steps = EffectSource(scene, sfxObj, "steps");
    sfx.m_bossDamage = EffectSource(scene, sfxObj, "boss_damage");
    sfx.m_playerDamage = EffectSource(scene, sfxObj, "player_damage");
    sfx.m_flame = EffectSource(scene, sfxObj, "flame");
    return m;
}

void BuildDealTarget(Scene& scene, GameManager& gm, CursorManager& cursor, GameObject* parent) {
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

    auto& deals =
        TableText(scene, "Deals Left", layout::kDealsLeftTextPosition, kTableTextSize, kBrass, parent);
    gm.m_drawsLeftText = &Localize(deals, false);
    auto& cardsLeft =
        TableText(scene, "Cards Left", layout::kCardsLeftTextPosition, kSmallTableTextSize, kDimInk, parent);
    cardsLeft.font = art::kFontDefault;
    gm.m_cardsLeftText = &cardsLeft;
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

    for (int i = 0; i < 5; ++i) {
        auto& token = scene.CreateObject("Challenge Token " + std::to_string(i));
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
    plimsy.m_audioSource->clip = "cube";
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

void BuildDialoguePanel(Scene& scene, DialogueManager& dialogue) {
    auto& panel = CanvasObject(scene, "Dialogue Panel", layout::kDialoguePosition, layout::kDialogueSize);
    panel.AddComponent<Image>().sprite = art::kPanel;
    auto& line =
        CanvasObject(scene, "Line", {0.f, 0.f}, layout::kDialogueSize - glm::vec2(60.f, 20.f), &panel);
    auto& text = CanvasText(line, layout::kDialogueFontSize, kInk);
    dialogue.m_panel = &panel;
    dialogue.m_text = &Localize(text, true);
    panel.SetActive(false);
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
    place("Dialogue Panel", layout::kTallDialoguePosition, layout::kTallDialogueSize);
    place("Game Over Banner", layout::kTallBannerPosition);
    place("Bank", layout::kTallBankPosition);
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
        BuildDealTarget(s, gm, *m.cursor, items.dealArea);
        // The count of cards until a shuffle goes away with the deck it counts.
        gm.m_cardsLeftText->gameObject().SetParent(items.stack);
        BuildChallenges(s, gm, MakeTableCardTemplate(options));
        BuildCube(s);
        BuildRunes(s, items.runes);
        BuildBankEmitter(s);
        BuildShopCounter(s);
        BuildHud(s, player);
        auto& sheetAnchor = BuildScoreSheet(s, nullptr).gameObject().AddComponent<CanvasAnchor>();
        sheetAnchor.restPosition = sheetvalues::kSheetPosition;
        // After the deck and the sheet: the lenses and the tally listen to both from their creation.
        BuildTableItems(s);
        items.items->m_tableCanvases = {&sheetAnchor, &BuildGameOverBanner(s, gm)};
        BuildDialoguePanel(s, *m.dialogue);
        BuildSaloon(s, gm, *items.items, camera);
        BuildOrientation(s);
        BuildExtras(s);
        s.CreateObject("Table Starter").AddComponent<TableStarter>();
    });
    return scene;
}

} // namespace ms
