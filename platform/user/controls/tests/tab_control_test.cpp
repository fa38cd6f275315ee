// The tab control: items, selection by mouse and keys with the parent's
// veto, hit testing, rows and the display rectangle.
#include "lists_fixture.h"

#include <platform/gdi.h>

#include <string>

namespace liststest {
namespace {

// The parent's handler keeps a record of the notifications and can refuse a change of selection,
// so each test compares what the tabs report with what they do.
class TabControlTest : public ControlTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the handler is registered under parent_.
    ControlTest::SetUp();
    usertest::Handlers()[parent_] = [this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
      if (message != WM_NOTIFY) return false;
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      notes.push_back(header->code);
      if (header->code == TCN_KEYDOWN) keys.push_back(reinterpret_cast<const NMTCKEYDOWN*>(lParam)->wVKey);
      *result = header->code == TCN_SELCHANGING && veto ? TRUE : FALSE;
      return true;
    };
  }
  // Index 100 lies past the end, so each title is appended in turn. Notes from the set-up are
  // dropped, so a test sees only its own.
  HWND Tabs(DWORD style = 0, int cx = 300) {
    HWND tabs = Make(WC_TABCONTROLA, style, 10, 10, cx, 150);
    for (const char* title : {"General", "Fonts", "Colours", "Advanced"}) Insert(tabs, 100, title);
    notes.clear();
    return tabs;
  }
  static LRESULT Insert(HWND tabs, int at, const char* title, LPARAM param = 0) {
    // The image index -1 means no image. The text pointer is cast only because the structure is
    // shared with reading; inserting doesn't write through it.
    TCITEMA item{TCIF_TEXT | TCIF_PARAM, 0, 0, const_cast<LPSTR>(title), 0, -1, param};
    return SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
  }
  static RECT ItemRect(HWND tabs, int index) {
    // Zeroed first, so a refused request gives an empty rectangle and not stray numbers.
    RECT r{};
    SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // Takes the middle from the control's own answer, so the click hits the tab whatever the font or
  // row layout.
  void ClickTab(HWND tabs, int index) {
    const RECT r = ItemRect(tabs, index);
    Click(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Notification codes in order of arrival; the tests compare the order as well as the content.
  std::vector<UINT> notes;
  // Key codes from TCN_KEYDOWN, including keys that don't move the selection.
  std::vector<WORD> keys;
  // While true, the parent refuses each change of selection that the user asks for.
  bool veto = false;
};

TEST_F(TabControlTest, ItemsKeepTheirFieldsAndOrder) {
  HWND tabs = Tabs();
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Insert(tabs, 1, "Inserted", 42), 1);
  EXPECT_EQ(Insert(tabs, -1, "Bad"), -1);
  // Room for five characters and the closing zero, so "Inserted" comes back as "Inser".
  char text[6];
  TCITEMA item{TCIF_TEXT | TCIF_PARAM, 0, 0, text, sizeof(text), 0, 0};
  ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "Inser");  // cut to the buffer
  EXPECT_EQ(item.lParam, 42);
  EXPECT_FALSE(SendMessageA(tabs, TCM_GETITEMA, 9, reinterpret_cast<LPARAM>(&item)));
  // Tab 0 is the selected one, so deleting it leaves no selection. That is why the next
  // TCM_SETCURSEL answers -1 as the previous index.
  EXPECT_TRUE(SendMessageA(tabs, TCM_DELETEITEM, 0, 0));
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 2, 0), -1);
  // Here -1 means failure: 7 is out of range, and the selection stays at 2.
  EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 7, 0), -1);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(notes.empty());  // set by message: no notifications
  EXPECT_TRUE(SendMessageA(tabs, TCM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), -1);
}

