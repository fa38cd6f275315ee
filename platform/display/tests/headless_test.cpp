// The headless display: surfaces per top-level window, the composed
// screen, and PNG snapshots read back by ImageMagick.
#include "gdi/surface.h"

#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Runs the command through the shell and returns all it wrote to standard output. The exit status
// is dropped, so a tool that is missing or fails shows up as an empty or odd string in the
// caller's comparison.
std::string Capture(const std::string& command) {
  std::string out;
  // With pclose as the deleter, the child is waited for on each way out; a null pipe never reaches
  // the deleter.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

// Coordinates count from the corner of the saved picture, frame included. The answer is
// ImageMagick's text for the colour, such as "srgb(255,0,0)". The path stands in single quotes for
// the shell, so it must hold none itself.
std::string Pixel(const std::string& path, int x, int y) {
  return Capture("convert '" + path + "' -format '%[pixel:p{" + std::to_string(x) + "," + std::to_string(y) +
                 "}]' info:-");
}

// Leaves three colours to tell apart: red where it painted (client x 10 to 39, y 10 to 29, as
// FillRect leaves out the right and bottom edges), the class background in the rest of the client
// area, and the desktop outside. BeginPaint also validates the window; without it WM_PAINT would
// keep coming and Pump would not end.
LRESULT CALLBACK Painter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r{10, 10, 40, 30};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(hdc, &r, red);
    DeleteObject(red);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static initializer runs once per process, because registering the same class name a
    // second time would fail; later tests check the kept result.
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Painter;
      wc.lpszClassName = "HeadlessPainter";
      // A system colour given as a class brush is its index plus one, so that index 0 differs from
      // no brush at all.
      wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
  }
  void TearDown() override {
    // Asks for the top window afresh each time, since a destroyed handle can't lead to the next
    // one. Tests may therefore leave windows open, and none survives into a test that needs there
    // to be none.
    for (HWND top = GetTopWindow(0); top; top = GetTopWindow(0)) DestroyWindow(top);
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // QND_TEST_TMP has to be set: a std::string can't be built from the null getenv would return.
  static std::string Tmp(const char* name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }
};

TEST_F(HeadlessTest, IsTheBackendInTests) { EXPECT_STREQ(platform::display::Current().name(), "headless"); }

