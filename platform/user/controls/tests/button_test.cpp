// The "Button" control by messages: state tables for each kind, the
// mouse and the keyboard, and what the parent hears.
#include "control_fixture.h"

namespace {

using controltest::ControlTest;

class ButtonTest : public ControlTest {};

// BM_CLICK acts as a press and a release, so a round may step the check state and notifies the
// parent once. The auto kinds step by themselves: BS_AUTO3STATE goes 0, 1, 2 and back to 0, while
// BS_AUTORADIOBUTTON stays at 1 once checked. The other kinds report the click and leave the state
// to the program.
TEST_F(ButtonTest, ClicksStepEachKindThroughItsStates) {
  struct Case {
    DWORD type;
    // A row needs three entries: the loop clicks once per entry, and the notification check below
    // expects exactly three BN_CLICKED.
    std::vector<LRESULT> after;  // BM_GETCHECK after each click
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, {0, 0, 0}},
      {BS_DEFPUSHBUTTON, {0, 0, 0}},
      {BS_CHECKBOX, {0, 0, 0}},
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_3STATE, {0, 0, 0}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_RADIOBUTTON, {0, 0, 0}},
      {BS_AUTORADIOBUTTON, {1, 1, 1}},
  };
  int id = 100;
  for (const Case& c : cases) {
    // Each row has its own id, so Notes(id) asks about this row's button and not about one from an
    // earlier row.
    const HWND button = Make(WC_BUTTON, "B", c.type, ++id);
    std::vector<LRESULT> seen;
    for (size_t i = 0; i < c.after.size(); ++i) {
      SendMessageA(button, BM_CLICK, 0, 0);
      seen.push_back(SendMessageA(button, BM_GETCHECK, 0, 0));
    }
    EXPECT_EQ(seen, c.after) << "type " << c.type;
    EXPECT_EQ(Notes(id), (std::vector<WORD>{BN_CLICKED, BN_CLICKED, BN_CLICKED})) << "type " << c.type;
    DestroyWindow(button);
  }
}

// BM_SETCHECK fits the value to the kind. BST_INDETERMINATE (2) on a two-state check box becomes
// BST_CHECKED (1), and push buttons and group boxes hold no check, so they stay at 0.
TEST_F(ButtonTest, SetCheckKeepsTheIndeterminateStateForThreeStateKindsOnly) {
  struct Case {
    DWORD type;
    WPARAM set;
    LRESULT got;
  };
  const Case cases[] = {
      {BS_3STATE, BST_INDETERMINATE, BST_INDETERMINATE}, {BS_AUTO3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
      {BS_CHECKBOX, BST_INDETERMINATE, BST_CHECKED},     {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED},
      {BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED},        {BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},
      {BS_GROUPBOX, BST_CHECKED, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    // The rows share id 7, so the one Notes(7) check after the loop covers them all.
    const HWND button = Make(WC_BUTTON, "B", c.type, 7);
    SendMessageA(button, BM_SETCHECK, c.set, 0);
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), c.got) << "type " << c.type;
    DestroyWindow(button);
  }
  EXPECT_TRUE(Notes(7).empty());  // only clicks notify
}

// A group runs from one WS_GROUP button up to the next in creation order: a, b and c form one
// group and d opens another. Reordering these lines or moving WS_GROUP changes which buttons the
// click on c clears.
TEST_F(ButtonTest, AutoRadioUnchecksTheOthersOfItsGroupOnly) {
  const HWND a = Make(WC_BUTTON, "A", BS_AUTORADIOBUTTON | WS_GROUP, 1);
  const HWND b = Make(WC_BUTTON, "B", BS_AUTORADIOBUTTON, 2);
  const HWND c = Make(WC_BUTTON, "C", BS_AUTORADIOBUTTON, 3);
  const HWND d = Make(WC_BUTTON, "D", BS_AUTORADIOBUTTON | WS_GROUP, 4);
  // Both groups start with a checked button, so the click on c has one to clear in its own group
  // and one to leave alone in the next.
  SendMessageA(a, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(d, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(c, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(d, BM_GETCHECK, 0, 0), BST_CHECKED);
  // The checked radio button is its group's tab stop.
  EXPECT_TRUE(GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP);
  EXPECT_FALSE(GetWindowLongA(a, GWL_STYLE) & WS_TABSTOP);
}

// The button is 100 by 30, so (20, 10) and (30, 12) are inside and (200, 100) is outside. The
// first pass releases outside and must leave no trace; the second leaves, comes back and releases
// inside, which counts as one click.
TEST_F(ButtonTest, MouseClickNeedsTheReleaseInside) {
  const HWND button = Make(WC_BUTTON, "Push", BS_AUTOCHECKBOX, 5, {10, 10, 110, 40});
  Mouse(button, 20, 10, true);
  EXPECT_EQ(GetCapture(), button);
  EXPECT_EQ(GetFocus(), button);
  EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // The pointer is off the button here, and the capture taken by the press is what still brings
  // the button its moves and the release.
  MoveMouse(button, 200, 100);
  EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  Mouse(button, 200, 100, false);
  EXPECT_EQ(GetCapture(), 0u);
  EXPECT_TRUE(Notes(5).empty());
  EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);

  Mouse(button, 20, 10, true);
  MoveMouse(button, 200, 100);
  MoveMouse(button, 30, 12);  // back inside: pressed again
  EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  Mouse(button, 30, 12, false);
  EXPECT_EQ(Notes(5), std::vector<WORD>{BN_CLICKED});
  EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

// The key going down only shows the button pressed; the notification and the new check state come
// when the key goes up.
TEST_F(ButtonTest, SpaceClicksOnRelease) {
  const HWND button = Make(WC_BUTTON, "Check", BS_AUTOCHECKBOX, 6);
  SetFocus(button);
  platform::display::InjectKey(VK_SPACE, true);
  Pump();
  EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(Notes(6).empty());
  platform::display::InjectKey(VK_SPACE, false);
  Pump();
  EXPECT_EQ(Notes(6), std::vector<WORD>{BN_CLICKED});
  EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_CHECKED);
  // The exact comparison, unlike a bit test, also shows that BST_PUSHED is gone after the release.
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS);
}

