// A report view drawn on the headless display, read back by ImageMagick at
// the pixels that show its header, images, selection and grid.
#include "list_view_fixture.h"
#include "user/tests/png_pixel.h"

#include <cstdlib>
#include <string>

namespace listviewtest {
namespace {

using usertest::PngPixel;

std::string TmpPath(const char* name) {
  // The directory comes from the environment when it is set; /tmp is the fallback.
  const char* tmp = std::getenv("QND_TEST_TMP");
  return std::string(tmp ? tmp : "/tmp") + "/" + name;
}

// A one-image list: a solid square of `color`.
HIMAGELIST SolidImages(COLORREF color) {
  // The list has no mask, which is why the mask given to ImageList_Add is 0. The caller gets the
  // handle and with it the image list.
  const HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 1, 0);
  const HDC screen = GetDC(0);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(0, screen);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  const HBRUSH brush = CreateSolidBrush(color);
  const RECT all{0, 0, 16, 16};
  FillRect(memory, &all, brush);
  DeleteObject(brush);
  // The bitmap must be out of the memory DC before the DC is deleted and before the image list
  // reads it.
  SelectObject(memory, old);
  DeleteDC(memory);
  ImageList_Add(list, bitmap, 0);
  // The image list keeps its own copy of the pixels, so the bitmap can go right after the add.
  DeleteObject(bitmap);
  return list;
}

class ListViewSnapshotTest : public ListViewTest {};

TEST_F(ListViewSnapshotTest, ReportViewShowsHeaderImagesSelectionAndGrid) {
  HWND list = List(LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER, 320, 200);
  AddColumn(list, 0, "Name", 140);
  AddColumn(list, 1, "Size", 80, LVCFMT_RIGHT);
  ListView_SetImageList(list, SolidImages(RGB(200, 0, 0)), LVSIL_SMALL);
  ListView_SetExtendedListViewStyle(list, LVS_EX_GRIDLINES);
  for (const char* name : {"Agenda.txt", "Budget.xls", "Charts.ppt"}) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // An index past the end appends. iImage stays 0 from the initialisation, so every row shows
    // the one red square.
    item.iItem = 99;
    item.pszText = const_cast<LPSTR>(name);
    const int at = ListView_InsertItem(list, &item);
    ListView_SetItemText(list, at, 1, "12 KB");
  }
  SetFocus(list);
  // Only the middle row is selected, which leaves row 0 for the plain icon and row 2 for the plain
  // background.
  ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Everything is painted before this call returns, so the saved picture cannot show an older
  // state.
  RedrawWindow(parent_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  const std::string path = TmpPath("listview_report.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(parent_, path));
  RECT icon{}, label{}, row2{};
  ListView_GetItemRect(list, 0, &icon, LVIR_ICON);  // unselected: not blended
  ListView_GetItemRect(list, 1, &label, LVIR_LABEL);
  ListView_GetItemRect(list, 2, &row2, LVIR_BOUNDS);
  POINT origin{0, 0};
  // The picture is of the parent, but the item rectangles count from the list's client area.
  // Mapping the list's (0, 0) gives the offset to add to each probe, border included.
  MapWindowPoints(list, parent_, &origin, 1);
  const int label_y = origin.y + (label.top + label.bottom) / 2;
  // The probes avoid the texts: 1 pixel inside the label's left edge, or 100 pixels across in the
  // 140 wide first column. The grid line is the last pixel row of an item, hence bottom - 1. The
  // empty row is probed half a row height below the last item.
  struct Probe {
    const char* what;
    int x, y;
    COLORREF color;
  } probes[] = {
      {"header face", origin.x + 70, origin.y + 3, GetSysColor(COLOR_3DFACE)},
      {"item image", origin.x + (icon.left + icon.right) / 2, origin.y + (icon.top + icon.bottom) / 2, RGB(200, 0, 0)},
      {"selected label", origin.x + label.left + 1, label_y, GetSysColor(COLOR_HIGHLIGHT)},
      {"unselected row", origin.x + label.left + 1, origin.y + (row2.top + row2.bottom) / 2, GetSysColor(COLOR_WINDOW)},
      {"grid line", origin.x + 100, origin.y + row2.bottom - 1, GetSysColor(COLOR_3DFACE)},
      {"empty row", origin.x + 100, origin.y + row2.bottom + (row2.bottom - row2.top) / 2, GetSysColor(COLOR_WINDOW)},
  };
  // The name of the probe tells which part of the drawing failed.
  for (const Probe& p : probes) EXPECT_EQ(PngPixel(path, p.x, p.y), p.color) << p.what;
}

}  // namespace
}  // namespace listviewtest
