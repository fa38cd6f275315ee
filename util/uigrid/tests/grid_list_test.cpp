// The picture grid list: layout and sizing, the scroll bar and row
// scrolling, items and selection, the picture cache, mouse and keys, and
// its look pinned by a golden picture (ImageMagick compare;
// QND_UPDATE_GOLDEN=1 rewrites it after a deliberate change of look).
#include <qndul50/gridlist.h>

#include <platform/afx/dc.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

void Pump() { qndtest::PumpMessages(); }

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("UiGridTestWnd"); }

// A top-level window that records the notification codes of its children.
class Host : public CWnd {
 public:
  Host() { CreateEx(0, HostClass(), "Host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, 0, 0); }
  ~Host() override { DestroyWindow(); }
  std::vector<int> codes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) codes.push_back(HIWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Pictures in a colour of the item's value; records every call, the bitmap
// it drew into, and answers FALSE for the item `uncached`.
class PictureList : public bxCListWnd {
 public:
  std::map<int, int> calls;
  std::vector<std::pair<int, HBITMAP>> targets;
  int uncached = -1;
  BOOL DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text) override {
    ++calls[index];
    targets.emplace_back(index, static_cast<HBITMAP>(GetCurrentObject(dc->GetSafeHdc(), OBJ_BITMAP)));
    bxCListWnd::DrawItem(dc, index, cell, picture, text);
    LONG value = 0;
    GetItem(index, nullptr, &value);
    RECT square = picture;
    InflateRect(&square, -6, -4);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(value));
    FillRect(dc->GetSafeHdc(), &square, brush);
    DeleteObject(brush);
    return index != uncached;
  }
};

class GridListTest : public testing::Test {
 protected:
  // A list whose client area is width by height.
  void Make(bxCListWnd& list, int columns, int rows, int count, int width = 300, int height = 200) {
    list.m_nColumns = columns;
    list.m_nVisibleRows = rows;
    for (int i = 0; i < count; ++i) {
      const std::string text = "Item " + std::to_string(i);
      ASSERT_TRUE(list.InsertItem(-1, text.c_str(), static_cast<LONG>(RGB(20 * i, 255 - 12 * i, 90))));
    }
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_TRUE(list.Create(WS_VISIBLE, RECT{0, 0, width + scroll, height}, &host, 9));
  }
  void Paint(bxCListWnd& list) {
    list.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
  }
  Host host;
};

TEST_F(GridListTest, ScrollBarCoversTheRows) {
  bxCListWnd list;
  Make(list, 3, 2, 10);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list.m_hWnd, SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, 3);
  EXPECT_EQ(info.nPage, 2u);
  EXPECT_EQ(info.nPos, 0);
}

TEST_F(GridListTest, ClientSizeShrinksToWholeCells) {
  bxCListWnd list;
  Make(list, 3, 2, 10, 301, 201);  // enough rows to show the scroll bar
  CRect client;
  list.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 300);
  EXPECT_EQ(client.Height(), 200);
  EXPECT_EQ(list.GetCellWidth(), 100);
  EXPECT_EQ(list.GetCellHeight(), 100);
}

TEST_F(GridListTest, RowScrolling) {
  struct Case {
    UINT code;
    int position;
    int from;
    int to;
  };
  // 10 items in 3 columns: rows 0 to 3, at most row 2 on top with 2 shown.
  for (const Case& c : {Case{SB_LINEDOWN, 0, 0, 1}, Case{SB_LINEDOWN, 0, 2, 2}, Case{SB_LINEUP, 0, 0, 0},
                        Case{SB_LINEUP, 0, 2, 1}, Case{SB_PAGEDOWN, 0, 0, 2}, Case{SB_PAGEDOWN, 0, 1, 2},
                        Case{SB_PAGEUP, 0, 1, 0}, Case{SB_THUMBTRACK, 2, 0, 2}, Case{SB_THUMBPOSITION, 1, 2, 1}}) {
    bxCListWnd list;
    Make(list, 3, 2, 10);
    list.SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, c.from));
    ASSERT_EQ(list.GetTopRow(), c.from);
    list.SendMessage(WM_VSCROLL, MAKELONG(c.code, c.position));
    EXPECT_EQ(list.GetTopRow(), c.to) << c.code << " from " << c.from;
    EXPECT_EQ(GetScrollPos(list.m_hWnd, SB_VERT), c.to);
    list.DestroyWindow();
  }
}

