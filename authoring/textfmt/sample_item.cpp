#include "textfmt/sample_item.h"

#include <platform/gdi.h>
#include <qnden50/drawing.h>

namespace {

// Screen pixels (their count in the low word, the resolution base in the
// high word) and the engine's unit the geometry takes.
constexpr LONG kPixels = 3;
constexpr LONG kPixelBase = 1000;
constexpr LONG kEngineUnit = 1;

}  // namespace

bxCSampleItem::bxCSampleItem(qxObject* presentation) {
  qxPlacement made{};
  made.kind = qxPlaceMakeOnly;
  if (presentation == nullptr || qxAddNewObject(presentation, &made, qxTypeSlide, &m_pPage) != qxOK) {
    m_pPage = nullptr;
    return;
  }
  if (qxAddNewObject(m_pPage, nullptr, qxItemType(qxKindText), &m_pItem) != qxOK) m_pItem = nullptr;
}

bxCSampleItem::~bxCSampleItem() {
  if (m_pPage != nullptr) qxDisposeObject(m_pPage);
}

void bxCSampleItem::SizeTo(CWnd* area) {
  RECT client{};
  if (area != nullptr) area->GetClientRect(&client);
  qxGeometryAttrs geometry{};
  const LONG sides[4] = {0, 0, client.right - client.left, client.bottom - client.top};
  // The bounds go with the frame: the engine parks a new item's bounds off
  // the page, and draws an item only inside them.
  for (int side = 0; side < 4; ++side) {
    geometry.frameStates[side] = geometry.boundsStates[side] = qxStateValid;
    const qxMeasure pixels{kPixels, (kPixelBase << 16) | sides[side]};
    qxConvertMeasure(&pixels, kEngineUnit, 0, &geometry.frame[side]);
    geometry.bounds[side] = geometry.frame[side];
  }
  if (m_pItem != nullptr) qxSetObjectGeometry(m_pItem, &geometry);
}

void bxCSampleItem::Draw(const DRAWITEMSTRUCT& area, BOOL ready, HWND window) const {
  RECT inside = area.rcItem;
  ::DrawEdge(area.hDC, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  ::FillRect(area.hDC, &inside, ::GetSysColorBrush(COLOR_BTNFACE));
  if (!ready || m_pItem == nullptr) return;
  qxContext context{qxTypeContext, window, area.hDC};
  qxDrawRequest request{};
  request.context = &context;
  request.left = inside.left;
  request.top = inside.top;
  request.right = inside.right;
  request.bottom = inside.bottom;
  qxDrawObject(m_pItem, &request);
}
