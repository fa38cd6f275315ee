// Charts drawn on a device context by the engine: each element takes a copy
// of its style from the chart record, is mapped to device space and painted
// by the engine's shape painter; pictograph bars are painted as a temporary
// group of the pictograph's items.
#include "chart/cht_host_draw.h"

#include <platform/gdi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "chart/chart.h"
#include "chart/cht_element_styles.h"
#include "chart/cht_model.h"
#include "chart/cht_replot.h"
#include "chart/cht_symbols.h"
#include "chart/cht_text_draw.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "render/chart_rebuild.h"
#include "render/draw_state.h"
#include "render/outline.h"
#include "render/paint.h"
#include "render/patterns.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "render/shape_item.h"
#include "startup/colors.h"

namespace {

constexpr WORD kShadowFlag = 0x0004;
// The style word's bit for a line width given in chart units.
constexpr SHORT kChartUnitWidth = 0x0002;
constexpr LONG kRectangleKind = 1;
constexpr LONG kEllipseKind = 2;
constexpr LONG kRoundRectKind = 4;
constexpr LONG kPolygonKind = 5;
constexpr LONG kBezierKind = 60;

// Drawing runs on one thread, one chart at a time, as the data mapping does.
chtChart* g_drawing = nullptr;
bool g_slideSet = false;

struct StyleFree {
  void operator()(qxItemStyle* style) const { chtFreeElementStyle(style); }
};
using StylePtr = std::unique_ptr<qxItemStyle, StyleFree>;

struct OutlineFree {
  void operator()(qxShapeOutline* outline) const { gfxFreeOutline(outline); }
};
using OutlinePtr = std::unique_ptr<qxShapeOutline, OutlineFree>;

StylePtr StyleOf(const chtPrimitive* p) {
  return StylePtr(p->style != 0 ? chtGetElementStyle(g_drawing, static_cast<DWORD>(p->style)) : nullptr);
}

// The engine's painters draw on the current DC; this one for the element's time.
class CurrentDC {
 public:
  explicit CurrentDC(HDC dc) : previous_(gfxSetCurrentDC(dc)) { gfxResetDrawState(); }
  ~CurrentDC() {
    gfxResetDrawState();
    gfxSetCurrentDC(previous_);
  }
  CurrentDC(const CurrentDC&) = delete;
  CurrentDC& operator=(const CurrentDC&) = delete;

