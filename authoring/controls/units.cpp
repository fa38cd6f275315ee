#include "controls/units.h"

#include "preferences/app_settings.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <cmath>

LONG GetUnitsPreference() {
  const auto* app = dynamic_cast<bxCQndAppSettings*>(AfxGetApp());
  if (!app) return bxUnitInches;
  return static_cast<LONG>(app->GetPreference(0));
}

LONG GetScreenPixelsPerInch() {
  const HDC screen = GetDC(0);
  const int pixels = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ReleaseDC(0, screen);
  return pixels > 0 ? pixels : 96;
}

double GetUnitScale(LONG unit) {
  if (unit == bxUnitPreferred) unit = GetUnitsPreference();
  switch (unit) {
    case bxUnitPixels:
      return GetScreenPixelsPerInch();
    case bxUnitPoints:
      return 72.0;
    case bxUnitMillimetres:
      return 25.4;
    default:
      return 1.0;
  }
}

BOOL FormatMeasurement(LONG unit, const qxMeasure* measure, CString& out, int maxDecimals) {
  qxMeasure inches{qxUnitInches, 0};
  if (measure) qxConvertMeasure(measure, qxUnitInches, 0, &inches);
  double x = inches.value / 65536.0;
  if (unit == bxUnitPreferred) unit = GetUnitsPreference();
  x *= GetUnitScale(unit);
  if (unit == bxUnitPixels) x = x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);

  int decimals = 0;
  for (double w = x; decimals < maxDecimals && w != std::trunc(w); w *= 10) ++decimals;
  CString format;
  format.Format("%%.%df", decimals);
  out.Format(format, x);

  switch (unit) {
    case bxUnitInches:
      out += "\"";
      return TRUE;
    case bxUnitPixels:
      out += " pels";
      return TRUE;
    case bxUnitPoints:
      out += " pt.";
      return TRUE;
    case bxUnitMillimetres:
      out += "mm";
      return TRUE;
    default:
      return FALSE;
  }
}
