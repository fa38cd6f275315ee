// The drag image of the editing tools: a ghost of the item or medium being
// placed that follows the pointer through the layer's image-list drag, and
// the highlight of the item a dropped medium would fill.
#include "editor/edit_tool.h"

#include <platform/afx/exception.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qnden50/drawing.h>
#include <qndul50/drawutils.h>

#include <new>

#include "editor/slide_edit_view.h"
#include "objects/walk_helpers.h"
#include "controls/preview_ctrl.h"

namespace {

// Extents outside this range in pixels give a fitted 200-pixel square.
constexpr LONG kSmallestImage = 3;
constexpr LONG kLargestImage = 2000;
constexpr LONG kFittedImage = 200;
// Destination AND pattern: the checkerboard blackens every other pixel.
constexpr DWORD kRopPatternAnd = 0x00A000C9;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// One extent of the object in pixels at the zoom; FALSE when unreadable.
BOOL ExtentInPixels(const qxMeasure& measure, WORD zoom, LONG* pixels) {
  qxMeasure screen{};
  // The conversion answers the result's base, 0 when it could not be made.
  if (qxConvertMeasure(&measure, qxUnitScreen, zoom, &screen) == 0) return FALSE;
  *pixels = static_cast<SHORT>(screen.value & 0xFFFF);
  return TRUE;
}

// The image's size: the object's width and height (an item's frame, a
// medium's own size) at the view's zoom.
BOOL ImageSize(qxObject* object, WORD zoom, SIZE* size) {
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(object, &geometry) != qxOK) return FALSE;
  const BOOL item = ClassOfType(TypeCodeOf(object)) == qxClassItem;
  const qxMeasure& width = item ? geometry.frame[2] : geometry.natural[0];
  const qxMeasure& height = item ? geometry.frame[3] : geometry.natural[1];
  if (!ExtentInPixels(width, zoom, &size->cx) || !ExtentInPixels(height, zoom, &size->cy)) return FALSE;
  auto outside = [](LONG extent) { return extent < kSmallestImage || extent > kLargestImage; };
  if (!outside(size->cx) && !outside(size->cy)) return TRUE;
  RECT fitted{0, 0, kFittedImage, kFittedImage};
  FitRectToObjectAspect(object, &fitted, 0);
  *size = {fitted.right - fitted.left, fitted.bottom - fitted.top};
  if (outside(size->cx) || outside(size->cy)) *size = {kFittedImage, kFittedImage};
  return TRUE;
}

// A memory device context with a bitmap of the size selected into it.
class bxImageCanvas {
 public:
  explicit bxImageCanvas(SIZE size) : m_size(size) {
    HDC screen = ::GetDC(0);
    m_hDC = ::CreateCompatibleDC(screen);
    m_hBitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    ::ReleaseDC(0, screen);
    if (m_hDC == 0 || m_hBitmap == 0) throw std::bad_alloc();
    m_hOld = ::SelectObject(m_hDC, m_hBitmap);
  }
  ~bxImageCanvas() {
    if (m_hDC != 0 && m_hOld != 0) ::SelectObject(m_hDC, m_hOld);
    if (m_hBitmap != 0) ::DeleteObject(m_hBitmap);
    if (m_hDC != 0) ::DeleteDC(m_hDC);
  }
  bxImageCanvas(const bxImageCanvas&) = delete;
  bxImageCanvas& operator=(const bxImageCanvas&) = delete;

  void Fill(COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    const RECT all{0, 0, m_size.cx, m_size.cy};
    ::FillRect(m_hDC, &all, brush);
    ::DeleteObject(brush);
  }
  void Draw(qxObject* object) {
    qxContext context{qxTypeContext, 0, m_hDC};
    qxDrawRequest request{};
    request.context = &context;
    request.right = m_size.cx;
    request.bottom = m_size.cy;
    qxDrawObject(object, &request);
  }
  // TRUE when any pixel is not black, scanning column by column.
  BOOL HasColour() const {
    for (LONG x = 0; x < m_size.cx; ++x)
      for (LONG y = 0; y < m_size.cy; ++y)
        if ((::GetPixel(m_hDC, x, y) & 0xFFFFFF) != kBlack) return TRUE;
    return FALSE;
  }
  // Every other pixel blackened through the checkerboard.
  void Ghost() {
    CBrush checker;
    if (!bxCreateCheckerBrush(&checker)) throw std::bad_alloc();
    const COLORREF text = ::SetTextColor(m_hDC, kBlack);
    const COLORREF back = ::SetBkColor(m_hDC, kWhite);
    HGDIOBJ old = ::SelectObject(m_hDC, checker.GetSafeHandle());
    ::PatBlt(m_hDC, 0, 0, m_size.cx, m_size.cy, kRopPatternAnd);
    ::SelectObject(m_hDC, old);
    ::SetTextColor(m_hDC, text);
    ::SetBkColor(m_hDC, back);
  }
  // The bitmap leaves the device context for the image list.
  HBITMAP Release() {
    ::SelectObject(m_hDC, m_hOld);
    m_hOld = 0;
    return m_hBitmap;
  }

