// Measure arithmetic and the geometry and change-notice calls of the views.
#pragma once

#include <qnden50/objects.h>

// Screen measures (unit 3) keep their base and work on their 16-bit numerator.
void DivideMeasure(const qxMeasure& measure, qxMeasure& out, LONG divisor);
void NegateOffset(const qxMeasure& measure, qxMeasure& out);
// The measure in 16.16 inches.
LONG MeasureToFixedInches(const qxMeasure& measure);
LONG GetGeometry(qxObject* object, qxGeometryAttrs* geometry);
LONG SetGeometry(qxObject* object, qxGeometryAttrs* geometry);
LONG NotifyObjectChanged(qxObject* object, qxObject* viewPort);
// The measure as screen pixels at 100 % (unit 3 over base 1000).
LONG MeasureToPixels(const qxMeasure& measure);
