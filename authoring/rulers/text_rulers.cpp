// What both rulers share: their values of a length, the vertical ruler,
// and the factory that gives the tabbed views these rulers.
#include "rulers/text_rulers.h"

#include <memory>

namespace {

// Ids of the rulers among the tabbed view's children.
constexpr UINT kRulerIds[2] = {BX_TABVIEW_HRULER_ID, BX_TABVIEW_VRULER_ID};

}  // namespace

int bxMeasureToRulerValue(int unitIndex, const qxMeasure& measure) {
  qxMeasure converted{};
  switch (unitIndex) {
    case bxCRulerWnd::kInches:
      qxConvertMeasure(&measure, qxUnitInches, 0, &converted);
      return converted.value;
    case bxCRulerWnd::kMillimetres:
      qxConvertMeasure(&measure, qxUnitInches, 0, &converted);
      // 25.4 mm to the inch: 65536 (1 inch) becomes 1664614. MulDiv rounds and holds the product
      // in 64 bits, which a plain int would overflow past about 129 inches.
      return MulDiv(converted.value, 254, 10);
    case bxCRulerWnd::kPixels:
      qxConvertMeasure(&measure, qxUnitScreen, 1000, &converted);
      // The low word is a signed pixel count, so 0xFFFB must pass through SHORT to give -5 and not
      // 65531. Fractions of a pixel are lost here.
      return static_cast<int>(static_cast<SHORT>(converted.value & 0xFFFF)) * 65536;
    default: return 0;
  }
}

qxMeasure bxRulerValueToMeasure(int unitIndex, int value) {
  switch (unitIndex) {
    case bxCRulerWnd::kMillimetres: return qxMeasure{qxUnitInches, MulDiv(value, 10, 254)};
    case bxCRulerWnd::kPixels: {
      // Integer division cuts towards zero, so half a pixel is added away from zero first: 98304
      // (1.5) gives 2 and -98304 gives -2.
      const LONG pixels = (value >= 0 ? value + 0x8000 : value - 0x8000) / 65536;
      // WORD keeps a negative count's sign bits out of the high word, which holds the 1000.
      const qxMeasure screen{qxUnitScreen, static_cast<LONG>((1000u << 16) | static_cast<WORD>(pixels))};
      qxMeasure inches{};
      qxConvertMeasure(&screen, qxUnitInches, 0, &inches);
      return inches;
    }
    // Inches, and an unknown index too, though the other direction turns that into 0.
    default: return qxMeasure{qxUnitInches, value};
  }
}

bxCVertRulerWnd::bxCVertRulerWnd(bxCQndTabView* owner) : bxCRulerWnd(TRUE), m_pOwner(owner) {}

void bxCVertRulerWnd::GetPageRange(int* low, int* high) {
  *low = 0;
  *high = 0;
  qxMeasure width{}, height{};
  if (m_pOwner && m_pOwner->GetPageExtent(&width, &height)) *high = bxMeasureToRulerValue(GetUnitIndex(), height);
}

void bxUseTabRulers() {
  bxCQndTabView::SetRulerFactory([](CWnd* parent, int orientation) -> std::unique_ptr<bxCTabRuler> {
    auto* owner = dynamic_cast<bxCQndTabView*>(parent);
    if (orientation == 0) {
      auto ruler = std::make_unique<bxCHorzRulerWnd>(owner);
      // On failure the unique_ptr deletes the ruler and the caller gets null.
      if (!ruler->Create(parent, kRulerIds[0])) return nullptr;
      ruler->ShowWindow(SW_HIDE);
      return ruler;
    }
    auto ruler = std::make_unique<bxCVertRulerWnd>(owner);
    if (!ruler->Create(parent, kRulerIds[1])) return nullptr;
    ruler->ShowWindow(SW_HIDE);
    return ruler;
  });
}
