// The colour dialog driven through its hook: the initial colour, the edits,
// the boxes, the spectrum, the custom colours, the hook's refusal and the
// templates a caller may give.
#include "user/commdlg/color_hls.h"

#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <platform/user/choosedlg.h>
#include <platform/display.h>
#include <platform/resources.h>

#include "user/tests/png_pixel.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <functional>

namespace {

using HookStep = std::function<UINT_PTR(HWND, UINT, WPARAM, LPARAM)>;

// The hook handed to the dialog is a plain function pointer and can carry no state, so the script
// it runs lives here, shared by the fixture and the tests.
HookStep& Step() {
  static HookStep step;
  return step;
}

// With no step set the answer is 0, which leaves the message to the dialog itself.
UINT_PTR CALLBACK TestHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Step() ? Step()(dialog, message, wParam, lParam) : 0;
}

// Runs `on_init` when the dialog starts, then presses `button`.
void OnInit(std::function<void(HWND)> on_init, int button = IDOK) {
  // The step outlives this call, so both arguments are captured by value. What `on_init` itself
  // captures by reference stays valid because ChooseColorA is modal and returns before the test's
  // locals go.
  Step() = [on_init = std::move(on_init), button](HWND dialog, UINT message, WPARAM, LPARAM) -> UINT_PTR {
    if (message != WM_INITDIALOG) return 0;
    if (on_init) on_init(dialog);
    // Posted, not sent: the button press waits in the queue until the dialog has finished
    // starting. Sent from inside WM_INITDIALOG, it would try to end a dialog still being set up.
    PostMessageA(dialog, WM_COMMAND, MAKELONG(button, BN_CLICKED), 0);
    return TRUE;
  };
}

// The middle of one box of a grid placeholder of 8 columns.
POINT BoxCentre(HWND dialog, int id, int rows, int index) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  // GetWindowRect answers in screen coordinates; both corners are mapped to the dialog's client
  // area, where Click needs them.
  MapWindowPoints(0, dialog, reinterpret_cast<LPPOINT>(&rect), 2);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  // Index 28 in 6 rows is column 4 and row 3, so the point is left + w * 4 / 8 + w / 16 and top +
  // h * 3 / 6 + h / 12. Multiplying before dividing keeps the rounding error from growing with the
  // column.
  return {rect.left + w * (index % 8) / 8 + w / 16, rect.top + h * (index / 8) / rows + h / (2 * rows)};
}

// The mouse messages go to the dialog, not to the placeholder control, so `at` must be in the
// dialog's client coordinates. They are sent, so the pick is complete on return.
void Click(HWND dialog, POINT at) {
  SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(at.x, at.y));
  SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELONG(at.x, at.y));
}

class ColorDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Step() = nullptr;
    // A known colour in all 16 boxes lets a test see which ones the dialog wrote to.
    custom.fill(RGB(255, 255, 255));
    cc.lStructSize = sizeof cc;
    // The dialog works on this array through the pointer, so a test can set a box before the call
    // and read it afterwards.
    cc.lpCustColors = custom.data();
    // CC_RGBINIT is left out, so a test that doesn't add it starts from black: setting only green
    // to 99 must return RGB(0, 99, 0).
    cc.Flags = CC_ENABLEHOOK;
    cc.lpfnHook = TestHook;
  }
  void TearDown() override { Step() = nullptr; }

  CHOOSECOLORA cc{};
  std::array<COLORREF, 16> custom{};
};

