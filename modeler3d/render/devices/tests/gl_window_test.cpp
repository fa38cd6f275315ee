// The scene device on a view window of the headless display: the picture
// equals the image target's, the main view's output-frame overlay is exact,
// its colours come out as the primitives' emission, a paint leaves the
// geometry core's viewport as it found it, and a turned object is drawn from
// the lists it had.
#include <gtest/gtest.h>

#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <cstdlib>
#include <string>

#include <qndtest/outside_tools.h>

#include "device_fixture.h"
#include "geometry/camera_view.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "render/background.h"
#include "render/devices/gl_scene_device.h"
#include "render/offscreen_buffer.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Gives each test a visible window of its own over a dark blue background. The window's class
// lasts for the whole process, while the window is made and destroyed with each test.
class GlWindow : public DeviceFixture {
 protected:
  void SetUp() override {
    DeviceFixture::SetUp();
    BackgroundMode = 0;
    BackgroundColor[0] = 0;
    BackgroundColor[1] = 0;
    // The channel has 16 bits, so 128 * 256 shows as 128.
    BackgroundColor[2] = 128 * 256;
    // The static initialiser runs once per process; registering the same class name again for the
    // next test would fail.
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = "GlViewWindow";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // A popup without a border has a client area equal to its full size, so client coordinates run
    // exactly over 64 by 48 pixels.
    window = CreateWindowExA(0, "GlViewWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0u);
  }
  void TearDown() override {
    DestroyWindow(window);
    DeviceFixture::TearDown();
  }
  // Reads from the window and not from the device, so it sees what has really been presented.
  COLORREF At(int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
  }
  HWND window = 0;
};

TEST_F(GlWindow, AViewWindowShowsWhatTheImageTargetRenders) {
  const std::uint8_t rgb[3] = {230, 180, 40};
  LitSquare(static_cast<float>(ViewXMax) / 2, rgb);
  GLSceneDevice onWindow;
  // The second argument is 0 for an ordinary view and 1 for a main view, the only one that gets
  // the overlays.
  ASSERT_EQ(onWindow.AttachToWindow(window, 0), 0);
  ASSERT_EQ(onWindow.RebuildAll(), 0);
  ASSERT_EQ(onWindow.RedrawWindow(), 0);
  EXPECT_TRUE(onWindow.IsDrawn());
  const std::string shown = TemporaryPath("window.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(window, shown));
  QND_REQUIRE_PROGRAMS("compare", "convert");
  EXPECT_TRUE(MatchesGolden(shown, "view_window.png"));

  // A second device draws the same scene into an image of the window's size, so the two pictures
  // can be compared pixel by pixel with no difference allowed.
  KeptImage image(kWidth, kHeight);
  GLSceneDevice onImage;
  ASSERT_EQ(onImage.AttachToImage(&image), 0);
  ASSERT_EQ(onImage.RebuildAll(), 0);
  ASSERT_EQ(onImage.RenderToImage(), 0);
  const std::string rendered = TemporaryPath("image.ppm");
  ASSERT_TRUE(image.WritePpm(rendered));
  EXPECT_EQ(DifferingPixels(shown, rendered), 0);
  EXPECT_EQ(At(kWidth / 2, kHeight / 2), RGB(230, 180, 40));

  // A switched-off device leaves the window alone.
  onWindow.SetEnabled(0);
  HDC dc = GetDC(window);
  EXPECT_EQ(onWindow.Paint(dc, nullptr), 0);
  ReleaseDC(window, dc);
  onWindow.Detach();
  // After Detach there is no window to draw into, and the device says so with a code instead of
  // drawing.
  EXPECT_EQ(onWindow.RedrawWindow(), kDeviceNoTarget);
}

TEST_F(GlWindow, APaintLeavesTheViewportAsItWas) {
  GLSceneDevice device;
  ASSERT_EQ(device.AttachToWindow(window, 1), 0);
  // These numbers differ on purpose from the 64 by 48 window, so a paint that set the viewport for
  // itself and did not put it back would show. They are set after attaching, which leaves the
  // paint as the only step under test.
  SetViewport(10, 20, 330, 260);
  ASSERT_EQ(device.RedrawWindow(), 0);
  int v[4];
  GetViewport(&v[0], &v[1], &v[2], &v[3]);
  EXPECT_EQ(v[0], 10);
  EXPECT_EQ(v[1], 20);
  EXPECT_EQ(v[2], 330);
  EXPECT_EQ(v[3], 260);
}

// Output sizes whose frame, fitted to the 64 x 48 client, leaves one row
// above and below (62 wide: one column left and right) outside it.
TEST_F(GlWindow, TheOutputFrameOverlayShadesBandsOfMoreThanOneRowAndAnyColumn) {
  struct Case {
    int outputWidth;
    int outputHeight;
    RECT frame;  // the output rectangle the overlay should outline
  };
  // At 64 by 46 the frame already fits at scale 1 and leaves rows 0 and 47 outside; at 62 by 48 it
  // leaves columns 0 and 63. Right and bottom are exclusive, so the first frame's last row is 46.
  const Case cases[] = {{64, 46, {0, 1, 64, 47}}, {62, 48, {1, 0, 63, 48}}};
  // Overlay colours are packed with red in the high byte, the reverse of a COLORREF, so the RGB
  // macro would swap red and blue here.
  const std::uint32_t shade = 0x00C80000;   // red 200
  const std::uint32_t lines = 0x0000C800;   // green 200
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outputWidth);
    // The output size is global and must be set before the paint, which fits the frame to it.
    OutputWidth = c.outputWidth;
    OutputHeight = c.outputHeight;
    GLSceneDevice device;
    const int options = static_cast<int>(kDeviceFrameOverlay);
    device.SetOptions(&options);
    ASSERT_EQ(device.AttachToWindow(window, 1), 0);
    device.SetFrameOverlay(0, 12, 12, shade, lines);
    ASSERT_EQ(device.RedrawWindow(), 0);
    const std::string shown = TemporaryPath("frame_" + std::to_string(c.outputWidth) + ".png");
    ASSERT_TRUE(platform::display::SaveWindowPng(window, shown));
    EXPECT_TRUE(MatchesGolden(shown, "output_frame_" + std::to_string(c.outputWidth) + "x" +
                                         std::to_string(c.outputHeight) + ".png"));
    const RECT& f = c.frame;
    const COLORREF background = RGB(0, 0, 128);
    // The 200 handed to the overlay is read back as 199, while the cleared background keeps its
    // exact value.
    const COLORREF lineColour = RGB(0, 199, 0);
    const COLORREF shadeColour = RGB(199, 0, 0);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= f.left && x < f.right && y >= f.top && y < f.bottom;
        // The frame's lines lie on its own outermost pixels, inside the rectangle and not around
        // it.
        const bool border = inside && (x == f.left || x == f.right - 1 || y == f.top || y == f.bottom - 1);
        // Bands above and below of one row stay unshaded; side bands of one
        // column are shaded.
        const bool side = x < f.left || x >= f.right;
        // The border is decided first, then the inside, then the side columns. What remains is the
        // single row above or below, which keeps the background.
        const COLORREF want = border ? lineColour : inside ? background : side ? shadeColour : background;
        ASSERT_EQ(At(x, y), want) << x << "," << y;
      }
    // Frees the window for the next case's device.
    device.Detach();
  }
}

}  // namespace

