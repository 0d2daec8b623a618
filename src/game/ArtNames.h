#pragma once
#include <string>

// The names shared by the game and the renderer: mesh kinds, texture references, the shader property
// names the card materials carry and the animator parameters the game sets. They are the contract
// with the art, so the strings stay exactly as they are; the renderer draws every one of them in code.
namespace ms::art {

// Mesh kinds (MeshRenderer::mesh).
inline constexpr const char* kCardFront =
    "CardFront"; // face of a card: material "_CardFront", "_CardBase", ...
inline constexpr const char* kCardBack =
    "CardBack"; // back of a card: material "_CardFront"/"_CardBase" = a back
inline constexpr const char* kCardXRay = "CardXRay";     // see-through face of the top-card lens: "_MainTex"
inline constexpr const char* kFelt = "Felt";             // the table's cloth, size = footprint
inline constexpr const char* kRail = "Rail";             // the padded wooden rail around the felt
inline constexpr const char* kSlot = "Slot";             // a faint outline where a card sits
inline constexpr const char* kDeckBase = "DeckBase";     // shadow under the draw pile
inline constexpr const char* kDealTarget = "DealTarget"; // the brass deal button on the table
inline constexpr const char* kPlain = "Plain";           // a flat tinted rectangle
inline constexpr const char* kSprite = "Sprite";         // a picture: material "_MainTex"
inline constexpr const char* kChallengeToken =
    "ChallengeToken";                            // a poker chip marking a base challenge: "_MainTex"
inline constexpr const char* kCube = "Cube";     // a little wooden cube
inline constexpr const char* kShadow = "Shadow"; // a soft round shadow
inline constexpr const char* kRune = "Rune";     // a rune stone: material "_MainTex" = RuneTexture

// Shader properties.
inline constexpr const char* kCardFrontProp = "_CardFront";
inline constexpr const char* kCardBaseProp = "_CardBase";
inline constexpr const char* kCardMaskProp = "_CardMask";
inline constexpr const char* kCardTextureProp = "_CardTexture";
inline constexpr const char* kParallaxBlendProp = "_ParallaxTextureBlend";
inline constexpr const char* kMainTexProp = "_MainTex";
inline constexpr const char* kSheenPanProp = "_SheenPan";
inline constexpr const char* kGoldTrimProp = "_GoldTrim"; // 1 on a gold card's face: its gold edge

// Animator parameters. A card's own animator:
inline constexpr const char* kIsSelectedParam = "IsSelected"; // bool: held, lifted and glowing
inline constexpr const char* kRevealParam = "Reveal";         // trigger: turns face up
inline constexpr const char* kDisappearParam = "Disappear";   // trigger: fades away
inline constexpr const char* kDestroyParam = "Destroy";       // trigger: burns away
// The top-card lens's see-through face: bool, shown.
inline constexpr const char* kTopCardParam = "TopCard";
// The card row: trigger at the end of a hand.
inline constexpr const char* kHandEndParam = "HandEnd";
// The draw pile: trigger, the pile riffles.
inline constexpr const char* kShuffleParam = "Shuffle";
// The fanned-out deck: bool, the cards spread.
inline constexpr const char* kFanoutParam = "Fanout";
// A score sheet row's pencil line: bool (a trigger also draws it).
inline constexpr const char* kCrossOffParam = "CrossOff";
// The game's own animator: bools.
inline constexpr const char* kGameOverParam = "GameOver";
inline constexpr const char* kIssueChallengeParam = "IssueChallenge";
// The challenge card: bools, the card lies on the table / its description is up. The bank's bool
// "Show" puts its balance on view.
inline constexpr const char* kIdleShowParam = "IdleShow";
inline constexpr const char* kShowParam = "Show";
// The dialogue box's own animator: bools, the box is open / the help prompt is up.
inline constexpr const char* kVisibleParam = "Visible";
inline constexpr const char* kShowHelpParam = "ShowHelp";
// The table's interface animator: bools, the score sheet is on the table / the deals-left count is
// shown / the first run's guided hand holds the table.
inline constexpr const char* kShowScoreSheetParam = "ShowScoreSheet";
inline constexpr const char* kShowDealsLeftParam = "ShowDealsLeft";
inline constexpr const char* kIntroIdleParam = "IntroIdle";

// Animation parameters of a rune (on its own animator) and of the runes' group.
inline constexpr const char* kChargedParam = "Charged";
inline constexpr const char* kChargeRedParam = "ChargeRed"; // the charged look at and after the boss
inline constexpr const char* kSelectedParam = "Selected";   // armed
inline constexpr const char* kBossParam = "Boss";           // the group in its boss layout

// Textures.
inline std::string CardFrontTexture(int index) {
    return "card/front/" + std::to_string(index);
} // suit*13+value-2
inline std::string ChallengeFrontTexture(int index) {
    return "card/challenge/" + std::to_string(index);
}
inline std::string TarotFrontTexture(int index) {
    return "card/tarot/" + std::to_string(index);
}
inline constexpr const char* kPlainBase = "card/base/plain";
inline constexpr const char* kGoldBacker = "card/base/gold";
inline constexpr const char* kCasinoCardMask = "card/mask/casino";
inline constexpr const char* kCasinoCardTexture = "card/texture/casino";
inline constexpr const char* kCasinoCardBacker = "card/back/casino";
inline constexpr const char* kTableBack = "card/back/table";
inline constexpr const char* kTarotBacker = "card/back/tarot";

inline std::string ChallengeTokenTexture(int index) {
    return "token/challenge/" + std::to_string(index);
}
// The glyph of rune `index` (its Modifiers value).
inline std::string RuneTexture(int index) {
    return "rune/" + std::to_string(index);
}

// UI sprites (Image::sprite).
inline constexpr const char* kSheetPaper = "ui/sheet/paper";
inline constexpr const char* kSheetPaperCasino = "ui/sheet/paper_casino"; // the casino's sheet
inline constexpr const char* kSheetRow = "ui/sheet/row";
inline constexpr const char* kButton = "ui/button";
inline constexpr const char* kPanel = "ui/panel";
inline constexpr const char* kChipIcon = "ui/chip"; // a small chip beside the bank's balance
inline constexpr const char* kBanner = "ui/banner"; // the game-over banner
inline constexpr const char* kSign = "ui/sign";     // the saloon's hanging sign during the opening
// The dialogue box's portrait, one picture per face.
inline constexpr const char* kPortraitIdle = "ui/portrait/barkeep";
inline constexpr const char* kPortraitBlink = "ui/portrait/barkeep_blink";
inline constexpr const char* kPortraitLookAway = "ui/portrait/barkeep_away";
inline constexpr const char* kPortraitMonster = "ui/portrait/monster";

// Font asset names (TextMesh::font); the renderer maps them to system fonts.
inline constexpr const char* kFontDefault = "Default";
inline constexpr const char* kFontTitle = "Title";
inline constexpr const char* kFontHand = "Hand"; // pencil handwriting on the score sheet

// Names the renderer looks up in the scene.
inline constexpr const char* kDrawPileName = "DrawPile"; // dealt cards fly from here
// The dialogue box and its parts, drawn over everything else.
inline constexpr const char* kDialogueBoxName = "Dialogue Box";
inline constexpr const char* kDialoguePortraitName = "Portrait";
inline constexpr const char* kDialogueLineName = "Line";
inline constexpr const char* kDialogueMonsterLineName = "Monster Line";
inline constexpr const char* kDialogueHelpName = "Help";

} // namespace ms::art