TEST_F(ColorDialog, RgbInitShowsTheColourAndOkReturnsIt) {
  cc.Flags |= CC_RGBINIT | CC_FULLOPEN;
  cc.rgbResult = RGB(255, 0, 0);
  std::array<UINT, 6> shown{};
  OnInit([&](HWND dialog) {
    int i = 0;
    for (const int id : {COLOR_HUE, COLOR_SAT, COLOR_LUM, COLOR_RED, COLOR_GREEN, COLOR_BLUE})
      shown[static_cast<size_t>(i++)] = GetDlgItemInt(dialog, id, nullptr, FALSE);
  });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));
  // The fields are read as hue, saturation, luminance, which is not the member order of Hls. Red
  // has its strongest part at 255 and its weakest at 0, so its luminance is (255 + 0) * 240 / 510
  // = 120.
  EXPECT_EQ(shown, (std::array<UINT, 6>{0, 240, 120, 255, 0, 0}));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ColorDialog, CancelKeepsTheCallersColour) {
  cc.Flags |= CC_RGBINIT;
  cc.rgbResult = RGB(1, 2, 3);
  // The click changes the colour inside the dialog before the cancel, so the test would fail if a
  // pick were written to the caller at once.
  OnInit([](HWND dialog) { Click(dialog, BoxCentre(dialog, COLOR_BOX1, 6, 9)); }, IDCANCEL);
  EXPECT_FALSE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
  // Zero tells a cancel from a failure, since ChooseColorA returns FALSE for both.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ColorDialog, RgbAndHlsEditsDriveTheCurrentColour) {
  struct Case {
    int ids[3];
    const char* values[3];
    COLORREF expected;
  };
  // Hue 80 is a third of the 240-step circle, which is green, and luminance 120 with saturation
  // 240 gives it at full strength. The last case shows that 999 is held to 255.
  const Case cases[] = {
      {{COLOR_RED, COLOR_GREEN, COLOR_BLUE}, {"10", "20", "30"}, RGB(10, 20, 30)},
      {{COLOR_HUE, COLOR_SAT, COLOR_LUM}, {"80", "240", "120"}, RGB(0, 255, 0)},
      {{COLOR_RED, COLOR_GREEN, COLOR_BLUE}, {"999", "0", "0"}, RGB(255, 0, 0)},
  };
  for (const Case& c : cases) {
    cc.Flags = CC_ENABLEHOOK | CC_FULLOPEN;
    UINT lum = 0;
    OnInit([&](HWND dialog) {
      // Setting the text of an edit control notifies its parent as typing does, so the dialog
      // takes up each value before the next one is set.
      for (int i = 0; i < 3; ++i) SetDlgItemTextA(dialog, c.ids[i], c.values[i]);
      lum = GetDlgItemInt(dialog, COLOR_LUM, nullptr, FALSE);
    });
    ASSERT_TRUE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, c.expected) << c.values[0];
    // Only the RGB cases show that the luminance field follows the other edits; in the HLS case
    // the test typed the luminance itself.
    if (c.ids[0] == COLOR_RED) {
      EXPECT_EQ(lum, static_cast<UINT>(platform::user::commdlg::RgbToHls(c.expected).lum)) << c.values[0];
    }
  }
}

TEST_F(ColorDialog, ClickingBoxesAndTheSpectrumPicksColours) {
  cc.Flags |= CC_FULLOPEN;
  custom[3] = RGB(9, 8, 7);
  // Box 28 is column 4 of row 3 in the basic grid, which holds pure blue.
  OnInit([](HWND dialog) { Click(dialog, BoxCentre(dialog, COLOR_BOX1, 6, 28)); });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(0, 0, 255));

  OnInit([](HWND dialog) { Click(dialog, BoxCentre(dialog, COLOR_CUSTOM1, 2, 3)); });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(9, 8, 7));

  // The spectrum's top left corner is pure red at the middle luminance.
  OnInit([](HWND dialog) {
    // The dialog starts black, and at luminance 0 any hue and saturation give black, so the
    // luminance must be raised before the click.
    SetDlgItemTextA(dialog, COLOR_LUM, "120");
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, COLOR_RAINBOW), &rect);
    MapWindowPoints(0, dialog, reinterpret_cast<LPPOINT>(&rect), 2);
    // The left edge stands for hue 0 and the top edge for full saturation.
    Click(dialog, {rect.left, rect.top});
  });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));
}

