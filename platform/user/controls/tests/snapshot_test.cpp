// A few controls painted headless and saved as PNG files; ImageMagick reads
// back the key pixels.
#include "control_fixture.h"
#include "user/tests/png_pixel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using controltest::ControlTest;
using usertest::PngPixel;

class SnapshotTest : public ControlTest {
 protected:
  static std::string Scratch(const char* name) {
    const char* dir = std::getenv("QND_TEST_TMP");
    return std::string(dir ? dir : "/tmp") + "/" + name;
  }
};

TEST_F(SnapshotTest, ControlsShowTheirClassicLook) {
  const HWND ok = Make(WC_BUTTON, "OK", BS_DEFPUSHBUTTON, IDOK, {10, 10, 90, 34});
  const HWND check = Make(WC_BUTTON, "Check", BS_AUTOCHECKBOX, 2, {10, 44, 150, 64});
  const HWND edit = Make(WC_EDIT, "Text", WS_BORDER | ES_AUTOHSCROLL, 3, {10, 74, 150, 96});
  const HWND black = Make(WC_STATIC, "", SS_BLACKRECT, 4, {160, 10, 200, 40});
  const HWND group = Make(WC_BUTTON, "Group", BS_GROUPBOX, 5, {160, 60, 310, 150});
  const HWND radio = Make(WC_BUTTON, "Radio", BS_AUTORADIOBUTTON, 6, {170, 80, 300, 100});
  Make(WC_BUTTON, "Disabled", BS_PUSHBUTTON | WS_DISABLED, 7, {170, 110, 260, 134});
  Make(WC_STATIC, "&Label text", SS_LEFT, 8, {10, 110, 150, 130});
  SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(radio, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 1, 3);
  Pump();

  const std::string ok_png = Scratch("button.png");
  const std::string edit_png = Scratch("edit.png");
  const std::string black_png = Scratch("black.png");
  const std::string all_png = Scratch("controls.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(ok, ok_png));
  ASSERT_TRUE(platform::display::SaveWindowPng(edit, edit_png));
  ASSERT_TRUE(platform::display::SaveWindowPng(black, black_png));
  ASSERT_TRUE(platform::display::SaveWindowPng(parent_, all_png));

  // The default button's frame, its raised edge and its face.
  EXPECT_EQ(PngPixel(ok_png, 0, 12), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(PngPixel(ok_png, 1, 12), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(PngPixel(ok_png, 40, 4), GetSysColor(COLOR_BTNFACE));
  // The edit's border and its window-coloured inside.
  EXPECT_EQ(PngPixel(edit_png, 0, 10), RGB(0, 0, 0));
  EXPECT_EQ(PngPixel(edit_png, 130, 10), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(PngPixel(black_png, 20, 15), GetSysColor(COLOR_3DDKSHADOW));
  // The group box's etched line runs below the middle of its caption.
  bool etched = false;
  for (int y = 0; y < 20 && !etched; ++y) etched = Pixel(group, 140, y) == GetSysColor(COLOR_3DSHADOW);
  EXPECT_TRUE(etched);
  // The focused edit shows its selection in the highlight colours.
  bool highlighted = false;
  for (int x = 2; x < 40 && !highlighted; ++x) highlighted = Pixel(edit, x, 10) == GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_TRUE(highlighted);
  // The check box shows a mark in the text colour inside its box.
  bool marked = false;
  for (int x = 3; x < 11 && !marked; ++x)
    for (int y = 6; y < 14 && !marked; ++y) marked = Pixel(check, x, y) == GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_TRUE(marked);
}

}  // namespace
