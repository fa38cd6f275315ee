// A headless snapshot of the common controls, read back by ImageMagick at
// the pixels that show their state.
#include "common_fixture.h"
#include "user/tests/png_pixel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace commontest {
namespace {

using usertest::PngPixel;

// The directory comes from the environment and falls back to /tmp when the variable is unset. It
// is used as it stands, not created.
std::string TmpPath(const char* name) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  return std::string(tmp ? tmp : "/tmp") + "/" + name;
}

class CommonSnapshotTest : public CommonTest {};

TEST_F(CommonSnapshotTest, ControlsShowTheirStateInThePicture) {
  // The probes below repeat the left and top offsets given here, so a control that is moved needs
  // its probe moved too.
  HWND progress = Make(PROGRESS_CLASSA, PBS_SMOOTH, 10, 40, 200, 20, 1);
  SendMessageA(progress, PBM_SETPOS, 50, 0);
  HWND track = Make(TRACKBAR_CLASSA, TBS_AUTOTICKS, 10, 70, 217, 30, 2);
  SendMessageA(track, TBM_SETRANGE, TRUE, MAKELONG(0, 190));
  SendMessageA(track, TBM_SETPOS, TRUE, 100);
  HWND header = Make(WC_HEADERA, 0, 0, 0, 400, 24, 3);
  HDITEMA item{};
  // The mask names the fields that count; the rest of the zeroed item is ignored.
  item.mask = HDI_WIDTH | HDI_TEXT;
  item.cxy = 120;
  item.pszText = const_cast<LPSTR>("Name");
  SendMessageA(header, HDM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  Make(UPDOWN_CLASSA, 0, 240, 40, 16, 30, 4);
  HWND status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, "Ready", parent_, 5);
  // RDW_UPDATENOW with RDW_ALLCHILDREN paints the parent and its controls before the call returns,
  // so the picture does not depend on paint messages still waiting.
  RedrawWindow(parent_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  const std::string path = TmpPath("common_snapshot.png");
  // Every probe reads this file, so a failed save ends the test here.
  ASSERT_TRUE(platform::display::SaveWindowPng(parent_, path));
  RECT thumb{}, channel{}, sb{};
  // Both rectangles come in the trackbar's own coordinates. The probes add its origin, 10 and 70,
  // to reach the parent's.
  SendMessageA(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  SendMessageA(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  GetWindowRect(status, &sb);
  // Window 0 stands for the screen. A RECT is mapped as two points, hence the count of 2.
  MapWindowPoints(0, parent_, reinterpret_cast<POINT*>(&sb), 2);
  const int channel_y = 70 + (channel.top + channel.bottom) / 2;
  // At position 50 the 200 pixel progress bar is filled for 100 pixels, so 40 falls in the done
  // part and 160 in the rest; 40 + 10 is the middle of its height.
  struct Probe {
    const char* what;
    int x, y;
    COLORREF color;
  } probes[] = {
      {"progress done", 10 + 40, 40 + 10, GetSysColor(COLOR_HIGHLIGHT)},
      {"progress to do", 10 + 160, 40 + 10, GetSysColor(COLOR_3DFACE)},
      {"trackbar channel", 10 + 30, channel_y, GetSysColor(COLOR_WINDOW)},
      {"trackbar thumb face", 10 + (thumb.left + thumb.right) / 2, 70 + thumb.top + 4, GetSysColor(COLOR_3DFACE)},
      {"header item face", 60, 3, GetSysColor(COLOR_3DFACE)},
      {"status bar face", 200, sb.top + 1, GetSysColor(COLOR_3DFACE)},
  };
  for (const Probe& p : probes) EXPECT_EQ(PngPixel(path, p.x, p.y), p.color) << p.what;
}

TEST_F(CommonSnapshotTest, TipIsDrawnInTheInfoColours) {
  HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, parent_, 0, 0, nullptr);
  // TTF_TRACK leaves showing the tip to TTM_TRACKACTIVATE instead of the mouse, and TTF_ABSOLUTE
  // puts it at the very point given.
  TOOLINFOA info{sizeof(TOOLINFOA), TTF_TRACK | TTF_ABSOLUTE, parent_, 1, {}, 0, const_cast<LPSTR>("Tip text"), 0};
  SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  // The place is set before the tip is activated, so it first appears where it belongs.
  SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELONG(150, 150));
  SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
  UpdateWindow(tip);
  const std::string path = TmpPath("common_tip.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(tip, path));
  // The outermost pixel is the frame, drawn in the text colour; two pixels in lies the background.
  EXPECT_EQ(PngPixel(path, 0, 0), GetSysColor(COLOR_INFOTEXT));
  EXPECT_EQ(PngPixel(path, 2, 2), GetSysColor(COLOR_INFOBK));
}

}  // namespace
}  // namespace commontest