TEST_F(GridListTest, DeletingNearTheEndMovesTheTopRowBack) {
  struct Case {
    int count;
    int rows;
    int top;
    int deleted;
    int topAfter;
  };
  // 3 columns. The last case would leave row 1 on top with nothing on it:
  // the view goes back to the last page instead.
  for (const Case& c : {Case{10, 2, 1, 9, 1}, Case{10, 1, 1, 9, 1}, Case{7, 1, 2, 6, 1}, Case{10, 1, 2, 0, 2},
                        Case{4, 1, 1, 3, 0}}) {
    bxCListWnd list;
    Make(list, 3, c.rows, c.count);
    list.SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, c.top));
    ASSERT_TRUE(list.DeleteItem(c.deleted));
    EXPECT_EQ(list.GetTopRow(), c.topAfter) << c.count << " items, top " << c.top;
    EXPECT_EQ(GetScrollPos(list.m_hWnd, SB_VERT), c.topAfter);
    EXPECT_EQ(list.GetCount(), c.count - 1);
    list.DestroyWindow();
  }
  bxCListWnd list;
  Make(list, 3, 1, 2);
  EXPECT_FALSE(list.DeleteItem(2));
  EXPECT_FALSE(list.DeleteItem(-1));
}

TEST_F(GridListTest, ItemsAreFoundReadAndChanged) {
  bxCListWnd list;
  Make(list, 3, 2, 0);
  ASSERT_TRUE(list.InsertItem(-1, "Apple", 1));
  ASSERT_TRUE(list.InsertItem(-1, "Pear", 2));
  ASSERT_TRUE(list.InsertItem(0, "Plum", 2));
  CString text;
  LONG value = 0;
  ASSERT_TRUE(list.GetItem(0, &text, &value));
  EXPECT_STREQ(text, "Plum");
  const LONG two = 2, nine = 9;
  EXPECT_EQ(list.FindItem(nullptr, &two), 0);
  EXPECT_EQ(list.FindItem("Pear", &two), 2);
  EXPECT_EQ(list.FindItem("Pear", nullptr), 2);
  EXPECT_EQ(list.FindItem("Apple", &two), -1);
  EXPECT_TRUE(list.SetItem(1, nullptr, &nine));
  EXPECT_EQ(list.FindItem("Apple", &nine), 1);
  EXPECT_FALSE(list.GetItem(3, &text, &value));
  EXPECT_FALSE(list.SetItem(3, "x", nullptr));
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetTopRow(), 0);
}

TEST_F(GridListTest, SelectionModes) {
  bxCListWnd list;
  Make(list, 3, 2, 5);
  struct Case {
    int index;
    int mode;
    std::vector<bool> selected;
  };
  // Applied one after another.
  for (const Case& c : {Case{1, BX_LWS_SELECT, {false, true, false, false, false}},
                        Case{3, BX_LWS_SELECT, {false, true, false, true, false}},
                        Case{1, BX_LWS_TOGGLE, {false, false, false, true, false}},
                        Case{4, BX_LWS_TOGGLE, {false, false, false, true, true}},
                        Case{3, BX_LWS_DESELECT, {false, false, false, false, true}},
                        Case{2, BX_LWS_ONLY, {false, false, true, false, false}},
                        Case{-1, BX_LWS_ONLY, {false, false, false, false, false}}}) {
    ASSERT_TRUE(list.SetSel(c.index, c.mode));
    std::vector<bool> selected;
    for (int i = 0; i < 5; ++i) selected.push_back(list.GetSel(i));
    EXPECT_EQ(selected, c.selected) << c.index << " mode " << c.mode;
  }
  EXPECT_FALSE(list.SetSel(-2, BX_LWS_ONLY));
  EXPECT_FALSE(list.SetSel(6, BX_LWS_ONLY));
  EXPECT_EQ(list.GetFirstSel(), -1);
  EXPECT_FALSE(list.GetSel(7));
}

TEST_F(GridListTest, SeventeenthPictureReusesTheOldestBitmap) {
  PictureList list;
  Make(list, 5, 4, 17);
  Paint(list);
  ASSERT_EQ(list.targets.size(), 17u);
  EXPECT_EQ(list.targets[16].first, 16);
  EXPECT_EQ(list.targets[16].second, list.targets[0].second);
  for (int i = 1; i < 16; ++i) EXPECT_NE(list.targets[static_cast<size_t>(i)].second, list.targets[0].second);
  EXPECT_EQ(list.GetCachedCount(), 16);
  // Item 0 lost its picture: the next paint draws it again, into the
  // bitmap that is now the oldest (item 1's).
  list.targets.clear();
  Paint(list);
  ASSERT_FALSE(list.targets.empty());
  EXPECT_EQ(list.targets[0].first, 0);
  EXPECT_EQ(list.GetCachedCount(), 16);
}

TEST_F(GridListTest, UncacheablePictureIsDrawnOnEveryPaint) {
  PictureList list;
  list.uncached = 1;
  Make(list, 3, 2, 3);
  Paint(list);
  Paint(list);
  Paint(list);
  EXPECT_EQ(list.calls[0], 1);
  EXPECT_EQ(list.calls[1], 3);
  EXPECT_EQ(list.GetCachedCount(), 2);
  // Dropping one picture draws that item again, and only that one.
  list.InvalidateItem(2, TRUE);
  Paint(list);
  EXPECT_EQ(list.calls[2], 2);
  EXPECT_EQ(list.calls[0], 1);
  list.FlushCache();
  EXPECT_EQ(list.GetCachedCount(), 0);
}

