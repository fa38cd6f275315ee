// The tool palette's columns: which buttons end a row for a column count,
// and a count of none laid out as one column.
#include "shell/bars/column_toolbar.h"

#include "bars_fixture.h"

namespace {

using namespace barstest;

// Runs on a bar of six buttons, so that two or three columns fill whole rows while four leave a
// short last one.
class ColumnToolBarTest : public BarsTest {
 protected:
  void SetUp() override {
    BarsTest::SetUp();
    ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_SIZE_FIXED, 43));
    const UINT ids[] = {110, 112, 113, 40077, 127, 120};
    ASSERT_TRUE(bar.SetButtons(ids, 6));
  }
  // Indexes of the buttons that end a row, in bar order.
  std::vector<int> Wrapped() const {
    std::vector<int> wrapped;
    for (int i = 0; i < bar.GetCount(); ++i)
      if (bar.GetButtonStyle(i) & TBBS_WRAPPED) wrapped.push_back(i);
    return wrapped;
  }

  ColumnToolBar bar;
};

// Button i ends a row when i + 1 is a multiple of the column count, so four columns wrap index 3
// alone and the short second row ends unmarked. Seven columns are kept though there are only six
// buttons, and nothing wraps; 0 and -3 are kept as 1, which wraps each button.
TEST_F(ColumnToolBarTest, ARowEndsAfterEveryNthButton) {
  EXPECT_EQ(bar.GetColumns(), 1);
  const struct {
    int columns;
    int kept;
    std::vector<int> wrapped;
  } cases[] = {
      {2, 2, {1, 3, 5}}, {1, 1, {0, 1, 2, 3, 4, 5}}, {3, 3, {2, 5}}, {4, 4, {3}},
      {7, 7, {}},        {0, 1, {0, 1, 2, 3, 4, 5}}, {-3, 1, {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : cases) {
    bar.SetColumns(c.columns);
    EXPECT_EQ(bar.GetColumns(), c.kept) << c.columns;
    EXPECT_EQ(Wrapped(), c.wrapped) << c.columns;
  }
}

TEST_F(ColumnToolBarTest, TwoColumnsStandTheButtonsInPairs) {
  frame.EnableDocking(CBRS_ALIGN_ANY);
  bar.EnableDocking(CBRS_ALIGN_ANY);
  frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
  bar.SetColumns(2);
  RECT first{}, second{}, third{};
  bar.GetItemRect(0, &first);
  bar.GetItemRect(1, &second);
  bar.GetItemRect(2, &third);
  // Button 1 stands beside button 0; button 2 opens the next row, directly below button 0.
  EXPECT_EQ(second.top, first.top);
  EXPECT_EQ(second.left, first.right);
  EXPECT_EQ(third.left, first.left);
  EXPECT_EQ(third.top, first.bottom);
}

}  // namespace
