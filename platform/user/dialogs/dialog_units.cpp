// Base units from font metrics, MapDialogRect and GetDialogBaseUnits.
#include "user/dialogs/dialog_units.h"

#include "user/dialogs/dialog_state.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>

namespace platform::user::dialogs {

BaseUnits UnitsOfFont(HFONT font) {
  if (!font) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  // A memory DC measures as the screen does, without composing the screen.
  const HDC screen = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(screen, font);
  // The average width is taken over the 52 letters, rounded to nearest.
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{};
  GetTextExtentPoint32A(screen, kLetters, 52, &extent);
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen, &metrics);
  SelectObject(screen, old);
  DeleteDC(screen);
  BaseUnits units{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
  // A font that measures nothing still gives usable units.
  if (units.x <= 0) units.x = 8;
  if (units.y <= 0) units.y = 16;
  return units;
}

RECT ToPixels(const RECT& units, BaseUnits base) {
  return RECT{MulDiv(units.left, base.x, 4), MulDiv(units.top, base.y, 8), MulDiv(units.right, base.x, 4),
              MulDiv(units.bottom, base.y, 8)};
}

}  // namespace platform::user::dialogs

using namespace platform::user::dialogs;

extern "C" {

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect || !IsWindow(dialog)) return FALSE;
  *rect = ToPixels(*rect, UnitsOfFont(Word(dialog, kFont)));
  return TRUE;
}

LONG GetDialogBaseUnits() {
  const BaseUnits units = UnitsOfFont(0);
  return MAKELONG(units.x, units.y);
}

}  // extern "C"