TEST_F(GridListTest, UncacheablePictureEmptiesTheEntryItReused) {
  PictureList list;
  Make(list, 5, 4, 17);
  Paint(list);
  // With item 16's picture dropped and item 0 drawn again, item 16 takes
  // the oldest entry, item 1's, and paints it over uncacheable: that entry
  // must no longer claim item 1, whose picture it has lost.
  list.uncached = 16;
  list.InvalidateItem(16, TRUE);
  Paint(list);
  list.calls.clear();
  list.uncached = -1;
  Paint(list);
  EXPECT_EQ(list.calls[1], 1);
  EXPECT_EQ(list.calls[16], 1);
}

TEST_F(GridListTest, ClicksSelectAndNotify) {
  bxCListWnd list;
  Make(list, 3, 2, 5);  // cells 100 by 100; the second row holds items 3 and 4
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(150, 50));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELONG(150, 50));
  EXPECT_EQ(list.GetFirstSel(), 1);
  EXPECT_EQ(GetFocus(), list.m_hWnd);
  EXPECT_EQ(GetCapture(), HWND{});
  EXPECT_EQ(host.codes, std::vector<int>{BX_LWN_SELCHANGE});
  // The same item again changes nothing.
  list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(120, 10));
  list.SendMessage(WM_RBUTTONUP, 0, MAKELONG(120, 10));
  EXPECT_EQ(host.codes.size(), 1u);
  // A double click on the empty cell deselects all and still reports.
  list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(250, 150));
  EXPECT_EQ(list.GetFirstSel(), -1);
  EXPECT_EQ(host.codes, (std::vector<int>{BX_LWN_SELCHANGE, BX_LWN_DBLCLK}));
  EXPECT_EQ(list.HitTest(POINT{150, 150}), 4);
  EXPECT_EQ(list.HitTest(POINT{250, 150}), -1);
}

TEST_F(GridListTest, KeysMoveTheSelection) {
  struct Case {
    int from;
    int top;
    UINT key;
    int to;
    int topAfter;
  };
  // 10 items in 3 columns, 2 rows shown.
  for (const Case& c : {Case{0, 0, VK_RIGHT, 1, 0}, Case{9, 2, VK_RIGHT, 9, 2}, Case{0, 0, VK_LEFT, 0, 0},
                        Case{4, 0, VK_LEFT, 3, 0}, Case{4, 0, VK_UP, 1, 0}, Case{1, 0, VK_UP, 1, 0},
                        Case{4, 0, VK_DOWN, 7, 1}, Case{8, 1, VK_DOWN, 8, 1}, Case{4, 0, VK_NEXT, 7, 2},
                        Case{8, 2, VK_NEXT, 8, 2}, Case{7, 2, VK_PRIOR, 1, 0}, Case{4, 0, VK_PRIOR, 3, 0}}) {
    bxCListWnd list;
    Make(list, 3, 2, 10);
    list.SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, c.top));
    list.SetSel(c.from, BX_LWS_ONLY);
    host.codes.clear();
    list.SendMessage(WM_KEYDOWN, c.key);
    EXPECT_EQ(list.GetFirstSel(), c.to) << c.from << " key " << c.key;
    EXPECT_EQ(list.GetTopRow(), c.topAfter) << c.from << " key " << c.key;
    EXPECT_EQ(host.codes.size(), c.to != c.from ? 1u : 0u);
    list.DestroyWindow();
  }
  bxCListWnd empty;
  Make(empty, 3, 2, 0);
  empty.SendMessage(WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(empty.GetFirstSel(), -1);
  EXPECT_EQ(empty.SendMessage(WM_GETDLGCODE), DLGC_WANTARROWS);
}

TEST_F(GridListTest, EnsureVisibleScrollsByRows) {
  bxCListWnd list;
  Make(list, 3, 2, 10);
  list.EnsureVisible(9);
  EXPECT_EQ(list.GetTopRow(), 2);
  list.EnsureVisible(4);
  EXPECT_EQ(list.GetTopRow(), 1);
  list.EnsureVisible(0);
  EXPECT_EQ(list.GetTopRow(), 0);
}

TEST_F(GridListTest, LooksAsItDid) {
  QND_REQUIRE_PROGRAMS("compare");
  PictureList list;
  list.m_nCaptionLines = 2;
  Make(list, 3, 2, 7, 240, 160);
  list.SetItem(2, "A caption that wraps", nullptr);
  list.SetSel(4, BX_LWS_ONLY);
  Paint(list);
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/grid_list.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(list.m_hWnd, path));
  EXPECT_EQ(qndtest::GoldenDifference(path, std::string(GRID_GOLDEN_DIR) + "/grid_list.png"), "0");
}

}  // namespace
