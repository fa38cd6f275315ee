// Fills: solid colours and gradients painted inside a shape outline.
#pragma once

#include <functional>
#include <vector>

#include "model/records.h"
#include "render/outline.h"

// A gradient: stop colours, optional positions (0..32768), type, subtype
// and a rectangle in thousandths of the filled one.
struct gfxGradient {
  LONG stopCount;
  const qxColor* colors;
  const WORD* positions;
  LONG type;
  LONG subtype;
  RECT perMille;
};

// The gradient a gradient object (data pair) holds, over the pair's own
// buffers; FALSE for a pair without stops.
BOOL gfxGradientOfPair(const qxDataPair& pair, gfxGradient* out);

struct gfxFillSpec {
  LONG printerFlags = 0;
  LONG pictureMode = 0;
  qxMediaResource* picture = nullptr;
  const gfxGradient* gradient = nullptr;
  qxPage* page = nullptr;
  qxItem* fillItem = nullptr;
  BOOL solid = FALSE;
  COLORREF solidColor = 0;
  RECT solidRect{};
  // A memory DC over the same coordinates the masked path may draw into;
  // it also turns halftoning off.
  HDC offscreen = 0;
  // 50 % of the fill colour over the background, by the pattern kind of the mode byte.
  BOOL screened = FALSE;
  qxColor screenColors[2]{};
  BYTE screenMode = 0;
  BOOL background = FALSE;
  // With colors set the call only computes colorCount gradient colours.
  LONG colorCount = 0;
  COLORREF* colors = nullptr;
};

// Picture mode 4 maps the picture onto a four-corner outline; bit 0 makes the
// masked path copy the background first.
constexpr LONG kPictureFourCorners = 4;

constexpr LONG kGradientLinear = 0;
constexpr LONG kGradientCorner = 1;
constexpr LONG kGradientRadial = 2;
constexpr LONG kGradientRectangular = 3;

struct gfxGradientState {
  HDC dc = 0;
  LONG kind = kGradientLinear;
  RECT target{};
  RECT perMille{};
  bool invert = false;
  bool printer = false;
  bool raster = true;
  HPALETTE palette = 0;  // the DC's palette on 256-colour palette DCs
  bool halftone = false;  // palette DCs without an off-screen record: halftone colours
  LONG vector[4]{};  // x0, y0, x1, y1 in percent; vector[0] is the corner of kind 1
  std::vector<COLORREF> stops;
  std::vector<LONG> positions;
};

// Kind, vector and stops of a gradient for a rectangle; degenerate gets bit 0
// (no extent across, or one colour) and bit 1 (no extent down).
void gfxSetupGradient(gfxGradientState& state, const gfxGradient& gradient, const RECT& rect, LONG& degenerate);
// The colour at a position; on palette DCs the nearest halftone colour
// (PALETTERGB) in halftone mode, else the nearest palette index (PALETTEINDEX).
COLORREF gfxGradientColor(const gfxGradientState& state, BOOL reverse, LONG position, LONG total);
// The same as a plain RGB colour on every device.
COLORREF gfxGradientRGB(const gfxGradientState& state, BOOL reverse, LONG position, LONG total);
// A halftone brush in halftone mode, a brush through the palette with one, else a solid brush.
HBRUSH gfxBrushForFill(const gfxGradientState& state, COLORREF colour);
// The strip method on raster devices: the whole rectangle from the colours
// along the gradient, dithered on palette DCs outside halftone mode. FALSE
// when no bitmap could be made.
BOOL gfxDrawGradientStrip(const gfxGradientState& state);
BOOL gfxFillBand(const gfxGradientState& state, const RECT& rect, COLORREF colour);
enum class gfxBandResult { kDone, kNoRegion };
// Calls `band` for the rows of each clip band: 600 rows on printers for
// taller fills, overlapping by a row. A band whose clip region cannot be
// made is tried again at half the height.
void gfxForClipBands(LONG top, LONG bottom, bool printer, const std::function<gfxBandResult(LONG, LONG)>& band);
BOOL gfxFillShape(HDC dc, const RECT& rect, const qxShapeOutline* outline, const gfxFillSpec& fill, BOOL invert);
BOOL gfxSideRect(const RECT& outer, const RECT& inner, RECT* out, LONG side);
void gfxSetColors(const qxColor& line, const qxColor& fill, BYTE mode);
