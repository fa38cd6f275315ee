// A headless picture of toolbars, read back by ImageMagick at the pixels
// that show the buttons' images and states.
#include "common_fixture.h"
#include "user/tests/png_pixel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace commontest {
namespace {

using usertest::PngPixel;

// Two 16 x 15 pictures on light grey: a red square, then a blue one.
HBITMAP Strip() {
  const HDC screen = GetDC(0);
  // The bitmap is made from the screen DC to get its colours; one made from a fresh memory DC
  // would be monochrome. The caller owns it and must delete it.
  const HBITMAP strip = CreateCompatibleBitmap(screen, 32, 15);
  const HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(0, screen);
  const HGDIOBJ old = SelectObject(dc, strip);
  // Each square sits 3 pixels in from the left and top of its picture, which leaves grey corners
  // for the probe of the masked background.
  RECT all{0, 0, 32, 15}, red{3, 3, 13, 12}, blue{19, 3, 29, 12};
  const HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192)), r = CreateSolidBrush(RGB(255, 0, 0)),
               b = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &all, grey);
  FillRect(dc, &red, r);
  FillRect(dc, &blue, b);
  // The bitmap has to leave the DC before it is handed on, as a bitmap can be selected into only
  // one DC at a time.
  SelectObject(dc, old);
  DeleteDC(dc);
  for (HBRUSH brush : {grey, r, b}) DeleteObject(brush);
  return strip;
}

// Fields not given here stay zero, so the buttons carry no owner data.
TBBUTTON Btn(int image, int command, BYTE style, BYTE state) {
  TBBUTTON b{};
  b.iBitmap = image;
  b.idCommand = command;
  b.fsState = state;
  b.fsStyle = style;
  return b;
}

class ToolbarSnapshotTest : public CommonTest {};

TEST_F(ToolbarSnapshotTest, ButtonsShowImagesEdgesAndStates) {
  const HBITMAP strip = Strip();
  // The second button has no state bits and so is disabled, and the last is a checked one. Both
  // bars get this same table, so their pictures differ only by style.
  const TBBUTTON buttons[] = {Btn(0, 1, TBSTYLE_BUTTON, TBSTATE_ENABLED), Btn(1, 2, TBSTYLE_BUTTON, 0),
                              Btn(0, 0, TBSTYLE_SEP, 0), Btn(1, 3, TBSTYLE_CHECK, TBSTATE_ENABLED | TBSTATE_CHECKED)};
  // CCS_NORESIZE and CCS_NOPARENTALIGN leave the place and size to the SetWindowPos calls below;
  // without them the bars would lay themselves along the parent's edge.
  HWND raised = CreateToolbarEx(parent_, WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN, 5, 2, 0,
                                static_cast<UINT_PTR>(strip), buttons, 4, 0, 0, 16, 15, sizeof(TBBUTTON));
  HWND flat = CreateToolbarEx(parent_, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE | CCS_NOPARENTALIGN, 6, 2,
                              0, static_cast<UINT_PTR>(strip), buttons, 4, 0, 0, 16, 15, sizeof(TBBUTTON));
  // The strip goes before the full repaint, so the probes of image colours also show that the bars
  // keep pictures of their own.
  DeleteObject(strip);
  SetWindowPos(raised, 0, 0, 0, 200, 28, SWP_NOZORDER);
  // The flat bar starts at y 40, below the raised one that ends at 28; its probes add that 40.
  SetWindowPos(flat, 0, 0, 40, 200, 28, SWP_NOZORDER);
  RedrawWindow(parent_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/toolbar_snapshot.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(parent_, path));

  // Buttons at x 0, 23, separator 46 to 54, check button 54 to 77; rows at y 2 to 24.
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  // The first button spans 0 to 23 and 2 to 24, so (11, 13) is its middle and y 23 its last row.
  // The divider is read at x 100, well past the last button's end at 77. A probe with equal false
  // only asks that the picture's own blue is gone, since embossing replaces it with other colours.
  struct Probe {
    const char* what;
    int x, y;
    COLORREF color;
    bool equal;
  } probes[] = {
      {"raised: enabled image", 11, 13, RGB(255, 0, 0), true},
      {"raised: masked corner shows the face", 6, 7, face, true},
      {"raised: outer shadow at the bottom", 11, 23, GetSysColor(COLOR_3DDKSHADOW), true},
      {"raised: disabled image is embossed", 34, 13, RGB(0, 0, 255), false},
      {"raised: checked image is pushed in", 67, 14, RGB(0, 0, 255), true},
      {"raised: divider line", 100, 0, GetSysColor(COLOR_3DSHADOW), true},
      {"flat: enabled image", 11, 40 + 13, RGB(255, 0, 0), true},
      {"flat: no frame on a resting button", 11, 40 + 23, face, true},
      {"flat: separator line", 49, 40 + 12, GetSysColor(COLOR_3DSHADOW), true},
      {"flat: disabled image is embossed", 34, 40 + 13, RGB(0, 0, 255), false},
  };
  for (const Probe& p : probes) {
    if (p.equal) {
      // The label tells which probe failed, as all of them share these two checks.
      EXPECT_EQ(PngPixel(path, p.x, p.y), p.color) << p.what;
    } else {
      EXPECT_NE(PngPixel(path, p.x, p.y), p.color) << p.what;
    }
  }
}

}  // namespace
}  // namespace commontest
