// Painting a view's page (export 71) and finding what the user clicked or
// enclosed (export 72), with the selection marks of the view port.
#pragma once

#include <qnden50/views.h>

#include <array>

#include "model/records.h"

// The eight handle points of an item's frame grown by its drawn extent,
// clockwise from the top-left corner; a line keeps two, the others hold
// kHitPoint.
std::array<POINT, 8> vwHandlePoints(const qxItem* item);

// The page's items at a view's pixel scale for as long as it lives: the page
// rectangle (0, 0, width, height) maps the page.
class vwDeviceScale {
 public:
  vwDeviceScale(qxPage* page, const RECT& area, HDC dc);
  ~vwDeviceScale();
  vwDeviceScale(const vwDeviceScale&) = delete;
  vwDeviceScale& operator=(const vwDeviceScale&) = delete;
  bool ok() const { return ok_; }

 private:
  qxPage* page_;
  qxPageSetup* sharedSetup_;
  BYTE sharedKind_;
  bool ownedCopy_ = false;
  bool ok_ = false;
  qxScaleRecord base_{};
  qxScaleRecord device_{};
  qxScaleRecord documentScale_{};
};
