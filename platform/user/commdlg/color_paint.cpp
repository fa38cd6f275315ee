// The colour dialog's own drawing: the basic and custom colour boxes, the
// hue and saturation spectrum with its cross, the luminance bar with its
// pointer, and the current colour.
#include "color_dialog.h"

#include <platform/gdi.h>

#include <algorithm>
#include <cstdint>

namespace platform::user::commdlg {
namespace {

constexpr int kPointerWidth = 8;  // the luminance pointer's strip, right of the bar
constexpr int kCrossArm = 5;      // the spectrum cross: arm length and gap
constexpr int kCrossGap = 2;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// One box: a sunken well holding the colour, framed in black when selected.
void PaintBox(HDC dc, RECT cell, COLORREF color, bool selected) {
  // The whole cell is cleared first, because Repaint invalidates the boxes without erasing and the
  // black frame of a box no longer selected would remain.
  FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
  if (selected) FrameRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  InflateRect(&cell, -2, -2);
  // BF_ADJUST shrinks `cell` to the inside of the edge, so the colour filled next doesn't cover
  // it.
  DrawEdge(dc, &cell, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillSolid(dc, cell, color);
}

void PaintBoxes(HDC dc, const RECT& area, int rows, const COLORREF* colors, int selected) {
  for (int i = 0; i < rows * kBasicColumns; ++i) PaintBox(dc, CellRect(area, rows, i), colors[i], i == selected);
}

// The spectrum at the middle luminance, drawn once into a bitmap.
HBITMAP MakeSpectrum(HDC dc, const RECT& area) {
  const int width = Width(area), height = Height(area);
  // Reached with an empty area when the template has no spectrum placeholder; the caller then
  // skips the copy.
  if (width <= 0 || height <= 0) return 0;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top down, so that row 0 in memory is the top of
  // the spectrum.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  if (!bitmap || !bits) return bitmap;
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The same mapping serves the mouse, so a click picks the hue and saturation shown at that
      // pixel. The picture is fixed at luminance 120 and needn't be redrawn when the luminance
      // changes.
      const Hls hls = SpectrumAt(area, {area.left + x, area.top + y}, kHlsMax / 2);
      const COLORREF rgb = HlsToRgb(hls);
      // A 32-bit pixel holds blue in its lowest byte, while a COLORREF holds red there. RGB(255,
      // 128, 0) is 0x000080FF as a COLORREF and is written as 0x00FF8000.
      pixels[static_cast<size_t>(y) * width + x] =
          static_cast<uint32_t>(GetBValue(rgb)) | static_cast<uint32_t>(GetGValue(rgb)) << 8 |
          static_cast<uint32_t>(GetRValue(rgb)) << 16;
    }
  }
  return bitmap;
}

void PaintSpectrum(HDC dc, ColorDialogState& state) {
  const RECT& area = state.spectrum;
  // Kept in the state for later paints, as computing each pixel again would be slow during a drag.
  // The area doesn't change after InitDialog, so the bitmap keeps fitting.
  if (!state.spectrum_bitmap) state.spectrum_bitmap = MakeSpectrum(dc, area);
  if (state.spectrum_bitmap) {
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(memory, state.spectrum_bitmap);
    BitBlt(dc, area.left, area.top, Width(area), Height(area), memory, 0, 0, SRCCOPY);
    // The bitmap is taken out of the memory context before that goes, and so stays free to be
    // selected again or deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  const POINT at = SpectrumPoint(area, state.hls);
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  const HGDIOBJ old_pen = SelectObject(dc, pen);
  // Near an edge the arms would reach past the spectrum, where Repaint doesn't invalidate and
  // traces would stay behind. The clipping keeps them inside, and RestoreDC lifts it for the parts
  // drawn next.
  const int save = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  // Draws the left and upper arms, then the right and lower ones. With the centre at x 100 the
  // right arm runs from 102 towards 107, leaving the chosen point itself uncovered.
  for (const int sign : {-1, 1}) {
    MoveToEx(dc, at.x + sign * kCrossGap, at.y, nullptr);
    LineTo(dc, at.x + sign * (kCrossGap + kCrossArm), at.y);
    MoveToEx(dc, at.x, at.y + sign * kCrossGap, nullptr);
    LineTo(dc, at.x, at.y + sign * (kCrossGap + kCrossArm));
  }
  RestoreDC(dc, save);
  // The pen must be out of the context before it can be deleted.
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

void PaintLuminance(HDC dc, const ColorDialogState& state) {
  const RECT& bar = state.luminance;
  // One strip per pixel row, in the current hue and saturation, so the bar shows what each
  // luminance would give.
  for (int y = bar.top; y < bar.bottom; ++y) {
    const RECT row{bar.left, y, bar.right, y + 1};
    FillSolid(dc, row, HlsToRgb({state.hls.hue, LuminanceAt(bar, y), state.hls.sat}));
  }
  const RECT strip = LuminancePointerArea(bar);
  // Wipes the pointer from its former height.
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  const int y = LuminanceY(bar, state.hls.lum);
  // A triangle with its tip towards the bar at height y and its base from y - 3 to y + 3.
  const POINT pointer[] = {{strip.left + 1, y}, {strip.right - 1, y - kPointerWidth / 2 + 1},
                           {strip.right - 1, y + kPointerWidth / 2 - 1}};
  const HGDIOBJ old_brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Polygon(dc, pointer, 3);
  SelectObject(dc, old_brush);
}

void PaintCurrent(HDC dc, const ColorDialogState& state) {
  RECT box = state.current_box;
  DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // Left the colour as it is, right the nearest solid one; on a true-colour
  // display they are the same.
  FillSolid(dc, box, state.current);
}

}  // namespace

const std::array<COLORREF, kBasicColumns * kBasicRows>& BasicColors() {
  static const std::array<COLORREF, kBasicColumns * kBasicRows> colors = {
      RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
      RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
      RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
      RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
      RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
      RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
      RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
      RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
      RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
      RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
      RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
      RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
  };
  return colors;
}

int HitCell(const RECT& area, int rows, POINT point) {
  if (!PtInRect(&area, point)) return -1;
  // In an area 200 wide, x 60 falls into column 60 * 8 / 200 = 2.
  const int column = (point.x - area.left) * kBasicColumns / std::max(1, Width(area));
  const int row = (point.y - area.top) * rows / std::max(1, Height(area));
  if (column >= kBasicColumns || row >= rows) return -1;
  return row * kBasicColumns + column;
}

// Multiplying before dividing spreads the remainder over the cells, and neighbours share an edge.
// At a width of 100 the edges lie at 0, 12, 25, 37 and so on, and the last cell ends exactly at
// 100.
RECT CellRect(const RECT& area, int rows, int index) {
  const int column = index % kBasicColumns, row = index / kBasicColumns;
  return {area.left + Width(area) * column / kBasicColumns, area.top + Height(area) * row / rows,
          area.left + Width(area) * (column + 1) / kBasicColumns, area.top + Height(area) * (row + 1) / rows};
}

// Hue grows to the right and saturation falls downwards. Dividing by the size less one lets the
// last pixel reach the end of the scale: hue 239 at the right edge, saturation 0 at the bottom.
// Points outside are clamped, which a drag relies on.
Hls SpectrumAt(const RECT& spectrum, POINT point, int lum) {
  const int width = std::max(1, Width(spectrum) - 1), height = std::max(1, Height(spectrum) - 1);
  const int x = std::clamp<int>(point.x - spectrum.left, 0, width);
  const int y = std::clamp<int>(point.y - spectrum.top, 0, height);
  return {x * kHueMax / width, lum, kHlsMax - y * kHlsMax / height};
}

// The inverse of SpectrumAt up to integer rounding, used to place the cross.
POINT SpectrumPoint(const RECT& spectrum, const Hls& hls) {
  const int width = std::max(1, Width(spectrum) - 1), height = std::max(1, Height(spectrum) - 1);
  return {spectrum.left + std::clamp(hls.hue, 0, kHueMax) * width / kHueMax,
          spectrum.top + (kHlsMax - std::clamp(hls.sat, 0, kHlsMax)) * height / kHlsMax};
}

// The top row is 240 and the bottom row 0. In a bar 121 high, 30 rows down gives 240 - 30 * 240 /
// 120 = 180, and LuminanceY takes 180 back to row 30.
int LuminanceAt(const RECT& bar, int y) {
  const int height = std::max(1, Height(bar) - 1);
  return kHlsMax - std::clamp<int>(y - bar.top, 0, height) * kHlsMax / height;
}

int LuminanceY(const RECT& bar, int lum) {
  const int height = std::max(1, Height(bar) - 1);
  return bar.top + (kHlsMax - std::clamp(lum, 0, kHlsMax)) * height / kHlsMax;
}

// Reaches 4 pixels above and below the bar so that the pointer fits, 3 pixels either way, at both
// ends of the scale.
RECT LuminancePointerArea(const RECT& bar) {
  return {bar.right, bar.top - kPointerWidth / 2, bar.right + kPointerWidth, bar.bottom + kPointerWidth / 2};
}

void PaintColorDialog(HWND, HDC dc, ColorDialogState& state) {
  PaintBoxes(dc, state.basic, kBasicRows, BasicColors().data(), state.selected_basic);
  PaintBoxes(dc, state.custom_area, kCustomRows, state.custom.data(), state.selected_custom);
  // Folded, the remaining parts lie outside the window, so the spectrum bitmap isn't made until
  // the dialog is first unfolded.
  if (!state.full) return;
  PaintSpectrum(dc, state);
  PaintLuminance(dc, state);
  PaintCurrent(dc, state);
}

}  // namespace platform::user::commdlg
