// Painting one item: its shadow, its clipping (rectangle or clip outline)
// and the painter of its kind; items mapped into another rectangle; the
// chart painter and the printed-page items of print masters.
#include <platform/core.h>
#include <platform/gdi.h>

#include <qndul50/dcutil.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "errors/message_box.h"
#include "model/seam.h"
#include "ole/ole.h"
#include "render/bezier.h"
#include "render/button_paint.h"
#include "render/draw_state.h"
#include "render/item_painter.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/paint.h"
#include "render/patterns.h"
#include "render/picture_paint.h"
#include "render/postscript.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "render/shape_item.h"
#include "render/show_hooks.h"
#include "render/text_item_paint.h"
#include "resources/engine_ids.h"
#include "services/services.h"
#include "chart/cht_items.h"

namespace {

constexpr WORD kFillFlag = 0x0001;
constexpr WORD kFrameFlag = 0x0002;
constexpr WORD kShadowFlag = 0x0004;
constexpr WORD kRasterOnly = 0x0040;
constexpr WORD kNotInShows = 0x0080;
constexpr WORD kShadowGradient = 0x0400;
constexpr BYTE k3DText = 72;
constexpr BYTE kComponent = 69;
constexpr BYTE kPolyline = 33;
constexpr BYTE kBezier = 60;
constexpr BYTE kPolygon = 5;
constexpr BYTE kLine = 3;
// Not a kind of its own but the answer of gfxPaintingKind for an item painted through its members.
// gfxPaintItem turns away items whose kind byte is 0, so the value is free for this.
constexpr LONG kMembers = 0;

BYTE KindByte(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }
WORD StyleFlags(const qxItem* item) { return item->style != nullptr ? item->style->flags : 0; }
HDC CurrentDC() { return gfxState().dc; }
bool Raster() { return gfxIsRasterDevice(CurrentDC()) != 0; }

bool IsShapeKind(LONG k) {
  return (k >= 1 && k <= 6) || (k >= 11 && k <= 13) || (k >= 21 && k <= 31) || k == 33 || (k >= 35 && k <= 47) ||
         k == 60;
}
bool IsGroupKind(LONG k) { return k == item_kind::kGroup || k == item_kind::kGroup2; }
bool IsBackgroundItem(const qxItem* item) { return item->page != nullptr && item->page->background == item; }
bool IsPlaceholder(const qxItem* item) { return item->placeholderKind != 0; }

// RectVisible asks about the current clipping, which says nothing about where a metafile will be
// played, so everything is recorded there.
bool Visible(HDC dc, const RECT& rect) { return bxIsMetafileDC(dc) || RectVisible(dc, &rect) != 0; }

qxPresentation* PresentationOf(const qxItem* item) { return item->page != nullptr ? item->page->presentation : nullptr; }

}  // namespace

qxDrawOptions gfxItemDrawOptions(qxItem* item, shwShowRecord* show) {
  qxDrawOptions options{};
  const qxItemStyle* style = item->style;
  if (style == nullptr) return options;
  const gfxStyleFill fill{style->fillPattern, static_cast<SHORT>(style->fileByte), gfxPaintState().shadowMode != 0};
  objBuildDrawOptions(style, fill, item->page, show, &options);
  const gfxPaintModes& paint = gfxPaintState();
  // These overrides come after the options are built because they replace what the style asked
  // for. The print switches are read on every device, so they must be on for screen painting too
  // if picture and data fills are to show.
  if (paint.pageRectOverride) options.pageRect = paint.pageRect;
  if (!paint.print.pictureFills && options.picture != nullptr) options.picture = nullptr;
  if (!paint.print.dataFills) options.dataFill = nullptr;
  return options;
}