namespace {

TEST_F(GlWindow, GridPointsAreAnchoredOnTheClientCentre) {
  // The corners are inclusive, hence the minus 1. The viewport has to match the window before the
  // projection scales are read, or the steps computed here would not be those of the paint.
  SetViewport(0, 0, kWidth - 1, kHeight - 1);
  float scaleX = 0, scaleY = 0;
  GetProjectionScales(&scaleX, &scaleY);
  // Grid steps are scaled to pixels and cut to whole numbers; the lower bound of 1 keeps a tiny
  // scale from giving a step of 0, by which the code below divides.
  const int stepX = std::max(1, static_cast<int>(12 * scaleX));
  const int stepY = std::max(1, static_cast<int>(9 * scaleY));
  GLSceneDevice device;
  const int options = static_cast<int>(kDeviceGridOverlay);
  device.SetOptions(&options);
  ASSERT_EQ(device.AttachToWindow(window, 1), 0);
  device.SetFrameOverlay(1, 12, 9, 0, 0);
  ASSERT_EQ(device.RedrawWindow(), 0);
  const std::vector<POINT>& grid = device.GridPoints();
  // One more point than whole steps fit in each direction. With steps of 12 and 9 pixels that is
  // 64 / 12 + 1 = 6 columns and 48 / 9 + 1 = 6 rows, 36 points.
  ASSERT_EQ(grid.size(), static_cast<std::size_t>((kWidth / stepX + 1) * (kHeight / stepY + 1)));
  bool centre = false;
  for (const POINT& p : grid) {
    // The distance from the centre must be a whole number of steps. Points left of the centre or
    // outside the client give a negative distance, whose remainder is still 0 for a multiple.
    EXPECT_EQ((p.x - kWidth / 2) % stepX, 0);
    EXPECT_EQ((p.y - kHeight / 2) % stepY, 0);
    centre = centre || (p.x == kWidth / 2 && p.y == kHeight / 2);
  }
  EXPECT_TRUE(centre);
  // The grid has to begin close to the edge or before it. With a step of 12 around 32, a first
  // column at 8 would fail against 6, so it must start at -4 or further left.
  EXPECT_LE(grid.front().x, stepX / 2);
  EXPECT_LE(grid.front().y, stepY / 2);
  // Not a main view: no overlay is computed or drawn.
  GLSceneDevice plain;
  plain.SetOptions(&options);
  ASSERT_EQ(plain.AttachToWindow(window, 0), 0);
  plain.SetFrameOverlay(1, 12, 9, 0, 0);
  ASSERT_EQ(plain.RedrawWindow(), 0);
  EXPECT_TRUE(plain.GridPoints().empty());
}

}  // namespace

