#include "controls/swatches.h"

#include <qnden50/drawing.h>

namespace {

constexpr LONG kRectangleShape = 1;
constexpr LONG kSolidFill = 1;

}  // namespace

LONG DrawShapePreview(HDC dc, const RECT* rect, DWORD color) {
  if (!rect) return qxBadArgument;
  qxPrinterDC target{nullptr, dc};
  const qxShapePreviewTarget where{&target, *rect, nullptr};
  qxShapePreviewStyle style{};
  style.fill.kind = kSolidFill;
  style.fill.colors[0] = color;
  style.noShadow = 1;
  return qxDrawShapePreview(kRectangleShape, &where, &style);
}
