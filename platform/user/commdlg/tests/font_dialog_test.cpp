// The font dialog driven through its hook: a font chosen by typing, the
// initial LOGFONT, the size limits, the filters and the effects.
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/choosedlg.h>
#include <platform/display.h>

#include "user/tests/png_pixel.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using HookStep = std::function<UINT_PTR(HWND, UINT, WPARAM, LPARAM)>;

// The hook is a plain function and cannot carry a lambda's captures, so the current step lives in
// this static. A test sets it before it opens the dialog.
HookStep& Step() {
  static HookStep step;
  return step;
}

// With no step set it returns 0, which leaves the message to the dialog.
UINT_PTR CALLBACK TestHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Step() ? Step()(dialog, message, wParam, lParam) : 0;
}

// Runs `on_init` when the dialog starts, then presses each button in turn,
// one posted after the other has been handled.
void OnInit(std::function<void(HWND)> on_init, std::vector<int> buttons = {IDOK}) {
  // The lambda holds its own copies of the function and the buttons, since it runs after OnInit
  // has returned. Whatever on_init captures by reference must live until ChooseFontA returns.
  Step() = [on_init = std::move(on_init), buttons](HWND dialog, UINT message, WPARAM, LPARAM) -> UINT_PTR {
    if (message != WM_INITDIALOG) return 0;
    if (on_init) on_init(dialog);
    // Posted, not sent, so that the presses wait until the dialog has finished its start and reads
    // its queue.
    for (const int button : buttons) PostMessageA(dialog, WM_COMMAND, MAKELONG(button, BN_CLICKED), 0);
    return TRUE;
  };
}

std::vector<std::string> ListItems(HWND dialog, int id) {
  std::vector<std::string> out;
  const auto count = SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // CB_GETLBTEXT takes no buffer size, so an entry must fit into 63 characters and the zero.
    char text[64] = {};
    SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.emplace_back(text);
  }
  return out;
}

// The tests work out the expected heights from the screen's own resolution, so they hold at any
// DPI.
int ScreenDpi() {
  const HDC dc = GetDC(0);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(0, dc);
  return dpi;
}

// Gives each test a record that asks for screen fonts and routes its messages to TestHook. The
// step is cleared before and after, so no lambda with dead references stays behind.
class FontDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Step() = nullptr;
    platform::user::ClearMessageBoxRecord();
    cf.lStructSize = sizeof cf;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_ENABLEHOOK;
    cf.lpfnHook = TestHook;
  }
  void TearDown() override { Step() = nullptr; }

  CHOOSEFONTA cf{};
  LOGFONTA lf{};
};

TEST_F(FontDialog, TypedFaceStyleAndSizeBecomeTheFont) {
  cf.Flags |= CF_EFFECTS;
  OnInit([](HWND dialog) {
    // Typed in lower case on purpose: the face is matched without regard to case and comes back in
    // the font's own spelling.
    SetDlgItemTextA(dialog, cmb1, "times new roman");
    SetDlgItemTextA(dialog, cmb2, "Bold Italic");
    SetDlgItemTextA(dialog, cmb3, "14");
    CheckDlgButton(dialog, chx2, BST_CHECKED);
    SendDlgItemMessageA(dialog, cmb4, CB_SETCURSEL, 9, 0);  // Red
  });
  ASSERT_TRUE(ChooseFontA(&cf));
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
  // The point size is in tenths, so 14 points are 140.
  EXPECT_EQ(cf.iPointSize, 140);
  // A negative height means character height without internal leading. At 96 DPI, 14 points are 14
  // * 96 / 72 = 18.67, rounded to 19, so lfHeight is -19.
  EXPECT_EQ(lf.lfHeight, -MulDiv(14, ScreenDpi(), 72));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_FALSE(lf.lfStrikeOut);
  EXPECT_EQ(cf.rgbColors, RGB(255, 0, 0));
  EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
}