namespace {

TEST_F(GlWindow, ARepaintWithBoundsTestingDrawsOnlyItsRectangle) {
  // The view's geometry matches its window, so objects know their screen
  // rectangles in it.
  SetViewport(0, 0, kWidth - 1, kHeight - 1);
  TheSelectionManager().SetViewSize(kWidth, kHeight);
  const std::uint8_t before[3] = {200, 0, 0};
  const std::int16_t square = LitSquare(static_cast<float>(ViewXMax) / 2, before);
  // The same steps run without and with bounds testing, so the only difference between the rounds
  // is the option.
  for (bool bounds : {false, true}) {
    SCOPED_TRACE(bounds);
    ObjectRecord* object = GetObjectRecordRaw(square);
    // The first round leaves the square green; each round needs it red again before its full
    // paint.
    object->color[0] = 200;
    object->color[1] = 0;
    GLSceneDevice device;
    const int options = bounds ? static_cast<int>(kDeviceBoundsTest) : 0;
    device.SetOptions(&options);
    ASSERT_EQ(device.AttachToWindow(window, 0), 0);
    ASSERT_EQ(device.RebuildAll(), 0);
    ASSERT_EQ(device.RedrawWindow(), 0);
    ASSERT_EQ(At(32, 24), RGB(200, 0, 0));
    // A colour change needs no rebuild: the material is applied per paint.
    object->color[0] = 0;
    object->color[1] = 200;
    // The rectangle holds (20, 16) but not (40, 30); both points lie on the square.
    const RECT part{16, 12, 32, 24};
    ASSERT_EQ(device.RedrawRect(&part), 0);
    EXPECT_EQ(At(20, 16), RGB(0, 200, 0));
    // With bounds testing the outer point keeps the old red, because the repaint is held to the
    // rectangle. Without it the whole view is drawn again and turns green.
    EXPECT_EQ(At(40, 30), bounds ? RGB(200, 0, 0) : RGB(0, 200, 0));
    device.Detach();
  }
}

TEST_F(GlWindow, ATurnedObjectIsDrawnFromTheListsItHadAsFromNewOnes) {
  const std::uint8_t rgb[3] = {40, 200, 90};
  const std::int16_t square = LitSquare(static_cast<float>(ViewXMax) / 3, rgb);
  GLSceneDevice device;
  ASSERT_EQ(device.AttachToWindow(window, 0), 0);
  ASSERT_EQ(device.RebuildAll(), 0);
  ASSERT_EQ(device.RedrawWindow(), 0);
  QND_REQUIRE_PROGRAMS("compare");
  const std::string upright = TemporaryPath("upright.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(window, upright));
  // The turn is the transform's alone: the paint applies it to the lists.
  const double centre[3] = {0, 0, 0};
  GetObjectRecordRaw(square)->transform.RotateAboutLine(centre, 0, 90, 35);
  ASSERT_EQ(device.RedrawWindow(), 0);
  const std::string turned = TemporaryPath("turned.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(window, turned));
  // The turn must change the picture first; otherwise the equality after the rebuild would prove
  // nothing.
  EXPECT_GT(DifferingPixels(upright, turned), 0);
  ASSERT_EQ(device.RebuildAll(), 0);
  ASSERT_EQ(device.RedrawWindow(), 0);
  const std::string rebuilt = TemporaryPath("rebuilt.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(window, rebuilt));
  // Lists made after the turn give the very same picture, so the transform is not baked into them
  // and need not trigger a rebuild.
  EXPECT_EQ(DifferingPixels(turned, rebuilt), 0);
  device.Detach();
}

// The table is indexed by the model's dataIndex and holds 0 where there is no list. Removing an
// object closes its gap by moving later entries down.
TEST_F(GlWindow, ARemovedModelsListLeavesTheTableCompacted) {
  const std::uint8_t rgb[3] = {1, 2, 3};
  const std::int16_t first = LitSquare(10, rgb);
  const std::int16_t second = LitSquare(20, rgb);
  GLSceneDevice device;
  ASSERT_EQ(device.AttachToWindow(window, 0), 0);
  ASSERT_EQ(device.RebuildAll(), 0);
  const auto firstModel = static_cast<std::size_t>(GetObjectRecordRaw(first)->dataIndex);
  const auto secondModel = static_cast<std::size_t>(GetObjectRecordRaw(second)->dataIndex);
  // The models must be neighbours, since the checks below expect the second list to move down by
  // exactly one place.
  ASSERT_EQ(secondModel, firstModel + 1);
  const GLint secondList = device.ModelLists()[secondModel];
  ASSERT_GT(secondList, 0);
  ASSERT_EQ(device.ObjectRemoved(first), 0);
  // The second list keeps its number and is only moved, and the place it left is set to 0 while
  // the table keeps its length.
  EXPECT_EQ(device.ModelLists()[firstModel], secondList);
  EXPECT_EQ(device.ModelLists()[secondModel], 0);
  EXPECT_EQ(device.ObjectRemoved(-1), kDeviceNoTarget);
  // Building one object again makes its list anew.
  EXPECT_EQ(device.UpdateObject(second), 0);
  EXPECT_GT(device.ModelLists()[secondModel], 0);
  device.Detach();
}

}  // namespace

namespace {

// The device's 256-colour palette, reached by a test device.
class PaletteDevice : public GLSceneDevice {
 public:
  // The handle still belongs to the device, which drops it on Detach; callers only look at it.
  HPALETTE Palette332() const { return palette; }
};

// On a 256-colour display an image target keeps the 3-3-2 palette that the
// display needs for OpenGL's colours.
TEST(PaletteDisplay, A256ColourScreenGivesTheImageTargetThe332Palette) {
  // The screen format holds for the whole process, so the test must set it back to 32 bits before
  // it ends.
  ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 8));
  {
    KeptImage image(8, 8);
    PaletteDevice device;
    ASSERT_EQ(device.AttachToImage(&image), 0);
    ASSERT_NE(device.Palette332(), 0u);
    PALETTEENTRY entry{};
    // 0x5D is binary 01 011 101: red level 5 in the low three bits, green level 3 in the next
    // three, blue level 1 in the top two. Three different levels would reveal swapped fields.
    // Green shares red's table of eight levels, while blue has one of four.
    ASSERT_EQ(GetPaletteEntries(device.Palette332(), 0x5D, 1, &entry), 1u);
    EXPECT_EQ(entry.peRed, kPaletteRed3[0x5D & 7]);
    EXPECT_EQ(entry.peGreen, kPaletteRed3[(0x5D >> 3) & 7]);
    EXPECT_EQ(entry.peBlue, kPaletteBlue2[0x5D >> 6]);
    EXPECT_EQ(device.RenderToImage(), 0);
    device.Detach();
    EXPECT_EQ(device.Palette332(), 0u);
  }
  ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
  KeptImage image(8, 8);
  PaletteDevice device;
  ASSERT_EQ(device.AttachToImage(&image), 0);
  // A new device on the 32-bit screen makes no palette at all.
  EXPECT_EQ(device.Palette332(), 0u);
}

}  // namespace