 private:
  HDC previous_;
};

RECT Ordered(const POINT& a, const POINT& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A length in chart units as device pixels along x.
LONG MapLength(LONG length) {
  const POINT in[2] = {{0, 0}, {length, length}};
  POINT out[2];
  if (chtMapPoints(nullptr, in, out, 2) != CHT_OK) return 0;
  return out[1].x - out[0].x;
}

qxDrawOptions OptionsOf(const qxItemStyle* style, bool shadow) {
  qxDrawOptions options{};
  const gfxStyleFill fill{style->fillPattern, static_cast<SHORT>(style->fileByte), shadow};
  objBuildDrawOptions(style, fill, chtCurrentSlide(), nullptr, &options);
  return options;
}

// Fill and line colours take the element's shade and the slide's scheme.
void ResolveColours(qxItemStyle* style, LONG shade) {
  for (int slot : {0, 1, 2, 3}) {
    const qxColor original = style->colors[slot];
    clrCopyColor(&style->colors[slot], &original, shade);
  }
  if (const qxPage* slide = chtCurrentSlide()) clrResolveStyleColors(style, clrGetScheme(slide));
}

bool InChartUnits(const qxItemStyle* style) { return (style->beforeSixth & kChartUnitWidth) != 0; }

// Both pen sizes become the mapped width; the answer is that width.
LONG UseMappedWidth(qxItemStyle* style) {
  const LONG width = std::max<LONG>(1, std::abs(MapLength(style->groups[1].value)));
  style->groups[1].value = style->groups[2].value = static_cast<SHORT>(std::min<LONG>(width, 0x7FFF));
  return width;
}

void PaintShadow(const qxItemStyle* style, const RECT& rect, LONG kind, qxShapeOutline* outline) {
  if ((style->flags & kShadowFlag) == 0) return;
  const POINT in[2] = {{0, 0}, {style->groups[3].value, style->groups[4].value}};
  POINT out[2];
  if (chtMapPoints(nullptr, in, out, 2) != CHT_OK) return;
  const LONG dx = out[1].x - out[0].x, dy = out[1].y - out[0].y;
  qxItemStyle shadow = *style;
  shadow.groups[3].value = static_cast<SHORT>(dx);
  shadow.groups[4].value = static_cast<SHORT>(dy);
  gfxMakeShadowStyle(&shadow);
  const qxDrawOptions options = OptionsOf(&shadow, true);
  RECT moved = rect;
  OffsetRect(&moved, dx, dy);
  if (outline != nullptr) gfxOffsetOutline(outline, dx, dy);
  gfxPaintModes& paint = gfxPaintState();
  const BOOL was = paint.shadowMode;
  paint.shadowMode = TRUE;
  gfxDrawShapeItem(moved, kind, outline, 0, &shadow, FALSE, &options);
  paint.shadowMode = was;
  if (outline != nullptr) gfxOffsetOutline(outline, -dx, -dy);
}

LONG DrawBox(chtDocument* document, HDC dc, chtPrimitive* p, LONG kind) {
  if (p == nullptr || dc == 0) return CHT_BAD_ARGUMENT;
  StylePtr style = StyleOf(p);
  if (style == nullptr) {
    // An element without a style draws as the chart engine draws it alone.
    if (kind == kEllipseKind) return ::chtDrawEllipse(document, dc, p);
    return kind == kRoundRectKind ? ::chtDrawRoundRect(document, dc, p) : ::chtDrawRect(document, dc, p);
  }
  const POINT corners[2] = {{p->x0, p->y0}, {p->x1, p->y1}};
  POINT mapped[2];
  if (const LONG status = chtMapPoints(nullptr, corners, mapped, 2)) return status;
  RECT rect = Ordered(mapped[0], mapped[1]);
  const CurrentDC current(dc);
  PaintShadow(style.get(), rect, kind, nullptr);
  ResolveColours(style.get(), p->shade);
  if (InChartUnits(style.get())) {
    const LONG half = UseMappedWidth(style.get()) / 2;
    InflateRect(&rect, -half, -half);
  }
  const qxDrawOptions options = OptionsOf(style.get(), false);
  gfxDrawShapeItem(rect, kind, nullptr, 0, style.get(), FALSE, &options);
  return CHT_OK;
}

enum class Space { Data, Layout };

// Point lists: mapped into an outline (one point more when a closed list
// repeats its first), painted as a polygon or a Bezier curve.
LONG DrawPoints(chtDocument* document, HDC dc, chtPrimitive* p, Space space, bool closed, bool shrink,
               chtDrawProc alone) {
  if (p == nullptr || dc == 0) return CHT_BAD_ARGUMENT;
  const int32_t* layout = p->points3D;
  const POINT* data = p->points;
  if (p->count <= 0 || (space == Space::Data ? data == nullptr : layout == nullptr)) return CHT_BAD_ARGUMENT;
  StylePtr style = StyleOf(p);
  if (style == nullptr) return alone(document, dc, p);
  const bool bezier = p->outline != 0;
  const LONG n = p->count + (closed && !bezier ? 1 : 0);
  OutlinePtr outline(gfxNewOutline(n));
  if (outline == nullptr) return CHT_OK;
  const LONG status = space == Space::Data ? chtMapPoints(nullptr, data, outline->points, p->count)
                                           : chtMapBoxPoints(nullptr, layout, outline->points, p->count);
  if (status != CHT_OK) return status;
  if (n > p->count) outline->points[p->count] = outline->points[0];
  outline->count = static_cast<WORD>(std::min<LONG>(n, 0xFFFF));
  gfxShapeBounds(outline.get(), bezier);
  const CurrentDC current(dc);
  const LONG kind = bezier ? kBezierKind : kPolygonKind;
  RECT rect = outline->bounds;
  PaintShadow(style.get(), rect, kind, outline.get());
  ResolveColours(style.get(), p->shade);
  if (InChartUnits(style.get())) {
    const LONG width = UseMappedWidth(style.get());
    if (shrink) InflateRect(&rect, -(width / 2), -(width / 2));
  }
  const qxDrawOptions options = OptionsOf(style.get(), false);
  gfxDrawShapeItem(rect, kind, outline.get(), 0, style.get(), FALSE, &options);
  return CHT_OK;
}

// The device rectangle of a rectangle in chart units.
bool DeviceRect(const RECT& r, RECT* out) {
  const POINT in[2] = {{r.left, r.top}, {r.right, r.bottom}};
  POINT mapped[2];
  if (chtMapPoints(nullptr, in, mapped, 2) != CHT_OK) return false;
  *out = Ordered(mapped[0], mapped[1]);
  return true;
}

}  // namespace

namespace chart_host {

LONG chtDrawRectangle(chtDocument* document, HDC dc, chtPrimitive* p) { return DrawBox(document, dc, p, kRectangleKind); }
LONG chtDrawEllipse(chtDocument* document, HDC dc, chtPrimitive* p) { return DrawBox(document, dc, p, kEllipseKind); }
LONG chtDrawRoundRect(chtDocument* document, HDC dc, chtPrimitive* p) { return DrawBox(document, dc, p, kRoundRectKind); }
LONG chtDrawPolygon(chtDocument* document, HDC dc, chtPrimitive* p) {
  return DrawPoints(document, dc, p, Space::Data, false, false, ::chtDrawPolyline);
}
LONG chtDrawPolygonFrame(chtDocument* document, HDC dc, chtPrimitive* p) {
  return DrawPoints(document, dc, p, Space::Data, true, true, ::chtDrawPolygon);
}
LONG chtDrawDevicePolygon(chtDocument* document, HDC dc, chtPrimitive* p) {
  return DrawPoints(document, dc, p, Space::Layout, false, false, ::chtDrawEdge);
}

LONG chtDrawClippedSegment(chtDocument* document, HDC dc, chtPrimitive* p) {
  if (p == nullptr || dc == 0) return CHT_BAD_ARGUMENT;
  if (p->reference == nullptr) return CHT_OK;
  chtSegmentTest test{};
  std::copy(p->reference, p->reference + 3, test.p);
  std::copy(p->reference + 3, p->reference + 6, test.q);
  test.code = p->viewQuadrant;
  test.compareAll = p->oblique;
  if (!chtSegmentVisible(&test)) return CHT_OK;
  return DrawPoints(document, dc, p, Space::Layout, true, false, ::chtDrawPolygon);
}

LONG chtDrawPictographBar(chtDocument* document, HDC dc, chtPrimitive* p) {
  if (p == nullptr || dc == 0) return CHT_BAD_ARGUMENT;
  if (p->picture == 0 || objPictographOfNumber(p->picture) == nullptr) return DrawBox(document, dc, p, kRectangleKind);
  qxItem* group = chtBuildSymbolItems(p, 0, 0, 0);
  if (group == nullptr) return CHT_OK;
  chtSetMembersPage(group, chtCurrentSlide());
  RECT frame{};
  LONG status = CHT_TOO_SMALL;
  if (DeviceRect(group->frame.reference, &frame)) {
    // The group's own rectangles, in chart units, become device pixels.
    const qxScaleRecord device = gfxMapScaleRecord(group->frame.reference, frame, GetDeviceCaps(dc, LOGPIXELSX),
                                                   GetDeviceCaps(dc, LOGPIXELSY), 0x10000);
    objRescaleItemTo(group, gfxUnmatchedScale(), &device, TRUE, TRUE);
    objRescaleSlideItems(group->groupContents, gfxUnmatchedScale(), &device, TRUE, TRUE);
    const RECT& visible = group->bounds.unscaled;
    const CurrentDC current(dc);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, visible.left, visible.top, visible.right, visible.bottom);
    gfxPaintItem(group);
    RestoreDC(dc, saved);
    status = CHT_OK;
  }
  objFreeItem(group);
  return status;
}

}  // namespace chart_host

