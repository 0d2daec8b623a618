#include "support/TableFixture.h"

#include "engine/Camera.h"
#include "engine/UI.h"
#include "game/ArtNames.h"
#include "scene/TableLayout.h"
#include "scene/TableOrientation.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using Layout = TableOrientation::Layout;

class TallLayout : public test::TableFixture {
protected:
    void SetUp() override { Settle(); }
    TableOrientation& Orientation() { return *S().FindAll<TableOrientation>().at(0); }
    glm::vec4 SheetRect() { return S().FindObject("ScoreSheet")->GetComponent<UIRect>()->CanvasRect(); }
    void Turn(float aspect) {
        S().SetViewAspect(aspect);
        Advance(0.05);
    }
};

// A phone held upright: the canvas turns upright, the row and the deal button above, the sheet below
// at its full size, everything inside the canvas; presses still land on what they show.
TEST_F(TallLayout, AnUprightWindowGetsTheTableAboveTheSheet) {
    EXPECT_EQ(Orientation().Current(), Layout::Wide);
    Turn(9.f / 16.f);
    ASSERT_EQ(Orientation().Current(), Layout::Tall);
    EXPECT_EQ(S().CanvasSize(), layout::kTallCanvas);
    const glm::vec4 sheet = SheetRect();
    EXPECT_GE(sheet.x, 0.f);
    EXPECT_LE(sheet.x + sheet.z, layout::kTallCanvas.x);
    EXPECT_LE(sheet.y + sheet.w, layout::kTallCanvas.y);
    EXPECT_EQ(sheet.z, 660.f) << "the sheet keeps its wide-layout size";

    TablePointer pointer(S());
    const float cardHalfHeight = layout::kCardSize.y * 0.5f * S().MainCamera()->PixelsPerUnit();
    for (int slot = 0; slot < 5; ++slot) {
        const auto p = pointer.CardPoint(slot);
        ASSERT_TRUE(p);
        EXPECT_GT(p->x, 0.f);
        EXPECT_LT(p->x, layout::kTallCanvas.x);
        EXPECT_LT(p->y + cardHalfHeight, sheet.y) << "card " << slot << " lies under the sheet";
    }
    const auto deal = pointer.DealPoint();
    ASSERT_TRUE(deal);
    EXPECT_LT(deal->y, pointer.CardPoint(0)->y) << "the deal button stands above the row";
    // The barkeep's box takes its upright place, below the row and above the sheet, at its own size
    // (the window draws it as wide as the canvas allows).
    const auto* box = S().FindObject(art::kDialogueBoxName)->GetComponent<UIRect>();
    EXPECT_EQ(box->CanvasPivot(), layout::kTallDialoguePosition);
    EXPECT_EQ(box->size, layout::kDialogueSize);
    EXPECT_GT(box->CanvasPivot().y, pointer.CardPoint(0)->y);
    EXPECT_LT(box->CanvasPivot().y, sheet.y);

    TapCard(2);
    EXPECT_TRUE(Selected(2));
    const int32_t before = Game().GetDealsLeft();
    Deal();
    Settle();
    EXPECT_EQ(Game().GetDealsLeft(), before - 1);
    ScoreRow("Varnel");
    Advance(0.5);
    EXPECT_GT(Sheet().TotalScore(), 0);
}

TEST_F(TallLayout, ItTurnsBackOnlyOnceTheWindowIsClearlyWide) {
    Turn(0.7f);
    ASSERT_EQ(Orientation().Current(), Layout::Tall);
    // Near square, it keeps the layout it has.
    Turn(0.85f);
    EXPECT_EQ(Orientation().Current(), Layout::Tall);
    Turn(16.f / 9.f);
    EXPECT_EQ(Orientation().Current(), Layout::Wide);
    EXPECT_EQ(S().CanvasSize(), layout::kWideCanvas);
    EXPECT_EQ(S().MainCamera()->gameObject().localPosition, layout::kCameraPosition);
    Turn(0.85f);
    EXPECT_EQ(Orientation().Current(), Layout::Wide);
}

} // namespace
} // namespace ms
