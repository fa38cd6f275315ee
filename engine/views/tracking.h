// The slide editor's gestures (export 76): moving, sizing, dragging out and
// polylines with inverting feedback drawn straight on the host's DC.
#pragma once

#include <qnden50/views.h>

#include "model/records.h"

struct qxShapeOutline;

// One tracked object (none while a new item is dragged out): its preview
// kind and its frame and inner rectangle in view pixels relative to the page.
struct vwTrackEntry {
  qxObject* object;
  LONG previewKind;
  RECT frame;
  RECT inner;
};

// The ratios between view pixels and page units (16.16 inches).
LONG vwViewToUnits(const qxTrackRecord& record, LONG value, bool vertical);
LONG vwUnitsToView(const qxTrackRecord& record, LONG units, bool vertical);
// A view position snapped to the presentation's grid when its switch is on.
LONG vwSnap(const qxTrackRecord& record, LONG value, bool vertical);
// Draws with the inverting drawing mode on the host's DC at the page origin.
class vwInvertScope {
 public:
  explicit vwInvertScope(const qxTrackRecord& record);
  ~vwInvertScope();
  vwInvertScope(const vwInvertScope&) = delete;
  vwInvertScope& operator=(const vwInvertScope&) = delete;
  bool ok() const { return dc_ != 0; }

 private:
  HDC dc_ = 0;
  HDC previous_ = 0;
  POINT origin_{};
};
// The shape preview of the kind into the rectangle (page-relative).
void vwDrawPreview(LONG kind, const RECT& rect, qxShapeOutline* outline, LONG flips, LONG count);