extern "C" chtChart* chtSetDrawingChart(chtChart* chart) {
  chtChart* previous = g_drawing;
  if (g_slideSet) {
    gfxSetCurrentSlide(nullptr);
    g_slideSet = false;
  }
  g_drawing = chart;
  const auto* record = chart != nullptr ? static_cast<const qxChart*>(chart->hostRecord) : nullptr;
  qxPage* page = record != nullptr && record->item != nullptr ? record->item->page : nullptr;
  if (page != nullptr && chtCurrentSlide() == nullptr) {
    gfxSetCurrentSlide(page);
    g_slideSet = true;
  }
  return previous;
}

extern "C" void chtPictographExtents(chtDocument*, uint32_t number, int16_t* top, int16_t* scale) {
  SHORT first = 1024, second = 0;
  if (objGetRecordPair(objPictographOfNumber(number), &first, &second) != 0) return;
  if (top != nullptr) *top = static_cast<int16_t>(std::clamp<SHORT>(second, 0, 1024));
  if (scale != nullptr) *scale = static_cast<int16_t>(std::clamp<SHORT>(first, 0, 1024));
}

extern "C" LONG chtShadowMargins(chtChart* chart, uint32_t id, LONG* dx, LONG* dy) {
  LONG offsets[2] = {0, 0};
  if (chtGetElementShadow(chart, id, offsets) == 0) return 0;
  if (dx != nullptr) *dx = offsets[0];
  if (dy != nullptr) *dy = offsets[1];
  return 1;
}

extern "C" BOOL chtInstallHostOperations(chtOperations* ops) {
  if (ops == nullptr) return FALSE;
  // The core keeps element codes as its style handles; the drawing
  // callbacks take their copies from the chart record as they draw.
  ops->selectPattern = nullptr;
  ops->endPrimitive = nullptr;
  ops->drawRect = chart_host::chtDrawRectangle;
  ops->drawRoundRect = chart_host::chtDrawRoundRect;
  ops->drawPolyline = chart_host::chtDrawPolygon;
  ops->drawPolygon = chart_host::chtDrawPolygonFrame;
  ops->drawEllipse = chart_host::chtDrawEllipse;
  ops->drawFace = chart_host::chtDrawClippedSegment;
  ops->drawText = chtDrawChartText;
  ops->drawEdge = chart_host::chtDrawDevicePolygon;
  ops->drawPicture = chart_host::chtDrawPictographBar;
  chtInstallItemCallbacks(ops);
  ops->replot = chtReplotCallback;
  ops->checkPictograph = chtIsChartUsable;
  ops->pictographExtents = chtPictographExtents;
  ops->extraMargins = chtShadowMargins;
  return TRUE;
}