TEST_F(HeadlessTest, WindowSavedAsPngShowsFrameCaptionAndPainting) {
  HWND w = CreateWindowExA(0, "HeadlessPainter", "Snapshot", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 50,
                           60, 160, 120, 0, 0, 0, nullptr);
  ASSERT_TRUE(w);
  Pump();
  const std::string path = Tmp("window.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(w, path));
  EXPECT_EQ(Capture("identify -format '%w %h' '" + path + "'"), "160 120");
  POINT client{0, 0};
  ClientToScreen(w, &client);
  // The window stands at (50,60), so subtracting that turns the client origin from screen
  // coordinates into an offset within the picture.
  const int cx = client.x - 50, cy = client.y - 60;
  EXPECT_EQ(Pixel(path, cx + 20, cy + 20), "srgb(255,0,0)");
  EXPECT_EQ(Pixel(path, cx + 100, cy + 60), "srgb(192,192,192)");
  EXPECT_EQ(Pixel(path, 80, 10), "srgb(0,0,128)");  // the active caption
  EXPECT_FALSE(platform::display::SaveWindowPng(0x1234, path));
}

TEST_F(HeadlessTest, ScreenComposesWindowsBackToFront) {
  HWND back = CreateWindowExA(0, "HeadlessPainter", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0, nullptr);
  HWND front = CreateWindowExA(0, "HeadlessPainter", "", WS_POPUP | WS_VISIBLE, 20, 20, 100, 100, 0, 0, 0, nullptr);
  Pump();
  EXPECT_EQ(GetTopWindow(0), front);
  const std::string path = Tmp("screen.png");
  ASSERT_TRUE(platform::display::SaveScreenPng(path));
  EXPECT_EQ(Capture("identify -format '%w %h' '" + path + "'"), "1024 768");
  EXPECT_EQ(Pixel(path, 15, 15), "srgb(255,0,0)");          // back's painting
  // In back this point is red, but in front, which starts at (20,20), it is (5,5), outside the
  // red.
  EXPECT_EQ(Pixel(path, 25, 25), "srgb(192,192,192)");      // covered by front
  // Row 35 is below back's red, which ends at row 29, so this red can only be front's, at its
  // (15,15).
  EXPECT_EQ(Pixel(path, 35, 35), "srgb(255,0,0)");          // front's painting
  EXPECT_EQ(Pixel(path, 500, 500), "srgb(0,128,128)");      // the desktop
  // Changes the stacking order alone. No messages are pumped before the next snapshot.
  SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_TRUE(platform::display::SaveScreenPng(path));
  EXPECT_EQ(Pixel(path, 25, 25), "srgb(255,0,0)");
  ShowWindow(back, SW_HIDE);
  ShowWindow(front, SW_HIDE);
  ASSERT_TRUE(platform::display::SaveScreenPng(path));
  EXPECT_EQ(Pixel(path, 25, 25), "srgb(0,128,128)");
}

// Pages of this process in memory, from /proc/self/statm.
long ResidentPages() {
  // The resident count is the second field, so the total size is read only to get past it. A
  // failed read gives -1, which the caller's check for a positive baseline rejects.
  long size = 0, resident = 0;
  std::unique_ptr<FILE, int (*)(FILE*)> statm(std::fopen("/proc/self/statm", "r"), std::fclose);
  if (!statm || std::fscanf(statm.get(), "%ld %ld", &size, &resident) != 2) return -1;
  return resident;
}

// A hidden top-level window as large as many screens (the movie players'
// shared parent is 8000 x 8000, 256 MB of pixels) holds memory only where it
// is drawn: a window never shown takes hardly any, nor does it when resized
// (as a dialog is, fitted to its controls before it shows). The allowance
// leaves room for the address sanitizer's shadow of the blocks, an eighth of
// them.
TEST_F(HeadlessTest, HiddenHugeWindowHoldsNoMemoryUntilDrawn) {
  const long before = ResidentPages();
  ASSERT_GT(before, 0);
  HWND hidden = CreateWindowExA(0, "HeadlessPainter", "", WS_OVERLAPPEDWINDOW, -10000, -10000, 8000, 8000, 0, 0, 0,
                                nullptr);
  ASSERT_TRUE(hidden);
  Pump();
  // At 4 bytes a pixel the window would take 256 MB if touched; an eighth of that is 32 MB, within
  // the 64 MB allowed.
  EXPECT_LT((ResidentPages() - before) * sysconf(_SC_PAGESIZE), 64L << 20);
  HWND popup = CreateWindowExA(0, "HeadlessPainter", "", WS_POPUP, 0, 0, 6000, 6000, 0, 0, 0, nullptr);
  ASSERT_TRUE(popup);
  SetWindowPos(popup, 0, 0, 0, 6000, 5000, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT resized{};
  GetWindowRect(popup, &resized);
  // Makes sure the resize took effect, or the memory check after it would prove nothing.
  EXPECT_EQ(resized.bottom - resized.top, 5000);
  Pump();
  EXPECT_LT((ResidentPages() - before) * sysconf(_SC_PAGESIZE), 96L << 20);
  DestroyWindow(popup);
  DestroyWindow(hidden);
}

// The desktop shows around and between windows, under a transparent one,
// beside one standing partly off the screen, and where a window was before
// it moved.
TEST_F(HeadlessTest, DesktopShowsWhereNoWindowLies) {
  HWND left = CreateWindowExA(0, "HeadlessPainter", "", WS_POPUP | WS_VISIBLE, -50, 700, 100, 100, 0, 0, 0, nullptr);
  HWND middle = CreateWindowExA(0, "HeadlessPainter", "", WS_POPUP | WS_VISIBLE, 300, 200, 100, 100, 0, 0, 0, nullptr);
  CreateWindowExA(WS_EX_TRANSPARENT, "HeadlessPainter", "", WS_POPUP | WS_VISIBLE, 600, 200, 100, 100, 0, 0, 0, nullptr);
  Pump();
  const COLORREF desktop = RGB(0, 128, 128), face = RGB(192, 192, 192);
  struct Probe {
    int x, y;
    COLORREF colour;
  };
  // Reads through the screen's DC, not a snapshot, and names the point when a colour differs.
  auto check = [&](std::initializer_list<Probe> probes) {
    HDC screen = GetDC(0);
    for (const Probe& p : probes) EXPECT_EQ(GetPixel(screen, p.x, p.y), p.colour) << p.x << "," << p.y;
    ReleaseDC(0, screen);
  };
  // The probes straddle the edges: middle covers x 300 to 399, so 299 and 400 must show the
  // desktop. Those inside a window keep to 50 rows below its top, clear of Painter's red.
  check({{0, 750, face},        {49, 750, face},   {50, 750, desktop}, {10, 699, desktop}, {299, 250, desktop},
         {300, 250, face},      {399, 250, face},  {400, 250, desktop}, {350, 199, desktop}, {350, 300, desktop},
         {650, 250, desktop},   {1023, 767, desktop}});
  SetWindowPos(middle, 0, 500, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Pump();
  check({{350, 250, desktop}, {550, 550, face}});
  DestroyWindow(left);
}

TEST_F(HeadlessTest, ResizingKeepsWhatStillFitsAndRepaints) {
  HWND w = CreateWindowExA(0, "HeadlessPainter", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  Pump();
  MoveWindow(w, 100, 100, 200, 150, TRUE);
  Pump();
  const std::string path = Tmp("resized.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(w, path));
  EXPECT_EQ(Capture("identify -format '%w %h' '" + path + "'"), "200 150");
  // This point lies beyond the old 50 by 50 area, so it shows that the added part was filled with
  // the background.
  EXPECT_EQ(Pixel(path, 150, 100), "srgb(192,192,192)");
  EXPECT_EQ(Pixel(path, 15, 15), "srgb(255,0,0)");
}

TEST_F(HeadlessTest, BackendCannotChangeUnderLiveWindows) {
  // The window is never shown: its mere existence must be enough to refuse the change.
  HWND w = CreateWindowExA(0, "HeadlessPainter", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_TRUE(w);
  EXPECT_FALSE(platform::display::SetBackend(platform::display::MakeHeadlessBackend()));
  DestroyWindow(w);
  EXPECT_TRUE(platform::display::SetBackend(platform::display::MakeHeadlessBackend()));
}

}  // namespace

TEST_F(HeadlessTest, ScreenSizeIsSettable) {
  EXPECT_FALSE(platform::display::SetHeadlessScreenSize(0, 10));
  ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1920, 1080));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  EXPECT_EQ(platform::display::Current().screen_size().cx, 1920);
  // The screen size outlasts the test, and others count on 1024 by 768.
  ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

TEST_F(HeadlessTest, ScreenDepthIsSettable) {
  EXPECT_FALSE(platform::display::SetHeadlessScreenFormat(64, 48, 2));
  // Only the 8-bit screen is expected to report a palette.
  struct {
    int bits;
    bool palette;
  } const cases[] = {{4, false}, {8, true}, {16, false}, {24, false}, {32, false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(64, 48, c.bits)) << c.bits;
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), c.bits);
    EXPECT_EQ((GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0, c.palette) << c.bits;
    DeleteDC(screen);
  }
  ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
}

// A snapshot of the screen holds what GetPixel reads of it, on palette
// screens and others alike: the windows shown, and what was drawn on the
// screen's own DC where no window lies (the desktop is not painted over it).
TEST_F(HeadlessTest, SnapshotsHoldWhatTheScreenShows) {
  QND_REQUIRE_PROGRAMS("convert");
  constexpr int kWide = 96, kHigh = 64;
  for (int bits : {8, 32}) {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(kWide, kHigh, bits));
    HWND w = CreateWindowExA(0, "HeadlessPainter", "", WS_POPUP | WS_VISIBLE, 0, 0, kWide, kHigh / 2, 0, 0, 0, nullptr);
    ASSERT_TRUE(w);
    // The window's own painting has to be over before the fills below, or a later WM_PAINT would
    // draw over them.
    Pump();
    const RECT left{0, 0, kWide / 2, kHigh / 2}, right{kWide / 2, 0, kWide, kHigh / 2}, below{0, kHigh / 2, kWide, kHigh};
    HDC window = GetDC(w);
    FillRect(window, &left, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(window, &right, red);
    ReleaseDC(w, window);
    HDC screen = GetDC(0);
    FillRect(screen, &below, red);
    DeleteObject(red);
    std::vector<COLORREF> shown;
    for (int y = 0; y < kHigh; ++y)
      for (int x = 0; x < kWide; ++x) shown.push_back(GetPixel(screen, x, y));
    EXPECT_EQ(shown[10], RGB(255, 255, 255)) << bits;
    EXPECT_EQ(shown[60], RGB(255, 0, 0)) << bits;
    // Pixels were stored row by row, so index 50 * 96 + 10 is the point (10,50), in the lower half
    // that no window covers.
    EXPECT_EQ(shown[50 * kWide + 10], RGB(255, 0, 0)) << bits;
    const std::string path = Tmp(("screen_" + std::to_string(bits) + ".png").c_str());
    ASSERT_TRUE(platform::display::SaveScreenPng(path));
    const std::string text = Capture("convert '" + path + "' -depth 8 txt:-");
    int differing = 0;
    for (int y = 0; y < kHigh; ++y)
      for (int x = 0; x < kWide; ++x) {
        const COLORREF c = shown[static_cast<size_t>(y * kWide + x)];
        char line[48];
        // ImageMagick's text form gives each pixel a line after a header line. The leading newline
        // ties the match to a line's start; without it "1,5:" would also be found within "11,5:".
        std::snprintf(line, sizeof line, "\n%d,%d: (%d,%d,%d)", x, y, GetRValue(c), GetGValue(c), GetBValue(c));
        // Counting the misses gives one failure per depth instead of up to 6144.
        differing += text.find(line) == std::string::npos ? 1 : 0;
      }
    EXPECT_EQ(differing, 0) << bits;
    ReleaseDC(0, screen);
    DestroyWindow(w);
  }
  ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
}
