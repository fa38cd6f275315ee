// Entry point 332: selection, handles, resizing, cropping and moving over
// the items of a pictograph page.
#include <gtest/gtest.h>

#include <qndul50/memory.h>
#include <qnden50/pictograph_edit.h>

#include "model/model.h"
#include "services/services.h"

namespace {

// Drives the pictograph editor through its single command function, with one state structure
// carrying selection, points and flags in and hits, handles and the page frame out. The fixture
// builds a 1000 by 1000 page with two items that do not overlap and runs the start command, so a
// test begins with a filled frame and an empty selection. Run stores the command and passes the
// state on; Select also has the handles computed. Rectangles are compared edge by edge without
// sorting, so a mirrored one differs from its upright form.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class PictographEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = objNewSlide();
    ASSERT_NE(page_, nullptr);
    page_->pageSetup = static_cast<qxPageSetup*>(bxNewPtrN(sizeof(qxPageSetup)));
    page_->pageSetupKind = 1;
    page_->pageSetup->reference = {0, 0, 1000, 1000};
    a_ = Add({100, 100, 300, 200});
    b_ = Add({500, 500, 700, 900});
    state_.window = 1;
    state_.page = page_;
    // Window and page must be set before this: start answers 3 without a window, and it copies the
    // page's frame, which later limits resizing and moving.
    Run(qxPictEditStart);
  }
  void TearDown() override { objFreeSlide(page_); }

  qxItem* Add(RECT r) {
    qxItem* item = objNewItem(page_);
    // Both rectangles start out equal, so a test can tell which one a command changed.
    item->frame.unscaled = item->bounds.unscaled = r;
    objLinkItem(page_, item, kInsertLast, nullptr);
    return item;
  }
  LONG Run(LONG command) {
    state_.command = command;
    return qxPictographEditCommand(&state_);
  }
  void Select(std::initializer_list<qxItem*> items) {
    state_.selection = items;
    ASSERT_EQ(Run(qxPictEditHandles), 0);
  }

  qxPage* page_ = nullptr;
  qxItem* a_ = nullptr;
  qxItem* b_ = nullptr;
  qxPictographEdit state_;
};

TEST_F(PictographEditTest, MissingStateWindowPageOrAnUnknownCommandIs3) {
  EXPECT_EQ(qxPictographEditCommand(nullptr), 3);
  EXPECT_EQ(Run(10), 3);
  EXPECT_EQ(Run(-1), 3);
  state_.window = 0;
  EXPECT_EQ(Run(qxPictEditStart), 3);
  // The window is restored first, so a 3 below can only come from the missing page. The two lists
  // together cover commands 0 to 9; 10 and -1 above are the nearest values outside.
  state_.window = 1;
  state_.page = nullptr;
  for (LONG command : {1, 2, 3, 6, 8}) EXPECT_EQ(Run(command), 3) << command;
  for (LONG command : {0, 4, 5, 7, 9}) EXPECT_EQ(Run(command), 0) << command;
}

TEST_F(PictographEditTest, StartCopiesThePageFrameAndClearsTheState) {
  // These fields are filled first, so that the checks below show start resetting them and not just
  // their initial values.
  state_.selection = {a_};
  state_.extend = 1;
  state_.hitItem = b_;
  state_.point = {5, 6};
  ASSERT_EQ(Run(qxPictEditStart), 0);
  EXPECT_TRUE(state_.frame == (RECT{0, 0, 1000, 1000}));
  EXPECT_TRUE(state_.selection.empty());
  EXPECT_EQ(state_.hitItem, nullptr);
  EXPECT_EQ(state_.extend, 0);
  EXPECT_EQ(state_.point.x, 0);
  EXPECT_EQ(state_.itemHandles.GetSize(), 0);
}

TEST_F(PictographEditTest, HitTestTakesTheTopmostItemUnderThePoint) {
  // Added last, so it lies above a_. The point (200, 180) is inside both items, and the order
  // decides.
  qxItem* over = Add({150, 150, 400, 400});
  state_.point = {200, 180};
  ASSERT_EQ(Run(qxPictEditHitTest), 0);
  EXPECT_EQ(state_.hitItem, over);
  EXPECT_EQ(state_.hitSelected, 0);
  state_.selection = {over};
  ASSERT_EQ(Run(qxPictEditHitTest), 0);
  EXPECT_EQ(state_.hitSelected, 1);
  // Outside all three items; the earlier hit must be cleared, not kept.
  state_.point = {950, 50};
  ASSERT_EQ(Run(qxPictEditHitTest), 0);
  EXPECT_EQ(state_.hitItem, nullptr);
}

TEST_F(PictographEditTest, RubberBandTakesItemsWhollyInsideAndKeepsTheSelectionWithExtend) {
  state_.point = {0, 0};
  state_.point2 = {400, 400};
  ASSERT_EQ(Run(qxPictEditRubberBand), 0);
  ASSERT_EQ(state_.selection.size(), 1u);
  EXPECT_EQ(state_.selection[0], a_);
  state_.extend = 1;
  state_.point = {1000, 1000};  // a band dragged from bottom right
  state_.point2 = {450, 450};
  ASSERT_EQ(Run(qxPictEditRubberBand), 0);
  ASSERT_EQ(state_.selection.size(), 2u);
  EXPECT_EQ(state_.selection[1], b_);
  // With extend off, the band replaces the selection of both items instead of adding to it.
  state_.extend = 0;
  state_.point = {0, 0};
  state_.point2 = {600, 600};  // b is only partly inside
  ASSERT_EQ(Run(qxPictEditRubberBand), 0);
  ASSERT_EQ(state_.selection.size(), 1u);
  EXPECT_EQ(state_.selection[0], a_);
}

