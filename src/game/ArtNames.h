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
// The saloon around the poker table.
inline constexpr const char* kFloor = "Floor";           // floorboards under everything
inline constexpr const char* kBackBar = "BackBar";       // the bar's back shelves with their bottles
inline constexpr const char* kCounter = "Counter";       // the bar's counter top
inline constexpr const char* kStool = "Stool";           // a bar stool seen from above
inline constexpr const char* kTarotCloth = "TarotCloth"; // the tarot reader's round draped table
inline constexpr const char* kCasinoFelt = "CasinoFelt"; // the casino table's red cloth
inline constexpr const char* kDesk = "Desk";             // the settings table's leather-topped desk
inline constexpr const char* kPlaque = "Plaque";         // a brass-edged plate: a settings entry
// A location sign, card-shaped: "_MainTex" names its picture, "_Lockable" 1 when an animator bool
// "Unlocked" decides whether it is open ("PendingTarotReward" adds a notice).
inline constexpr const char* kSign = "Sign";
// The economy's things. Coins are drawn tilted as their objects turn; the others lie flat.
inline constexpr const char* kWoodenCoin = "WoodenCoin"; // a coin worth one chip
inline constexpr const char* kCasinoChip = "CasinoChip"; // a chip worth four
inline constexpr const char* kLens = "Lens";   // a magnifying glass: "_MainTex" lens/<suit> or lens/gold
inline constexpr const char* kLoupe = "Loupe"; // the top-card lens
inline constexpr const char* kPencil = "Pencil";
inline constexpr const char* kTallyStrip = "TallyStrip"; // the paper strip the pencil marks
inline constexpr const char* kTallyMark =
    "TallyMark"; // one pencil stroke; "_MainTex" tally/cross for the fifth
inline constexpr const char* kFavorBadge = "FavorBadge"; // the barkeep's favour
inline constexpr const char* kMoonKey = "MoonKey";       // the boss key
inline constexpr const char* kBarCounter = "BarCounter"; // the barkeep's counter, back shelf and front
inline constexpr const char* kShopItem = "ShopItem";     // an item for sale: "_MainTex" shop/<ShopItems name>
inline constexpr const char* kPriceTag = "PriceTag";     // the card under a price
inline constexpr const char* kDrink = "Drink";           // a poured glass on the bar
inline constexpr const char* kTipJar = "TipJar";
inline constexpr const char* kStrongBox = "StrongBox";
inline constexpr const char* kCellarDoor = "CellarDoor"; // the iron door behind the kegs: the combat loan
// The boss fight.
inline constexpr const char* kBossFigure = "BossFigure"; // the thing from under the floor: "Damage", "Death"
// The stone tablet of the boss hand: "_Glitch" 0..1 how corrupted its name is, "_Ready" 1 while a tap
// would strike.
inline constexpr const char* kBossPlate = "BossPlate";
// One layer of the boss card: "_Layer" its index (0 the outermost); its animator's "Dissolved".
inline constexpr const char* kBossCardLayer = "BossCardLayer";
inline constexpr const char* kBossCardFace = "BossCardFace"; // the heart of the card, under its layers
// One of the boss key's stones: its animator's "Awake".
inline constexpr const char* kMoonstone = "Moonstone";
// The casino's slot machine. The cabinet's lights follow the machine's animator ("Spin" pulls the
// lever, "Win" flashes the lights); a wheel shows the faces of its "_MainTex" strip as it turns.
inline constexpr const char* kSlotCabinet = "SlotCabinet";
inline constexpr const char* kSlotWheel = "SlotWheel";
inline constexpr const char* kSlotLever = "SlotLever";
inline constexpr const char* kSlotPayTable = "SlotPayTable"; // three of each symbol, row by row

// Shader properties.
inline constexpr const char* kCardFrontProp = "_CardFront";
inline constexpr const char* kCardBaseProp = "_CardBase";
inline constexpr const char* kCardMaskProp = "_CardMask";
inline constexpr const char* kCardTextureProp = "_CardTexture";
inline constexpr const char* kParallaxBlendProp = "_ParallaxTextureBlend";
inline constexpr const char* kMainTexProp = "_MainTex";
inline constexpr const char* kSheenPanProp = "_SheenPan";
inline constexpr const char* kGoldTrimProp = "_GoldTrim"; // 1 on a gold card's face: its gold edge
inline constexpr const char* kGlitchProp = "_Glitch";
inline constexpr const char* kReadyProp = "_Ready";
inline constexpr const char* kLayerProp = "_Layer";

// Animator parameters. A card's own animator:
inline constexpr const char* kIsSelectedParam = "IsSelected"; // bool: held, lifted and glowing
// Trigger: turns face up. The tarot reader's cards take it as a bool instead: face up while true,
// turning over whenever it changes.
inline constexpr const char* kRevealParam = "Reveal";
inline constexpr const char* kDisappearParam = "Disappear"; // trigger: fades away
inline constexpr const char* kDestroyParam = "Destroy";     // trigger: burns away
// The barkeep's hint: bool, on a card worth holding (its own animator) and on the score row worth
// aiming for (the row's pencil-line animator).
inline constexpr const char* kHintedParam = "Hinted";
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
// The deal button: bools, a tap would deal (false while a row must be written first) / the next deal
// is the hand's last.
inline constexpr const char* kCanDealParam = "CanDeal";
inline constexpr const char* kLastDealParam = "LastDeal";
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
// A location sign: bools, open once its invitation is bought / a reward or new challenge waits there.
inline constexpr const char* kUnlockedParam = "Unlocked";
inline constexpr const char* kPendingTarotRewardParam = "PendingTarotReward";
// The saloon's animator: bools, where the camera is headed.
inline constexpr const char* kGoToSettingsParam = "GoToSettings";
inline constexpr const char* kGoToShopParam = "GoToShop";
inline constexpr const char* kGoToTarotParam = "GoToTarot";
// The credits panel: triggers.
inline constexpr const char* kHideParam = "Hide";
// The main camera's animator: trigger, the eyes blink; bool, they close and stay closed.
inline constexpr const char* kBlinkParam = "Blink";
inline constexpr const char* kBlinkCloseParam = "BlinkClose";
// The boss: triggers, it is struck / it falls.
inline constexpr const char* kDamageParam = "Damage";
inline constexpr const char* kDeathParam = "Death";
// A layer of the boss card: bool, burnt away.
inline constexpr const char* kDissolvedParam = "Dissolved";
// A stone of the boss key: bool, woken by an Ace.
inline constexpr const char* kAwakeParam = "Awake";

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