TEST_F(ColorDialog, TheLuminanceBarSetsTheLuminance) {
  cc.Flags |= CC_FULLOPEN | CC_RGBINIT;
  cc.rgbResult = RGB(255, 0, 0);
  OnInit([](HWND dialog) {
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, COLOR_LUMSCROLL), &rect);
    MapWindowPoints(0, dialog, reinterpret_cast<LPPOINT>(&rect), 2);
    // The top edge of the bar is the highest luminance, 240, where even a fully saturated red
    // turns white.
    Click(dialog, {(rect.left + rect.right) / 2, rect.top});
  });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 255, 255));
}

TEST_F(ColorDialog, ColorOkRefusalKeepsTheDialogOpen) {
  // The number of a registered message is only known at run time. Registering the same string
  // gives the same number the dialog uses.
  const UINT color_ok = RegisterWindowMessageA(COLOROKSTRINGA);
  int asked = 0;
  COLORREF seen = 0;
  Step() = [&](HWND dialog, UINT message, WPARAM, LPARAM lParam) -> UINT_PTR {
    if (message == WM_INITDIALOG) {
      SetDlgItemTextA(dialog, COLOR_RED, "200");
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    if (message != color_ok) return 0;
    // The structure already holds the chosen colour when the hook is asked, so a hook can judge it
    // before the dialog closes.
    seen = reinterpret_cast<CHOOSECOLORA*>(lParam)->rgbResult;
    // The first request is refused with 1 and a second OK is queued beforehand; without it the
    // dialog would stay open and the test would hang. The second request gets 0 and the dialog
    // closes, so `asked` ends at 2.
    if (++asked == 1) {
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return 1;
    }
    return 0;
  };
  cc.Flags |= CC_FULLOPEN;
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(seen, RGB(200, 0, 0));
}

TEST_F(ColorDialog, SetRgbMessageFromTheHookSetsTheColour) {
  OnInit([](HWND dialog) {
    // The colour itself travels in lParam, not a pointer to it.
    SendMessageA(dialog, RegisterWindowMessageA(SETRGBSTRINGA), 0, static_cast<LPARAM>(RGB(12, 34, 56)));
  });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(12, 34, 56));
}

TEST_F(ColorDialog, CustomColoursRoundTrip) {
  custom[0] = RGB(1, 1, 1);
  custom[15] = RGB(2, 2, 2);
  cc.Flags |= CC_FULLOPEN;
  // The first add fills box 0 and the next box 1; a selected custom box
  // stays the target while its colour is edited.
  OnInit([](HWND dialog) {
    SetDlgItemTextA(dialog, COLOR_RED, "100");
    // Sent, so that box 0 has taken RGB(100, 0, 0) before the next line changes the green.
    SendMessageA(dialog, WM_COMMAND, COLOR_ADD, 0);
    SetDlgItemTextA(dialog, COLOR_GREEN, "100");
    SendMessageA(dialog, WM_COMMAND, COLOR_ADD, 0);
    // The click makes box 15 the target and its colour RGB(2, 2, 2) the current one, so setting
    // blue to 77 gives RGB(2, 2, 77).
    Click(dialog, BoxCentre(dialog, COLOR_CUSTOM1, 2, 15));
    SetDlgItemTextA(dialog, COLOR_BLUE, "77");
    SendMessageA(dialog, WM_COMMAND, COLOR_ADD, 0);
  }, IDCANCEL);
  EXPECT_FALSE(ChooseColorA(&cc));
  // The custom colours reach the caller's array even though the dialog was cancelled; only
  // rgbResult depends on OK.
  EXPECT_EQ(custom[0], RGB(100, 0, 0));
  EXPECT_EQ(custom[1], RGB(100, 100, 0));
  EXPECT_EQ(custom[15], RGB(2, 2, 77));
  EXPECT_EQ(custom[2], RGB(255, 255, 255));
}

