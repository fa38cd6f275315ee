// Dialogs built from in-memory templates: windows, fonts, units, the first
// focus, styles of child panels, failures.
#include "dialog_fixture.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>

using namespace dlgtest;

namespace {

// The common dialog of these tests: a label that is no tab stop, then an edit, a default button
// and a plain button that are. The edit is therefore the first control able to take the focus.
// Tests pass another style to leave out WS_VISIBLE or to add DS_ bits.
TemplateBuilder FourControls(DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE) {
  TemplateBuilder t(style, 160, 80);
  t.font(8, "MS Sans Serif")
      .item(kLabel, "&Name:", 0xFFFF, 0, 5, 5, 30, 8)
      .item(kEdit, "", 100, WS_TABSTOP, 40, 5, 100, 12)
      .item(kButton, "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 60, 50, 14)
      .item(kButton, "Cancel", IDCANCEL, WS_TABSTOP, 100, 60, 50, 14);
  return t;
}

TEST_F(DialogTest, ControlsComeInTemplateOrderWithTheirIdsAndFont) {
  const HWND dialog = Create(FourControls());
  ASSERT_TRUE(dialog);
  char cls[16] = {};
  GetClassNameA(dialog, cls, sizeof cls);
  EXPECT_STREQ(cls, "#32770");

  std::vector<int> ids;
  // GW_CHILD gives the front-most child, so this walk also checks that the first template item
  // ends up in front.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ids.push_back(Id(c));
  // The label's id comes back as 65535, not as -1: the 16-bit field of the template is not
  // sign-extended.
  EXPECT_EQ(ids, (std::vector<int>{0xFFFF, 100, IDOK, IDCANCEL}));

  // The dialog hears of its font before any control exists; every control
  // gets the same font.
  const auto fonts = DialogMessages(WM_SETFONT);
  ASSERT_EQ(fonts.size(), 1u);
  const auto font = static_cast<HFONT>(fonts[0].wParam);
  EXPECT_EQ(static_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), font);
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const auto got = ControlMessages(c, WM_SETFONT);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(static_cast<HFONT>(got[0].wParam), font);
  }

  // Controls sit where their dialog units say.
  RECT expected{40, 5, 140, 17};
  // The edit is at 40,5 and measures 100 by 12 units, so its far corner is 40 + 100 = 140 and 5 +
  // 12 = 17. MapDialogRect turns the four numbers into pixels.
  ASSERT_TRUE(MapDialogRect(dialog, &expected));
  RECT actual;
  GetWindowRect(GetDlgItem(dialog, 100), &actual);
  // GetWindowRect answers in screen coordinates; both corners are moved into the dialog's client
  // area, where template positions are counted.
  MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&actual), 2);
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
  EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(DialogTest, InitDialogNamesTheFirstTabStopWhichTakesTheFocus) {
  const HWND dialog = Create(FourControls());
  const auto init = DialogMessages(WM_INITDIALOG);
  ASSERT_EQ(init.size(), 1u);
  const HWND edit = GetDlgItem(dialog, 100);
  // wParam names the control about to get the focus. The recording procedure answers TRUE by
  // default, which accepts it.
  EXPECT_EQ(static_cast<HWND>(init[0].wParam), edit);
  EXPECT_EQ(GetFocus(), edit);
  // An edit taking the focus from the dialog has its text selected.
  const auto select = ControlMessages(edit, EM_SETSEL);
  ASSERT_FALSE(select.empty());
  // A start of 0 with an end of -1 selects the whole text.
  EXPECT_EQ(select.back().wParam, 0u);
  EXPECT_EQ(select.back().lParam, -1);
}

TEST_F(DialogTest, InitDialogAnsweringFalseKeepsTheFocusItSet) {
  HWND chosen = 0;
  // Set before Create, because WM_INITDIALOG is sent while the dialog is being made. The lambda
  // stays installed until TearDown has destroyed the windows, after `chosen` is gone, so it may
  // touch `chosen` only in WM_INITDIALOG.
  Dialogs().behaviour = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message != WM_INITDIALOG) return FALSE;
    chosen = GetDlgItem(dialog, IDCANCEL);
    SetFocus(chosen);
    return FALSE;
  };
  Create(FourControls());
  EXPECT_EQ(GetFocus(), chosen);
}

TEST_F(DialogTest, WindowLongsOfTheDialog) {
  const HWND dialog = Create(FourControls());
  EXPECT_EQ(reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC)), RecordingDialogProc);
  // The value needs 33 bits, so a slot that kept only 32 would fail the next check.
  SetWindowLongPtrA(dialog, DWLP_USER, 0x123456789);
  EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_USER), 0x123456789);

  // A handled message answers what the procedure left in DWLP_MSGRESULT.
  Dialogs().behaviour = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message != WM_USER + 7) return FALSE;
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 77);
    return TRUE;
  };
  // The sender sees 77 and not the TRUE that the procedure returned, which only says that the
  // message was handled.
  EXPECT_EQ(SendMessageA(dialog, WM_USER + 7, 0, 0), 77);
}