// Location sign pictures.
inline constexpr const char* kSignBar = "sign/bar";
inline constexpr const char* kSignTable = "sign/table";
inline constexpr const char* kSignTarot = "sign/tarot";
inline constexpr const char* kSignCasino = "sign/casino";
inline constexpr const char* kSignSettings = "sign/settings";
inline constexpr const char* kSignBack = "sign/back";
inline constexpr const char* kLockableProp = "_Lockable";
// A settings plate's look: "_Danger" 1 for the entry that erases progress.
inline constexpr const char* kDangerProp = "_Danger";

inline std::string ChallengeTokenTexture(int index) {
    return "token/challenge/" + std::to_string(index);
}
// The glyph of rune `index` (its Modifiers value).
inline std::string RuneTexture(int index) {
    return "rune/" + std::to_string(index);
}

inline std::string LensTexture(const std::string& suit) {
    return "lens/" + suit;
} // "hearts", "diamonds", "spades", "clubs" or "gold"
inline std::string ShopItemTexture(const std::string& kind) {
    return "shop/" + kind;
}
inline constexpr const char* kTallyCross = "tally/cross"; // the fifth stroke of a group, across the four
// The slot machine's wheel faces, and the moonlit ones the wheels take once the boss is beaten.
inline constexpr const char* kSlotWheelFaces = "slot/wheel";
inline constexpr const char* kSlotWheelMoonFaces = "slot/wheel/moon";

// UI sprites (Image::sprite).
inline constexpr const char* kSheetPaper = "ui/sheet/paper";
inline constexpr const char* kSheetPaperCasino = "ui/sheet/paper_casino"; // the casino's sheet
inline constexpr const char* kSheetRow = "ui/sheet/row";
inline constexpr const char* kButton = "ui/button";
inline constexpr const char* kPanel = "ui/panel";
inline constexpr const char* kChipIcon = "ui/chip"; // a small chip beside the bank's balance
inline constexpr const char* kBanner = "ui/banner"; // the game-over banner
// The boss's health bar: its iron frame, and a bar (the Image's colour) that stretches to its width.
inline constexpr const char* kHealthFrame = "ui/health/frame";
inline constexpr const char* kHealthBar = "ui/health/bar";
// The dialogue box's portrait, one picture per face.
inline constexpr const char* kPortraitIdle = "ui/portrait/barkeep";
inline constexpr const char* kPortraitBlink = "ui/portrait/barkeep_blink";
inline constexpr const char* kPortraitLookAway = "ui/portrait/barkeep_away";
inline constexpr const char* kPortraitMonster = "ui/portrait/monster";
// The cursor's marker, fitted around what it marks: at rest, and while the confirm button is held.
inline constexpr const char* kCursorSprite = "ui/cursor";
inline constexpr const char* kCursorActivatedSprite = "ui/cursor_activated";

// Inline sprites of rich text (<sprite name="...">): a pad's bottom face button as its maker prints it.
inline constexpr const char* kPadConfirmXbox = "pad/confirm/xbox";               // a green A
inline constexpr const char* kPadConfirmPlayStation = "pad/confirm/playstation"; // a blue cross
inline constexpr const char* kPadConfirmNintendo = "pad/confirm/nintendo";       // a B
inline constexpr const char* kPadConfirmGeneric = "pad/confirm/generic";         // the lowest of four

// Font asset names (TextMesh::font); the renderer maps them to system fonts.
inline constexpr const char* kFontDefault = "Default";
inline constexpr const char* kFontTitle = "Title";
inline constexpr const char* kFontHand = "Hand";              // pencil handwriting on the score sheet
inline constexpr const char* kFontRunes = "AncientRunes SDF"; // the boss's corrupted letters
// The faces of the languages whose glyphs differ by language: Japanese texts must never show Chinese
// glyph forms, nor Chinese texts Japanese ones.
inline constexpr const char* kFontJapanese = "Japanese";
inline constexpr const char* kFontChinese = "Chinese";

// Names the renderer looks up in the scene.
inline constexpr const char* kDrawPileName = "DrawPile"; // dealt cards fly from here
// The dialogue box and its parts, drawn over everything else.
inline constexpr const char* kDialogueBoxName = "Dialogue Box";
inline constexpr const char* kDialoguePortraitName = "Portrait";
inline constexpr const char* kDialogueLineName = "Line";
inline constexpr const char* kDialogueMonsterLineName = "Monster Line";
inline constexpr const char* kDialogueHelpName = "Help";
// The boss's health bar on the canvas: its frame, and the two bars the art paints.
inline constexpr const char* kHealthBarName = "Boss Health";
inline constexpr const char* kHealthRedName = "Red Bar";
inline constexpr const char* kHealthYellowName = "Yellow Bar";

} // namespace ms::art