TEST_F(ColorDialog, FoldedDialogOpensOnDefineCustomColors) {
  int folded = 0, unfolded = 0;
  BOOL mix_enabled_after = TRUE;
  OnInit([&](HWND dialog) {
    RECT r{};
    GetClientRect(dialog, &r);
    // A client rectangle starts at 0, so its right edge is the width.
    folded = r.right;
    SendMessageA(dialog, WM_COMMAND, COLOR_MIX, 0);
    GetClientRect(dialog, &r);
    unfolded = r.right;
    mix_enabled_after = IsWindowEnabled(GetDlgItem(dialog, COLOR_MIX));
  });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_GT(unfolded, folded);
  EXPECT_FALSE(mix_enabled_after);

  BOOL mix_enabled = TRUE, help_visible = FALSE;
  // CC_PREVENTFULLOPEN wins over CC_FULLOPEN: the button that unfolds the dialog must be disabled.
  cc.Flags = CC_ENABLEHOOK | CC_PREVENTFULLOPEN | CC_FULLOPEN | CC_SHOWHELP;
  OnInit([&](HWND dialog) {
    mix_enabled = IsWindowEnabled(GetDlgItem(dialog, COLOR_MIX));
    // The style bit is read because IsWindowVisible also asks the parents, and the dialog may not
    // be on the screen yet during WM_INITDIALOG.
    help_visible = (GetWindowLongA(GetDlgItem(dialog, pshHelp), GWL_STYLE) & WS_VISIBLE) != 0;
  });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_FALSE(mix_enabled);
  EXPECT_TRUE(help_visible);
}

TEST_F(ColorDialog, BadCallsFailWithTheirExtendedError) {
  // Each case works on its own copy of `cc`, so that one broken field is the sole cause of its
  // error.
  CHOOSECOLORA small = cc;
  small.lStructSize = 12;
  EXPECT_FALSE(ChooseColorA(&small));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
  EXPECT_FALSE(ChooseColorA(nullptr));

  CHOOSECOLORA no_hook = cc;
  // CC_ENABLEHOOK is still set in the copy, so a null hook contradicts the flags.
  no_hook.lpfnHook = nullptr;
  EXPECT_FALSE(ChooseColorA(&no_hook));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOHOOK));

  CHOOSECOLORA missing = cc;
  missing.Flags |= CC_ENABLETEMPLATE;
  missing.hInstance = GetModuleHandleA(nullptr);
  missing.lpTemplateName = "NO_SUCH_TEMPLATE";
  EXPECT_FALSE(ChooseColorA(&missing));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
}

TEST_F(ColorDialog, ALibraryTemplateWithTheStandardIdsWorks) {
  cc.Flags |= CC_ENABLETEMPLATE | CC_RGBINIT;
  cc.hInstance = GetModuleHandleA(nullptr);
  cc.lpTemplateName = "IDDLG_COMMON_CHOOSECOLOR";
  cc.rgbResult = RGB(0, 0, 255);
  std::string caption;
  UINT blue = 0;
  OnInit([&](HWND dialog) {
    char text[32] = {};
    GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    blue = GetDlgItemInt(dialog, COLOR_BLUE, nullptr, FALSE);
    // Yellow is RGB(255, 255, 0); the edit that follows changes only blue, hence RGB(255, 255,
    // 64). `blue` was read before this, while the initial colour was still shown.
    Click(dialog, BoxCentre(dialog, COLOR_BOX1, 6, 9));  // yellow
    SetDlgItemTextA(dialog, COLOR_BLUE, "64");
  });
  ASSERT_TRUE(ChooseColorA(&cc));
  // The caption comes from the template, which proves that the caller's template was used.
  EXPECT_EQ(caption, "Mixer");
  EXPECT_EQ(blue, 255u);
  EXPECT_EQ(cc.rgbResult, RGB(255, 255, 64));
}

TEST_F(ColorDialog, ATemplateInMemoryWorks) {
  const HMODULE program = GetModuleHandleA(nullptr);
  const HRSRC found = FindResourceA(program, "IDDLG_COMMON_CHOOSECOLOR", RT_DIALOG);
  ASSERT_TRUE(found);
  const DWORD size = SizeofResource(program, found);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), LockResource(LoadResource(program, found)), size);
  GlobalUnlock(block);
  cc.Flags |= CC_ENABLETEMPLATEHANDLE;
  // With CC_ENABLETEMPLATEHANDLE this field carries the memory block with the template, not a
  // module. The block must live until the dialog returns.
  cc.hInstance = block;
  OnInit([](HWND dialog) { SetDlgItemTextA(dialog, COLOR_GREEN, "99"); });
  ASSERT_TRUE(ChooseColorA(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(0, 99, 0));
  GlobalFree(block);
}

