// The running colour dialog: its colours, where its parts lie, and the
// painting of the parts the dialog draws itself (the colour boxes, the
// spectrum, the luminance bar and the current colour).
#pragma once

#include "color_hls.h"

#include <platform/user.h>
#include <platform/user/choosedlg.h>

#include <array>

namespace platform::user::commdlg {

inline constexpr int kBasicColumns = 8;
inline constexpr int kBasicRows = 6;
inline constexpr int kCustomRows = 2;
inline constexpr int kCustomCount = 16;

// The 48 basic colours, row by row.
const std::array<COLORREF, kBasicColumns * kBasicRows>& BasicColors();

struct ColorDialogState {
  CHOOSECOLORA* cc = nullptr;
  LPCCHOOKPROC Hook() const { return (cc->Flags & CC_ENABLEHOOK) ? cc->lpfnHook : nullptr; }
  const void* Record() const { return cc; }
  UINT color_ok_message = 0;
  UINT set_rgb_message = 0;
  std::array<COLORREF, kCustomCount> custom{};
  COLORREF current = 0;
  Hls hls;
  int selected_basic = -1;
  int selected_custom = -1;
  int next_custom = 0;  // where "Add to Custom Colors" puts a colour when no custom box is selected
  bool full = false;
  int full_width = 0;  // the client width of the fully open dialog
  bool updating_edits = false;
  enum class Drag { None, Spectrum, Luminance } drag = Drag::None;

  // The parts in client coordinates, from the template's placeholders.
  RECT basic{}, custom_area{}, spectrum{}, luminance{}, current_box{};
  HBITMAP spectrum_bitmap = 0;
};

// A box grid: which cell a point hits (-1 none) and a cell's rectangle.
int HitCell(const RECT& area, int rows, POINT point);
RECT CellRect(const RECT& area, int rows, int index);

// Spectrum coordinates: the hue and saturation at a point, and back.
Hls SpectrumAt(const RECT& spectrum, POINT point, int lum);
POINT SpectrumPoint(const RECT& spectrum, const Hls& hls);
// The luminance at a height of the luminance bar, and back.
int LuminanceAt(const RECT& bar, int y);
int LuminanceY(const RECT& bar, int lum);

// The area right of the luminance bar where its pointer is drawn.
RECT LuminancePointerArea(const RECT& bar);

void PaintColorDialog(HWND dialog, HDC dc, ColorDialogState& state);

}  // namespace platform::user::commdlg
