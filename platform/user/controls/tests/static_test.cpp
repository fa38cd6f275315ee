// The "Static" control: clicks, images, colours and the filled kinds.
#include "control_fixture.h"

namespace {

using controltest::ControlTest;

class StaticTest : public ControlTest {};

TEST_F(StaticTest, OnlyNotifyingStaticsTakeClicks) {
  const HWND quiet = Make(WC_STATIC, "Quiet", SS_LEFT, 1, {10, 10, 110, 30});
  const HWND loud = Make(WC_STATIC, "Loud", SS_LEFT | SS_NOTIFY, 2, {10, 40, 110, 60});
  // Creation and painting have to be over before the log is cleared, or their messages would mix
  // with those of the clicks.
  Pump();
  usertest::Log().clear();
  Mouse(quiet, 5, 5, true);
  Mouse(quiet, 5, 5, false);
  Mouse(loud, 5, 5, true);
  Mouse(loud, 5, 5, false);
  EXPECT_TRUE(Notes(1).empty());
  EXPECT_EQ(Notes(2), std::vector<WORD>{STN_CLICKED});
  // The click on the quiet label reached the parent.
  EXPECT_FALSE(usertest::MessagesOf(parent_, {WM_LBUTTONDOWN}).empty());
  // Disabling sends a note of its own. The notes add up, so the earlier click is still first in
  // the list.
  EnableWindow(loud, FALSE);
  EXPECT_EQ(Notes(2), (std::vector<WORD>{STN_CLICKED, STN_DISABLE}));
}

TEST_F(StaticTest, AnswersAsAStaticToDialogs) {
  const HWND label = Make(WC_STATIC, "&Name:", SS_LEFT, 3);
  EXPECT_EQ(SendMessageA(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  // The text comes back with its ampersand; the mnemonic mark matters for drawing and not for the
  // stored text.
  EXPECT_EQ(Text(label), "&Name:");
  SetWindowTextA(label, "Other");
  EXPECT_EQ(Text(label), "Other");
}

TEST_F(StaticTest, ImagesGoWithTheirKind) {
  const HWND icon = Make(WC_STATIC, "", SS_ICON, 4);
  const HWND picture = Make(WC_STATIC, "", SS_BITMAP, 5, {10, 50, 60, 100});
  const HICON hand = LoadIconA(0, IDI_HAND);
  const HICON question = LoadIconA(0, IDI_QUESTION);
  // Setting an icon answers the one it replaces: 0 at first, then the hand when the question mark
  // takes its place.
  EXPECT_EQ(SendMessageA(icon, STM_SETICON, static_cast<WPARAM>(hand), 0), 0);
  EXPECT_EQ(SendMessageA(icon, STM_SETICON, static_cast<WPARAM>(question), 0), static_cast<LRESULT>(hand));
  EXPECT_EQ(SendMessageA(icon, STM_GETICON, 0, 0), static_cast<LRESULT>(question));
  EXPECT_EQ(SendMessageA(icon, STM_GETIMAGE, IMAGE_ICON, 0), static_cast<LRESULT>(question));

  // An 8x8 red bitmap shows at the top left of a bitmap static.
  const HDC screen = GetDC(0);
  // Made from the screen's DC to get a colour bitmap. A fresh memory DC holds a monochrome one,
  // and a bitmap compatible with it would lose the red.
  const HBITMAP red = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(0, screen);
  const HDC memory = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(memory, red);
  const RECT all{0, 0, 8, 8};
  const HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(memory, &all, brush);
  // A bitmap can be selected into only one DC at a time, so it must leave this one before the
  // control draws with it.
  SelectObject(memory, old);
  DeleteDC(memory);
  // The static is of the bitmap kind, so a set request for an icon is refused and leaves it
  // without an image, as the next check confirms.
  EXPECT_EQ(SendMessageA(picture, STM_SETIMAGE, IMAGE_ICON, static_cast<LPARAM>(red)), 0);  // wrong kind
  EXPECT_EQ(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(red));
  Pump();
  // Point 3,3 lies inside the 8x8 picture and 20,20 outside, where the face colour must show.
  EXPECT_EQ(Pixel(picture, 3, 3), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(picture, 20, 20), GetSysColor(COLOR_3DFACE));
  // The control goes first, so it no longer holds the bitmap when that is deleted.
  DestroyWindow(picture);
  DeleteObject(red);
  DeleteObject(brush);
}

TEST_F(StaticTest, FilledKindsUseTheThreeDColours) {
  // One point and the system colour expected there, for a box 100 wide and 24 high.
  struct Case {
    DWORD kind;
    POINT at;
    int color;
  };
  // Filled kinds are read in the middle, the frame on its left edge. The horizontal etched line is
  // two pixels thick and so has two cases: shadow in row 0 and highlight in row 1.
  const Case cases[] = {
      {SS_BLACKRECT, {20, 10}, COLOR_3DDKSHADOW}, {SS_GRAYRECT, {20, 10}, COLOR_3DSHADOW},
      {SS_WHITERECT, {20, 10}, COLOR_3DHILIGHT},  {SS_BLACKFRAME, {0, 10}, COLOR_3DDKSHADOW},
      {SS_ETCHEDHORZ, {20, 0}, COLOR_3DSHADOW},   {SS_ETCHEDHORZ, {20, 1}, COLOR_3DHILIGHT},
      {SS_ETCHEDVERT, {0, 10}, COLOR_3DSHADOW},
  };
  for (const Case& c : cases) {
    const HWND box = Make(WC_STATIC, "", c.kind, 6, {10, 10, 110, 34});
    Pump();
    EXPECT_EQ(Pixel(box, c.at.x, c.at.y), GetSysColor(c.color)) << "kind " << c.kind;
    // Each box has the same place and id, so the old one must be gone before the next is painted
    // and read.
    DestroyWindow(box);
  }
}

TEST_F(StaticTest, TextUsesTheParentsColours) {
  const HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  // The text colour goes into the DC, while the returned brush fills the background. The brush
  // still belongs to the test, which deletes it only after the label is destroyed.
  usertest::Handlers()[parent_] = [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WM_CTLCOLORSTATIC) return false;
    SetTextColor(static_cast<HDC>(wParam), RGB(0, 0, 255));
    *result = static_cast<LRESULT>(yellow);
    return true;
  };
  const HWND label = Make(WC_STATIC, "WWWW", SS_LEFT, 7, {10, 10, 110, 34});
  Pump();
  // Near the right edge, beyond the four letters, only the brush shows.
  EXPECT_EQ(Pixel(label, 95, 20), RGB(255, 255, 0));
  // Where a glyph's solid pixels fall depends on the font, so a whole area is searched and one
  // pure blue pixel is enough.
  bool blue = false;
  for (int x = 0; x < 40 && !blue; ++x)
    for (int y = 0; y < 16 && !blue; ++y) blue = Pixel(label, x, y) == RGB(0, 0, 255);
  EXPECT_TRUE(blue);
  DestroyWindow(label);
  DeleteObject(yellow);
}

TEST_F(StaticTest, OwnerDrawnStaticsAskTheParent) {
  // Starts at a value other than ODT_STATIC, so the check also fails if the parent is never asked.
  UINT type = 0;
  usertest::Handlers()[parent_] = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return false;
    type = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlType;
    *result = TRUE;
    return true;
  };
  Make(WC_STATIC, "", SS_OWNERDRAW, 8);
  Pump();
  EXPECT_EQ(type, static_cast<UINT>(ODT_STATIC));
}

TEST_F(StaticTest, SunkenStaticsGetAStaticEdge) {
  const HWND label = Make(WC_STATIC, "x", SS_SUNKEN, 9);
  // The style bit passed at creation must come back as an extended style, which is what gives the
  // window its sunken edge.
  EXPECT_TRUE(GetWindowLongA(label, GWL_EXSTYLE) & WS_EX_STATICEDGE);
}

}  // namespace
