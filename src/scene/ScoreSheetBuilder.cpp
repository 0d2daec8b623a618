/*
 * Builds the score sheet's object tree inside one Scene::Build call and wires up the references
 * its components need. The layouts are loaded first: their column lengths decide how the box of
 * rows is divided, and an index running through the columns picks each row's hand type. Every row
 * comes back as a HandScorer and joins the sheet's list in that same order. The total, the bonus
 * mark and the two buttons follow, and the pointer set inside the callback is returned once Build
 * is done.
 */
#include "scene/ScoreSheetBuilder.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "game/flow/EndGameButton.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/scoring/AnimatedNumberText.h"
#include "game/scoring/ScoreSheet.h"
#include "scene/ScoreSheetValues.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace ms {

namespace {

namespace sv = sheetvalues;

UIRect& Rect(GameObject& obj, glm::vec2 position, glm::vec2 size) {
    auto& r = obj.AddComponent<UIRect>();
    r.position = position;
    r.size = size;
    return r;
}

// Wrapping is turned off for all lettering made here. The returned reference lets a caller add
// what differs, such as autoSize or the text itself.
TextMesh& Text(GameObject& obj, const char* font, float size, TextMesh::Align align, glm::vec4 color) {
    auto& t = obj.AddComponent<TextMesh>();
    t.font = font;
    t.fontSize = size;
    t.alignment = align;
    t.color = color;
    t.wrap = false;
    return t;
}

// The parts are made first and HandScorer is added last, when the caption, counter, button, press
// area, animator and audio source it points to exist. `size` is the row's box without the gap to
// the next row, and the children are placed from its centre.
HandScorer& BuildRow(Scene& scene, GameObject& column, size_t index, glm::vec2 position, glm::vec2 size,
                     HandScorer::HandTypes type) {
    auto& row = scene.CreateObject("Row " + std::to_string(index), &column);
    Rect(row, position, size);
    row.AddComponent<Image>().sprite = art::kSheetRow;
    auto& button = row.AddComponent<Button>();
    // A row starts out not clickable, and nothing in this builder turns it on.
    button.interactable = false;
    auto& press = row.AddComponent<PressArea>();
    auto& audio = row.AddComponent<AudioSource>();
    audio.clip = HandScorer::kPencilScratchClip;

    // The two boxes and the insets use up the row exactly. A row 620 wide gives a caption of 620 *
    // 0.72 - 8 = 438.4 and a number of 620 - 438.4 - 16 = 165.6. The caption runs from -302 to
    // 136.4 and the number from 136.4 to 302, so they meet without overlapping.
    const float captionWidth = size.x * sv::kCaptionShare - sv::kTextInset;
    const float numberWidth = size.x - captionWidth - 2 * sv::kTextInset;
    auto& caption = scene.CreateObject("Caption", &row);
    Rect(caption, {-size.x * 0.5f + sv::kTextInset + captionWidth * 0.5f, 0.f}, {captionWidth, size.y});
    // A long hand name shrinks to its box rather than running into the score.
    Text(caption, art::kFontDefault, sv::kCaptionFontSize, TextMesh::Align::Left, sv::kPencilColor).autoSize =
        true;
    auto& captionText = caption.AddComponent<LocalizableTextMesh>();
    captionText.m_isUIText = true;

    auto& number = scene.CreateObject("Score", &row);
    Rect(number, {size.x * 0.5f - sv::kTextInset - numberWidth * 0.5f, 0.f}, {numberWidth, size.y});
    // A score of many digits (gold cards double it) shrinks to its box rather than losing digits.
    Text(number, art::kFontHand, sv::kNumberFontSize, TextMesh::Align::Right, sv::kDisabledScoreColor)
        .autoSize = true;
    auto& counter = number.AddComponent<AnimatedNumberText>();

    auto& strike = scene.CreateObject("StrikeThrough", &row);
    Rect(strike, {0.f, 0.f}, {size.x, sv::kStrikeThroughHeight});
    auto& animator = strike.AddComponent<Animator>();

    auto& scorer = row.AddComponent<HandScorer>();
    scorer.m_handType = type;
    scorer.m_nameText = &captionText;
    scorer.m_scoreText = &counter;
    scorer.m_button = &button;
    scorer.m_pressArea = &press;
    scorer.m_disabledScoreColor = sv::kDisabledScoreColor;
    scorer.m_strikeThroughAnimator = &animator;
    scorer.m_audioSource = &audio;
    return scorer;
}

// `text` is an out parameter written without a check, so it must point to a real pointer. The
// button and its lettering sit on one object, so the caller can add the button's own behaviour
// through gameObject().
Button& BuildEndButton(Scene& scene, GameObject& sheet, const char* name, const char* key,
                       LocalizableTextMesh** text) {
    auto& obj = scene.CreateObject(name, &sheet);
    Rect(obj, sv::kEndButtonOffset, sv::kEndButtonSize);
    obj.AddComponent<Image>().sprite = art::kButton;
    auto& button = obj.AddComponent<Button>();
    Text(obj, art::kFontDefault, sv::kEndButtonFontSize, TextMesh::Align::Center, sv::kPencilColor);
    auto& loc = obj.AddComponent<LocalizableTextMesh>();
    loc.m_isUIText = true;
    loc.m_stringID = key;
    *text = &loc;
    return button;
}

} // namespace

