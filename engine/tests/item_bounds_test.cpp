/*
 * Checks what happens to an item when it is given a new rectangle through objSetItemBounds.
 * Swapped edges are put in order and remembered as flip flags, and the frame, display rectangle,
 * scaled reference frame and outline points follow. Groups pass a resize down to their members,
 * and a moved member widens the groups around it. An item with a data pair first goes to the chart
 * service, which a recording fake with a preset answer replaces here.
 */
#include <gtest/gtest.h>

#include <platform/core.h>

#include "chart/chart_service.h"
#include "model/model.h"
#include "render/outline.h"
#include "objects/item_bounds.h"
#include "render/scale.h"
#include "tests/fakes.h"

// gtest compares and prints RECT through argument-dependent lookup, which searches RECT's own
// namespace. That is why this operator and PrintTo stand outside the unnamed namespace below.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
void PrintTo(const RECT& r, std::ostream* os) { *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}"; }

namespace {

class RecordingChart : public engine::ChartService {
 public:
  LONG chtRebuildChartItem(qxItem* item, LONG mode) override {
    rebuilt.push_back(item);
    (void)mode;
    return answer;
  }
  // Returned by every rebuild call; a test sets it before resizing to choose how the resize
  // continues.
  LONG answer = 0;
  std::vector<qxItem*> rebuilt;
};

class ItemBoundsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The service is installed by address, so TearDown has to uninstall it before the fixture and
    // its chart member go away.
    engine::InstallChart(&chart);
    page = objNewSlide();
    presentation = objNewPresentation();
    // The page gets a pointer to its presentation but is not linked into it, so TearDown frees the
    // two separately, the page first while its presentation still exists.
    page->presentation = presentation;
  }
  void TearDown() override {
    objFreeSlide(page);
    objFreePresentation(presentation);
    engine::InstallChart(nullptr);
    EngineTest::TearDown();
  }
  // The list an item is linked into can be a group's contents, while item->page is the slide in
  // either case. Frame and display rectangle start out equal.
  qxItem* Add(qxPage* list, BYTE kind, RECT frame, qxItem* parent = nullptr) {
    qxItem* item = objNewItem(page);
    item->type = type_code::kItemClass | kind;
    item->page = page;
    item->parent = parent;
    item->frame.unscaled = item->bounds.unscaled = frame;
    objLinkItem(list, item, kInsertLast, nullptr);
    return item;
  }
  qxItem* Group(RECT frame) {
    qxItem* group = Add(page, item_kind::kGroup, frame);
    group->groupContents = objNewSlide();
    return group;
  }
  RecordingChart chart;
  qxPresentation* presentation = nullptr;
  qxPage* page = nullptr;
};

}  // namespace

TEST_F(ItemBoundsTest, SwappedEdgesFlipAndMirrorTheOutline) {
  qxItem* item = Add(page, 5, {0, 0, 100, 50});
  auto* outline = gfxNewOutline(2);
  outline->count = 2;
  outline->points[0] = {0, 0};
  outline->points[1] = {30, 50};
  gfxShapeBounds(outline, FALSE);
  // The bounds computed from the two points are replaced by the item's full rectangle, so the
  // outline is scaled against 100 by 50 and not against the points' own extent of 30 by 50.
  outline->bounds = {0, 0, 100, 50};
  item->outlines[0] = outline;
  // Left 150 lies beyond right 100, so the edges are swapped to 100 and 150 and flag 1 records the
  // horizontal flip.
  const RECT dragged{150, 0, 100, 50};
  EXPECT_EQ(objSetItemBounds(item, &dragged, 0, FALSE), 0);
  EXPECT_EQ(item->frame.unscaled, (RECT{100, 0, 150, 50}));
  EXPECT_EQ(item->bounds.unscaled, (RECT{100, 0, 150, 50}));
  EXPECT_EQ(item->boundsFlags, 1);
  EXPECT_NE(outline->points[0].x, 0);
  // The stored frame follows the dragged one at the presentation's scale.
  const qxScaleRecord* scale = &presentation->scale;
  EXPECT_EQ(item->frame.reference, (RECT{gfxCoordToUnits(100, scale, kAxisPositionX), gfxCoordToUnits(0, scale, kAxisPositionY),
                                         gfxCoordToUnits(150, scale, kAxisPositionX), gfxCoordToUnits(50, scale, kAxisPositionY)}));
}

TEST_F(ItemBoundsTest, EmptySidesGrowExceptForLines) {
  // The width is zero and the height 30. A box gets its right edge moved from 10 to 11, while a
  // line keeps the flat frame because a vertical line has no width.
  const RECT flat{10, 10, 10, 40};
  qxItem* box = Add(page, 1, {0, 0, 5, 5});
  objSetItemBounds(box, &flat, 0, FALSE);
  EXPECT_EQ(box->frame.unscaled, (RECT{10, 10, 11, 40}));
  qxItem* line = Add(page, 3, {0, 0, 5, 5});
  objSetItemBounds(line, &flat, 0, FALSE);
  EXPECT_EQ(line->frame.unscaled, flat);
  // The display rectangle of a line is its outline's bounds, one past the ends.
  const RECT& shown = line->bounds.unscaled;
  EXPECT_LE(shown.left, 10);
  EXPECT_GE(shown.right, 11);
  EXPECT_LE(shown.top, 10);
  EXPECT_GE(shown.bottom, 40);
}