 private:
  SIZE m_size;
  HDC m_hDC = 0;
  HBITMAP m_hBitmap = 0;
  HGDIOBJ m_hOld = 0;
};

// The object drawn as the drag image: a checkerboard ghost masked on black,
// or, for an object that draws all black, the object on white.
HIMAGELIST MakeDragImage(qxObject* object, SIZE size) {
  HIMAGELIST list = ::ImageList_Create(size.cx, size.cy, ILC_COLOR8 | ILC_MASK, 1, 0);
  if (list == 0) throw std::bad_alloc();
  try {
    bxImageCanvas canvas(size);
    canvas.Fill(kBlack);
    canvas.Draw(object);
    COLORREF mask = kBlack;
    if (canvas.HasColour()) {
      canvas.Ghost();
    } else {
      canvas.Fill(kWhite);
      canvas.Draw(object);
      mask = kWhite;
    }
    if (::ImageList_AddMasked(list, canvas.Release(), mask) < 0) throw std::bad_alloc();
  } catch (...) {
    ::ImageList_Destroy(list);
    throw;
  }
  return list;
}

}  // namespace

void bxCEditTool::ShowDragImage(qxObject* object, BOOL centred, BOOL dropHandling, DWORD dropKind) {
  HideDragImage();
  if (object == nullptr) {
    bxCIterator walk;
    FindFirstMember(m_pView->GetItemSelection(), &walk, &object);
  }
  if (object == nullptr) return;
  m_bDropHandling = dropHandling;
  m_dwDropKind = dropKind;
  m_pDropTarget = nullptr;
  SIZE size{};
  if (!ImageSize(object, m_pView->GetZoom(), &size)) return;
  HWND window = m_pView->GetSafeHwnd();
  try {
    HIMAGELIST list = MakeDragImage(object, size);
    ::UpdateWindow(window);
    const POINT hot = centred ? POINT{size.cx / 2, size.cy / 2} : POINT{0, 0};
    if (!::ImageList_BeginDrag(list, 0, hot.x, hot.y)) {
      ::ImageList_Destroy(list);
      return;
    }
    POINT at{};
    ::GetCursorPos(&at);
    ::ScreenToClient(window, &at);
    if (!::ImageList_DragEnter(window, at.x, at.y)) {
      ::ImageList_EndDrag();
      ::ImageList_Destroy(list);
      return;
    }
    m_hDragImage = list;
    m_ptDragImage = at;
    m_pView->CaptureMouse();
  } catch (const std::bad_alloc&) {
    // Out of memory: no image follows the pointer.
  } catch (const CException&) {
    // A framework failure drops the image the same way.
  }
}

void bxCEditTool::MoveDragImage(POINT point) {
  if (m_hDragImage == 0) return;
  if (m_bDropHandling) m_pView->UpdateDropHighlight(point, &m_pDropTarget, m_dwDropKind, FALSE, TRUE);
  ::ImageList_DragMove(point.x, point.y);
  m_ptDragImage = point;
}

void bxCEditTool::HideDragImage() {
  if (m_hDragImage == 0) return;
  HWND window = m_pView->GetSafeHwnd();
  m_pView->ReleaseMouse();
  ::ImageList_DragLeave(window);
  ::ImageList_EndDrag();
  ::ImageList_Destroy(m_hDragImage);
  m_hDragImage = 0;
  // The highlight goes; the target stays for the placement that follows.
  if (m_bDropHandling && window != 0 && ::IsWindow(window))
    m_pView->UpdateDropHighlight(POINT{0, 0}, &m_pDropTarget, m_dwDropKind, TRUE, FALSE);
}
