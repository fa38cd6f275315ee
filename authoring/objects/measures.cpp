#include "objects/measures.h"

#include <qnden50/views.h>

namespace {

constexpr LONG kScreen = qxUnitScreen;

LONG screenValue(LONG numerator, LONG value) {
  return static_cast<LONG>((static_cast<DWORD>(value) & 0xFFFF0000u) | (static_cast<DWORD>(numerator) & 0xFFFFu));
}

}  // namespace

void DivideMeasure(const qxMeasure& measure, qxMeasure& out, LONG divisor) {
  out.unit = measure.unit;
  if (divisor == 0) {
    out.value = measure.value;
    return;
  }
  if (measure.unit == kScreen)
    out.value = screenValue(static_cast<SHORT>(measure.value & 0xFFFF) / divisor, measure.value);
  else
    out.value = measure.value / divisor;
}

void NegateOffset(const qxMeasure& measure, qxMeasure& out) {
  out.unit = measure.unit;
  if (measure.unit == kScreen)
    out.value = screenValue(-static_cast<SHORT>(measure.value & 0xFFFF), measure.value);
  else
    out.value = -measure.value;
}

LONG MeasureToFixedInches(const qxMeasure& measure) {
  qxMeasure inches{qxUnitInches, 0};
  qxConvertMeasure(&measure, qxUnitInches, 0, &inches);
  return inches.value;
}

LONG MeasureToPixels(const qxMeasure& measure) {
  qxMeasure pixels{kScreen, 0};
  qxConvertMeasure(&measure, kScreen, 1000, &pixels);
  return static_cast<SHORT>(pixels.value & 0xFFFF);
}

LONG GetGeometry(qxObject* object, qxGeometryAttrs* geometry) { return qxGetObjectGeometry(object, geometry); }
LONG SetGeometry(qxObject* object, qxGeometryAttrs* geometry) { return qxSetObjectGeometry(object, geometry); }

LONG NotifyObjectChanged(qxObject* object, qxObject* viewPort) { return qxNotifyObjectChanged(viewPort, object); }