ScoreSheet& BuildScoreSheet(Scene& scene, GameObject* parent) {
    const ScoreSheetLayouts layouts = ScoreSheetLayouts::Load(
        scene.GetPlatform().GetResources().LoadFile(ScoreSheetLayouts::kPath), scene.GetLog());
    // The callback fills this in by reference, and the dereference at the end relies on Build
    // having run the callback by the time it returns.
    ScoreSheet* result = nullptr;
    // Awake waits for the whole tree, so the rows and the sheet see every reference set.
    scene.Build([&] {
        auto& root = scene.CreateObject("ScoreSheet", parent);
        Rect(root, sv::kSheetPosition, sv::kSheetSize);
        auto& paper = root.AddComponent<Image>();
        paper.sprite = art::kSheetPaper;
        auto& sheet = root.AddComponent<ScoreSheet>();
        sheet.m_backingImage = &root;
        sheet.m_backer = &paper;
        sheet.m_basicBacker = art::kSheetPaper;
        sheet.m_casinoBacker = art::kSheetPaperCasino;
        sheet.m_basicScoreSheet = layouts.Basic;
        sheet.m_casinoScoreSheet = layouts.Casino;

        auto& columns = scene.CreateObject("Columns", &root);
        Rect(columns, sv::kRowsOffset, sv::kRowsSize);
        sheet.m_columns = &columns;
        const size_t columnCount = std::max<size_t>(1, layouts.Columns.size());
        // The longest column sets one row pitch for all columns, so rows line up across them and a
        // shorter column leaves room at its end. The floor of 1 keeps the pitch finite when the
        // longest length is 0.
        const int32_t tallest =
            std::max(1, *std::max_element(layouts.Columns.begin(), layouts.Columns.end()));
        // The gaps come off before the width is shared out: two columns get (620 - 10) / 2 = 305
        // each, with centres at -157.5 and 157.5.
        const float columnWidth = (sv::kRowsSize.x - sv::kColumnGap * static_cast<float>(columnCount - 1)) /
                                  static_cast<float>(columnCount);
        const float rowPitch = sv::kRowsSize.y / static_cast<float>(tallest);
        // Runs on from one column to the next: with lengths 3 and 2, the second column takes hand
        // types 3 and 4. The lengths must not add up to more than Basic.HandTypes holds.
        size_t index = 0;
        for (size_t c = 0; c < layouts.Columns.size(); ++c) {
            auto& column = scene.CreateObject("Column " + std::to_string(c), &columns);
            const float x = -sv::kRowsSize.x * 0.5f + columnWidth * 0.5f +
                            static_cast<float>(c) * (columnWidth + sv::kColumnGap);
            Rect(column, {x, 0.f}, {columnWidth, sv::kRowsSize.y});
            for (int32_t r = 0; r < layouts.Columns[c]; ++r, ++index) {
                // The half step puts each row in the middle of its strip. Ten rows in 760 give a
                // pitch of 76, centres from -342 to 342, and rows 68 high once the gap is taken
                // off.
                const float y = -sv::kRowsSize.y * 0.5f + rowPitch * (static_cast<float>(r) + 0.5f);
                sheet.m_handScorers.push_back(&BuildRow(scene, column, index, {0.f, y},
                                                        {columnWidth, rowPitch - sv::kRowGap},
                                                        layouts.Basic.HandTypes[index]));
            }
        }

        auto& total = scene.CreateObject("Total", &root);
        Rect(total, sv::kTotalOffset, sv::kTotalSize);
        Text(total, art::kFontHand, sv::kTotalFontSize, TextMesh::Align::Right, sv::kPencilColor).autoSize =
            true;
        sheet.m_totalScoreAnimatedNumberText = &total.AddComponent<AnimatedNumberText>();

        auto& bonus = scene.CreateObject("Bonus", &root);
        Rect(bonus, sv::kBonusOffset, sv::kBonusSize);
        Text(bonus, art::kFontHand, sv::kBonusFontSize, TextMesh::Align::Center, sv::kBonusColor).text =
            fmt::format("+{}", ScoreSheet::kBonus);
        // The text is already set, so showing the bonus later takes no more than activating the
        // object.
        bonus.SetActive(false);
        sheet.m_bonusText = &bonus;

        LocalizableTextMesh* endText = nullptr;
        Button& endButton = BuildEndButton(scene, root, "EndGameButton", EndGameButton::kIdleKey, &endText);
        auto& endGame = endButton.gameObject().AddComponent<EndGameButton>();
        endGame.m_button = &endButton;
        endGame.m_text = endText;
        sheet.m_endGameButton = &endButton;

        LocalizableTextMesh* elderText = nullptr;
        Button& elderButton =
            BuildEndButton(scene, root, "ElderFlushButton",
                           HandScorer::GetHandName(HandScorer::HandTypes::ElderFlush), &elderText);
        elderButton.gameObject().AddComponent<ElderFlushButton>().m_button = &elderButton;
        sheet.m_elderFlushButton = &elderButton;
        result = &sheet;
    });
    return *result;
}

} // namespace ms