// The space key goes down in one button and up in the other. The first never sees the release, so
// it has to drop its pressed state when the focus leaves, or it would stay pushed.
TEST_F(ButtonTest, LosingTheFocusWhilePressedCancelsTheClick) {
  const HWND button = Make(WC_BUTTON, "Push", BS_PUSHBUTTON, 8);
  const HWND other = Make(WC_BUTTON, "Other", BS_PUSHBUTTON, 9, {10, 50, 110, 74});
  SetFocus(button);
  platform::display::InjectKey(VK_SPACE, true);
  Pump();
  SetFocus(other);
  platform::display::InjectKey(VK_SPACE, false);
  Pump();
  EXPECT_TRUE(Notes(8).empty());
  // Zero means neither pushed nor focused.
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), 0);
}

TEST_F(ButtonTest, DisabledButtonsIgnoreClicks) {
  const HWND button = Make(WC_BUTTON, "Off", BS_AUTOCHECKBOX | WS_DISABLED, 10);
  // A sent message reaches the window procedure even when the window is disabled, so the control
  // must refuse BM_CLICK itself. The mouse pair below tries the input path as well.
  SendMessageA(button, BM_CLICK, 0, 0);
  Mouse(button, 5, 5, true);
  Mouse(button, 5, 5, false);
  EXPECT_TRUE(Notes(10).empty());
  EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// The dialog manager reads these codes to find the default push button and to move within radio
// groups. A group box answers as a static, and an owner-drawn button gives no push button code, so
// the default look is not moved onto it.
TEST_F(ButtonTest, DialogCodesTellTheKinds) {
  struct Case {
    DWORD type;
    LRESULT code;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_3STATE, DLGC_BUTTON},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (const Case& c : cases) {
    const HWND button = Make(WC_BUTTON, "B", c.type, 11);
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), c.code) << "type " << c.type;
    DestroyWindow(button);
  }
}

// BM_SETSTYLE replaces the type bits and leaves the window styles alone, which is why WS_TABSTOP
// must survive. The dialog code has to follow the new type, since the dialog manager looks there
// for the default button.
TEST_F(ButtonTest, SetStyleMovesTheDefaultLook) {
  const HWND button = Make(WC_BUTTON, "OK", BS_PUSHBUTTON | WS_TABSTOP, IDOK);
  SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(GetWindowLongA(button, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  // The default button wears a frame in the window-frame colour.
  EXPECT_EQ(Pixel(button, 0, 12), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(ButtonTest, NotifyStyleReportsFocusAndDoubleClicks) {
  const HWND plain = Make(WC_BUTTON, "Plain", BS_PUSHBUTTON, 20);
  const HWND notify = Make(WC_BUTTON, "Notify", BS_PUSHBUTTON | BS_NOTIFY, 21, {10, 50, 110, 74});
  // The focus goes to the notifying button and away again, which gives it one BN_SETFOCUS and one
  // BN_KILLFOCUS. The plain button gains the focus twice and reports nothing.
  SetFocus(plain);
  SetFocus(notify);
  SetFocus(plain);
  SendMessageA(notify, WM_LBUTTONDBLCLK, 0, MAKELONG(2, 2));
  // The plain button comes last so that the capture checked below is the one its press took.
  SendMessageA(plain, WM_LBUTTONDBLCLK, 0, MAKELONG(2, 2));
  EXPECT_EQ(Notes(21), (std::vector<WORD>{BN_SETFOCUS, BN_KILLFOCUS, BN_DOUBLECLICKED}));
  EXPECT_TRUE(Notes(20).empty());
  // A double click on a plain button is a press.
  EXPECT_EQ(GetCapture(), plain);
  ReleaseCapture();
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentToDraw) {
  std::vector<DRAWITEMSTRUCT> items;
  // The handler goes in before the button is made, so that the first paint is recorded too.
  usertest::Handlers()[parent_] = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return false;
    // The structure is copied because the pointer in lParam is good only while the message is
    // being handled.
    items.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
  };
  const HWND button = Make(WC_BUTTON, "Owner", BS_OWNERDRAW, 30);
  Pump();
  // This must stop the test on failure, because back() on an empty vector is undefined.
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(items.back().CtlID, 30u);
  EXPECT_EQ(items.back().hwndItem, button);
  EXPECT_EQ(items.back().itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(items.back().rcItem.right, 100);
  // BM_SETSTATE sets the pressed look without a click, and the repaint that follows must carry it
  // to the parent as ODS_SELECTED.
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  Pump();
  EXPECT_TRUE(items.back().itemState & ODS_SELECTED);
}

// The button hands back the earlier handle, or 0 when there was none, and the bitmaps stay the
// caller's to delete. Bitmap and icon are asked for separately, so IMAGE_ICON gives 0 while a
// bitmap is set.
TEST_F(ButtonTest, SetImageReturnsThePreviousImageOfThatKind) {
  const HWND button = Make(WC_BUTTON, "", BS_PUSHBUTTON | BS_BITMAP, 40);
  const HBITMAP first = CreateBitmap(8, 8, 1, 32, nullptr);
  const HBITMAP second = CreateBitmap(8, 8, 1, 32, nullptr);
  EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(first)), 0);
  EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(second)),
            static_cast<LRESULT>(first));
  EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0), static_cast<LRESULT>(second));
  EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0), 0);
  Pump();
  // The button goes before its bitmaps, so that no window still refers to a deleted one.
  DestroyWindow(button);
  DeleteObject(first);
  DeleteObject(second);
}

