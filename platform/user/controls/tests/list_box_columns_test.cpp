// Multi-column list boxes (columns filled top to bottom, scrolled
// sideways a column at a time) and range selection.
#include "lists_fixture.h"

#include <string>
#include <tuple>
#include <vector>

namespace liststest {
namespace {

// Checks a list box whose items run down one column and then on to the next, through real window
// messages and injected input. Columns() builds the common layout and stores the window and row
// height that ItemRect and Top read, so a test calls it before using them. With three rows to a
// column, item i sits in column i / 3 and row i % 3, and the expected values follow from that. The
// range selection test makes its own ordinary list instead.
class ListColumnsTest : public ControlTest {
 protected:
  // Ten items, three to a column, 50 pixels a column: two columns show.
  HWND Columns(DWORD style = 0) {
    list_ = Make(WC_LISTBOXA, LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | WS_HSCROLL | style, 10, 10, 120, 60);
    height_ = static_cast<int>(SendMessageA(list_, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(SendMessageA(list_, LB_SETCOLUMNWIDTH, 50, 0), LB_OKAY);
    for (int i = 0; i < 10; ++i)
      SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("item" + std::to_string(i)).c_str()));
    // The client area (under the bar that now shows) takes three rows.
    RECT client;
    GetClientRect(list_, &client);
    // The window is resized by what its frame and bar take, measured as the gap between the asked
    // size and the client size. The client area becomes 100 wide and three rows high, with two
    // spare pixels that are too few for a fourth row.
    SetWindowPos(list_, 0, 0, 0, 100 + (120 - client.right), 3 * height_ + 2 + (60 - client.bottom),
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    GetClientRect(list_, &client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 3 * height_ + 2);
    Log().clear();
    return list_;
  }
  RECT ItemRect(int index) const {
    RECT r{};
    SendMessageA(list_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // This name hides the five-argument Top that the base fixture uses to make the parent window, so
  // tests of this class can't call that one unqualified.
  LRESULT Top() const { return SendMessageA(list_, LB_GETTOPINDEX, 0, 0); }
  HWND list_ = 0;
  int height_ = 0;
};

TEST_F(ListColumnsTest, ItemsFillColumnsTopToBottom) {
  Columns();
  struct Case {
    int index;
    RECT rect;
  };
  const int h = height_;
  // Item 4 is in column 1, row 1, hence left 50 and top h. Item 6 heads column 2, just past the
  // 100 visible pixels, and still gets a rectangle.
  for (const Case& c : {Case{0, {0, 0, 50, h}}, Case{2, {0, 2 * h, 50, 3 * h}}, Case{4, {50, h, 100, 2 * h}},
                        Case{6, {100, 0, 150, h}}}) {
    const RECT got = ItemRect(c.index);
    EXPECT_EQ(std::make_tuple(got.left, got.top, got.right, got.bottom),
              std::make_tuple(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom))
        << c.index;
  }
  EXPECT_EQ(SendMessageA(list_, LB_ITEMFROMPOINT, 0, MAKELONG(60, h + 1)), 4);
  EXPECT_EQ(SendMessageA(list_, LB_SETCOLUMNWIDTH, 0, 0), LB_ERR);
}

TEST_F(ListColumnsTest, ScrollingMovesWholeColumns) {
  Columns();
  // The size member must be filled in before the call, or GetScrollInfo fails.
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(list_, SB_HORZ, &info);
  EXPECT_EQ(info.nMax, 3);  // four columns
  EXPECT_EQ(info.nPage, 2u);
  SendMessageA(list_, WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Top(), 3);
  // Item 8 is in column 2, which item 6 heads. Column 2 is also the furthest left edge that keeps
  // both visible columns filled, as four columns less two shown is 2.
  SendMessageA(list_, LB_SETTOPINDEX, 8, 0);  // the top heads a column, and the last columns fill the view
  EXPECT_EQ(Top(), 6);
  SendMessageA(list_, WM_HSCROLL, SB_TOP, 0);
  EXPECT_EQ(Top(), 0);
}

TEST_F(ListColumnsTest, ArrowsStepAcrossColumnsAndScrollToTheCaret) {
  Columns(LBS_NOTIFY);
  SetFocus(list_);
  SendMessageA(list_, LB_SETCURSEL, 1, 0);
  struct Case {
    UINT key;
    LRESULT sel;
  };
  // Left and right move by a column's three items, so 1 goes to 4 and 7, down gives 8 and left
  // gives 5. Each step starts from the selection the last one left.
  for (const Case c : {Case{VK_RIGHT, 4}, Case{VK_RIGHT, 7}, Case{VK_DOWN, 8}, Case{VK_LEFT, 5}, Case{VK_END, 9}}) {
    Key(c.key);
    EXPECT_EQ(SendMessageA(list_, LB_GETCURSEL, 0, 0), c.sel) << c.key;
    const RECT r = ItemRect(static_cast<int>(c.sel));
    EXPECT_GE(r.left, 0) << c.key;
    EXPECT_LE(r.right, 100) << c.key;
  }
}

TEST_F(ListColumnsTest, ClicksPickTheItemInTheirColumn) {
  Columns(LBS_NOTIFY);
  // x 55 falls in column 1 and y in row 2, which gives 1 * 3 + 2 = 5.
  Click(list_, 55, height_ * 2 + 1);
  EXPECT_EQ(SendMessageA(list_, LB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(Commands(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
}

TEST_F(ListColumnsTest, RangeSelectionTakesEitherOrder) {
  list_ = Make(WC_LISTBOXA, LBS_EXTENDEDSEL, 10, 10, 120, 100);
  for (int i = 0; i < 8; ++i) SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  auto selected = [&] {
    std::vector<int> items(8);
    items.resize(static_cast<size_t>(SendMessageA(list_, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items.data()))));
    return items;
  };
  EXPECT_EQ(SendMessageA(list_, LB_SELITEMRANGEEX, 1, 4), LB_OKAY);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4}));
  // A first index above the last means deselect, so 3 and 2 clear items 2 and 3 out of 1 to 4.
  SendMessageA(list_, LB_SELITEMRANGEEX, 3, 2);  // the other way round clears
  EXPECT_EQ(selected(), (std::vector<int>{1, 4}));
  // Here wParam is the on or off flag and lParam packs the range. The end of 20 is cut to the last
  // item, 7.
  SendMessageA(list_, LB_SELITEMRANGE, TRUE, MAKELONG(6, 20));
  EXPECT_EQ(selected(), (std::vector<int>{1, 4, 6, 7}));
  SendMessageA(list_, LB_SELITEMRANGE, FALSE, MAKELONG(0, 5));
  EXPECT_EQ(selected(), (std::vector<int>{6, 7}));
  EXPECT_EQ(SendMessageA(list_, LB_GETSELCOUNT, 0, 0), 2);
  // Range messages need a multiple-selection list, so this single-selection one refuses. Its own
  // id, 8, keeps it apart from the default 7.
  HWND single = Make(WC_LISTBOXA, 0, 10, 120, 120, 60, 8);
  EXPECT_EQ(SendMessageA(single, LB_SELITEMRANGEEX, 0, 1), LB_ERR);
}

}  // namespace
}  // namespace liststest
