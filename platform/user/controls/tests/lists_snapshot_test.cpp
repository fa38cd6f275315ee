// Headless snapshots of a list box, a scroll bar, a tab control, a
// multi-line edit with its bar and an owner-drawn combo box,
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
  // The numbers passed are position, then size, then id. The probes below repeat these offsets, so
  // moving a control here means moving its probe too.
  HWND list = Make(WC_LISTBOXA, 0, 10, 10, 120, 80, 7);
  for (const char* t : {"one", "two", "three"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  HWND bar = Make(WC_SCROLLBARA, SBS_HORZ, 10, 120, 200, 17, 8);
  // Range 0 to 100 with a page of 10 and position 0 puts a short thumb at the left end, which
  // leaves the rest of the shaft bare for the probe at 150.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 10, 0, 0};
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  HWND tabs = Make(WC_TABCONTROLA, 0, 150, 10, 200, 100, 9);
  TCITEMA item{TCIF_TEXT, 0, 0, const_cast<LPSTR>("Page"), 0, -1, 0};
  SendMessageA(tabs, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  // RDW_UPDATENOW paints the parent and its children before the snapshot is taken; invalidating
  // alone would only leave the painting due.
  RedrawWindow(parent_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/lists_snapshot.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(parent_, path));
  // The row height depends on the font, so the probes are worked out from it instead of assuming a
  // number.
  const int h = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  // The item probes sit 115 pixels into a list 120 wide, well right of the short words, so they
  // read background and not glyphs. Row 1 is selected and starts at 10 + h, hence the highlight is
  // read one pixel below that.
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

TEST_F(ListsSnapshotTest, MultiLineEditAndOwnerDrawnComboShowInThePicture) {
  constexpr COLORREF kOwnerGreen = RGB(0, 128, 0);
  // Set before the combo box is made, because a fixed owner-drawn combo box asks its parent for
  // the item height while it is being created.
  usertest::Handlers()[parent_] = [](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message == WM_MEASUREITEM) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
    } else if (message == WM_DRAWITEM) {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only the selection field is painted here. Items of the drop-down list are left unhandled.
      if (!(d->itemState & ODS_COMBOBOXEDIT)) return false;
      const HBRUSH green = CreateSolidBrush(kOwnerGreen);
      FillRect(d->hDC, &d->rcItem, green);
      DeleteObject(green);
    } else {
      return false;
    }
    *result = TRUE;
    return true;
  };
  std::string text = "     \r\n";  // a blank first line, selected below
  // Nineteen more lines overflow the 80 pixel height, so the vertical bar has something to scroll.
  for (int i = 1; i < 20; ++i) text += "line " + std::to_string(i) + "\r\n";
  // ES_NOHIDESEL keeps the selection painted although the edit is never given the focus here.
  HWND edit = Make(WC_EDITA, ES_MULTILINE | ES_NOHIDESEL | WS_VSCROLL | WS_BORDER, 10, 100, 150, 80, 11, text.c_str());
  // Characters 0 to 5 are exactly the five blanks, so the highlight probe can't land on a glyph.
  SendMessageA(edit, EM_SETSEL, 0, 5);
  HWND combo = Make(WC_COMBOBOXA, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 200, 100, 150, 120, 12);
  // Without CBS_HASSTRINGS the last argument is the item's data and not a string pointer, so a
  // plain 1 will do.
  SendMessageA(combo, CB_ADDSTRING, 0, 1);
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  // RDW_FRAME is needed as well, since the edit's bar and border lie in its non-client area.
  RedrawWindow(parent_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/edit_combo_snapshot.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(parent_, path));
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // These probes hold finished colours and not system colour indexes, because the owner's green
  // has no index. With a bar 17 wide, the shaft probe is at x 10 + 150 - 1 - 8 = 151 and y 100 +
  // 80 - 1 - 17 - 6 = 156, just above the lower arrow.
  struct Probe {
    const char* what;
    int x, y;
    COLORREF color;
  } probes[] = {
      {"selected blanks", 10 + 3, 100 + 4, GetSysColor(COLOR_HIGHLIGHT)},
      {"text area", 10 + 100, 100 + 60, GetSysColor(COLOR_WINDOW)},
      {"scroll bar shaft below the thumb", 10 + 150 - 1 - bar / 2, 100 + 80 - 1 - bar - 6, GetSysColor(COLOR_SCROLLBAR)},
      {"owner-drawn selection field", 200 + 20, 100 + 10, kOwnerGreen},
  };
  for (const Probe& p : probes) EXPECT_EQ(PngPixel(path, p.x, p.y), p.color) << p.what;
}

}  // namespace
}  // namespace liststest
