// A headless snapshot of a list box, a scroll bar and a tab control,
// read back by ImageMagick at the pixels that show their state.
#include "lists_fixture.h"
#include "user/tests/png_pixel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace liststest {
namespace {

using usertest::PngPixel;

class ListsSnapshotTest : public ControlTest {};

TEST_F(ListsSnapshotTest, ControlsShowTheirStateInThePicture) {
  HWND list = Make(WC_LISTBOXA, 0, 10, 10, 120, 80, 7);
  for (const char* t : {"one", "two", "three"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  HWND bar = Make(WC_SCROLLBARA, SBS_HORZ, 10, 120, 200, 17, 8);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 0, 0};
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  HWND tabs = Make(WC_TABCONTROLA, 0, 150, 10, 200, 100, 9);
  TCITEMA item{TCIF_TEXT, 0, 0, const_cast<LPSTR>("Page"), 0, -1, 0};
  SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  RedrawWindow(parent_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/lists_snapshot.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(parent_, path));
  const int h = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  struct Probe {
    const char* what;
    int x, y;
    int color;
  } probes[] = {
      {"selected item", 10 + 115, 10 + h + 1, COLOR_HIGHLIGHT},
      {"plain item", 10 + 115, 10 + 1, COLOR_WINDOW},
      {"empty list below the items", 10 + 60, 10 + 3 * h + 5, COLOR_WINDOW},
      {"scroll bar shaft", 10 + 150, 120 + 8, COLOR_SCROLLBAR},
      {"tab page", 150 + 100, 10 + 70, COLOR_3DFACE},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(PngPixel(path, p.x, p.y), GetSysColor(p.color)) << p.what;
}

}  // namespace
}  // namespace liststest
