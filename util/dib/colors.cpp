// The GUI font, colour pens and brushes from a colour and a flag word, and
// conversion between RGB and hue, saturation and luminance.
#include <qndul50/dcutil.h>

#include <platform/core.h>
#include <platform/gdi/device_context.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/text.h>

#include <algorithm>
#include <cstdlib>

// Bound when the window layer provides the system colours.
extern "C" DWORD GetSysColor(int index) __attribute__((weak));

namespace {

// Hue, saturation and luminance all run from 0 to this value, and MulDiv rounds each scaling step
// to the nearest unit.
constexpr LONG kFull = 0xFFFF;

// These five values are taken as real colours. Other values may be looked up as system colour
// indexes, so index 0 is out of reach that way: it means black.
bool StandsForItself(COLORREF c) { return c == 0 || c == 255 || c == 0xFF00 || c == 0xFF0000 || c == 0xFFFFFF; }

// p is a percentage with 50 as the neutral point; 0 gives black and 100 white. A channel of 100
// becomes 50 at p = 25 and 178 at p = 75 (100 + 25 * 155 / 50, rounded).
COLORREF Tint(COLORREF color, int p) {
  const auto channel = [p](int c) { return p >= 50 ? c + MulDiv(p - 50, 255 - c, 50) : MulDiv(p, c, 50); };
  return RGB(channel(GetRValue(color)), channel(GetGValue(color)), channel(GetBValue(color)));
}

COLORREF WithLuminance(COLORREF color, int p) {
  bxHSL hsl;
  bxRGB2HSL(color, &hsl);
  hsl.luminance = MulDiv(p, kFull, 100);
  COLORREF result = 0;
  bxHSL2RGB(&hsl, &result);
  return result;
}

}  // namespace

// With a DC the font stays selected and the result is the font it replaced, for the caller to put
// back. Without one the result is the GUI font itself, and a display DC is created only if a
// height is wanted.
extern "C" HFONT uiGuiFont(HDC dc, LONG* textHeight) {
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HFONT result = font;
  if (dc) result = static_cast<HFONT>(SelectObject(dc, font));
  if (textHeight) {
    const HDC measured = dc ? dc : CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    TEXTMETRICA metrics{};
    *textHeight = GetTextMetricsA(measured, &metrics) ? std::abs(metrics.tmHeight) : 0;
    if (!dc) DeleteDC(measured);
  }
  return result;
}

// Requests are settled in order: tint and luminance return before the DC is touched, text and
// background return before any pen or brush is made.
extern "C" DWORD uiSetColor(uiColorRequest request) {
  WORD flags = request.flags;
  COLORREF color = request.color;
  const int p = std::min(flags & 0xFF, 100);
  if (flags & UISC_TINT) return Tint(color, p);
  if (flags & UISC_LUMINANCE) return WithLuminance(color, p);
  if (!(flags & (UISC_BLACK | UISC_PLAIN)) && !StandsForItself(color)) {
    if (color == UISC_VALUE_NONE) flags |= UISC_NONE;
    else if (color == UISC_VALUE_BLACK) flags |= UISC_BLACK;
    else color = GetSysColor ? GetSysColor(static_cast<int>(color)) : color;
  }
  if (flags & UISC_BLACK) color = RGB(0, 0, 0);
  if (flags & (UISC_TEXT | UISC_BACK)) {
    if (request.dc) {
      if (flags & UISC_TEXT) SetTextColor(request.dc, color);
      // The black flag turns the text black but the background white, so asking for both gives
      // black on white.
      if (flags & UISC_BACK) SetBkColor(request.dc, (flags & UISC_BLACK) ? RGB(255, 255, 255) : color);
    }
    return color;
  }
  DWORD object = color;
  if (flags & UISC_PEN) {
    if (flags & UISC_BLACK) object = GetStockObject(BLACK_PEN);
    else if (flags & UISC_NONE) object = GetStockObject(NULL_PEN);
    else object = CreatePen(PS_SOLID, (flags & UISC_WIDE) ? 2 : 1, color);
  } else if (flags & UISC_BRUSH) {
    if (flags & (UISC_BLACK | UISC_NONE)) object = GetStockObject(NULL_BRUSH);
    else object = CreateSolidBrush(color);
  }
  if ((flags & (UISC_PEN | UISC_BRUSH)) && request.dc) {
    // The pen or brush that leaves the DC is deleted, so its handle must not be used afterwards.
    const HGDIOBJ previous = SelectObject(request.dc, object);
    if (previous) DeleteObject(previous);
  }
  return (flags & UISC_COLOR) ? color : object;
}

extern "C" void bxRGB2HSL(COLORREF color, bxHSL* hsl) {
  if (!hsl) return;
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  const int m = std::min({r, g, b}), M = std::max({r, g, b});
  hsl->luminance = MulDiv(m + M, kFull, 510);
  if (m == M) {
    hsl->hue = hsl->saturation = 0;
    return;
  }
  const int d = M - m;
  // Greys have already returned, so neither divisor can be zero.
  hsl->saturation = hsl->luminance <= 0x7FFF ? MulDiv(d, kFull, m + M) : MulDiv(d, kFull, 510 - m - M);
  // Each sextant of the colour circle is d wide. Pure green gives 2 * 255 = 510, hence hue 510 *
  // 65535 / 1530 = 21845.
  const int numerator = r == M ? g - b : g == M ? 2 * d + b - r : 4 * d + r - g;
  hsl->hue = MulDiv(numerator, kFull, 6 * d);
  if (hsl->hue < 0) hsl->hue += kFull;
}

extern "C" void bxHSL2RGB(const bxHSL* hsl, COLORREF* color) {
  if (!hsl || !color) return;
  const LONG L = std::min(hsl->luminance, kFull), S = hsl->saturation;
  const LONG q = L <= 0x7FFF ? MulDiv(L, S + kFull, kFull) : L + S - MulDiv(L, S, kFull);
  // Leaving here for black also keeps q from being a zero divisor below.
  if (q <= 0) {
    *color = RGB(0, 0, 0);
    return;
  }
  const LONG p = 2 * L - q;
  const LONG w = MulDiv(q, MulDiv(q - p, kFull, q), kFull);
  // Stopping one short of the full circle keeps the sextant number within 0 to 5.
  const LONG hue = std::clamp<LONG>(hsl->hue, 0, kFull - 1);
  const LONG h6 = hue * 6;
  const LONG f = MulDiv(w, h6 % kFull, kFull);
  LONG rgb[3];
  switch (h6 / kFull) {
    case 0: rgb[0] = q, rgb[1] = p + f, rgb[2] = p; break;
    case 1: rgb[0] = q - f, rgb[1] = q, rgb[2] = p; break;
    case 2: rgb[0] = p, rgb[1] = q, rgb[2] = p + f; break;
    case 3: rgb[0] = p, rgb[1] = q - f, rgb[2] = q; break;
    case 4: rgb[0] = p + f, rgb[1] = p, rgb[2] = q; break;
    default: rgb[0] = q, rgb[1] = p, rgb[2] = q - f; break;
  }
  const auto channel = [](LONG v) { return static_cast<BYTE>(std::clamp(MulDiv(v, 255, kFull), 0, 255)); };
  *color = RGB(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}