TEST_F(FontDialog, InitialLogFontFillsTheFieldsAndUseStyleReportsTheStyle) {
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Courier New");
  lf.lfHeight = -MulDiv(12, ScreenDpi(), 72);
  lf.lfWeight = FW_BOLD;
  char style[LF_FACESIZE] = {};
  cf.lpszStyle = style;
  // The first flag makes the dialog start from lf; the second makes it use the style buffer, which
  // receives the style's name at the end.
  cf.Flags |= CF_INITTOLOGFONTSTRUCT | CF_USESTYLE;
  std::string face, size, shown_style;
  LOGFONTA asked{};
  OnInit([&](HWND dialog) {
    char text[64];
    GetDlgItemTextA(dialog, cmb1, text, sizeof text);
    face = text;
    GetDlgItemTextA(dialog, cmb3, text, sizeof text);
    size = text;
    GetDlgItemTextA(dialog, cmb2, text, sizeof text);
    shown_style = text;
    // Asks the open dialog for the font its fields describe at this moment, before OK writes
    // anything to the caller's record.
    SendMessageA(dialog, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&asked));
  });
  ASSERT_TRUE(ChooseFontA(&cf));
  EXPECT_EQ(face, "Courier New");
  EXPECT_EQ(size, "12");
  EXPECT_EQ(shown_style, "Bold");
  EXPECT_STREQ(asked.lfFaceName, "Courier New");
  EXPECT_EQ(asked.lfWeight, FW_BOLD);
  EXPECT_STREQ(style, "Bold");
  EXPECT_EQ(cf.iPointSize, 120);
  EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE);
}

// Presses OK with one bad field, then Cancel. Since OK must be refused, the call returns FALSE
// through Cancel, with no extended error and exactly one message.
TEST_F(FontDialog, BadFieldsAreRefusedWithAMessageAndTheDialogStays) {
  struct Case {
    const char* face;
    const char* style;
    const char* size;
    const char* message;
  };
  const Case cases[] = {
      {"No Such Face", "Regular", "10", "There is no font with that name.\nChoose a font from the list of fonts."},
      {"Arial", "Wobbly", "10", "There is no style of this font by that name.\nChoose a style from the list of styles."},
      {"Arial", "Regular", "big", "Size must be a number."},
      {"Arial", "Regular", "40", "Size must be between 8 and 24 points."},
  };
  // The limits of 8 to 24 points affect the last case alone: 10 lies within them, and "big" fails
  // earlier because it is no number.
  cf.Flags |= CF_LIMITSIZE;
  cf.nSizeMin = 8;
  cf.nSizeMax = 24;
  for (const Case& c : cases) {
    platform::user::ClearMessageBoxRecord();
    OnInit([&](HWND dialog) {
      SetDlgItemTextA(dialog, cmb1, c.face);
      SetDlgItemTextA(dialog, cmb2, c.style);
      SetDlgItemTextA(dialog, cmb3, c.size);
    }, {IDOK, IDCANCEL});
    EXPECT_FALSE(ChooseFontA(&cf)) << c.size;
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    const auto boxes = platform::user::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.face << " " << c.style << " " << c.size;
    EXPECT_EQ(boxes[0].text, c.message);
  }
}

TEST_F(FontDialog, LimitSizeListsOnlyTheSizesWithinTheLimits) {
  cf.Flags |= CF_LIMITSIZE;
  cf.nSizeMin = 10;
  cf.nSizeMax = 14;
  std::vector<std::string> sizes;
  OnInit([&](HWND dialog) { sizes = ListItems(dialog, cmb3); }, {IDCANCEL});
  EXPECT_FALSE(ChooseFontA(&cf));
  // 13 is missing because the dialog's list does not offer it, not because of the limits; both
  // limits themselves are included.
  EXPECT_EQ(sizes, (std::vector<std::string>{"10", "11", "12", "14"}));

  // Limits in the wrong order are an error of the record. The hook from above is still set, so a
  // dialog that did open would be cancelled and fail the error check instead of waiting.
  cf.nSizeMin = 20;
  cf.nSizeMax = 10;
  EXPECT_FALSE(ChooseFontA(&cf));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CFERR_MAXLESSTHANMIN));
}