namespace {

void PaintShape(qxItem* item, LONG kind, shwShowRecord* show) {
  auto* outline = static_cast<qxShapeOutline*>(item->outlines[0]);
  // For these three kinds the outlines decide, not the kind: with a second outline the item is
  // drawn as a Bezier curve from it, without one as a polygon from the first. An item of kind 60
  // that has only outlines[0] is therefore drawn as a polygon.
  if (kind == kPolygon || kind == kPolyline || kind == kBezier) {
    auto* bezier = static_cast<qxShapeOutline*>(item->outlines[1]);
    kind = bezier != nullptr ? kBezier : kPolygon;
    if (bezier != nullptr) outline = bezier;
  }
  const qxDrawOptions options = gfxItemDrawOptions(item, show);
  gfxDrawShapeItem(item->frame.unscaled, kind, outline, item->boundsFlags & 3, item->style, FALSE, &options);
}

void PaintMembers(qxItem* item) {
  if (item->groupContents == nullptr) return;
  item->groupContents->presentation = PresentationOf(item);
  // First to last is back to front, so later members cover earlier ones. Each goes through
  // gfxPaintItem and so gets its own shadow and clipping.
  for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) gfxPaintItem(member);
}

void PaintText(qxItem* item) {
  const bool placeholder = IsPlaceholder(item);
  // The text of a placeholder appears on raster devices only; other text is painted everywhere.
  if (!placeholder || Raster()) objPaintItemText(item->frame.unscaled, item);
  if (placeholder) gfxPaintPlaceholder(item, item->frame.unscaled);
}

