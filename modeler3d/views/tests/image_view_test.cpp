/*
 * Exercises a picture view's zooming, scrolling, fitting, painting and loading. The arithmetic
 * behind the zoomed size and the scroll position is checked alone with plain numbers, and the rest
 * runs on a view inside a frame window. Most of those tests open one 640 x 480 picture through a
 * shared helper, act on the view, and compare pixels read from the window with pixels taken from
 * the decoded picture. What reached GDI is judged by the fixture's records, which a test clears
 * just before the step it wants to observe.
 */
#include <fstream>
#include <vector>

#include "views/picture_zoom.h"
#include "views/tests/picture_frame_fixture.h"

namespace viewstest {
namespace {

// Zoom counts in powers of two: each step below zero doubles the size and each step above halves
// it, so 640 becomes 640 * 8 = 5120 at -3 and 640 / 8 = 80 at 3.
TEST(PictureZoomTest, ShownSizesFollowTheZoomStepAndThePixelAspect) {
  struct Case {
    int width, height;
    double aspect;
    int zoom;
    SIZE shown;
  };
  // Used by the kFitZoom cases alone, where it comes back unchanged even though 300 x 200 has
  // other proportions than 640 x 480.
  const SIZE fit{300, 200};
  // The aspect widens the picture and leaves its height: 500 * 1.2 = 600 by 400, then 300 x 200 at
  // zoom 1. Sizes that don't divide evenly lose the fraction, so 641 / 4 = 160.25 gives 160.
  const Case cases[] = {{640, 480, 1.0, 0, {640, 480}},           {640, 480, 1.0, -3, {5120, 3840}},
                        {640, 480, 1.0, 3, {80, 60}},             {640, 480, 1.0, -1, {1280, 960}},
                        {500, 400, 1.2, 0, {600, 400}},           {500, 400, 1.2, 1, {300, 200}},
                        {641, 481, 1.0, 2, {160, 120}},           {640, 480, 1.0, views::kFitZoom, {300, 200}},
                        {500, 400, 1.2, views::kFitZoom, {300, 200}}};
  for (const Case& c : cases) {
    const SIZE shown = views::ZoomedSize(c.width, c.height, c.aspect, c.zoom, fit);
    EXPECT_EQ(shown.cx, c.shown.cx) << c.width << " " << c.aspect << " " << c.zoom;
    EXPECT_EQ(shown.cy, c.shown.cy) << c.width << " " << c.aspect << " " << c.zoom;
  }
}

// The arguments are the position, the old range's end and the new one's. Doubling a width of 1280
// moves the end from 1279 to 2559, and 320 * 2559 / 1279 = 640.25 gives 640.
TEST(PictureZoomTest, ScrollPositionsKeepTheirPlaceInTheNewRange) {
  EXPECT_EQ(views::ScaledScrollPosition(320, 1279, 2559), 640);
  EXPECT_EQ(views::ScaledScrollPosition(240, 959, 1919), 480);
  // The exact quotient, not a rounded ratio: 2559 / 1279 * 1279 is below 2559 in doubles.
  EXPECT_EQ(views::ScaledScrollPosition(1279, 1279, 2559), 2559);
  // An old range of zero length must answer 0 instead of dividing by it.
  EXPECT_EQ(views::ScaledScrollPosition(0, 0, 500), 0);
}

class ImageViewTest : public PictureFrameTest {
 protected:
  // A 640 x 480 picture stored top row first.
  void OpenPlasma() {
    OpenFrame();
    QND_REQUIRE_PROGRAMS("convert");
    // The fixed seed gives the same plasma on each run.
    Convert("-size 640x480 -seed 5 plasma: -depth 8 -compress none -orient TopLeft", "plasma.tga");
    ASSERT_EQ(view->OpenPicture(Windows("plasma.tga").c_str()), 0);
    qndtest::PumpMessages();
  }
  // The four bytes of a pixel lie in the order blue, green, red, so RGB takes them backwards. The
  // buffer holds 640 pixels, which limits this helper to pictures no wider than that.
  COLORREF PicturePixel(int x, int y) {
    const PixelFormat rgba(pixel_code::kRgba32);
    std::vector<uint8_t> row(640 * 4);
    const uint8_t* p = view->Picture()->GetRow(row.data(), y, &rgba) + x * 4;
    return RGB(p[2], p[1], p[0]);
  }
  // Toolbar buttons normally refresh when the program idles. Sending the idle message here makes
  // them ask for their state at once, so the answer belongs to the zoom just set.
  bool Enabled(UINT command) {
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    return frame->buttons.enabled[command];
  }
  CPoint ScrollPosition() const { return view->GetDeviceScrollPosition(); }
};

TEST_F(ImageViewTest, OpeningSizesTheFrameToThePictureBesideItsBars) {
  OpenPlasma();
  EXPECT_EQ(ViewClient(), CSize(640, 480));
  CRect buttons, below;
  frame->buttons.GetWindowRect(&buttons);
  frame->below.GetWindowRect(&below);
  EXPECT_EQ(buttons.Height(), PictureHostFrame::kButtonsHeight);
  EXPECT_EQ(below.Height(), PictureHostFrame::kBelowHeight);
  EXPECT_EQ(view->BitmapSize().cx, 640);
  EXPECT_NE(view->OffscreenBitmap(), HBITMAP{0});
  EXPECT_FALSE(view->Loading());
  EXPECT_FALSE(view->SizeChanged());
  Repaint();
  // The first and last pixels would show a shift by one row or column that a point in the middle
  // could hide.
  for (const CPoint p : {CPoint(0, 0), CPoint(639, 479), CPoint(321, 17)})
    EXPECT_EQ(ShownPixel(p.x, p.y), PicturePixel(p.x, p.y)) << p.x << "," << p.y;
  EXPECT_FALSE(Enabled(kFullSizeCommand));
  EXPECT_TRUE(Enabled(kZoomInCommand));
}

TEST_F(ImageViewTest, ZoomStepsStopAtEightTimesAndAnEighth) {
  OpenPlasma();
  // Three steps reach the limit of -3; the fourth must change nothing.
  for (int i = 0; i < 4; ++i) view->ZoomIn();
  EXPECT_EQ(view->Zoom(), -3);
  EXPECT_EQ(view->GetZoomedSize().cx, 5120);
  EXPECT_EQ(view->GetZoomedSize().cy, 3840);
  EXPECT_EQ(view->OffscreenBitmap(), HBITMAP{0});
  EXPECT_EQ(view->GetTotalSize(), CSize(5120, 3840));
  EXPECT_FALSE(Enabled(kZoomInCommand));
  EXPECT_TRUE(Enabled(kZoomOutCommand));
  EXPECT_TRUE(Enabled(kFullSizeCommand));
  // Without a bitmap the rows go straight to the window, scrolled.
  view->ScrollToPosition(CPoint(800, 640));
  Repaint();
  // Each picture pixel covers 8 x 8 window pixels, so the point is (805 / 8, 649 / 8) = (100, 81)
  // in the picture.
  EXPECT_EQ(ShownPixel(5, 9), PicturePixel((800 + 5) / 8, (640 + 9) / 8));

  view->FullSize();
  EXPECT_EQ(view->Zoom(), 0);
  EXPECT_EQ(ViewClient(), CSize(640, 480));
  // Again one step more than the limit allows; 640 / 8 and 480 / 8 give the bitmap of 80 x 60,
  // small enough to be kept offscreen again.
  for (int i = 0; i < 4; ++i) view->ZoomOut();
  EXPECT_EQ(view->Zoom(), 3);
  EXPECT_EQ(view->BitmapSize().cx, 80);
  EXPECT_EQ(view->BitmapSize().cy, 60);
  EXPECT_NE(view->OffscreenBitmap(), HBITMAP{0});
  EXPECT_FALSE(Enabled(kZoomOutCommand));
}

TEST_F(ImageViewTest, ZoomingInScrollsToTheSamePlaceOfThePicture) {
  OpenPlasma();
  view->ZoomIn();
  // 1280 x 960 exceeds 640 x 480 by 640 x 480, and half of that puts the picture's centre in the
  // middle.
  EXPECT_EQ(ScrollPosition(), CPoint(320, 240));
  Repaint();
  EXPECT_EQ(ShownPixel(0, 0), PicturePixel(160, 120));
  // At double size (320 + 3) / 2 = 161 and (240 + 1) / 2 = 120.
  EXPECT_EQ(ShownPixel(3, 1), PicturePixel(161, 120));

  view->ZoomIn();
  EXPECT_EQ(ScrollPosition(), CPoint(640, 480));
  Repaint();
  EXPECT_EQ(ShownPixel(0, 0), PicturePixel(160, 120));
  EXPECT_EQ(ShownPixel(7, 3), PicturePixel(161, 120));

  // Back out the positions follow the smaller range, truncated.
  view->ZoomOut();
  // Integer division gives 319 and 239, one less than the 320 and 240 that the first zoom in had
  // set.
  EXPECT_EQ(ScrollPosition(), CPoint(1279 * 640 / 2559, 959 * 480 / 1919));
}

// Maximising replaces the chosen zoom by kFitZoom, but the view has to remember the old value,
// here -1, for the restore.
TEST_F(ImageViewTest, MaximisingFitsThePictureAndRestoringBringsTheZoomBack) {
  OpenPlasma();
  view->ZoomIn();
  frame->ShowWindow(SW_MAXIMIZE);
  qndtest::PumpMessages();
  EXPECT_TRUE(view->Maximized());
  EXPECT_EQ(view->Zoom(), views::kFitZoom);
  EXPECT_EQ(view->BitmapSize().cx, ViewClient().cx);
  EXPECT_EQ(view->BitmapSize().cy, ViewClient().cy);
  EXPECT_FALSE(Enabled(kZoomInCommand));
  EXPECT_FALSE(Enabled(kZoomOutCommand));
  // In fit mode the zoom step is refused by the view itself, not only by the disabled button.
  view->ZoomIn();
  EXPECT_EQ(view->Zoom(), views::kFitZoom);

  // Another size change while maximised keeps fit mode.
  frame->ShowControlBar(&frame->below, FALSE, FALSE);
  // Hiding the lower bar gives the view a new height, which the fitted bitmap must follow.
  qndtest::PumpMessages();
  EXPECT_EQ(view->Zoom(), views::kFitZoom);
  EXPECT_EQ(view->BitmapSize().cy, ViewClient().cy);
  // The whole picture is shown, averaged down: the middle of the window
  // is near the middle of the picture.
  Repaint();
  const CSize client = ViewClient();
  const COLORREF middle = ShownPixel(client.cx / 2, client.cy / 2), expected = PicturePixel(320, 240);
  // Scaling blends neighbouring pixels, so the colours can only be close, not equal.
  EXPECT_NEAR(GetRValue(middle), GetRValue(expected), 24);
  EXPECT_NEAR(GetGValue(middle), GetGValue(expected), 24);
  EXPECT_NEAR(GetBValue(middle), GetBValue(expected), 24);

  frame->ShowWindow(SW_RESTORE);
  qndtest::PumpMessages();
  EXPECT_FALSE(view->Maximized());
  EXPECT_EQ(view->Zoom(), -1);
  EXPECT_EQ(view->BitmapSize().cx, 1280);
  EXPECT_TRUE(Enabled(kZoomInCommand));
}

TEST_F(ImageViewTest, ScrollRequestsCountOnlyWhileTheLeftButtonIsDown) {
  OpenPlasma();
  view->ZoomIn();
  const CPoint before = ScrollPosition();
  // Sent with no button held, so neither request may move the picture.
  view->SendMessage(WM_HSCROLL, SB_LINEDOWN);
  view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(ScrollPosition(), before);

  CRect r;
  view->GetWindowRect(&r);
  platform::display::InjectMouse(r.left + 10, r.top + 10, platform::display::Button::Left, true);
  qndtest::PumpMessages();
  // The low word is the scroll code and the high word the thumb's position, which is why x must
  // end at exactly 500.
  view->SendMessage(WM_HSCROLL, MAKELONG(SB_THUMBTRACK, 500));
  view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
  platform::display::InjectMouse(r.left + 10, r.top + 10, platform::display::Button::Left, false);
  qndtest::PumpMessages();
  EXPECT_EQ(ScrollPosition().x, 500);
  // Only the direction is checked, so the size of a line step may change freely.
  EXPECT_GT(ScrollPosition().y, before.y);
}

TEST_F(ImageViewTest, AreasBesideThePictureAreGreyWithoutReadingRows) {
  OpenPlasma();
  view->ZoomOut();
  view->ZoomOut();
  ASSERT_EQ(view->GetZoomedSize().cx, 160);
  // Paints left over from zooming must finish first, or their rows would be counted after the list
  // is cleared.
  qndtest::PumpMessages();
  gdi.dibs.clear();
  const CRect beside(300, 200, 400, 260);
  view->InvalidateRect(&beside, FALSE);
  // Paints the invalid rectangle at once, so the list holds this paint's rows before it is
  // checked.
  view->UpdateWindow();
  EXPECT_TRUE(gdi.dibs.empty());
  EXPECT_EQ(ShownPixel(350, 230), RGB(96, 96, 96));
  // Ten pixels right of the 160 wide picture and within its height, where the grey must already
  // have begun.
  EXPECT_EQ(ShownPixel(170, 10), RGB(96, 96, 96));

  // Over the picture, and with nothing valid in the bitmap, rows come.
  view->ClearValidRegion();
  const CRect inside(10, 10, 20, 20);
  view->InvalidateRect(&inside, FALSE);
  view->UpdateWindow();
  EXPECT_FALSE(gdi.dibs.empty());
}

// A picture that cannot be read: the reader's error, and the frame closes.
TEST_F(ImageViewTest, UnreadablePicturesAnswerTheReadersErrorAndTheFrameCloses) {
  OpenFrame();
  QND_REQUIRE_PROGRAMS("convert");
  struct Case {
    const char* name;
    const char* options;
    bool keepsPicture;
  };
  // Both files lose their second half. The cut PNG leaves no picture behind, while the
  // uncompressed TGA keeps the one it had begun; both must answer an error.
  const Case cases[] = {{"cut.png", "", false}, {"cut.tga", "-compress none -orient TopLeft", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Convert(std::string("-size 200x150 -seed 2 plasma: -depth 8 ") + c.options, c.name);
    std::filesystem::resize_file(Host(c.name), std::filesystem::file_size(Host(c.name)) / 2);
    EXPECT_NE(view->OpenPicture(Windows(c.name).c_str()), 0);
    EXPECT_FALSE(view->Loading());
    EXPECT_EQ(view->Picture() != nullptr, c.keepsPicture);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // view opens it.
  std::ofstream(Host("words.txt")) << "not a picture";
  EXPECT_NE(view->OpenPicture(Windows("words.txt").c_str()), 0);
  // The cut TGA before this left a picture, so null also shows that a failed open drops the
  // earlier one.
  EXPECT_EQ(view->Picture(), nullptr);
  frame->SendMessage(WM_CLOSE);
  EXPECT_FALSE(::IsWindow(frame->m_hWnd));
}

// Escape while a picture streams in (the poll sees the cancel after the
// first band reached the window) ends the load with the cancel code; the
// rows shown so far stay and the frame can close.
TEST_F(ImageViewTest, CancellingALoadAnswersTheCancelCode) {
  OpenFrame();
  QND_REQUIRE_PROGRAMS("convert");
  Convert("-size 640x480 -seed 5 plasma: -depth 8 -compress none -orient TopLeft", "plasma.tga");
  AbortState = 1;
  // Set again at every copy, so the poll after the first band finds 1 even if the load cleared the
  // flag when it began.
  gdi.onCopy = [] { AbortState = 1; };
  gdi.copies.clear();
  EXPECT_EQ(view->OpenPicture(Windows("plasma.tga").c_str()), codec_error::kCancelled);
  gdi.onCopy = nullptr;
  // The flag is global and would otherwise still ask for a cancel in later tests.
  AbortState = 0;
  // One copy means that the load ended after its first band instead of running through the
  // remaining rows.
  EXPECT_EQ(gdi.copies.size(), 1u);
  EXPECT_FALSE(view->Loading());
  EXPECT_NE(view->Picture(), nullptr);
  frame->SendMessage(WM_CLOSE);
  EXPECT_FALSE(::IsWindow(frame->m_hWnd));
}

TEST_F(ImageViewTest, EightBitScreensTakeThePicturesPalette) {
  OpenFrame(8);
  QND_REQUIRE_PROGRAMS("convert");
  Convert("-size 120x90 -seed 4 plasma: -colors 16 -type Palette", "few.gif");
  ASSERT_EQ(view->OpenPicture(Windows("few.gif").c_str()), 0);
  PixelFormat format;
  view->Picture()->GetPixelFormat(&format);
  ASSERT_NE(format.GetPalette(), nullptr);
  PALETTEENTRY entries[256];
  // The GDI palette has the full 256 entries although the picture uses at most 16 colours, so only
  // the first 16 are compared.
  ASSERT_EQ(::GetPaletteEntries(view->GdiPalette(), 0, 256, entries), 256u);
  for (int i = 0; i < 16; ++i) {
    const PaletteEntry& e = format.GetPalette()->entries[i];
    EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), RGB(e.red, e.green, e.blue)) << i;
  }
  // The picture is painted again, its rows going to GDI with its colours.
  gdi.dibs.clear();
  qndtest::PumpMessages();
  ASSERT_FALSE(gdi.dibs.empty());
  // Eight bits a pixel means that the rows travel as palette indices, which need the 256 colours
  // sent along with them.
  EXPECT_EQ(gdi.lastHeader.biBitCount, 8);
  ASSERT_EQ(gdi.lastColours.size(), 256u);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(RGB(gdi.lastColours[i].rgbRed, gdi.lastColours[i].rgbGreen, gdi.lastColours[i].rgbBlue),
              RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue))
        << i;
}

}  // namespace
}  // namespace viewstest