TEST_F(DialogTest, ChildPanelLosesItsCaptionAndJoinsItsParent) {
  const HWND parent = Create(FourControls());
  // No WS_VISIBLE here: the page stays hidden, which the focus check at the end relies on.
  TemplateBuilder page(DS_CONTROL | WS_CHILD | WS_CAPTION | WS_SYSMENU, 80, 40);
  page.item(kButton, "In page", 300, WS_TABSTOP, 5, 5, 40, 14);
  // Read before the page is made, to compare with afterwards.
  const HWND focus = GetFocus();
  const HWND panel = Create(page, parent);
  ASSERT_TRUE(panel);
  const LONG style = GetWindowLongA(panel, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_EQ(style & WS_SYSMENU, 0);
  EXPECT_TRUE(GetWindowLongA(panel, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  EXPECT_EQ(GetParent(panel), parent);
  // A hidden page does not take the focus from the dialog it lives in.
  EXPECT_EQ(GetFocus(), focus);
  EXPECT_FALSE(IsWindowVisible(panel));
}

TEST_F(DialogTest, CenteredDialogSitsInTheMiddleOfTheWorkArea) {
  const HWND dialog = Create(FourControls(WS_POPUP | WS_CAPTION | DS_CENTER | DS_MODALFRAME));
  RECT area, r;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  GetWindowRect(dialog, &r);
  // left + right is twice the centre, which avoids halves. A width of 301 in an area from 0 to 800
  // can sit at 249 to 550: the sum is 799 against 800, so a difference of 1 is allowed.
  EXPECT_LE(std::abs((r.left + r.right) - (area.left + area.right)), 1);
  EXPECT_LE(std::abs((r.top + r.bottom) - (area.top + area.bottom)), 1);
  EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
}

TEST_F(DialogTest, AControlThatCannotBeMadeFailsTheDialogUnlessAsked) {
  TemplateBuilder bad(WS_POPUP, 50, 50);
  bad.item("NoSuchClass", "x", 1, 0, 0, 0, 10, 10).item(kButton, "y", 2, 0, 0, 20, 10, 10);
  EXPECT_EQ(Create(bad), 0u);
  // The failure comes before WM_INITDIALOG, so the procedure never starts on a half-built dialog.
  EXPECT_TRUE(DialogMessages(WM_INITDIALOG).empty());

  TemplateBuilder tolerant(WS_POPUP | DS_NOFAILCREATE, 50, 50);
  tolerant.item("NoSuchClass", "x", 1, 0, 0, 0, 10, 10).item(kButton, "y", 2, 0, 0, 20, 10, 10);
  const HWND dialog = Create(tolerant);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(GetDlgItem(dialog, 1), 0u);
  // The button after the failed item exists, so creation went on past the gap.
  EXPECT_NE(GetDlgItem(dialog, 2), 0u);
}

TEST_F(DialogTest, DamagedTemplateInAGlobalBlockIsRefused) {
  const std::vector<BYTE> bytes = FourControls().bytes();
  // The block ends in the middle of the last control.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() - 10);
  auto* p = static_cast<BYTE*>(GlobalLock(block));
  // The last 10 bytes are the creation-data word, the terminator and the letters "cel", so the
  // text breaks off after "Can".
  std::copy(bytes.begin(), bytes.end() - 10, p);
  // Cleared so that an error left by an earlier call cannot satisfy the check below.
  SetLastError(0);
  EXPECT_EQ(CreateDialogIndirectParamA(0, reinterpret_cast<LPCDLGTEMPLATEA>(p), 0, RecordingDialogProc, 0), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST_F(DialogTest, DialogUnitsFollowTheFont) {
  const LONG base = GetDialogBaseUnits();
  EXPECT_GT(LOWORD(base), 0);
  // The low word is the width of an average character and the high word the height; the test
  // expects characters taller than wide.
  EXPECT_GT(HIWORD(base), LOWORD(base));
  // A dialog without DS_SETFONT uses the system font's units.
  TemplateBuilder plain(WS_POPUP, 100, 50);
  const HWND dialog = Create(plain);
  // Horizontal units are quarters of the base width and vertical ones eighths of the base height,
  // so 4 by 8 units make exactly one base cell.
  RECT r{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(dialog, &r));
  EXPECT_EQ(r.right, LOWORD(base));
  EXPECT_EQ(r.bottom, HIWORD(base));
  RECT client;
  GetClientRect(dialog, &client);
  // The template size describes the client area. With a base width of 8, for instance, 100 units
  // give 100 * 8 / 4 = 200 pixels.
  EXPECT_EQ(client.right, MulDiv(100, LOWORD(base), 4));
  EXPECT_EQ(client.bottom, MulDiv(50, HIWORD(base), 8));
}

}  // namespace
