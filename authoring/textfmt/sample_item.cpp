#include "textfmt/sample_item.h"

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
  for (int side = 0; side < 4; ++side) {
    geometry.frameStates[side] = qxStateValid;
    const qxMeasure pixels{kPixels, (kPixelBase << 16) | sides[side]};
    qxConvertMeasure(&pixels, kEngineUnit, 0, &geometry.frame[side]);
  }
  if (m_pItem != nullptr) qxSetObjectGeometry(m_pItem, &geometry);
}
