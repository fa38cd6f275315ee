// The combo box: the list behind CB_* messages, the drop-down list opened
// and closed by keys and the mouse with its selection end codes, the edit
// field's notifications, the owner-drawn selection field and the parts
// GetComboBoxInfo names.
#include "lists_fixture.h"

#include <platform/core.h>
#include <platform/rect.h>

#include <string>

namespace liststest {
namespace {

class ComboBoxTest : public ControlTest {
 protected:
  // Without CBS_SORT the items keep this order, red 0, green 1, blue 2, cyan 3, and the tests
  // count on those indexes. The log is emptied last, so that Commands() starts with what the test
  // itself does.
  HWND Combo(DWORD style, int cy = 120) {
    HWND combo = Make(WC_COMBOBOXA, style, 10, 10, 150, cy);
    for (const char* t : {"red", "green", "blue", "cyan"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    Log().clear();
    return combo;
  }
  // The window text of a combo is what its field shows, and it is empty when a drop-down list has
  // no selection.
  static std::string Text(HWND combo) {
    char text[64] = {};
    GetWindowTextA(combo, text, sizeof(text));
    return text;
  }
  // This looks among top-level windows, where a drop-down list lives. The list of a simple combo
  // is a child and has to be found with FindWindowExA.
  static HWND DroppedList() { return FindWindowA("ComboLBox", nullptr); }
};

using Codes = std::vector<int>;

// Sorting puts the items at blue 0, cyan 1, green 2 and red 3, and the indexes below follow from
// that.
TEST_F(ComboBoxTest, ListMessagesGoThroughToTheList) {
  HWND combo = Combo(CBS_DROPDOWNLIST | CBS_SORT);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 4);
  char text[16];
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text)), 4);
  EXPECT_STREQ(text, "blue");
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 9, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("GREEN")), 2);
  EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("r")), 3);
  EXPECT_EQ(Text(combo), "red");
  EXPECT_EQ(SendMessageA(combo, CB_SETITEMDATA, 3, 77), TRUE);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 3, 0), 77);
  // An index out of range is an error and also clears the selection, so both the current index and
  // the field's text are gone afterwards.
  EXPECT_EQ(SendMessageA(combo, CB_SETCURSEL, 9, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(Text(combo), "");
  EXPECT_EQ(SendMessageA(combo, CB_LIMITTEXT, 5, 0), CB_ERR);  // no edit field
  // The result is the number of items left, not the index deleted.
  EXPECT_EQ(SendMessageA(combo, CB_DELETESTRING, 0, 0), 3);
  EXPECT_GE(SendMessageA(combo, CB_INITSTORAGE, 100, 0), 103) << "room for the items there and 100 more";
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_TRUE(Commands().empty());  // messages never notify
}

TEST_F(ComboBoxTest, ScrollBarStylesGoToTheListNotTheField) {
  HWND combo = Combo(CBS_DROPDOWNLIST | WS_VSCROLL | WS_HSCROLL);
  EXPECT_EQ(GetWindowLongA(combo, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
  RECT window, client;
  GetWindowRect(combo, &window);
  GetClientRect(combo, &client);
  // Equal widths show that no scroll bar takes room from the field.
  EXPECT_EQ(client.right, window.right - window.left);
}

TEST_F(ComboBoxTest, F4AndAltDownOpenEnterAndEscapeEnd) {
  HWND combo = Combo(CBS_DROPDOWNLIST);
  SetFocus(combo);
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  // Taking the focus sends a notification of its own, so the log is emptied again before the keys.
  Log().clear();
  Key(VK_F4);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_TRUE(IsWindowVisible(DroppedList()));
  // With the list open, the arrow moves the selection from 0 to 1 and reports it at once; Enter
  // then accepts it and closes the list.
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Commands(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  Log().clear();
  // Alt stays down while the arrow is pressed. That arrow only opens the list: the one
  // CBN_SELCHANGE expected below belongs to the plain arrow that follows.
  InjectKey(VK_MENU, true);
  Key(VK_DOWN);
  InjectKey(VK_MENU, false);
  Pump();
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_DOWN);
  // The arrow had moved the selection from 1 to 2. Escape puts it back without another
  // CBN_SELCHANGE, so a parent that acted on the first one learns of the return from
  // CBN_SELENDCANCEL.
  Key(VK_ESCAPE);
  // Cancelled: the selection from before the drop comes back.
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Text(combo), "green");
  EXPECT_EQ(Commands(), (Codes{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

// A dialog asks with WM_GETDLGCODE before it uses Enter itself. The closed combo lets the key go
// to the default button, and the open one claims it so that Enter can end the list.
TEST_F(ComboBoxTest, DroppedComboWantsEnterAndEscapeFromTheDialog) {
  HWND combo = Combo(CBS_DROPDOWNLIST);
  MSG enter{combo, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_FALSE(SendMessageA(combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(SendMessageA(combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  // Opening and closing by message reports both steps but gives no selection end code here.
  EXPECT_EQ(Commands(), (Codes{CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, MousePicksFromTheDroppedListOrCancelsOutside) {
  HWND combo = Combo(CBS_DROPDOWNLIST);
  RECT field;
  GetClientRect(combo, &field);
  // This first click also brings the focus, hence the CBN_SETFOCUS at the head of the expected
  // codes; the second click on the field adds none.
  Click(combo, 20, field.bottom / 2);
  ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  HWND list = DroppedList();
  const int h = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  // Items are h high, so 2 * h + 2 lies just inside the third one, index 2, "blue".
  Click(list, 20, 2 * h + 2);
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Text(combo), "blue");
  Click(combo, 20, field.bottom / 2);
  Click(parent_, 350, 250);  // outside: the drop is cancelled
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Commands(), (Codes{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, CBN_DROPDOWN,
                               CBN_SELENDCANCEL, CBN_CLOSEUP}));
  RECT dropped;
  SendMessageA(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  RECT window;
  GetWindowRect(combo, &window);
  // The dropped rectangle covers field and list together: it starts at the combo's own top and
  // ends below its bottom.
  EXPECT_EQ(dropped.top, window.top);
  EXPECT_GT(dropped.bottom, window.bottom);
}

TEST_F(ComboBoxTest, ClosedListStepsWithArrowsAndLetters) {
  HWND combo = Combo(CBS_DROPDOWNLIST);
  SetFocus(combo);
  Log().clear();
  // Nothing is selected yet, so the first arrow goes to index 0 and the second to 1.
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  // The letter jumps to the next item that begins with it, "cyan", and counts as a selection
  // change like an arrow.
  InjectKey('C', true);
  InjectKey('C', false);
  Pump();
  EXPECT_EQ(Text(combo), "cyan");
  EXPECT_EQ(Commands(), (Codes{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
  // Extended UI: the down arrow opens the list, F4 does nothing.
  SendMessageA(combo, CB_SETEXTENDEDUI, TRUE, 0);
  Key(VK_F4);
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_DOWN);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(ComboBoxTest, EditFieldReportsTypingAndFollowsTheSelection) {
  HWND combo = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
  SetFocus(combo);
  SendMessageA(combo, CB_LIMITTEXT, 3, 0);
  Log().clear();
  // With a limit of 3 the fourth key is refused. It changes nothing and reports nothing, so four
  // keys give three codes of each kind.
  for (UINT vk : {UINT{'A'}, UINT{'B'}, UINT{'C'}, UINT{'D'}}) Key(vk);
  EXPECT_EQ(Text(combo), "abc");
  Codes codes = Commands();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITCHANGE), 3);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITUPDATE), 3);
  Log().clear();
  // The limit holds for typing only: "cyan" has four letters and still arrives whole. A selection
  // set by message is not reported to the parent.
  SendMessageA(combo, CB_SETCURSEL, 3, 0);
  EXPECT_EQ(Text(combo), "cyan");
  EXPECT_TRUE(Commands().empty());
  // The low word is the start and the high word the end of the selection.
  SendMessageA(combo, CB_SETEDITSEL, 0, MAKELONG(1, 3));
  DWORD start = 0, end = 0;
  SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
  // The focus is in the edit child, so the key has to find its way from there to the combo that
  // owns the list.
  Key(VK_F4);  // from inside the edit
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// Focus given to the combo box (by the dialog or by a program) selects
// the field's text, so that what is typed replaces it.
TEST_F(ComboBoxTest, FocusSelectsTheFieldsTextAndTypingReplacesIt) {
  HWND combo = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
  SetWindowTextA(combo, "Sample.qsd");
  SetFocus(combo);
  // The starting values differ from the expected 0 and 10, so a call that wrote nothing would be
  // noticed.
  DWORD start = 1, end = 0;
  SendMessageA(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 10u);
  // The first letter replaces the selected text and the others follow it.
  for (UINT vk : {UINT{'N'}, UINT{'E'}, UINT{'W'}}) Key(vk);
  EXPECT_EQ(Text(combo), "new");
}

TEST_F(ComboBoxTest, SimpleComboShowsItsListAndReportsDoubleClicks) {
  HWND combo = Combo(CBS_SIMPLE);
  HWND list = FindWindowExA(combo, 0, "ComboLBox", nullptr);
  ASSERT_NE(list, 0u);
  EXPECT_TRUE(IsWindowVisible(list));
  const int h = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
  // h + 2 falls in the second item, "green". The two clicks at the same point together make the
  // double click.
  Click(list, 10, h + 2);
  Click(list, 10, h + 2);
  EXPECT_EQ(Text(combo), "green");
  Codes codes = Commands();
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_DBLCLK), codes.end());
  // The list of a simple combo is permanently shown, so there is no drop to report.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_DROPDOWN), 0);
}

// A simple combo has an edit but no button, a drop-down list has a button but no edit, and
// CBS_DROPDOWN has both. Where there is no button, its rectangle is empty and its state is
// STATE_SYSTEM_INVISIBLE.
TEST_F(ComboBoxTest, InfoNamesTheFieldTheButtonAndTheList) {
  struct Case {
    DWORD style;
    bool edit;
    bool button;
  };
  for (const Case& c : {Case{CBS_SIMPLE, true, false}, Case{CBS_DROPDOWN, true, true},
                        Case{CBS_DROPDOWNLIST, false, true}}) {
    HWND combo = Combo(c.style);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info)) << c.style;
    EXPECT_EQ(info.hwndCombo, combo);
    EXPECT_EQ(info.hwndItem != 0, c.edit) << c.style;
    // The list holds the combo's items.
    EXPECT_EQ(SendMessageA(info.hwndList, LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(!IsRectEmpty(&info.rcButton), c.button) << c.style;
    EXPECT_EQ(info.stateButton, c.button ? 0u : DWORD{STATE_SYSTEM_INVISIBLE}) << c.style;
    EXPECT_FALSE(IsRectEmpty(&info.rcItem));
    if (c.button) {
      // The button's state follows the list: 0 while it is closed, pressed while it is open.
      SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
      ASSERT_TRUE(GetComboBoxInfo(combo, &info));
      EXPECT_EQ(info.stateButton, DWORD{STATE_SYSTEM_PRESSED});
      SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
    DestroyWindow(combo);
  }
  COMBOBOXINFO info{};
  // cbSize has to match the structure; one byte less makes the call fail.
  info.cbSize = sizeof info - 1;
  HWND combo = Combo(CBS_DROPDOWN);
  EXPECT_FALSE(GetComboBoxInfo(combo, &info));
  info.cbSize = sizeof info;
  // Here the size is right but the window is not a combo box, and that is the failure whose error
  // code is read next.
  EXPECT_FALSE(GetComboBoxInfo(parent_, &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(ComboBoxTest, RedrawOffReachesTheList) {
  HWND combo = Combo(CBS_SIMPLE | WS_VSCROLL);
  HWND list = FindWindowExA(combo, 0, "ComboLBox", nullptr);
  ASSERT_NE(list, 0u);
  // Painting now clears what creation left to be drawn. Otherwise the list would have an update
  // region before the items are added.
  UpdateWindow(list);
  SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
  // These bring the list to 34 items, more than fit, yet neither repainting nor the scroll bar may
  // appear until redraw is turned on again.
  for (int i = 0; i < 30; ++i) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("more"));
  EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
  EXPECT_FALSE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
  SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(GetUpdateRect(list, nullptr, FALSE));
  EXPECT_TRUE(GetWindowLongA(list, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ComboBoxTest, OwnerDrawnFieldIsDrawnAsComboEdit) {
  std::vector<std::pair<int, UINT>> drawn;
  // The handler must be in place before the combo is made, because WM_MEASUREITEM is sent during
  // creation.
  usertest::Handlers()[parent_] = [&drawn](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message == WM_MEASUREITEM) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
      *result = TRUE;
      return true;
    }
    if (message == WM_DRAWITEM) {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      EXPECT_EQ(d->CtlType, static_cast<UINT>(ODT_COMBOBOX));
      // The state is cut down to ODS_COMBOBOXEDIT, so focus or selection bits do not disturb the
      // comparison.
      drawn.emplace_back(static_cast<int>(d->itemID), d->itemState & ODS_COMBOBOXEDIT);
      *result = TRUE;
      return true;
    }
    return false;
  };
  HWND combo = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  // Index -1 means the selection field, which takes the 20 the parent gave as item height.
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
  SendMessageA(combo, CB_SETCURSEL, 2, 0);
  // Earlier drawing is dropped, so that only the one paint forced by UpdateWindow counts: item 2,
  // flagged as the field.
  drawn.clear();
  UpdateWindow(combo);
  EXPECT_EQ(drawn, (std::vector<std::pair<int, UINT>>{{2, ODS_COMBOBOXEDIT}}));
}

TEST_F(ComboBoxTest, ANewFieldHeightResizesAComboWithADropDownList) {
  for (const DWORD style : {DWORD{CBS_DROPDOWNLIST}, DWORD{CBS_DROPDOWN}}) {
    SCOPED_TRACE(style);
    HWND combo = Combo(style);
    RECT before;
    GetWindowRect(combo, &before);
    const auto field = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    ASSERT_EQ(SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + 12), CB_OKAY);
    RECT after;
    GetWindowRect(combo, &after);
    // The window grows by exactly the 12 added to the field, and its top edge does not move.
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 12);
    EXPECT_EQ(after.top, before.top);
    // The list still drops below the field.
    SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
    RECT list;
    GetWindowRect(DroppedList(), &list);
    // The list must open at the new bottom edge; a position kept from before would cover the last
    // 12 rows of the field.
    EXPECT_EQ(list.top, after.bottom);
    SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(combo);
  }
}

}  // namespace
}  // namespace liststest