// Rules every sixth of an inch down the rectangle, pen (LOGPIXELSY/6)*6/144.
void PaintHandoutRules(const RECT& rect) {
  HDC dc = CurrentDC();
  // At 600 dots per inch the step is 100 and the pen 600 / 144 = 4; at 96 they are 16 and, raised
  // from 0, 1. A step of 0 would keep the loop below from ever ending.
  const LONG step = GetDeviceCaps(dc, LOGPIXELSY) / 6;
  if (step <= 0) return;
  const HPEN pen = CreatePen(PS_SOLID, std::max<LONG>(1, step * 6 / 144), RGB(0, 0, 0));
  const HGDIOBJ old = SelectObject(dc, pen);
  for (LONG y = rect.top + step; y < rect.bottom; y += step) {
    MoveToEx(dc, rect.left, y, nullptr);
    LineTo(dc, rect.right, y);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Keyed by the item's address, and an entry stays until gfxSetPrintedSlide is called with null.
// Remove it before the item's memory is reused, or another item at that address would find this
// slide.
std::unordered_map<const qxItem*, qxPage*>& PrintedSlides() {
  static std::unordered_map<const qxItem*, qxPage*> slides;
  return slides;
}

void PaintPrintedSlide(qxItem* item, const RECT& rect) {
  qxPage* slide = gfxPrintedSlide(item);
  gfxPaintModes& paint = gfxPaintState();
  // A page that shows itself (directly or through another printed slide) would never end.
  if (slide == nullptr || slide == item->page || paint.printedSlideDepth > 0) return;
  ++paint.printedSlideDepth;
  qxPresentation* presentation = slide->presentation;
  const qxScaleRecord saved = presentation != nullptr ? presentation->scale : qxScaleRecord{};
  // The slide is drawn at the document's scale, which is lent to its presentation for this one
  // call. Any return added between here and the restore must put back both the scale and the depth
  // count.
  if (presentation != nullptr) presentation->scale = paint.documentScale;
  gfxDrawSlide(slide, &rect, TRUE, nullptr, nullptr, FALSE);
  if (presentation != nullptr) presentation->scale = saved;
  --paint.printedSlideDepth;
}

// The notes frame: a green frame, two red rules, the page's name above the
// first and the notes text below it.
void PaintSpeakerNotes(qxItem* item, const RECT& rect) {
  HDC dc = CurrentDC();
  const LONG dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  const LONG dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  // One point, but at least one device unit: 600 dots per inch give 8, 96 give 1.
  const LONG penX = std::max<LONG>(1, dpiX / 72);
  const LONG penY = std::max<LONG>(1, dpiY / 72);
  const HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  const RECT sides[4] = {{rect.left, rect.top, rect.right, rect.top + penY},
                         {rect.left, rect.bottom - penY, rect.right, rect.bottom},
                         {rect.left, rect.top, rect.left + penX, rect.bottom},
                         {rect.right - penX, rect.top, rect.right, rect.bottom}};
  for (const RECT& side : sides) FillRect(dc, &side, green);
  DeleteObject(green);
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // The rules lie 16 and 20 points below the top, at 133 and 167 for 600 dots per inch. The notes
  // text starts 5 points below the second.
  const LONG rule1 = rect.top + MulDiv(16, dpiY, 72);
  const LONG rule2 = rect.top + MulDiv(20, dpiY, 72);
  for (LONG y : {rule1, rule2}) {
    const RECT r{rect.left + penX, y, rect.right - penX, y + penY};
    FillRect(dc, &r, red);
  }
  DeleteObject(red);
  qxPage* slide = gfxPrintedSlide(item);
  qxPage* notes = slide != nullptr ? slide->notes : nullptr;
  // The frame and rules are drawn by now, so an item without a slide, or a slide without notes,
  // still shows an empty form.
  if (notes == nullptr) return;
  const HFONT font = CreateFontA(-MulDiv(12, dpiY, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  const HGDIOBJ oldFont = SelectObject(dc, font);
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT title{rect.left + 2 * penX, rect.top + penY, rect.right - 2 * penX, rule1};
  // The length is bounded by the array because a name that fills it need not end in a null.
  DrawTextA(dc, notes->name, static_cast<int>(strnlen(notes->name, sizeof notes->name)), &title,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  const RECT area{rect.left + penX, rule2 + MulDiv(5, dpiY, 72), rect.right - penX, rect.bottom - penY};
  // Only the first text item with a text record is painted, and only the page's own list is
  // searched, not the members of groups.
  for (qxItem* text = notes->firstItem; text != nullptr; text = text->next) {
    if (KindByte(text) == item_kind::kText && text->text != nullptr) {
      objPaintItemText(area, text);
      break;
    }
  }
}

void PaintByKind(qxItem* item, LONG kind, shwShowRecord* show) {
  const RECT& frame = item->frame.unscaled;
  const gfxPrintOptions& print = gfxPaintState().print;
  if (kind == kMembers) {
    // An empty member list on an item with a chart record would leave a blank space, so a label
    // takes its place.
    if (item->chart != nullptr && item->groupContents->firstItem == nullptr) {
      gfxDrawLabel(engString(ENG_IDS_CHART_NO_DATA).c_str(), frame);
    }
    PaintMembers(item);
    return;
  }
  // Shape numbers are settled here and never reach the switch; the gaps in their ranges, such as 7
  // to 10 and 14 to 20, do.
  if (IsShapeKind(kind)) {
    PaintShape(item, kind, show);
    return;
  }
  switch (kind) {
    case item_kind::kText: PaintText(item); return;
    case item_kind::kPicture: gfxPaintPictureItem(item, frame); return;
    case item_kind::kGroup:
    case item_kind::kGroup2:
      PaintMembers(item);
      if (IsPlaceholder(item)) gfxPaintPlaceholder(item, frame);
      return;
    case item_kind::kMovie: gfxPaintMovieItem(item, frame); return;
    case item_kind::kActor: gfxPaintActorItem(item, frame); return;
    case item_kind::kChart: gfxPaintChartItem(item, frame); return;
    case item_kind::kSound:
      // A running show paints its own sounds. Outside a show the placeholder appears only if the
      // style has some flag set, so a sound without a style stays unseen.
      if (show != nullptr) {
        gfxShows().paintSound(show, item);
      } else if (StyleFlags(item) != 0) {
        gfxPaintPlaceholder(item, frame);
      }
      return;
    case item_kind::kMCI:
      if (show != nullptr) {
        gfxShows().paintMci(show, item);
      } else {
        gfxPaintPlaceholder(item, frame);
      }
      return;
    case item_kind::kPrintedSlide:
      // The three printed-page kinds share a pattern: a placeholder on raster devices, the real
      // content elsewhere unless a print option turns it off.
      if (Raster()) gfxPaintPlaceholder(item, frame);
      else if (!print.noPrintedSlides) PaintPrintedSlide(item, frame);
      return;
    case item_kind::kHandoutRules:
      if (Raster()) gfxPaintPlaceholder(item, frame);
      else if (!print.noRulesAndNotes) PaintHandoutRules(frame);
      return;
    case item_kind::kSpeakerNotes:
      if (Raster()) gfxPaintPlaceholder(item, frame);
      else if (!print.noRulesAndNotes) PaintSpeakerNotes(item, frame);
      return;
    case item_kind::kButton: gfxPaintButtonItem(item, frame); return;
    case item_kind::kOle: oleDrawItem(item, &frame); return;
    // Old charts, internet components and 3D text without media show their placeholder.
    case item_kind::kOldChart:
    case kComponent:
    case k3DText: gfxPaintPlaceholder(item, frame); return;
    default: gfxDrawLabel(engString(ENG_IDS_UNKNOWN_ITEM).c_str(), frame); return;
  }
}

// Paints the item inside a polygon: a PostScript clip path, a clip region,
// or (on printers without PostScript) two inverting paints around a black
// fill of the polygon, which cancel outside it.
void PaintClippedToOutline(qxItem* item, const qxShapeOutline* clip) {
  HDC dc = CurrentDC();
  // Mapping moves the points, so it is done on a copy and the item keeps its outline. Every path
  // from here on has to free the copy.
  qxShapeOutline* copy = gfxCopyOutline(clip);
  if (copy == nullptr) {
    gfxPaintItemKind(item);
    return;
  }
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  RECT target = item->bounds.unscaled;
  // Clip regions are in device units, while the bounds are measured from the viewport origin. With
  // the origin at 100 a left edge of 20 becomes 120.
  OffsetRect(&target, origin.x, origin.y);
  gfxMapOutlineBetween(copy, copy->bounds, target);
  // A Bezier clip (a matte taken from a curve) is a chain of control points.
  const bool bezier = item->file.bytes[1] != 0;
  if (gfxIsPostScriptDC(dc)) {
    // The clip lasts until the matching restore, so it ends with this item. If no path can be
    // built, the item is painted without the clip.
    if (psGSave(dc)) {
      if (psNewPath(dc) && (bezier ? psBezierPath(dc, copy->points, copy->count)
                                   : psPolygonPath(dc, copy->points, copy->count)))
        psClipPath(dc, TRUE, FALSE, 0, 0);
      gfxPaintItemKind(item);
      psGRestore(dc);
    }
    gfxFreeOutline(copy);
    return;
  }
  POINT* flat = nullptr;
  const POINT* polygon = copy->points;
  LONG count = copy->count;
  if (bezier) {
    count = gfxFlattenAuto(dc, copy->points, copy->count, &flat);
    // The polygon now points into the flattened block, which must therefore live until the last
    // use below.
    polygon = flat;
  }
  // A zero region stands for too few points, a printer or a failed creation. The branches below
  // test the count first, so only the last two reach the inverting paints.
  const HRGN region = count > 2 && !gfxIsPrinterDevice(dc) ? CreatePolygonRgn(polygon, count, ALTERNATE) : 0;
  if (count <= 2) {
    gfxPaintItemKind(item);
  } else if (region != 0) {
    const int saved = SaveDC(dc);
    // Combining with AND keeps any clip already in force, and selecting copies the region, so it
    // can be deleted once the painting is over.
    ExtSelectClipRgn(dc, region, RGN_AND);
    gfxPaintItemKind(item);
    RestoreDC(dc, saved);
    DeleteObject(region);
  } else {
    const LONG mode = gfxSetDrawMode(6);
    gfxPaintItemKind(item);
    const int rop = SetROP2(dc, R2_BLACK);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    // The points already include the viewport origin and Polygon would add it a second time, so it
    // is taken off for this one call.
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
    Polygon(dc, polygon, count);
    OffsetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SetROP2(dc, rop);
    gfxSetDrawMode(6);
    gfxPaintItemKind(item);
    gfxSetDrawMode(mode);
  }
  if (flat != nullptr) gfxFreeFlattened(flat);
  gfxFreeOutline(copy);
}

bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

void gfxSetPrintedSlide(const qxItem* item, qxPage* slide) {
  if (slide == nullptr) PrintedSlides().erase(item);
  else PrintedSlides()[item] = slide;
}

qxPage* gfxPrintedSlide(const qxItem* item) {
  const auto found = PrintedSlides().find(item);
  return found != PrintedSlides().end() ? found->second : nullptr;
}

// Chooses the painter, which need not match the stored kind. 3D text takes the kind of the media
// it holds, looking for a picture, then an actor, then a movie, and keeps its own kind when it has
// none.
LONG gfxPaintingKind(const qxItem* item) {
  LONG kind = KindByte(item);
  if (kind == k3DText) {
    if (item->style != nullptr && item->style->picture != nullptr) kind = item_kind::kPicture;
    else if (item->actor != nullptr) kind = item_kind::kActor;
    else if (item->movie != nullptr) kind = item_kind::kMovie;
  }
  // A shadow needs only the outline, so media and buttons cast that of a plain rectangle instead
  // of being painted twice.
  if (gfxPaintState().shadowMode &&
      (kind == item_kind::kPicture || kind == item_kind::kMovie || kind == item_kind::kButton)) {
    kind = item_kind::kRectangle;
  }
  // Any other kind that holds members is painted through them: a rectangle with group contents
  // yields 0. Groups and charts are left out because their own painters handle the members.
  if (item->groupContents != nullptr && !IsGroupKind(kind) && kind != item_kind::kChart) kind = kMembers;
  return kind;
}

void gfxPaintItem(qxItem* item) {
  if (item == nullptr || KindByte(item) == 0) return;
  const WORD flags = StyleFlags(item);
  if ((flags & kNotInShows) != 0 && objItemShow(item) != nullptr) return;
  if ((flags & kRasterOnly) != 0 && !Raster()) return;
  // The shadow goes first so that the item covers it. This call comes back into gfxPaintItem with
  // shadowMode set, which stops a further shadow.
  gfxPaintItemShadow(item);
  const LONG kind = KindByte(item);
  const auto* clip = static_cast<const qxShapeOutline*>(item->outline3);
  const bool hasClip = clip != nullptr && clip->count > 2;
  const RECT& frame = item->frame.unscaled;
  // No clip is needed when the bounds hold the whole frame and there is no clip outline. Lines,
  // polylines, unfilled polygons, sounds and MCI items are never clipped here, even when their
  // bounds are smaller.
  if ((Contains(item->bounds.unscaled, frame) && !hasClip) || kind == kLine || kind == kPolyline ||
      kind == item_kind::kSound || kind == item_kind::kMCI || (kind == kPolygon && (flags & kFillFlag) == 0)) {
    gfxPaintItemKind(item);
    return;
  }
  RECT clipRect{};
  objClippedFrame(item, &clipRect);
  RECT extent = frame;
  gfxItemExtentInRect(item, &extent);
  // A side that is not cropped moves out to make room for pen and shadow; a cropped side stays.
  // With a frame from 0 to 100, bounds from 0 to 60 and a pen of 4, the half pen of 2 scales by
  // 100/60 to 3, so the clip runs from -3 to 60.
  if (clipRect.left == frame.left) clipRect.left = extent.left;
  if (clipRect.top == frame.top) clipRect.top = extent.top;
  if (clipRect.right == frame.right) clipRect.right = extent.right;
  if (clipRect.bottom == frame.bottom) clipRect.bottom = extent.bottom;
  if (hasClip) {
    PaintClippedToOutline(item, clip);
    return;
  }
  HDC dc = CurrentDC();
  if (!Visible(dc, clipRect)) return;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, clipRect.left, clipRect.top, clipRect.right, clipRect.bottom);
  gfxPaintItemKind(item);
  RestoreDC(dc, saved);
}

// Turns the style into that of its shadow in place. The picture and data pointers are dropped, not
// freed, so the caller must hold a copy to put back.
void gfxMakeShadowStyle(qxItemStyle* style) {
  const qxItemStyle saved = *style;
  style->colors[0] = style->colors[2] = saved.colors[4];
  style->colors[1] = style->colors[3] = saved.colors[5];
  style->fillPattern = style->linePattern = saved.shadowPattern;
  // Only the fill and frame bits survive, which also removes the shadow bit. Flags of 0x0407
  // become 0x0603.
  style->flags = static_cast<WORD>((saved.flags & (kFillFlag | kFrameFlag)) |
                                   ((saved.flags & kShadowGradient) != 0 ? 0x0600 : 0));
  style->dataPair = nullptr;
  style->picture = nullptr;
}

void gfxPaintItemShadow(qxItem* item) {
  if (item == nullptr || item->style == nullptr) return;
  qxItemStyle* style = item->style;
  const LONG dx = style->groups[3].value;
  const LONG dy = style->groups[4].value;
  gfxPaintModes& paint = gfxPaintState();
  // Items with members cast no shadow as a whole; the members cast their own when they are
  // painted. The shadowMode test ends the recursion through gfxPaintItem.
  if ((style->flags & kShadowFlag) == 0 || (dx == 0 && dy == 0) || paint.shadowMode || item->groupContents != nullptr ||
      IsBackgroundItem(item)) {
    return;
  }
  const qxItemStyle saved = *style;
  const RECT frame = item->frame.unscaled;
  const RECT bounds = item->bounds.unscaled;
  gfxMakeShadowStyle(style);
  // Frame and bounds move together, so the cropping travels with the shadow. A clip outline
  // follows as well, since it is mapped to the bounds when it is used.
  OffsetRect(&item->frame.unscaled, dx, dy);
  OffsetRect(&item->bounds.unscaled, dx, dy);
  paint.shadowMode = TRUE;
  gfxPaintItem(item);
  paint.shadowMode = FALSE;
  *style = saved;
  item->frame.unscaled = frame;
  item->bounds.unscaled = bounds;
}

void gfxPaintItemKind(qxItem* item) {
  if (item == nullptr) return;
  shwShowRecord* show = objItemShow(item);
  const WORD flags = StyleFlags(item);
  if ((flags & kNotInShows) != 0 && show != nullptr) return;
  // These print switches hold only on devices that are not raster; on screen they hide nothing.
  if (!Raster()) {
    const gfxPrintOptions& print = gfxPaintState().print;
    if ((flags & kRasterOnly) != 0) return;
    if (item->interaction != nullptr && print.noInteractive) return;
    if (KindByte(item) == item_kind::kButton && print.noButtons) return;
  }
  const LONG kind = gfxPaintingKind(item);
  // Members of a group are not asked about one by one: a group that is not shown returns here
  // before its members are reached.
  if (show != nullptr && (item->parent == nullptr || !IsGroupKind(KindByte(item->parent))) &&
      !gfxShows().itemShown(show, item)) {
    return;
  }
  gfxResetDrawState();
  PaintByKind(item, kind, show);
  gfxResetDrawState();
}

void gfxPaintChartItem(qxItem* item, const RECT& rect) {
  if (item == nullptr) return;
  // The snapshot comes before the tests below, so they see the item as the hook leaves it. Members
  // win over a stored picture, and a picture over drawing the live chart.
  gfxShows().chartSnapshot(item, 1);
  if (item->groupContents != nullptr) {
    PaintMembers(item);
  } else if (item->style != nullptr && item->style->picture != nullptr) {
    gfxDrawPictureResource(item->style->picture, rect, nullptr);
  } else if (item->chart != nullptr) {
    void* instance = reinterpret_cast<qxChart*>(item->chart)->instance;
    if (instance != nullptr) chtDraw(CurrentDC(), &rect, nullptr, 0, 0, instance);
  }
  if (objItemShow(item) == nullptr && IsPlaceholder(item)) gfxPaintPlaceholder(item, rect);
}

void gfxPaintItemMapped(qxItem* item, const RECT& source, const RECT& target, BOOL sameSize) {
  if (item == nullptr) return;
  const BYTE kind = KindByte(item);
  // A group is split into its members, each placed in proportion to the group's frame: a member
  // from 50 to 100 in a frame from 0 to 200 lands at 25 to 50 in a target from 0 to 100. The
  // recursion calls this function directly, so an installed ItemPainter sees the group but not its
  // members.
  if (IsGroupKind(kind) && item->groupContents != nullptr) {
    const RECT& frame = item->frame.unscaled;
    for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
      // A zero extent counts as 1 so the mapping stays defined.
      RECT from = frame;
      if (from.right == from.left) ++from.right;
      if (from.bottom == from.top) ++from.bottom;
      const RECT memberSource = gfxMapRectBetween(member->frame.unscaled, from, source);
      const RECT memberTarget = gfxMapRectBetween(member->frame.unscaled, from, target);
      gfxPaintItemMapped(member, memberSource, memberTarget, sameSize);
    }
    return;
  }
  // Text that is open in an edit window is not painted here.
  if (item->text != nullptr && item->text->instance != nullptr &&
      reinterpret_cast<const qxTextObject*>(item->text->instance)->editWindow != 0) {
    return;
  }
  const bool same = sameSize && source.right - source.left == target.right - target.left &&
                    source.bottom - source.top == target.bottom - target.top;
  qxPresentation* presentation = PresentationOf(item);
  const qxScaleRecord base = presentation != nullptr ? presentation->scale : *gfxScreenScale();
  const qxScaledRect savedBounds = item->bounds;
  const qxScaledRect savedFrame = item->frame;
  qxItem* const parent = item->parent;
  RECT clipped{};
  // The enclosing groups' cropping is written into the bounds while the parent link still exists.
  // The link is then cut because the groups stay at the old scale, and gfxPaintItem would clip the
  // rescaled item against them.
  if (objClippedFrame(item, &clipped)) item->bounds.unscaled = clipped;
  item->parent = nullptr;
  RECT src = source;
  RECT shadow{kUnsetShadow, 0, 0, 0};
  RECT unscaledSource{};
  gfxRescaleRect(&src, &shadow, &unscaledSource, &base, &base, FALSE);
  HDC dc = CurrentDC();
  const qxScaleRecord mapping = gfxMapScaleRecord(unscaledSource, target, GetDeviceCaps(dc, LOGPIXELSX),
                                                  GetDeviceCaps(dc, LOGPIXELSY), 0x10000);
  // The item itself is rescaled, painted and scaled back, so its fields hold the target's units
  // until the second objRescaleItem call. Nothing may return in between.
  objRescaleItem(item, &base, &mapping, FALSE, TRUE, same);
  // The background and a chart rebuilding its items as it paints lay
  // themselves out at the presentation's scale: the mapping while they paint.
  const bool ownLayout = presentation != nullptr && (IsBackgroundItem(item) || kind == item_kind::kChart);
  if (ownLayout) presentation->scale = mapping;
  gfxPaintItem(item);
  if (ownLayout) presentation->scale = base;
  objRescaleItem(item, &mapping, &base, TRUE, TRUE, same);
  // The saved rectangles go back last: the bounds were overwritten with the cropped ones, and
  // scaling there and back could round.
  item->frame = savedFrame;
  item->bounds = savedBounds;
  item->parent = parent;
}

namespace engine {

// The forwarding call needs its leading colons; without them the name would find this method again
// and recurse without end.
void ItemPainter::gfxPaintItemMapped(qxItem* item, const RECT& source, const RECT& target, BOOL sameSize) {
  ::gfxPaintItemMapped(item, source, target, sameSize);
}

namespace {
Seam<ItemPainter> g_itemPainter;
}  // namespace

ItemPainter& itemPainter() { return g_itemPainter.get(); }
void InstallItemPainter(ItemPainter* painter) { g_itemPainter.install(painter); }

}  // namespace engine