// The snapshot is judged by ImageMagick: the selected basic box is red in a
// black frame, the spectrum starts red, and the current colour is shown.
TEST_F(ColorDialog, SnapshotShowsBoxesSpectrumAndCurrentColour) {
  QND_REQUIRE_PROGRAMS("convert");
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string png = std::string(tmp ? tmp : "/tmp") + "/color_dialog.png";
  cc.Flags |= CC_RGBINIT | CC_FULLOPEN;
  cc.rgbResult = RGB(255, 0, 0);
  custom[0] = RGB(0, 0, 128);
  RECT box{}, cell_box{}, spectrum{}, current{};
  POINT origin{};  // the client area's place in the snapshot of the whole window
  bool saved = false;
  Step() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> UINT_PTR {
    if (message == WM_INITDIALOG) {
      // The picture has to wait until the dialog has started, so the work is put off to a posted
      // WM_APP.
      PostMessageA(dialog, WM_APP, 0, 0);
      return TRUE;
    }
    if (message != WM_APP) return 0;
    ShowWindow(dialog, SW_SHOWNORMAL);
    // UpdateWindow paints only the dialog; the loop below hands out the paint messages of its
    // controls before the picture is taken.
    UpdateWindow(dialog);
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    const auto place = [dialog](int id) {
      RECT r{};
      GetWindowRect(GetDlgItem(dialog, id), &r);
      MapWindowPoints(0, dialog, reinterpret_cast<LPPOINT>(&r), 2);
      return r;
    };
    box = place(COLOR_BOX1);
    cell_box = place(COLOR_CUSTOM1);
    spectrum = place(COLOR_RAINBOW);
    current = place(COLOR_CURRENT);
    RECT window{};
    GetWindowRect(dialog, &window);
    // `origin` starts as client point (0, 0) and becomes its place on the screen. Less the
    // window's corner, it is the width of the border and the height of the caption: a window at
    // (10, 10) with its client area at (13, 32) gives (3, 22).
    ClientToScreen(dialog, &origin);
    origin.x -= window.left;
    origin.y -= window.top;
    saved = platform::display::SaveWindowPng(dialog, png);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return TRUE;
  };
  ASSERT_TRUE(ChooseColorA(&cc));
  ASSERT_TRUE(saved);
  const auto at = [&](POINT client) {
    return usertest::PngPixel(png, client.x + origin.x, client.y + origin.y);
  };
  const int cell_w = (box.right - box.left) / 8, cell_h = (box.bottom - box.top) / 6;
  // Column 0 of row 1, box 8 of the basic colours. Its middle shows the colour, while its top left
  // corner, taken next, lies on the frame of the selected box.
  const POINT red_cell{box.left + cell_w * 0 + cell_w / 2, box.top + cell_h * 1 + cell_h / 2};
  const POINT red_corner{box.left + (box.right - box.left) * 0 / 8, box.top + (box.bottom - box.top) * 1 / 6};
  EXPECT_EQ(at(red_cell), RGB(255, 0, 0));
  EXPECT_EQ(at(red_corner), RGB(0, 0, 0));
  const int custom_w = (cell_box.right - cell_box.left) / 8;
  // The custom grid has two rows, so a quarter of its height is the middle of the first.
  EXPECT_EQ(at({cell_box.left + custom_w / 2, cell_box.top + (cell_box.bottom - cell_box.top) / 4}), RGB(0, 0, 128));
  EXPECT_EQ(at({spectrum.left, spectrum.top}), RGB(255, 0, 0));
  EXPECT_EQ(at({(current.left + current.right) / 2, (current.top + current.bottom) / 2}), RGB(255, 0, 0));
}

}  // namespace
