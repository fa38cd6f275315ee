// Dialog units: a quarter of a font's average character width across and
// an eighth of its height down.
#pragma once

#include <platform/types.h>

namespace platform::user::dialogs {

struct BaseUnits {
  int x = 0;
  int y = 0;
};

// The base units of a font; 0 means the system font.
BaseUnits UnitsOfFont(HFONT font);
RECT ToPixels(const RECT& units, BaseUnits base);

}  // namespace platform::user::dialogs