TEST_F(TabControlTest, ClickSelectsUnlessTheParentRefuses) {
  HWND tabs = Tabs();
  ClickTab(tabs, 2);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
  // The release tells of the click, after the selection.
  EXPECT_EQ(notes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, static_cast<UINT>(NM_CLICK)}));
  EXPECT_EQ(GetFocus(), tabs);
  notes.clear();
  // With the veto the change is asked for but never reported as done: TCN_SELCHANGE is missing,
  // while the click is still told.
  veto = true;
  ClickTab(tabs, 0);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(notes, (std::vector<UINT>{TCN_SELCHANGING, static_cast<UINT>(NM_CLICK)}));
  notes.clear();
  veto = false;
  ClickTab(tabs, 2);  // the selected tab again: no change, but a click
  EXPECT_EQ(notes, (std::vector<UINT>{static_cast<UINT>(NM_CLICK)}));
  notes.clear();
  // A press that began outside the tabs is no click on them.
  Click(tabs, 20, 120);
  EXPECT_TRUE(notes.empty());
}

TEST_F(TabControlTest, FocusNeverKeepsTheFocusAway) {
  HWND tabs = Tabs(TCS_FOCUSNEVER);
  ClickTab(tabs, 1);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);
  EXPECT_NE(GetFocus(), tabs);
}

TEST_F(TabControlTest, ArrowsMoveTheSelectionWithoutWrapping) {
  HWND tabs = Tabs();
  SetFocus(tabs);
  notes.clear();
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
  // From tab 2 the first press reaches tab 3, the last, and the second has nowhere to go. All four
  // presses are reported to the parent all the same.
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 3);
  Key(VK_TAB);  // Ctrl+Tab and Tab belong to the dialog: only reported
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(keys, (std::vector<WORD>{VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_TAB}));
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURFOCUS, 0, 0), 3);
}

TEST_F(TabControlTest, HitTestFindsTabsAndNothingElse) {
  HWND tabs = Tabs();
  for (int i = 0; i < 4; ++i) {
    const RECT r = ItemRect(tabs, i);
    TCHITTESTINFO hit{{r.left + 1, r.top + 1}, 0};
    EXPECT_EQ(SendMessageA(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), i);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_ONITEM));
    // Neighbouring tabs share an edge with no gap, so each starts where the one before ends. Tab 0
    // has none before it.
    if (i) {
      EXPECT_EQ(r.left, ItemRect(tabs, i - 1).right);
    }
  }
  TCHITTESTINFO below{{20, 120}, 0};
  EXPECT_EQ(SendMessageA(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&below)), -1);
  EXPECT_EQ(below.flags, static_cast<UINT>(TCHT_NOWHERE));
}

TEST_F(TabControlTest, TheMouseGoesThroughOutsideTheTabs) {
  HWND tabs = Tabs();
  const RECT r = ItemRect(tabs, 1);
  POINT onTab{r.left + 2, r.top + 2}, inPage{40, 100};
  // WM_NCHITTEST takes screen coordinates, so both points are converted first. HTTRANSPARENT over
  // the page lets the mouse reach windows beneath the tab control.
  ClientToScreen(tabs, &onTab);
  ClientToScreen(tabs, &inPage);
  EXPECT_EQ(SendMessageA(tabs, WM_NCHITTEST, 0, MAKELONG(onTab.x, onTab.y)), HTCLIENT);
  EXPECT_EQ(SendMessageA(tabs, WM_NCHITTEST, 0, MAKELONG(inPage.x, inPage.y)), HTTRANSPARENT);
}