TEST_F(ItemBoundsTest, DisplayRectangleFollowsTheFrameProportionally) {
  qxItem* item = Add(page, 9, {0, 0, 100, 100});
  item->bounds.unscaled = {10, 10, 90, 50};
  // The frame doubles, so the inset display rectangle {10, 10, 90, 50} becomes {20, 20, 180, 100}.
  const RECT doubled{0, 0, 200, 200};
  objSetItemBounds(item, &doubled, 0, FALSE);
  EXPECT_EQ(item->bounds.unscaled, (RECT{20, 20, 180, 100}));
  // Mirroring swaps the side margins, but both are 20 (20 - 0 and 200 - 180), so the rectangle
  // stays the same and the flip shows in the flag.
  const RECT mirrored{200, 0, 0, 200};
  objSetItemBounds(item, &mirrored, 0, FALSE);
  EXPECT_EQ(item->boundsFlags, 1);
  EXPECT_EQ(item->bounds.unscaled, (RECT{20, 20, 180, 100}));
}

TEST_F(ItemBoundsTest, GroupScalesMembersKeepingEdges) {
  qxItem* group = Group({0, 0, 90, 90});
  qxItem* left = Add(group->groupContents, 1, {0, 0, 30, 90}, group);
  qxItem* right = Add(group->groupContents, 1, {31, 10, 90, 60}, group);
  // 127/90 and 73/90 do not divide evenly, so inner edges are rounded. Member edges that lie on
  // the group's edge must still land on it exactly: 90 becomes 127 across and 73 down.
  const RECT odd{0, 0, 127, 73};
  objSetItemBounds(group, &odd, 0, TRUE);
  EXPECT_EQ(group->frame.unscaled, odd);
  EXPECT_EQ(right->frame.unscaled.right, 127);
  EXPECT_EQ(left->frame.unscaled.left, 0);
  EXPECT_EQ(left->frame.unscaled.bottom, 73);
  EXPECT_EQ(group->bounds.unscaled, (RECT{0, 0, 127, 73}));
  // Mirroring the group mirrors and flips every member.
  const RECT flipped{127, 0, 0, 73};
  objSetItemBounds(group, &flipped, 0, TRUE);
  EXPECT_EQ(left->boundsFlags, 1);
  EXPECT_EQ(left->frame.unscaled.right, 127);
  EXPECT_EQ(right->frame.unscaled.left, 0);
}

TEST_F(ItemBoundsTest, MovingAMemberUpdatesEnclosingGroups) {
  qxItem* outer = Group({0, 0, 100, 100});
  qxItem* inner = Add(outer->groupContents, item_kind::kGroup, {0, 0, 100, 100}, outer);
  inner->groupContents = objNewSlide();
  // This sibling holds the top left corner at 0, 0. Joined with the moved member's {50, 50, 150,
  // 120} it gives {0, 0, 150, 120}, which both group levels must take on.
  Add(inner->groupContents, 1, {0, 0, 50, 50}, inner);
  qxItem* member = Add(inner->groupContents, 1, {50, 50, 100, 100}, inner);
  const RECT moved{50, 50, 150, 120};
  objSetItemBounds(member, &moved, 0, TRUE);
  EXPECT_EQ(inner->frame.unscaled, (RECT{0, 0, 150, 120}));
  EXPECT_EQ(outer->frame.unscaled, (RECT{0, 0, 150, 120}));
  RECT frame{};
  objGroupFrame(outer, &frame);
  EXPECT_EQ(frame, (RECT{0, 0, 150, 120}));
  // For an item that is not a group, the display frame is its own rectangle.
  objGroupDisplayFrame(member, &frame);
  EXPECT_EQ(frame, moved);
}

TEST_F(ItemBoundsTest, ChartsAndDataItemsTakeOverResizing) {
  qxItem* item = Add(page, 1, {0, 0, 100, 100});
  ASSERT_NE(item->style, nullptr);
  item->style->dataPair = objNewDataPair();
  chart.answer = 5;
  const RECT wider{0, 0, 300, 100};
  // A data item that rebuilt itself keeps the new rectangles; only the flips are stored after it.
  objSetItemBounds(item, &wider, 2, FALSE);
  EXPECT_EQ(item->frame.unscaled, wider);
  EXPECT_EQ(item->boundsFlags, 2);
  EXPECT_EQ(item->style->dataPair->rect.left, -32000);
  ASSERT_EQ(chart.rebuilt.size(), 1u);
  chart.answer = 9;
  // The second resize passes no flips, and the stored flags go from 2 to 0: they are replaced, not
  // combined with the old ones.
  const RECT narrow{0, 0, 50, 100};
  objSetItemBounds(item, &narrow, 0, FALSE);
  EXPECT_EQ(item->frame.unscaled, narrow);
  EXPECT_EQ(item->boundsFlags, 0);
}

TEST_F(ItemBoundsTest, ReplacingADataPairFreesTheOldOne) {
  qxDataPair* slot = objNewDataPair();
  qxDataPair* next = objNewDataPair();
  EXPECT_EQ(objReplaceDataPair(&slot, next), next);
  EXPECT_EQ(slot, next);
  // -1 stands in the slot as a marker and not as a pointer, so the replacement must not try to
  // free it. The last call then puts null in place of next, which leaves the test nothing to free.
  slot = reinterpret_cast<qxDataPair*>(-1);
  EXPECT_EQ(objReplaceDataPair(&slot, next), next);
  EXPECT_EQ(objReplaceDataPair(&slot, nullptr), nullptr);
}
