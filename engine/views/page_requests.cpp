/*
 * Paints a page into a view and answers point and marquee hit tests against the same item
 * geometry. Both exported entries check their arguments, work out the page's zoom once per page,
 * and hold a vwDeviceScale while they read items, so item rectangles are page-relative pixels
 * during the work. Painting sends the collected items through PaintItemStep, which draws them or
 * hands their rectangles to the host's callback, depending on the request's mode. Hit testing
 * lists candidates from front to back and lets Hits narrow them from area to pixels. The
 * presentation's scale, the current DC and the global paint modes are borrowed for the duration,
 * so they have to be put back in the order shown.
 */
#include "views/page_requests.h"

#include <platform/afx/wnd.h>
#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <vector>

#include "library/module_table.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "objects/object_list.h"
#include "render/draw_state.h"
#include "render/item_collect.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/paint.h"
#include "render/print_state.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "views/point_editing.h"
#include "views/view_ports.h"
#include "render/picture_paint.h"

namespace {

// Pixels added around an item's area before it is tested or invalidated. It exceeds the 4 pixels
// that a handle square reaches past its point.
constexpr LONG kGrow = 6;
constexpr LONG kHandleHalf = 3;

// The page's own setup wins over the presentation's. The result is null when the page has neither,
// so callers carry a fallback.
qxPageSetup* PageSetupOf(qxPage* page) {
  if (page->pageSetup != nullptr) return page->pageSetup;
  return page->presentation != nullptr ? &page->presentation->pageSetup : nullptr;
}

// A page outside any presentation is measured with the screen's scale record.
const qxScaleRecord* BaseRecord(const qxPage* page) {
  return page->presentation != nullptr ? &page->presentation->scale : gfxScreenScale();
}

// Orders the edges of a flipped rectangle: {10, 0, 4, 5} becomes {4, 0, 10, 5}. The width, overlap
// and containment tests below rely on left <= right and top <= bottom.
RECT Normalised(const RECT& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

// The comparisons are strict because right and bottom are exclusive: {0, 0, 10, 10} and {10, 0,
// 20, 10} share an edge but do not meet.
bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Grown(RECT r, LONG by) {
  r.left -= by;
  r.top -= by;
  r.right += by;
  r.bottom += by;
  return r;
}

RECT Moved(RECT r, LONG dx, LONG dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
  return r;
}

// The item's bounds grown by everything it draws outside them.
RECT DrawnArea(const qxItem* item) {
  // Ordered before and after, because the extent call works on the rectangle in place and callers
  // compare its edges.
  RECT area = Normalised(item->bounds.unscaled);
  gfxItemExtentInRect(item, &area);
  return Normalised(area);
}

// The area grown by the paths its entry and exit transitions move it along.
RECT WithPaths(const qxItem* item, RECT area) {
  // An effect adds its path only if one of the path bits in 0x600 is set and its first outline
  // holds points; otherwise the area stays as it was.
  for (const qxFillRecord* effect : {&item->entry, &item->exit}) {
    const auto* path = static_cast<const qxShapeOutline*>(effect->outlines[0]);
    if ((effect->flags & 0x600) == 0 || path == nullptr || path->count == 0) continue;
    const RECT bounds = Normalised(path->bounds);
    UnionRect(&area, &area, &bounds);
  }
  return area;
}

// Climbs the parent chain and returns the item itself when it has no parent. Hit testing uses it
// to report the outermost group instead of a member.
qxItem* TopLevel(qxItem* item) {
  while (item->parent != nullptr) item = item->parent;
  return item;
}

// The kind sits in the low byte of the type; the upper bits are masked off before comparing.
bool IsGroup(const qxItem* item) {
  const BYTE kind = item->type & 0xFF;
  return kind == item_kind::kGroup || kind == item_kind::kGroup2;
}

bool IsPlaceholder(const qxItem* item) { return item->placeholderKind != 0; }

// The anchor a curve's control point belongs to.
LONG AnchorIndex(LONG index) { return index % 3 == 1 ? index - 1 : index + 1; }

// The page items' handle squares, or the area they may cover, go to the host's callback.
void Invalidate(const qxPaintRequest& request, RECT rect) {
  // The callback is optional. Items are measured from the page's corner and the host's window is
  // not, so with pageRect starting at (100, 50) a square at (10, 10) is reported at (110, 60).
  if (request.invalidate == nullptr) return;
  rect = Moved(rect, request.pageRect.left, request.pageRect.top);
  request.invalidate(request.hostWindow, &rect, 0);
}

// The extra 1 makes up for the exclusive right and bottom edges: the point (10, 10) gives {7, 7,
// 14, 14}, which is 7 pixels wide with the point in the middle.
RECT HandleSquare(POINT p) {
  return {p.x - kHandleHalf, p.y - kHandleHalf, p.x + kHandleHalf + 1, p.y + kHandleHalf + 1};
}

// Eight white squares in XOR mode that invert what lies below them; with
// style flag 0x20 the brush is black and the squares hollow.
void DrawHandles(HDC dc, const qxItem* item) {
  const bool hollow = item->style != nullptr && (item->style->flags & 0x20) != 0;
  const HPEN pen = static_cast<HPEN>(GetStockObject(WHITE_PEN));
  // XOR with black leaves the destination unchanged, so with the black brush just the white
  // outline shows.
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(hollow ? BLACK_BRUSH : WHITE_BRUSH));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  const int oldRop = SetROP2(dc, R2_XORPEN);
  for (const POINT& p : vwHandlePoints(item)) {
    // On a line six of the eight points hold kHitPoint and get no square.
    if (p.x == kHitPoint) continue;
    const RECT r = HandleSquare(p);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
  SetROP2(dc, oldRop);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

// Bars 3 pixels thick on the frame's edges between the handles, ANDed with
// a 25 percent grey pattern.
std::vector<RECT> FrameBars(const qxItem* item) {
  const std::array<POINT, 8> h = vwHandlePoints(item);
  std::vector<RECT> bars;
  // Pairs each handle with the next one clockwise; the modulo joins the last handle back to the
  // first.
  for (int i = 0; i < 8; ++i) {
    const POINT a = h[i];
    const POINT b = h[(i + 1) % 8];
    // A line's two real handles are four places apart, so no neighbouring pair is complete and it
    // gets no bars.
    if (a.x == kHitPoint || b.x == kHitPoint) continue;
    if (a.y == b.y) {
      // The bar starts just past one square and stops at the next: handles at x 10 and 50 on y 20
      // give {14, 19, 47, 22}, between squares that cover 7 to 13 and 47 to 53.
      bars.push_back({std::min(a.x, b.x) + kHandleHalf + 1, a.y - 1, std::max(a.x, b.x) - kHandleHalf, a.y + 2});
    } else {
      bars.push_back({a.x - 1, std::min(a.y, b.y) + kHandleHalf + 1, a.x + 2, std::max(a.y, b.y) - kHandleHalf});
    }
  }
  return bars;
}

void DrawFrameBars(HDC dc, const qxItem* item) {
  // CreateBitmap expects the rows of a monochrome bitmap padded to a WORD, hence one WORD for each
  // 8-pixel row.
  static const WORD kQuarterGrey[8] = {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD};
  const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kQuarterGrey);
  const HBRUSH brush = CreatePatternBrush(pattern);
  const HGDIOBJ old = SelectObject(dc, brush);
  // A monochrome pattern brush takes its two colours from the DC's text and background colours.
  // Black and white make the AND darken the black pattern pixels and leave the picture alone under
  // the white ones.
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  for (const RECT& r : FrameBars(item)) PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0x00A000C9);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  // The brush has to leave the DC before it is deleted, since GDI does not delete a selected
  // object.
  SelectObject(dc, old);
  DeleteObject(brush);
  DeleteObject(pattern);
}

// What the steps of one PaintOne call share. The request is held by reference because PaintOne
// changes its marks fields between the two passes and PaintItemStep reads them afresh.
struct PaintPass {
  qxPaintRequest& request;
  qxPage* page;
  qxSelectionList* selection;
  qxItem* alone;  // the item asked for by itself, or null for the page
  HDC dc;
  bool pathEdit;  // the port edits its items' entry paths
};

// Squares mark ordinary anchors, the diamond the first anchor of an entry path, and circles the
// control points of a curve.
enum class MarkShape { kSquare, kDiamond, kCircle };

struct PointMark {
  RECT rect;
  MarkShape shape;
  COLORREF colour;
  POINT anchor;  // a control point's line runs to its anchor; kHitPoint none
};

// A COLORREF keeps blue in its high colour byte and red in the low one, so 0xFF0000 is blue.
constexpr COLORREF kMarkBlue = 0xFF0000;
constexpr COLORREF kMarkRed = 0x0000FF;

// The marks of the points of the item's outline (or, in path-edit mode, of
// its entry path) and the path's own line, mapped onto the frame or the page.
std::vector<PointMark> PointMarks(const qxItem* item, const PaintPass& pass, std::vector<POINT>* pathLine) {
  std::vector<PointMark> marks;
  const qxShapeOutline* outline = nullptr;
  bool curve = false;
  RECT from{};
  RECT to{};
  if (pass.pathEdit) {
    // Without a path flag or a stored path there is nothing to mark, and the item gets just its
    // handles.
    if ((item->entry.flags & 0x600) == 0 || item->entry.outlines[0] == nullptr) return marks;
    outline = static_cast<const qxShapeOutline*>(item->entry.outlines[0]);
    curve = (item->entry.flags & 0x400) != 0;
    const qxPageSetup* setup = PageSetupOf(pass.page);
    // Path points are stated in page coordinates, so the whole page maps onto the view's page
    // area. An item's own outline maps from its bounds onto its frame instead.
    from = setup != nullptr ? setup->unscaled : outline->bounds;
    to = pass.request.pageArea;
  } else {
    outline = static_cast<const qxShapeOutline*>(item->outlines[0]);
    // The point outline comes before the curve, the same choice EditedOutline makes, so the marks
    // shown belong to the outline that dragging edits.
    if (outline == nullptr) {
      outline = static_cast<const qxShapeOutline*>(item->outlines[1]);
      curve = true;
    }
    if (outline == nullptr) return marks;
    from = outline->bounds;
    to = item->frame.unscaled;
  }
  auto map = [&](POINT p) {
    // The divisor is kept at 1 or more because an outline may be flat and MulDiv returns -1 for a
    // zero divisor. With a source of 0 to 200 and a target of 10 to 110, x 50 maps to 10 + 50 *
    // 100 / 200 = 35.
    const LONG w = std::max<LONG>(1, from.right - from.left);
    const LONG h = std::max<LONG>(1, from.bottom - from.top);
    return POINT{to.left + MulDiv(p.x - from.left, to.right - to.left, w),
                 to.top + MulDiv(p.y - from.top, to.bottom - to.top, h)};
  };
  const bool white = item->style != nullptr && (item->style->flags & 0x20) != 0;
  LONG n = outline->count;
  const bool closed = n > 1 && outline->points[0].x == outline->points[n - 1].x &&
                      outline->points[0].y == outline->points[n - 1].y;
  // A closed polyline stores its first point again at the end; leaving out the repeat gives that
  // corner one mark instead of two.
  if (closed && !curve) --n;
  // vwCurrentPoint counts from 1 and gives 0 for none, so this is the point's index, or -1.
  const LONG current = vwCurrentPoint(item) - 1;
  LONG anchors = 0;
  for (LONG i = 0; i < n; ++i) {
    const POINT p = map(outline->points[i]);
    if (pathLine != nullptr && pass.pathEdit) pathLine->push_back(p);
    const bool anchor = !curve || i % 3 == 0;
    // Control points appear just beside the current anchor: with anchor 3 current, points 2 and 4
    // are shown. With none current the value is -1, whose only neighbour in range is index 0, an
    // anchor, so no control point is shown.
    if (!anchor && std::abs(i - current) != 1) continue;
    PointMark mark{HandleSquare(p), MarkShape::kSquare, kMarkBlue, {kHitPoint, kHitPoint}};
    if (anchor) {
      // Anchors are counted apart from i because on a curve they lie three indices apart. The
      // first two of a path are red, which shows the direction it runs in.
      if (pass.pathEdit && anchors == 0) mark.shape = MarkShape::kDiamond;
      if (pass.pathEdit && anchors < 2) mark.colour = kMarkRed;
      ++anchors;
    } else {
      mark.shape = MarkShape::kCircle;
      // A control point is tied to the anchor it adjoins: index 1 to anchor 0, index 2 to anchor
      // 3.
      mark.anchor = map(outline->points[AnchorIndex(i)]);
    }
    // Style flag 0x20 overrides both colours, the red of a path's first anchors included.
    if (white) mark.colour = RGB(255, 255, 255);
    marks.push_back(mark);
  }
  return marks;
}

// Each mark filled without a pen, then outlined white in XOR mode.
void DrawPointMarks(HDC dc, const std::vector<PointMark>& marks, const std::vector<POINT>& pathLine) {
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const int oldRop = SetROP2(dc, R2_XORPEN);
  if (pathLine.size() > 1) Polyline(dc, pathLine.data(), static_cast<int>(pathLine.size()));
  for (const PointMark& m : marks) {
    const LONG cx = (m.rect.left + m.rect.right) / 2;
    const LONG cy = (m.rect.top + m.rect.bottom) / 2;
    const POINT diamond[4] = {{cx, m.rect.top}, {m.rect.right, cy}, {cx, m.rect.bottom}, {m.rect.left, cy}};
    // The connecting line is drawn before the mark's fill, so the fill covers the end that lies
    // under the mark.
    if (m.anchor.x != kHitPoint) {
      MoveToEx(dc, cx, cy, nullptr);
      LineTo(dc, m.anchor.x, m.anchor.y);
    }
    const HBRUSH fill = CreateSolidBrush(m.colour);
    // The fill needs copy mode to show its true colour; under XOR it would mix with the picture
    // below.
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, fill);
    switch (m.shape) {
      case MarkShape::kSquare: FillRect(dc, &m.rect, fill); break;
      case MarkShape::kDiamond: Polygon(dc, diamond, 4); break;
      case MarkShape::kCircle: Ellipse(dc, m.rect.left, m.rect.top, m.rect.right, m.rect.bottom); break;
    }
    // Puts back the empty brush, white pen and XOR mode for the outline and for the next mark's
    // line. It also takes the fill brush out of the DC, which has to happen before the brush is
    // deleted.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SetROP2(dc, R2_XORPEN);
    switch (m.shape) {
      case MarkShape::kSquare: Rectangle(dc, m.rect.left, m.rect.top, m.rect.right, m.rect.bottom); break;
      case MarkShape::kDiamond: Polygon(dc, diamond, 4); break;
      case MarkShape::kCircle: Ellipse(dc, m.rect.left, m.rect.top, m.rect.right, m.rect.bottom); break;
    }
    DeleteObject(fill);
  }
  SetROP2(dc, oldRop);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

// One item of a pass: painted in the items pass, its marks in the marks pass,
// or its areas handed to the host's callback.
void PaintItemStep(const PaintPass& pass, qxItem* item) {
  if (!vwIsItemVisible(item)) return;
  qxPaintRequest& request = pass.request;
  // Mode 0 draws; any other mode reports areas to the host.
  const bool draw = request.mode == 0;
  const bool selected = request.marks != 0 && vwIsInSelection(pass.selection, reinterpret_cast<qxObject*>(item));
  // The tested area takes in both transition paths and a margin, so an item just outside the
  // update area is still painted when something it draws may reach in.
  const RECT area = Grown(WithPaths(item, DrawnArea(item)), kGrow);
  if (draw || request.marksPass != 0) {
    // Without clipping the area is tested against itself, so the item passes.
    const RECT test = request.clip != 0 ? request.updateArea : area;
    if (request.marksPass == 0 && (IsEmpty(area) || Meets(area, test)) &&
        (item->parent == nullptr || item == pass.alone)) {
      gfxPaintItem(item);
    }
    // Unselected items end here in both passes, and selected ones wait for the marks pass.
    if (!selected || request.marksPass == 0) return;
    const bool single = pass.selection->entries.size() == 1;
    // A text item gets frame bars when it is the whole selection; a placeholder gets them however
    // many items are selected.
    const bool framed = (single && (item->type & 0xFF) == item_kind::kText) || IsPlaceholder(item);
    std::vector<POINT> pathLine;
    const std::vector<PointMark> marks = PointMarks(item, pass, &pathLine);
    if (draw) {
      if (framed) DrawFrameBars(pass.dc, item);
      DrawHandles(pass.dc, item);
      DrawPointMarks(pass.dc, marks, pathLine);
      return;
    }
    // Reports the same bars, marks, path line and handles that drawing would touch, so the host
    // repaints those pieces and not the whole item.
    if (framed) {
      for (const RECT& bar : FrameBars(item)) Invalidate(request, bar);
    }
    for (const PointMark& m : marks) Invalidate(request, m.rect);
    // Each segment is reported by itself, since one box around a long bent path would invalidate
    // much of the page. From (10, 10) to (30, 10) the segment is {10, 10, 31, 11}, grown to {8, 8,
    // 33, 13} for the pen.
    for (size_t i = 1; i < pathLine.size(); ++i) {
      const RECT segment{std::min(pathLine[i - 1].x, pathLine[i].x), std::min(pathLine[i - 1].y, pathLine[i].y),
                         std::max(pathLine[i - 1].x, pathLine[i].x) + 1, std::max(pathLine[i - 1].y, pathLine[i].y) + 1};
      Invalidate(request, Grown(segment, 2));
    }
    for (const POINT& p : vwHandlePoints(item)) {
      if (p.x != kHitPoint) Invalidate(request, HandleSquare(p));
    }
    return;
  }
  // The whole area the item may cover: its frame with its point marks (both
  // already at the view's scale), extended by what it draws outside them and
  // by its paths, grown.
  RECT covered = Normalised(item->frame.unscaled);
  for (const PointMark& m : PointMarks(item, pass, nullptr)) UnionRect(&covered, &covered, &m.rect);
  gfxItemExtentInRect(item, &covered);
  Invalidate(request, Grown(WithPaths(item, Normalised(covered)), kGrow));
}

// Whether the page's background item covers the page, so no fill is needed.
bool BackgroundCovers(qxItem* first, qxPage* page, HDC dc) {
  if (first == nullptr || first != objSlideBackgroundItem(page)) return false;
  qxMediaResource* picture = first->style != nullptr ? first->style->picture : nullptr;
  if (picture == nullptr) return true;
  // A background with a picture counts as cover when the media can be had for this DC and the item
  // is visible; otherwise the plain fill is painted first.
  return flbMediaForDC(picture, dc) != 0 && vwIsItemVisible(first);
}

void FillBackground(const qxPaintRequest& request, HDC dc) {
  RECT area = request.pageArea;
  // When the update area misses the page the intersection is empty and nothing is filled.
  if (request.clip != 0 && !IntersectRect(&area, &area, &request.updateArea)) return;
  const DWORD c = request.backgroundColor;
  // Rebuilds the colour from its three low bytes, which drops the top byte; in a COLORREF that
  // byte selects palette modes.
  const HBRUSH brush = CreateSolidBrush(RGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

void Prepare(qxPaintRequest& request, qxPage* page) {
  // The derived fields are kept while the page stays the same, so a list of items on one page
  // computes them once. A host that changes pageRect or updateRect for the same page has to clear
  // prepared for the change to count.
  if (request.prepared != 0 && request.page == reinterpret_cast<qxObject*>(page)) return;
  const RECT& r = request.pageRect;
  request.pageArea = {0, 0, r.right - r.left, r.bottom - r.top};
  request.updateArea = Moved(request.updateRect, -r.left, -r.top);
  const qxPageSetup* setup = PageSetupOf(page);
  const RECT stored = setup != nullptr ? Normalised(setup->unscaled) : RECT{0, 0, 1, 1};
  // Zoom is a fixed-point factor in which 0x10000 means one pixel per stored unit. A page 5760
  // units wide shown 960 pixels wide gives 960 * 65536 / 5760, rounded to 10923.
  request.zoomX = MulDiv(r.right - r.left, 0x10000, std::max<LONG>(1, stored.right - stored.left));
  request.zoomY = MulDiv(r.bottom - r.top, 0x10000, std::max<LONG>(1, stored.bottom - stored.top));
  request.pageUnits = setup != nullptr ? setup->reference : RECT{};
  // Turns update pixels back into stored units by dividing by the zoom: at 10923, pixel 480
  // becomes 2880. The lower limit of 1 covers a page rectangle of no size, whose zoom is 0.
  request.updateUnits = {MulDiv(request.updateArea.left, 0x10000, std::max<LONG>(1, request.zoomX)),
                         MulDiv(request.updateArea.top, 0x10000, std::max<LONG>(1, request.zoomY)),
                         MulDiv(request.updateArea.right, 0x10000, std::max<LONG>(1, request.zoomX)),
                         MulDiv(request.updateArea.bottom, 0x10000, std::max<LONG>(1, request.zoomY))};
  request.page = reinterpret_cast<qxObject*>(page);
  request.prepared = 1;
}

LONG PaintOne(qxObject* port, qxObject* object, qxPaintRequest& request) {
  const DWORD type = TypeOf(object);
  qxItem* alone = nullptr;
  qxPage* page = nullptr;
  if (IsItemType(type)) {
    alone = reinterpret_cast<qxItem*>(object);
    page = alone->page;
    // An item can be painted only through its page, which supplies the scale and the item list.
    if (page == nullptr) return qxNoContainer;
  } else if (IsPageType(type)) {
    page = reinterpret_cast<qxPage*>(object);
  } else {
    return qxWrongType;
  }
  // Such a page is left untouched and reported as success, so a list carries on with its next
  // member.
  if (objSlideShow(page) != nullptr) return qxOK;
  Prepare(request, page);
  // Looked up for every paint: the port's lists go when it leaves its presentation.
  request.selection = vwGetSelectionList(port, reinterpret_cast<qxObject*>(page), 0);
  const bool draw = request.mode == 0;
  HDC dc = draw && request.dcObject != nullptr ? request.dcObject->dc : 0;
  // Tested before any DC or global state changes, so this return has nothing to restore.
  if (draw && dc == 0) return qxBadArgument;
  POINT oldOrigin{};
  HDC oldDC = 0;
  HPALETTE oldPalette = 0;
  if (draw) {
    // Moves the origin to the page's corner, which lets all painters below work in page-relative
    // pixels.
    SetViewportOrgEx(dc, request.pageRect.left, request.pageRect.top, &oldOrigin);
    oldDC = gfxSetCurrentDC(dc);
    if (engState().enginePalette != 0) oldPalette = SelectPalette(dc, engState().enginePalette, TRUE);
  }
  // Undoes the changes in reverse order. In report mode nothing was changed, so it does nothing.
  auto restore = [&] {
    if (!draw) return;
    if (oldPalette != 0) SelectPalette(dc, oldPalette, TRUE);
    gfxSetCurrentDC(oldDC);
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
  };
  LONG count = 0;
  // The array ends with a null entry, which the loop below uses instead of the count. It is freed
  // after the passes.
  qxItem** items = objCollectSlideItems(page, &count, 0x68 | kCollectNoChartMembers);
  if (items == nullptr) {
    restore();
    return qxOutOfMemory;
  }
  // Raising the painting thread's priority has no counterpart here: the
  // paint runs at the thread's own priority.
  {
    // The inner block ends the scale's life, returning the items to document units before the
    // array is freed and the DC is handed back. When reporting there is no request DC, so the
    // global one supplies the resolution.
    vwDeviceScale scale(page, request.pageArea, dc != 0 ? dc : gfxState().dc);
    // The item painters see the view's page area for the duration.
    gfxPaintModes& modes = gfxPaintState();
    const BOOL overridden = modes.pageRectOverride;
    const RECT publishedArea = modes.pageRect;
    modes.pageRectOverride = TRUE;
    modes.pageRect = request.pageArea;
    const qxViewPort* viewPort = vwAsViewPort(port);
    const PaintPass pass{request, page, static_cast<qxSelectionList*>(request.selection), alone, dc,
                         viewPort != nullptr && viewPort->pathEditMode != 0};
    // Drawing overwrites both fields for its passes, while reporting takes the host's values as
    // they are; either way the host finds them unchanged afterwards.
    const LONG hostMarksPass = request.marksPass;
    const LONG hostMarks = request.marks;
    const int passes = draw ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
      // Pass 0 paints the items with marks off and pass 1 draws the marks alone, so handles lie
      // above every item and not just above their own.
      if (draw) request.marksPass = request.marks = p;
      // The fill belongs to the first pass of a whole page. An item painted by itself leaves its
      // surroundings alone.
      if (draw && p == 0 && alone == nullptr && request.noBackground == 0 && !BackgroundCovers(items[0], page, dc)) {
        FillBackground(request, dc);
      }
      for (LONG i = 0; items[i] != nullptr; ++i) {
        qxItem* item = items[i];
        if (alone != nullptr && item != alone) continue;
        // A background item is stretched over the view's page area for this step. Both rectangles
        // are saved whole and put back at once, since the item itself is changed.
        if (objIsBackgroundItem(item) || (i == 0 && item == objSlideBackgroundItem(page))) {
          const qxScaledRect frame = item->frame;
          const qxScaledRect bounds = item->bounds;
          item->frame.unscaled = item->bounds.unscaled = request.pageArea;
          PaintItemStep(pass, item);
          item->frame = frame;
          item->bounds = bounds;
        } else {
          PaintItemStep(pass, item);
        }
      }
    }
    request.marksPass = hostMarksPass;
    request.marks = hostMarks;
    modes.pageRectOverride = overridden;
    modes.pageRect = publishedArea;
  }
  bxDisposPtr(items);
  restore();
  // UpdateWindow makes the window repaint the reported areas straight away instead of when its
  // message queue runs empty.
  if (request.highlight != nullptr && !draw && request.hostWindow != nullptr) {
    UpdateWindow(static_cast<CWnd*>(request.hostWindow)->m_hWnd);
  }
  return qxOK;
}

}  // namespace

// Puts each handle where the item's drawing ends and not on the bare frame. Painting, frame bars
// and invalidation share this result, so they agree on where the squares are.
std::array<POINT, 8> vwHandlePoints(const qxItem* item) {
  RECT r = Normalised(item->frame.unscaled);
  gfxItemExtentInRect(item, &r);
  r = Normalised(r);
  const LONG cx = (r.left + r.right) / 2;
  const LONG cy = (r.top + r.bottom) / 2;
  std::array<POINT, 8> points{{{r.left, r.top},
                               {cx, r.top},
                               {r.right, r.top},
                               {r.right, cy},
                               {r.right, r.bottom},
                               {cx, r.bottom},
                               {r.left, r.bottom},
                               {r.left, cy}}};
  if ((item->type & 0xFF) == 3) {
    // A line's direction code 1 or 2 runs it between the other two corners.
    const BYTE direction = item->boundsFlags & 3;
    const bool rising = direction == 1 || direction == 2;
    for (int i = 0; i < 8; ++i) {
      // Falling lines keep points 0 and 4, rising ones 2 and 6. In {0, 0, 100, 50} that is (0, 0)
      // and (100, 50), or (100, 0) and (0, 50).
      if (rising ? (i != 2 && i != 6) : (i != 0 && i != 4)) points[i] = {kHitPoint, kHitPoint};
    }
  }
  return points;
}

vwDeviceScale::vwDeviceScale(qxPage* page, const RECT& area, HDC dc)
    : page_(page), sharedSetup_(page->pageSetup), sharedKind_(page->pageSetupKind) {
  // Kind 0 is a setup the page shares, so the page gets a copy of its own before anything is
  // rescaled. The shared pointer and kind were saved above for the destructor.
  ownedCopy_ = page->pageSetupKind == 0;
  if (ownedCopy_ && !objOwnPageRect(page)) {
    // With both flags false the destructor leaves the page alone; ok() reports the failure.
    ownedCopy_ = false;
    return;
  }
  base_ = *BaseRecord(page);
  device_ = base_;
  if (qxPageSetup* setup = PageSetupOf(page)) {
    gfxRescaleScaledRect(setup, &base_, &base_, FALSE);
    // The resolution comes from the target DC when there is one, else from the engine's screen
    // values.
    const LONG dpiX = dc != 0 ? GetDeviceCaps(dc, LOGPIXELSX) : engState().screenDpiX;
    const LONG dpiY = dc != 0 ? GetDeviceCaps(dc, LOGPIXELSY) : engState().screenDpiY;
    device_ = gfxMapScaleRecord(setup->reference, area, dpiX, dpiY, 0x10000);
  }
  objRescaleSlideItems(page, &base_, &device_, FALSE, TRUE);
  if (qxPresentation* p = page->presentation) {
    // Whoever reads the presentation's scale meanwhile gets the device record. A second instance
    // on the same presentation would take that as its base, so nested instances have to end in
    // reverse order.
    documentScale_ = p->scale;
    p->scale = device_;
  }
  ok_ = true;
}

// Puts the document scale back, returns the items from device to base scale while the page still
// has its own setup, and last frees that copy and reattaches the shared one.
vwDeviceScale::~vwDeviceScale() {
  if (ok_) {
    if (qxPresentation* p = page_->presentation) p->scale = documentScale_;
    objRescaleSlideItems(page_, &device_, &base_, TRUE, TRUE);
  }
  if (ownedCopy_) {
    bxDisposPtr(page_->pageSetup);
    page_->pageSetup = sharedSetup_;
    page_->pageSetupKind = sharedKind_;
  }
}

extern "C" LONG qxPaintView(qxObject* viewPort, qxObject* object, qxPaintRequest* request) {
  if (LONG status = engEntryStatus()) return status;
  if (viewPort == nullptr || object == nullptr || request == nullptr) return qxBadArgument;
  // While a page is being printed the view is not painted: a draw request gets its area filled
  // with the window colour, other modes do nothing, and both succeed.
  if (gfxPrintingPage()) {
    if (request->mode == 0 && request->dcObject != nullptr && request->dcObject->dc != 0) {
      const RECT area = request->clip != 0 ? request->updateRect : request->pageRect;
      FillRect(request->dcObject->dc, &area, GetSysColorBrush(COLOR_WINDOW));
    }
    return qxOK;
  }
  if (TypeOf(object) != type_code::kObjectList) return PaintOne(viewPort, object, *request);
  // List members share one request, and the first failure ends the loop with the earlier members
  // already painted.
  for (qxObject* member : objListMembers(object)) {
    if (LONG status = PaintOne(viewPort, member, *request)) return status;
  }
  return qxOK;
}

namespace {

// Kinds that count as hit anywhere in their area.
bool HitAnywhere(const qxItem* item) {
  switch (item->type & 0xFF) {
    case 7: case 8: case 14: case 15: case 16: case 34: case 61: case 64: case 65: case 66: case 67: case 68:
    case 69: return true;
    case item_kind::kPicture: {
      const qxMediaResource* picture = item->style != nullptr ? item->style->picture : nullptr;
      // A picture item without media is hit anywhere in its area; one with media goes on to the
      // pixel test.
      return picture == nullptr;
    }
    default: return false;
  }
}

// Draws the item into a 5 by 5 bitmap centred on the point, first on black
// then on white: any pixel it changes is a hit.
bool PixelHit(qxItem* item, POINT at) {
  const HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  // The negative height makes the rows run from top to bottom, and 24 bits per pixel let both
  // grounds be read back exactly as they were filled.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, -5, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  // Without a bitmap the pixels cannot be tested, and as the point already lies in the item's area
  // it counts as a hit.
  if (dc == 0 || bitmap == 0) {
    if (bitmap != 0) DeleteObject(bitmap);
    if (dc != 0) DeleteDC(dc);
    return true;
  }
  const HGDIOBJ old = SelectObject(dc, bitmap);
  // Brings the tested point to the centre pixel: for (100, 40) the origin is (-98, -38), so that
  // point lands on (2, 2) and the cell covers x 98 to 102.
  SetViewportOrgEx(dc, 2 - at.x, 2 - at.y, nullptr);
  const HDC previous = gfxSetCurrentDC(dc);
  bool hit = false;
  // Two grounds are needed because black drawing on black, or white on white, changes nothing;
  // such an item shows on the other ground.
  for (const COLORREF ground : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
    const RECT cell{at.x - 2, at.y - 2, at.x + 3, at.y + 3};
    const HBRUSH brush = CreateSolidBrush(ground);
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
    // A painter that gives up with an exception counts as a hit.
    try {
      gfxPaintItem(item);
    } catch (...) {
      hit = true;
      // Leaves the loop without returning, so the current DC is put back and the bitmap and memory
      // DC are freed below.
      break;
    }
    for (int y = cell.top; y < cell.bottom && !hit; ++y) {
      for (int x = cell.left; x < cell.right && !hit; ++x) hit = (GetPixel(dc, x, y) & 0xFFFFFF) != ground;
    }
    if (hit) break;
  }
  gfxSetCurrentDC(previous);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return hit;
}

// One hit test's fixed inputs. Point and marquee are page-relative like the items under
// vwDeviceScale; the marquee is empty for a point test.
struct HitPass {
  const qxHitRequest& request;
  qxPage* page;
  bool pathEdit;
  bool point;
  POINT at;      // page-relative
  RECT marquee;  // page-relative
};

// Whether the candidate lies under the point or in the marquee.
bool Hits(const HitPass& pass, qxItem* item, bool master) {
  // A group has no hit of its own: its members are candidates themselves and are turned into the
  // group afterwards if the caller wants that.
  if (IsGroup(item) || !vwIsItemVisible(item)) return false;
  if (master) {
    // On the master only placeholders, buttons and items with an interaction can be hit. A group's
    // interaction counts for its members just when the group would be the result.
    const bool interactive = item->interaction != nullptr ||
                             (pass.request.innerItems == 0 && TopLevel(item)->interaction != nullptr);
    if (!IsPlaceholder(item) && !interactive && item->button == nullptr) return false;
    if (gfxMasterItemHidden(item, pass.page)) return false;
  }
  RECT area = pass.pathEdit ? WithPaths(item, DrawnArea(item)) : DrawnArea(item);
  // Thin items are widened to 8 pixels around their centre so they can be hit.
  if (area.right - area.left < 8) {
    // A vertical line at x 100 with no width gets the area from 96 up to, but not including, 105.
    const LONG c = (area.left + area.right) / 2;
    area.left = c - 4;
    area.right = c + 5;
  }
  if (area.bottom - area.top < 8) {
    const LONG c = (area.top + area.bottom) / 2;
    area.top = c - 4;
    area.bottom = c + 5;
  }
  if (!pass.point) {
    if (!Meets(area, pass.marquee)) return false;
    // With touching set, overlap is enough; otherwise the marquee has to enclose the whole area,
    // including the widening of thin items.
    return pass.request.touching != 0 || (area.left >= pass.marquee.left && area.top >= pass.marquee.top &&
                                          area.right <= pass.marquee.right && area.bottom <= pass.marquee.bottom);
  }
  if (pass.at.x < area.left || pass.at.x >= area.right || pass.at.y < area.top || pass.at.y >= area.bottom) {
    return false;
  }
  // A path can lie far from its item, so in path-edit mode the area decides and the item's pixels
  // are not tested.
  if (pass.pathEdit) return true;
  if (engState().preferences.selectInRect != 0 || IsPlaceholder(item) || HitAnywhere(item)) return true;
  const RECT frame = Normalised(item->bounds.unscaled);
  // Items under 3 pixels in either direction skip the pixel test, as a near miss on them should
  // still count.
  if (frame.right - frame.left < 3 || frame.bottom - frame.top < 3) return true;
  return PixelHit(item, pass.at);
}

// The page's items from the front-most backwards, the deepest last member first.
void Candidates(qxItem* last, std::vector<qxItem*>* out) {
  // Members are added before their group: for A followed by group G with members b and c the order
  // is c, b, G, A.
  for (qxItem* item = last; item != nullptr; item = item->prev) {
    if (item->groupContents != nullptr) Candidates(item->groupContents->lastItem, out);
    out->push_back(item);
  }
}

}  // namespace

extern "C" LONG qxHitTest(qxObject* viewPort, const RECT* area, qxHitRequest* request, qxObject** out) {
  if (LONG status = engEntryStatus()) return status;
  if (viewPort == nullptr || area == nullptr || request == nullptr || out == nullptr || request->page == nullptr) {
    return qxBadArgument;
  }
  *out = nullptr;
  if (!IsPageType(TypeOf(request->page))) return qxWrongType;
  auto* page = reinterpret_cast<qxPage*>(request->page);
  const RECT& r = request->pageRect;
  const RECT pageArea{0, 0, r.right - r.left, r.bottom - r.top};
  // The zoom is kept in the request for as long as the page stays the same and prepared is set.
  if (request->prepared == 0 || request->preparedPage != request->page) {
    const qxPageSetup* setup = PageSetupOf(page);
    const RECT stored = setup != nullptr ? Normalised(setup->unscaled) : RECT{0, 0, 1, 1};
    request->zoomX = MulDiv(pageArea.right, 0x10000, std::max<LONG>(1, stored.right - stored.left));
    request->zoomY = MulDiv(pageArea.bottom, 0x10000, std::max<LONG>(1, stored.bottom - stored.top));
    request->pageUnits = setup != nullptr ? setup->reference : RECT{};
    request->preparedPage = request->page;
    request->prepared = 1;
  }
  // A right edge of kHitPoint marks the rectangle as a point, whose position is in left and top.
  const bool point = area->right == kHitPoint;
  const qxViewPort* port = vwAsViewPort(viewPort);
  // A point's limits are no corner: only a marquee is moved onto the page.
  const HitPass pass{*request, page, port != nullptr && port->pathEditMode != 0, point, {area->left - r.left, area->top - r.top},
                     point ? RECT{} : Moved(Normalised(*area), -r.left, -r.top)};
  std::vector<std::pair<qxItem*, bool>> candidates;
  std::vector<qxItem*> walk;
  // The last hit is tried first while it is still one of the page's top-level
  // items; it is looked for, not read, as the host may have freed it since.
  if (point && request->mastersOnly == 0 && request->lastHit != nullptr) {
    // The pointer is compared with live items and not followed. Trying it first keeps repeated
    // clicks on the same item where several overlap; its second entry from the walk does no harm,
    // since the first hit ends a point test.
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
      if (reinterpret_cast<qxObject*>(item) == request->lastHit) candidates.emplace_back(item, false);
    }
  }
  if (request->mastersOnly == 0) Candidates(page->lastItem, &walk);
  for (qxItem* item : walk) candidates.emplace_back(item, false);
  // A page that is its own master has no separate master items to add.
  qxPage* master = page->master != page ? page->master : nullptr;
  if ((request->masters != 0 || request->mastersOnly != 0) && master != nullptr) {
    walk.clear();
    Candidates(master->lastItem, &walk);
    // Master items go last because they lie behind the page's own, so a point reaches them only
    // when no page item was hit.
    for (qxItem* item : walk) candidates.emplace_back(item, true);
  }
  qxObjectList* list = nullptr;
  {
    vwDeviceScale scale(page, pageArea, gfxState().dc);
    for (const auto& [item, isMaster] : candidates) {
      // Several members of a group lead to the same top-level item. One already listed is skipped,
      // which avoids a duplicate and the cost of another hit test.
      if (!point && list != nullptr && objListFind(list, reinterpret_cast<qxObject*>(
                                                             request->innerItems != 0 ? item : TopLevel(item))) != 0) {
        continue;
      }
      if (!Hits(pass, item, isMaster)) continue;
      qxItem* result = request->innerItems != 0 ? item : TopLevel(item);
      request->lastHit = reinterpret_cast<qxObject*>(result);
      if (point) {
        *out = reinterpret_cast<qxObject*>(result);
        break;
      }
      // The list is made at the first hit, so a marquee that meets nothing returns qxOK with a
      // null result. Leaving from here still ends the scale's block and returns the items to
      // document units.
      if (list == nullptr && (list = objListNew()) == nullptr) return qxOutOfMemory;
      if (objListAddHead(list, reinterpret_cast<qxObject*>(result)) != qxOK) {
        objListDestroy(list);
        return qxOutOfMemory;
      }
    }
  }
  if (list != nullptr) *out = reinterpret_cast<qxObject*>(list);
  return qxOK;
}