TEST_F(ButtonTest, CheckBoxesPaintWithTheParentsStaticColours) {
  const HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
  std::vector<UINT> asked;
  usertest::Handlers()[parent_] = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    // Both messages get the same green brush, so a difference in the pixels below comes from the
    // control: the check box fills its background with the brush, and the push button keeps its
    // face colour.
    if (message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) return false;
    asked.push_back(message);
    *result = static_cast<LRESULT>(brush);
    return true;
  };
  const HWND check = Make(WC_BUTTON, "Check", BS_AUTOCHECKBOX, 50, {10, 10, 150, 34});
  const HWND push = Make(WC_BUTTON, "Push", BS_PUSHBUTTON, 51, {10, 50, 110, 74});
  Pump();
  EXPECT_NE(std::find(asked.begin(), asked.end(), WM_CTLCOLORSTATIC), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), WM_CTLCOLORBTN), asked.end());
  // The check box is 140 wide, so column 139 is its last one, clear of the box and the label.
  EXPECT_EQ(Pixel(check, 139, 2), RGB(0, 128, 0));
  EXPECT_EQ(Pixel(push, 50, 12), GetSysColor(COLOR_BTNFACE));
  DestroyWindow(check);
  DestroyWindow(push);
  DeleteObject(brush);
}

TEST_F(ButtonTest, FocusShowsADottedRectangleInsideTheEdge) {
  const HWND button = Make(WC_BUTTON, "", BS_PUSHBUTTON, 61, {10, 10, 110, 40});
  Pump();
  std::vector<COLORREF> before, after;
  // Row 3 of the 100 by 30 button, columns 3 to 96, is where the top dotted line falls. The
  // caption is empty, so no text can change these pixels.
  for (int x = 3; x < 97; ++x) before.push_back(Pixel(button, x, 3));
  SetFocus(button);
  Pump();
  for (int x = 3; x < 97; ++x) after.push_back(Pixel(button, x, 3));
  EXPECT_NE(before, after);
  // Taking the focus away must bring back the very same pixels, with no dots left behind.
  SetFocus(parent_);
  Pump();
  std::vector<COLORREF> again;
  for (int x = 3; x < 97; ++x) again.push_back(Pixel(button, x, 3));
  EXPECT_EQ(before, again);
}

TEST_F(ButtonTest, DisabledLabelsAreEmbossed) {
  const HWND button = Make(WC_BUTTON, "WWW", BS_PUSHBUTTON | WS_DISABLED, 62, {10, 10, 110, 40});
  Pump();
  // Lighter than the face where the highlight copy shows, darker where the
  // shadow copy lies; never the plain text colour.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  bool light = false, dark = false, text = false;
  // The scan keeps 4 pixels away from the border, whose own light and dark lines would satisfy
  // both checks without any label.
  for (int x = 4; x < 96; ++x)
    for (int y = 4; y < 26; ++y) {
      const COLORREF c = Pixel(button, x, y);
      light = light || GetGValue(c) > GetGValue(face);
      dark = dark || GetGValue(c) < GetGValue(face);
      text = text || c == GetSysColor(COLOR_BTNTEXT);
    }
  EXPECT_TRUE(light);
  EXPECT_TRUE(dark);
  EXPECT_FALSE(text);
}

TEST_F(ButtonTest, GroupBoxesLetClicksThrough) {
  const HWND group = Make(WC_BUTTON, "Group", BS_GROUPBOX, 60, {10, 10, 200, 150});
  // HTTRANSPARENT makes the system look for another window under the pointer, so controls inside
  // the frame get their clicks.
  EXPECT_EQ(SendMessageA(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

}  // namespace
