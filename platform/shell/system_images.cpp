// Draws the system image list's icons with the layer's own GDI: a page with
// a folded corner, a closed and an open folder, and a drive.
#include "shell/system_images.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <mutex>
#include <vector>

namespace platform::shell {
namespace {

// Paints four icons side by side on one strip and cuts the strip into an image list, once for each
// of two sizes. SystemImageList triggers the work on its first call, Make prepares the bitmap, and
// DrawIcons fills it through Shape. This colour marks the transparent pixels, so no icon may use
// it.
constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr COLORREF kOutline = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kFolder = RGB(255, 220, 110);
constexpr COLORREF kFolderFront = RGB(240, 190, 60);
constexpr COLORREF kDrive = RGB(192, 192, 192);
constexpr COLORREF kLight = RGB(0, 200, 0);

// Points given on a 16-unit grid, scaled to the icon's size.
void Shape(HDC hdc, int x, int size, std::initializer_list<POINT> grid, COLORREF fill) {
  std::vector<POINT> points;
  // Multiplying before dividing keeps the precision: at size 32, grid 13 becomes 26. `x` is
  // already in pixels and is not scaled.
  for (POINT p : grid) points.push_back(POINT{x + p.x * size / 16, p.y * size / 16});
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ old_brush = SelectObject(hdc, brush);
  HPEN pen = CreatePen(PS_SOLID, 1, kOutline);
  HGDIOBJ old_pen = SelectObject(hdc, pen);
  Polygon(hdc, points.data(), static_cast<int>(points.size()));
  // The old objects go back first, because a pen or brush must not be deleted while a device
  // context has it selected.
  SelectObject(hdc, old_pen);
  SelectObject(hdc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void DrawIcons(HDC hdc, int size) {
  RECT all{0, 0, size * 4, size};
  HBRUSH mask = CreateSolidBrush(kMask);
  FillRect(hdc, &all, mask);
  DeleteObject(mask);
  // The enum value is both the icon's place on the strip and its index in the list, so the two
  // must stay in step.
  int x = kDocumentIcon * size;
  Shape(hdc, x, size, {{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}}, kPaper);
  Shape(hdc, x, size, {{10, 1}, {10, 4}, {13, 4}}, kPaper);
  x = kFolderIcon * size;
  Shape(hdc, x, size, {{1, 3}, {6, 3}, {7, 5}, {15, 5}, {15, 14}, {1, 14}}, kFolder);
  // Drawn after the back of the folder so that it covers the lower part.
  Shape(hdc, x, size, {{1, 6}, {15, 6}, {15, 14}, {1, 14}}, kFolderFront);
  x = kOpenFolderIcon * size;
  Shape(hdc, x, size, {{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 14}, {1, 14}}, kFolder);
  Shape(hdc, x, size, {{4, 8}, {15, 8}, {12, 14}, {1, 14}}, kFolderFront);
  x = kDriveIcon * size;
  Shape(hdc, x, size, {{1, 6}, {15, 6}, {15, 12}, {1, 12}}, kDrive);
  Shape(hdc, x, size, {{11, 8}, {13, 8}, {13, 10}, {11, 10}}, kLight);
}

HIMAGELIST Make(int size) {
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 4, 4);
  if (!list) return 0;
  HDC screen = GetDC(0);
  HDC hdc = CreateCompatibleDC(screen);
  // Made from the screen's context, because a new memory context holds a monochrome bitmap and
  // would give a strip without colour.
  HBITMAP strip = CreateCompatibleBitmap(screen, size * 4, size);
  ReleaseDC(0, screen);
  HGDIOBJ old = SelectObject(hdc, strip);
  DrawIcons(hdc, size);
  // The strip must be out of the context before ImageList_AddMasked can use it.
  SelectObject(hdc, old);
  DeleteDC(hdc);
  ImageList_AddMasked(list, strip, kMask);
  DeleteObject(strip);
  return list;
}

}  // namespace

HIMAGELIST SystemImageList(bool small) {
  static std::once_flag made;
  static HIMAGELIST lists[2] = {0, 0};
  // Concurrent first callers wait until both lists are made. A list that could not be created
  // stays 0, as this runs only once.
  std::call_once(made, [] {
    lists[0] = Make(32);
    lists[1] = Make(16);
  });
  return lists[small ? 1 : 0];
}

}  // namespace platform::shell
