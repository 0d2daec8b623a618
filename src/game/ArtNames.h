#pragma once
#include <string>

// The names shared by the table scene and the renderer: mesh kinds, texture references and the
// shader property names the card materials carry. The renderer draws every one of them in code.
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

// Shader properties.
inline constexpr const char* kCardFrontProp = "_CardFront";
inline constexpr const char* kCardBaseProp = "_CardBase";
inline constexpr const char* kCardMaskProp = "_CardMask";
inline constexpr const char* kCardTextureProp = "_CardTexture";
inline constexpr const char* kParallaxBlendProp = "_ParallaxTextureBlend";
inline constexpr const char* kMainTexProp = "_MainTex";
inline constexpr const char* kSheenPanProp = "_SheenPan";
inline constexpr const char* kGoldTrimProp = "_GoldTrim"; // 1 on a gold card's face: its gold edge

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

inline std::string LensTexture(const std::string& suit) {
    return "lens/" + suit;
} // "hearts", "diamonds", "spades", "clubs" or "gold"
inline std::string ShopItemTexture(const std::string& kind) {
    return "shop/" + kind;
}
inline constexpr const char* kTallyCross = "tally/cross"; // the fifth stroke of a group, across the four

// UI sprites (Image::sprite).
inline constexpr const char* kSheetPaper = "ui/sheet/paper";
inline constexpr const char* kSheetPaperCasino = "ui/sheet/paper_casino"; // the casino's sheet
inline constexpr const char* kSheetRow = "ui/sheet/row";
inline constexpr const char* kButton = "ui/button";
inline constexpr const char* kPanel = "ui/panel";
inline constexpr const char* kChipIcon = "ui/chip"; // a small chip beside the bank's balance
inline constexpr const char* kBanner = "ui/banner"; // the game-over banner

// Font asset names (TextMesh::font); the renderer maps them to system fonts.
inline constexpr const char* kFontDefault = "Default";
inline constexpr const char* kFontTitle = "Title";
inline constexpr const char* kFontHand = "Hand"; // pencil handwriting on the score sheet

// Names the renderer looks up in the scene.
inline constexpr const char* kDrawPileName = "DrawPile"; // dealt cards fly from here

} // namespace ms::art