TEST_F(PictographEditTest, ClickSelectionAddsOrRemovesByTheHitFlag) {
  struct Case {
    // A null entry stands for b_ and is replaced when the case is set up.
    std::vector<qxItem*> before;
    LONG extend, hitSelected;
    size_t after;
  };
  // For a click, hitSelected is the state a_ is to have afterwards, 1 for selected and 0 for not,
  // while the hit test uses the same field to report whether the item is selected already. Extend
  // decides whether other items stay.
  const Case cases[] = {
      {{}, 0, 1, 1},          // select the hit item
      {{}, 0, 0, 0},          // nothing to add
      {{nullptr}, 1, 0, 1},   // extend keeps the other item
      {{nullptr}, 0, 1, 1},   // replace the selection
  };
  for (const Case& c : cases) {
    state_.selection.clear();
    for (qxItem* item : c.before) state_.selection.push_back(item == nullptr ? b_ : item);
    state_.hitItem = a_;
    state_.extend = c.extend;
    state_.hitSelected = c.hitSelected;
    ASSERT_EQ(Run(qxPictEditClick), 0);
    EXPECT_EQ(state_.selection.size(), c.after);
  }
  state_.selection = {a_, b_};
  state_.extend = 1;
  state_.hitSelected = 0;
  ASSERT_EQ(Run(qxPictEditClick), 0);
  ASSERT_EQ(state_.selection.size(), 1u) << "an extended click on a selected item removes it";
  EXPECT_EQ(state_.selection[0], b_);
}

TEST_F(PictographEditTest, HandlesAreThoseOfEachItemAndOfTheUnion) {
  // Sorted, the edges are 101, 100, 300, 201. Middles round down: (101 + 300) / 2 gives 200 and
  // (100 + 201) / 2 gives 150. Handles run row by row, three on top, two in the middle and three
  // below, eight per item.
  a_->bounds.unscaled = {300, 201, 101, 100};  // given with swapped edges
  Select({a_, b_});
  ASSERT_EQ(state_.itemHandles.GetSize(), 16);
  const POINT expectA[8] = {{101, 100}, {200, 100}, {300, 100}, {101, 150}, {300, 150}, {101, 201}, {200, 201}, {300, 201}};
  for (LONG i = 0; i < 8; ++i) {
    EXPECT_EQ(state_.itemHandles.GetPoint(i).x, expectA[i].x) << i;
    EXPECT_EQ(state_.itemHandles.GetPoint(i).y, expectA[i].y) << i;
  }
  // The union reaches from a_'s corner (101, 100) to b_'s corner (700, 900), so its top middle is
  // at (101 + 700) / 2, rounded down to 400.
  EXPECT_EQ(state_.handles[0].x, 101);
  EXPECT_EQ(state_.handles[0].y, 100);
  EXPECT_EQ(state_.handles[7].x, 700);
  EXPECT_EQ(state_.handles[7].y, 900);
  EXPECT_EQ(state_.handles[1].x, 400);
  ASSERT_EQ(Run(qxPictEditClear), 0);
  EXPECT_TRUE(state_.selection.empty());
  EXPECT_EQ(state_.itemHandles.GetSize(), 0);
  EXPECT_EQ(state_.handles[7].x, 0);
}

TEST_F(PictographEditTest, ResizeMapsTheSelectionIntoTheClippedDragAndMirrorsAReversedOne) {
  Select({a_});
  state_.point = {-100, 0};
  state_.point2 = {200, 50};
  ASSERT_EQ(Run(qxPictEditResize), 0);
  EXPECT_TRUE(a_->frame.unscaled == (RECT{0, 0, 200, 50})) << "clipped to the page's frame";
  state_.point = {400, 300};  // dragged from right to left
  state_.point2 = {200, 400};
  ASSERT_EQ(Run(qxPictEditResize), 0);
  // The reversed drag is not sorted: left 400 stays greater than right 200, and that is how the
  // frame records the mirroring.
  EXPECT_TRUE(a_->frame.unscaled == (RECT{400, 300, 200, 400})) << "mirrored across";
  EXPECT_TRUE(b_->frame.unscaled == (RECT{500, 500, 700, 900})) << "an unselected item stays";
}

TEST_F(PictographEditTest, CropNeedsExactlyOneItemAndPullsEdgesInsideTheFrame) {
  Select({a_, b_});
  state_.point = {150, 120};
  state_.point2 = {250, 180};
  ASSERT_EQ(Run(qxPictEditCrop), 0);
  EXPECT_TRUE(a_->bounds.unscaled == (RECT{100, 100, 300, 200})) << "two items: nothing";
  Select({a_});
  // Top 0 lies above the item's frame and is pulled down to 100; the other three edges are inside
  // and taken as given. Crop changes the bounds and leaves the frame alone.
  state_.point = {150, 0};
  state_.point2 = {250, 180};
  ASSERT_EQ(Run(qxPictEditCrop), 0);
  EXPECT_TRUE(a_->bounds.unscaled == (RECT{150, 100, 250, 180}));
  EXPECT_TRUE(a_->frame.unscaled == (RECT{100, 100, 300, 200}));
}

TEST_F(PictographEditTest, MoveStopsAtThePageFrame) {
  Select({a_, b_});
  // The union is 100, 100, 700, 900, which leaves 300 to the right and 100 upwards. The move of
  // (500, -500) is cut to (300, -100) for both items alike, so their distance stays the same.
  state_.point = {500, -500};
  ASSERT_EQ(Run(qxPictEditMove), 0);
  EXPECT_TRUE(a_->frame.unscaled == (RECT{400, 0, 600, 100}));
  EXPECT_TRUE(b_->frame.unscaled == (RECT{800, 400, 1000, 800}));
  EXPECT_EQ(state_.handles[7].x, 1000);
}

}  // namespace