// Reads the face list three times, each time with a narrower filter, and cancels each dialog.
TEST_F(FontDialog, FiltersNarrowTheFaceList) {
  std::vector<std::string> all, fixed, truetype;
  OnInit([&](HWND dialog) { all = ListItems(dialog, cmb1); }, {IDCANCEL});
  ChooseFontA(&cf);
  cf.Flags |= CF_FIXEDPITCHONLY;
  OnInit([&](HWND dialog) { fixed = ListItems(dialog, cmb1); }, {IDCANCEL});
  ChooseFontA(&cf);
  cf.Flags = CF_SCREENFONTS | CF_ENABLEHOOK | CF_TTONLY | CF_FIXEDPITCHONLY;
  OnInit([&](HWND dialog) { truetype = ListItems(dialog, cmb1); }, {IDCANCEL});
  ChooseFontA(&cf);

  ASSERT_FALSE(all.empty());
  EXPECT_LT(fixed.size(), all.size());
  EXPECT_NE(std::find(fixed.begin(), fixed.end(), "Courier New"), fixed.end());
  EXPECT_EQ(std::find(fixed.begin(), fixed.end(), "Arial"), fixed.end());
  // Not strictly smaller, since every fixed-pitch font installed may be a TrueType font.
  EXPECT_LE(truetype.size(), fixed.size());
  EXPECT_NE(std::find(truetype.begin(), truetype.end(), "Courier New"), truetype.end());
}

TEST_F(FontDialog, NoFontKindAndBadRecordsFail) {
  // The hook flag alone names neither screen nor printer fonts, so there is nothing to list.
  cf.Flags = CF_ENABLEHOOK;
  EXPECT_FALSE(ChooseFontA(&cf));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CFERR_NOFONTS));
  // The flags still lack a font kind, yet the size error is the one reported: the record's size is
  // checked first.
  cf.lStructSize = 8;
  EXPECT_FALSE(ChooseFontA(&cf));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

// ImageMagick judges the snapshot: the sample box shows text in the chosen
// colour on the dialog's face.
TEST_F(FontDialog, SnapshotShowsTheSampleInTheChosenColour) {
  QND_REQUIRE_PROGRAMS("convert");
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string png = std::string(tmp ? tmp : "/tmp") + "/font_dialog.png";
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
  lf.lfHeight = -MulDiv(24, ScreenDpi(), 72);
  lf.lfWeight = FW_BOLD;
  cf.Flags |= CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  cf.rgbColors = RGB(0, 0, 255);
  RECT sample{};
  bool saved = false;
  // Works in two stages, because nothing is painted yet at WM_INITDIALOG. That message posts
  // WM_APP, and the snapshot is taken when WM_APP arrives.
  Step() = [&](HWND dialog, UINT message, WPARAM, LPARAM) -> UINT_PTR {
    if (message == WM_INITDIALOG) {
      PostMessageA(dialog, WM_APP, 0, 0);
      return TRUE;
    }
    if (message != WM_APP) return 0;
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    // Handles what is still queued, paint messages included, so that the sample is drawn before
    // the picture is saved.
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    GetWindowRect(GetDlgItem(dialog, stc5), &sample);
    RECT window{};
    GetWindowRect(dialog, &window);
    // GetWindowRect gives screen coordinates, while the picture starts at the window's own corner.
    // A sample at x 340 in a window at x 100 is at 240 in the picture.
    OffsetRect(&sample, -window.left, -window.top);
    saved = platform::display::SaveWindowPng(dialog, png);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return TRUE;
  };
  ASSERT_TRUE(ChooseFontA(&cf));
  ASSERT_TRUE(saved);
  // Count the sample's pixels that are mostly blue: the glyphs.
  const std::string command = "convert '" + png + "' -crop " + std::to_string(sample.right - sample.left) + "x" +
                              std::to_string(sample.bottom - sample.top) + "+" + std::to_string(sample.left) + "+" +
                              std::to_string(sample.top) +
                              " -fx 'b>0.6 && r<0.4 && g<0.4 ? 1 : 0' -format '%[fx:mean*w*h]' info:";
  // The command turns mostly blue pixels into 1 and others into 0; the mean times width and height
  // is then their count.
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  double blue_pixels = 0;
  ASSERT_EQ(std::fscanf(pipe, "%lf", &blue_pixels), 1);
  pclose(pipe);
  // A loose floor: it proves that blue text is there without depending on the exact shape of the
  // glyphs.
  EXPECT_GT(blue_pixels, 100.0);
  // The corner of the sample box is the dialog's face, not text.
  EXPECT_EQ(usertest::PngPixel(png, sample.left + 3, sample.top + 3), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
