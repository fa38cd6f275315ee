// The drag image of image lists: a small window of the layer, on top of
// every other, that draws the dragged image; it covers windows without
// drawing into them and lets the mouse through.
#include <platform/user.h>
#include <platform/user/image_list.h>

namespace {

// Shows one dragged image at a time in a popup window that follows the given positions.
// ImageList_BeginDrag has to come first and makes a private copy of the image; ImageList_DragEnter
// then creates the window on first use. The calls after that change the shared state behind Drag()
// and let Place() carry it over to the window. ImageList_EndDrag frees both and resets the state.
struct DragImage {
  HIMAGELIST list = 0;
  POINT hotspot{};
  HWND window = 0;
  HWND lock = 0;
  POINT at{};  // relative to the locked window's top left corner
  bool shown = false;
};

DragImage& Drag() {
  static DragImage drag;
  return drag;
}

LRESULT CALLBACK DragImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      // Hit testing goes on to the windows below, so they keep getting the mouse while the image
      // is over them.
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      // Reports the background as erased, so that no default erasing happens before the image is
      // drawn.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // The copy made by ImageList_Merge holds its one image at index 0 and has no background
      // colour, so its transparent pixels are left unpainted.
      ImageList_Draw(Drag().list, 0, dc, 0, 0, ILD_NORMAL);
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND MakeWindow() {
  // Runs once; if registering fails, later calls return 0 without trying again.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DragImageProc;
    wc.lpszClassName = "ImageListDragImage";
    return RegisterClassA(&wc) != 0;
  }();
  if (!registered) return 0;
  int cx = 0, cy = 0;
  ImageList_GetIconSize(Drag().list, &cx, &cy);
  return CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "ImageListDragImage", "", WS_POPUP, 0, 0,
                         cx, cy, 0, 0, 0, nullptr);
}

// Puts the window where the image belongs and shows or hides it.
void Place() {
  DragImage& drag = Drag();
  if (!drag.window) return;
  RECT lock{};
  // Read anew on each call, so a moved window is followed. Without one the offsets stay 0 and the
  // position counts from the screen's corner. A window at (100, 50), position (20, 10) and hotspot
  // (4, 4) give (116, 56).
  if (drag.lock) GetWindowRect(drag.lock, &lock);
  SetWindowPos(drag.window, HWND_TOPMOST, lock.left + drag.at.x - drag.hotspot.x, lock.top + drag.at.y - drag.hotspot.y,
               0, 0, SWP_NOSIZE | SWP_NOACTIVATE | (drag.shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  // Paints at once instead of waiting for the message loop to reach WM_PAINT.
  if (drag.shown) UpdateWindow(drag.window);
}

}  // namespace

extern "C" {

BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dxHotspot, int dyHotspot) {
  ImageList_EndDrag();
  // Merging the image with itself at offset 0 gives a separate list, so later changes to the
  // caller's list do not affect the drag.
  const HIMAGELIST copy = ImageList_Merge(list, index, list, index, 0, 0);
  if (!copy) return FALSE;
  Drag().list = copy;
  Drag().hotspot = POINT{dxHotspot, dyHotspot};
  return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) {
  DragImage& drag = Drag();
  if (!drag.list) return FALSE;
  if (!drag.window && !(drag.window = MakeWindow())) return FALSE;
  drag.lock = lock;
  drag.at = POINT{x, y};
  drag.shown = true;
  Place();
  return TRUE;
}

// Also works before ImageList_DragEnter or while hidden: the position is stored and the visibility
// stays as it was.
BOOL ImageList_DragMove(int x, int y) {
  DragImage& drag = Drag();
  if (!drag.list) return FALSE;
  drag.at = POINT{x, y};
  Place();
  return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show) {
  DragImage& drag = Drag();
  if (!drag.list || !drag.window) return FALSE;
  drag.shown = show != FALSE;
  Place();
  return TRUE;
}

BOOL ImageList_DragLeave(HWND) {
  DragImage& drag = Drag();
  if (!drag.window) return FALSE;
  // Window and image are kept, so the next ImageList_DragEnter can show them again.
  drag.shown = false;
  Place();
  return TRUE;
}

void ImageList_EndDrag() {
  DragImage& drag = Drag();
  // The window goes before the list, because its painting reads the list.
  if (drag.window) DestroyWindow(drag.window);
  if (drag.list) ImageList_Destroy(drag.list);
  drag = DragImage{};
}

HIMAGELIST ImageList_GetDragImage(POINT* position, POINT* hotspot) {
  const DragImage& drag = Drag();
  if (!drag.list) return 0;
  if (position) {
    RECT lock{};
    if (drag.lock) GetWindowRect(drag.lock, &lock);
    *position = POINT{lock.left + drag.at.x, lock.top + drag.at.y};
  }
  if (hotspot) *hotspot = drag.hotspot;
  // Still owned by the drag; ImageList_EndDrag destroys it.
  return drag.list;
}

}  // extern "C"