TEST_F(TabControlTest, MultilineWrapsAndKeepsTheSelectedRowNextToThePage) {
  HWND tabs = Tabs(TCS_MULTILINE | TCS_FIXEDWIDTH, 200);
  // Two tabs of 90 fit into a width of 200 and a third doesn't, so four tabs make two rows: 0 and
  // 1, then 2 and 3.
  SendMessageA(tabs, TCM_SETITEMSIZE, 0, MAKELONG(90, 20));
  EXPECT_EQ(SendMessageA(tabs, TCM_GETROWCOUNT, 0, 0), 2);
  // Tab 0 is selected: its row sits below the other.
  EXPECT_GT(ItemRect(tabs, 0).top, ItemRect(tabs, 2).top);
  EXPECT_EQ(ItemRect(tabs, 0).right - ItemRect(tabs, 0).left, 90);
  // Selecting tab 3 brings its row down next to the page, so it must now lie below tab 1 of the
  // other row.
  SendMessageA(tabs, TCM_SETCURSEL, 3, 0);
  EXPECT_GT(ItemRect(tabs, 3).top, ItemRect(tabs, 1).top);
  RECT display{0, 0, 200, 150};
  // FALSE turns a window rectangle into the page area inside it, and TRUE does the reverse. Going
  // there and back must restore 0 and 150 exactly.
  SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  EXPECT_GE(display.top, ItemRect(tabs, 3).bottom);
  SendMessageA(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&display));
  EXPECT_EQ(display.top, 0);
  EXPECT_EQ(display.bottom, 150);
}

TEST_F(TabControlTest, OwnerDrawnTabsAskTheParentWithTheirParam) {
  std::vector<std::pair<UINT, ULONG_PTR>> drawn;
  HWND tabs = Make(WC_TABCONTROLA, TCS_OWNERDRAWFIXED, 10, 10, 300, 150);
  Insert(tabs, 0, "One", 11);
  Insert(tabs, 1, "Two", 22);
  // This replaces the fixture's handler, so no notifications are recorded in this test.
  usertest::Handlers()[parent_] = [&drawn](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return false;
    const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    EXPECT_EQ(d->CtlType, static_cast<UINT>(ODT_TAB));
    drawn.emplace_back(d->itemID, d->itemData);
    *result = TRUE;
    return true;
  };
  InvalidateRect(tabs, nullptr, TRUE);
  UpdateWindow(tabs);
  // The drawing order isn't part of the check, so the pairs are sorted. A tab drawn twice would
  // still show up as an extra pair.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::pair<UINT, ULONG_PTR>>{{0, 11}, {1, 22}}));
}

TEST_F(TabControlTest, TabsDrawTheirImagesFromTheImageList) {
  HDC screen = GetDC(0);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ old = SelectObject(memory, picture);
  const RECT all{0, 0, 8, 8};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(memory, &all, red);
  // The bitmap has to be out of the DC before the image list can read it.
  SelectObject(memory, old);
  HIMAGELIST images = ImageList_Create(8, 8, ILC_COLOR24, 1, 1);
  ASSERT_EQ(ImageList_Add(images, picture, 0), 0);
  HWND tabs = Make(WC_TABCONTROLA, 0, 10, 10, 300, 150);
  // Answers the list set before, and 0 says there was none.
  EXPECT_EQ(SendMessageA(tabs, TCM_SETIMAGELIST, 0, static_cast<LPARAM>(images)), 0);
  TCITEMA item{TCIF_TEXT | TCIF_IMAGE, 0, 0, const_cast<LPSTR>("Pic"), 0, 0, 0};
  SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  InvalidateRect(tabs, nullptr, TRUE);
  UpdateWindow(tabs);
  const RECT r = ItemRect(tabs, 0);
  HDC hdc = GetDC(tabs);
  // Each comparison adds 0 or 1. The whole 8x8 image must show, so exactly 64 red pixels are
  // expected: fewer means clipping or blending, more means it was drawn twice or stretched.
  int reds = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) reds += GetPixel(hdc, x, y) == RGB(255, 0, 0);
  ReleaseDC(tabs, hdc);
  EXPECT_EQ(reds, 64);
  // The control doesn't own the image list, so the test destroys the tabs first and the list after
  // them.
  DestroyWindow(tabs);
  ImageList_Destroy(images);
  DeleteObject(red);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(0, screen);
}

}  // namespace
}  // namespace liststest
