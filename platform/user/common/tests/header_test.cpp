// The header control: items and order, layout and hit testing, divider
// tracking with its notifications and vetoes, button clicks.
#include "common_fixture.h"

namespace commontest {
namespace {

// Builds headers and records the width sent with each notification. The tests rely on the item
// edges that Header() produces: 100, 160 and 240.
class HeaderTest : public CommonTest {
 protected:
  // Three items 100, 60 and 80 wide.
  HWND Header(DWORD style = HDS_BUTTONS) {
    HWND header = Make(WC_HEADERA, style, 0, 0, 400, 24);
    // Index 99 is past the end, so each item is appended. Clear() then drops what the setup
    // recorded, so the tests see just their own notifications.
    for (int width : {100, 60, 80}) Insert(header, 99, width, "Title");
    Clear();
    return header;
  }
  static int Insert(HWND header, int at, int width, const char* text, int order = -1) {
    HDITEMA item{};
    // A negative order leaves HDI_ORDER out of the mask, and the control chooses the item's place
    // in the display.
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | (order >= 0 ? HDI_ORDER : 0);
    item.cxy = width;
    item.pszText = const_cast<LPSTR>(text);
    item.fmt = HDF_LEFT | HDF_STRING;
    item.iOrder = order;
    return static_cast<int>(SendMessageA(header, HDM_INSERTITEMA, at, reinterpret_cast<LPARAM>(&item)));
  }
  static int Width(HWND header, int index) {
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    SendMessageA(header, HDM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
    return item.cxy;
  }
  // Every width the parent was told of with a notification, as (code, width).
  void WatchWidths() {
    inspect_ = [this](const NMHDR* header) {
      const auto* note = reinterpret_cast<const NMHEADERA*>(header);
      // Records -1 when the notification has no item or no width. The item is read here because
      // the record lives only while the parent handles the message.
      widths_.emplace_back(header->code, note->pitem && (note->pitem->mask & HDI_WIDTH) ? note->pitem->cxy : -1);
    };
  }
  std::vector<std::pair<UINT, int>> widths_;
};

TEST_F(HeaderTest, ItemsKeepTheirFieldsAndDisplayOrder) {
  HWND header = Make(WC_HEADERA, 0, 0, 0, 400, 24);
  EXPECT_EQ(Insert(header, 5, 50, "A"), 0);
  // Inserting B at 0 moves A to index 1, and C at 1 moves A to 2. C is displayed first, so the
  // display order is C, B, A with edges at 30, 100 and 150, as the table expects.
  EXPECT_EQ(Insert(header, 0, 70, "B"), 0);
  EXPECT_EQ(Insert(header, 1, 30, "C", 0), 1);  // shown first
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 3);
  struct Case {
    int order, index;
    RECT rect;
  } cases[] = {{0, 1, {0, 0, 30, 24}}, {1, 0, {30, 0, 100, 24}}, {2, 2, {100, 0, 150, 24}}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageA(header, HDM_ORDERTOINDEX, c.order, 0), c.index);
    RECT r{};
    EXPECT_TRUE(SendMessageA(header, HDM_GETITEMRECT, c.index, reinterpret_cast<LPARAM>(&r)));
    EXPECT_TRUE(EqualRect(&r, &c.rect)) << "order " << c.order;
  }
  char text[8] = {};
  HDITEMA item{};
  item.mask = HDI_TEXT | HDI_ORDER;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  EXPECT_TRUE(SendMessageA(header, HDM_GETITEMA, 2, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "A");
  EXPECT_EQ(item.iOrder, 2);
  EXPECT_TRUE(SendMessageA(header, HDM_DELETEITEM, 1, 0));
  EXPECT_FALSE(SendMessageA(header, HDM_DELETEITEM, 7, 0));
  // With C deleted, B at index 0 comes first in the display.
  EXPECT_EQ(SendMessageA(header, HDM_ORDERTOINDEX, 0, 0), 0);
}

TEST_F(HeaderTest, LayoutTakesTheTopOfTheArea) {
  HWND header = Header();
  RECT area{5, 10, 305, 200};
  WINDOWPOS pos{};
  HDLAYOUT layout{&area, &pos};
  EXPECT_TRUE(SendMessageA(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
  EXPECT_EQ(pos.hwnd, header);
  EXPECT_EQ(pos.x, 5);
  EXPECT_EQ(pos.y, 10);
  EXPECT_EQ(pos.cx, 300);
  // The height is only bounded from below, and the new area top is checked against whatever height
  // was returned.
  EXPECT_GT(pos.cy, 10);
  EXPECT_EQ(area.top, 10 + pos.cy);
}

TEST_F(HeaderTest, HitTestFindsItemsAndDividers) {
  HWND header = Header();
  struct Case {
    int x, y;
    UINT flags;
    int item;
  } cases[] = {{50, 5, HHT_ONHEADER, 0},  {98, 5, HHT_ONDIVIDER, 0}, {103, 5, HHT_ONDIVIDER, 0},
               {130, 5, HHT_ONHEADER, 1}, {161, 5, HHT_ONDIVIDER, 1}, {300, 5, HHT_NOWHERE, -1},
               {50, -3, HHT_ABOVE, -1},   {500, 5, HHT_TORIGHT, -1}};
  for (const Case& c : cases) {
    HDHITTESTINFO info{{c.x, c.y}, 0, 0};
    EXPECT_EQ(SendMessageA(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item) << c.x;
    EXPECT_EQ(info.flags, c.flags) << c.x;
  }
}

TEST_F(HeaderTest, DraggingADividerTracksThenChangesTheWidth) {
  HWND header = Header();
  WatchWidths();
  // The last argument leaves the button down, so the moves that follow are a drag. It starts on
  // item 0's edge, so moving to 130 means a width of 100 + 30.
  Click(header, 100, 10, false);
  MoveTo(header, 130, 10);
  EXPECT_EQ(Width(header, 0), 100);  // unchanged until the drag ends
  MoveTo(header, 150, 10);
  Release(header, 150, 10);
  EXPECT_EQ(widths_, (std::vector<std::pair<UINT, int>>{{HDN_BEGINTRACKA, 100},
                                                         {HDN_TRACKA, 130},
                                                         {HDN_TRACKA, 150},
                                                         {HDN_ENDTRACKA, 150},
                                                         {HDN_ITEMCHANGINGA, 150},
                                                         {HDN_ITEMCHANGEDA, 150}}));
  EXPECT_EQ(Width(header, 0), 150);
}

TEST_F(HeaderTest, FullDragChangesTheWidthAsTheMouseMoves) {
  HWND header = Header(HDS_FULLDRAG);
  Click(header, 160, 10, false);
  MoveTo(header, 200, 10);
  // Item 1 starts at 60: moving from 160 to 200 makes it 100, and moving to 50 would make it -50,
  // which is held at 0.
  EXPECT_EQ(Width(header, 1), 100);
  MoveTo(header, 50, 10);
  EXPECT_EQ(Width(header, 1), 0);  // never below nothing
  Release(header, 50, 10);
  // Each move sends a changing and changed pair in place of HDN_TRACKA.
  EXPECT_EQ(Notes(), (std::vector<UINT>{HDN_BEGINTRACKA, HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA, HDN_ITEMCHANGINGA,
                                        HDN_ITEMCHANGEDA, HDN_ENDTRACKA}));
}

TEST_F(HeaderTest, EscapeCancelsADrag) {
  HWND header = Header();
  WatchWidths();
  Click(header, 100, 10, false);
  MoveTo(header, 170, 10);
  SendMessageA(header, WM_KEYDOWN, VK_ESCAPE, 0);
  Release(header, 170, 10);
  // The end notification carries the original width, and the later release adds nothing, since
  // Escape has already ended the drag.
  EXPECT_EQ(widths_, (std::vector<std::pair<UINT, int>>{{HDN_BEGINTRACKA, 100}, {HDN_TRACKA, 170}, {HDN_ENDTRACKA, 100}}));
  EXPECT_EQ(Width(header, 0), 100);
  EXPECT_NE(GetCapture(), header);
}

TEST_F(HeaderTest, VetoesKeepTheWidth) {
  struct Case {
    UINT refused;
    std::vector<UINT> notes;
  } cases[] = {
      {HDN_BEGINTRACKA, {HDN_BEGINTRACKA}},
      {HDN_ITEMCHANGINGA, {HDN_BEGINTRACKA, HDN_TRACKA, HDN_ENDTRACKA, HDN_ITEMCHANGINGA}},
  };
  for (const Case& c : cases) {
    HWND header = Header();
    // Answers outlast Header(), so the refusal from the previous case has to be removed here.
    answers_.clear();
    Answer(c.refused, TRUE);
    Click(header, 100, 10, false);
    MoveTo(header, 140, 10);
    Release(header, 140, 10);
    EXPECT_EQ(Notes(), c.notes);
    EXPECT_EQ(Width(header, 0), 100);
    DestroyWindow(header);
  }
}

TEST_F(HeaderTest, ClicksOnButtonsAndDoubleClicksOnDividersAreReported) {
  HWND header = Header();
  Click(header, 40, 10);
  Click(header, 130, 10, false);
  MoveTo(header, 300, 10);  // released elsewhere: no click
  Release(header, 300, 10);
  // The first click on the divider starts and ends a drag without movement, so no change is
  // reported. The second click counts as a double click and starts no drag.
  Click(header, 161, 10);
  Click(header, 161, 10);
  EXPECT_EQ(Notes(), (std::vector<UINT>{HDN_ITEMCLICKA, HDN_BEGINTRACKA, HDN_ENDTRACKA, HDN_DIVIDERDBLCLICKA}));
  Clear();
  HDITEMA change{};
  change.mask = HDI_WIDTH;
  change.cxy = 10;
  EXPECT_TRUE(SendMessageA(header, HDM_SETITEMA, 2, reinterpret_cast<LPARAM>(&change)));
  // A width set by message is announced with the same pair as one set by dragging.
  EXPECT_EQ(Notes(), (std::vector<UINT>{HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA}));
  EXPECT_EQ(Width(header, 2), 10);
}

}  // namespace
}  // namespace commontest
