#include "pictimp/import_builder.h"

#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "errors/error_state.h"
#include "loader/flburst.h"
#include "model/alloc.h"
#include "model/model.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "objects/item_bounds.h"

#define IMP_FAIL(b, id) impBuilderFail((b), (id), EngWhere(engine_module::kPictimp, __LINE__))

namespace {

constexpr BYTE kFillVisible = 0x01;
constexpr BYTE kLineVisible = 0x02;
constexpr BYTE kArcKind = 12;
constexpr BYTE kEllipseKind = 2;
constexpr BYTE kRoundRectKind = 4;
constexpr BYTE kPolygonKind = 5;
constexpr BYTE kPolylineKind = 33;
constexpr BYTE kBezierKind = 60;

// Whole points from a float: rounded to the nearest 1/65536, the fraction
// dropped toward zero, kept within the stored coordinates' range.
LONG Whole(double v) {
  if (!std::isfinite(v)) return 0;
  const double fixed = std::round(std::clamp(v, -32767.0, 32767.0) * 65536.0) / 65536.0;
  return static_cast<LONG>(std::trunc(fixed));
}

BYTE Component(double v) { return static_cast<BYTE>(std::floor(255.0 * std::max(0.0, v) + 0.5)); }

qxColor ColorOf(const impCmyk& cmyk) {
  const COLORREF rgb = impColorFromCmyk(cmyk);
  return qxColor{GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), 0};
}

void Normalise(qxItemStyle* style) {
  for (int i : {1, 2}) {
    if (style->groups[i].value < 1) {
      style->groups[i].value = 1;
      style->groups[i].unset = static_cast<SHORT>(kUnsetShadow);
    }
  }
  style->flags |= kLineVisible;
}

void SetLineColor(qxItemStyle* style, const impCmyk& color) {
  style->colors[2] = style->colors[3] = ColorOf(color);
  style->linePattern = 0;
  Normalise(style);
}

void SetLineWidth(qxItemStyle* style, float width) {
  const LONG w = Whole(width);
  for (int i : {1, 2}) {
    style->groups[i].value = static_cast<SHORT>(w);
    style->groups[i].unset = static_cast<SHORT>(kUnsetShadow);
  }
  style->linePattern = 0;
  Normalise(style);
}

void Place(qxItem* item, const RECT& box) {
  item->frame.unscaled = item->bounds.unscaled = box;
  item->frame.cached.left = item->bounds.cached.left = kUnsetShadow;
}

void SetKind(qxItem* item, BYTE kind) { item->type = type_code::kItemClass | kind; }

// Appends the item to the open group's contents, or to the container.
void Insert(impBuilder* b, qxItem* item) {
  qxPage* list = b->currentGroup != nullptr ? b->currentGroup->groupContents : b->contents;
  item->page = list;
  item->parent = b->currentGroup;
  objLinkItem(list, item, kInsertLast, nullptr);
  b->lastItem = item;
}

qxItem* NewItem(impBuilder* b) {
  qxItem* item = objNewItem(b->contents);
  if (item == nullptr) {
    IMP_FAIL(b, engine_message::kNoMemory);
    return nullptr;
  }
  qxItemStyle* style = objCopyItemStyle(b->style);
  if (style == nullptr) {
    objFreeItem(item);
    IMP_FAIL(b, engine_message::kNoMemory);
    return nullptr;
  }
  objFreeItemStyle(item->style);
  item->style = style;
  return item;
}

RECT BoxOf(const float* g) {
  const double x0 = double{g[0]} - double{g[2]} / 2;
  const double x1 = double{g[0]} + double{g[2]} / 2;
  const double y0 = double{g[1]} - double{g[3]} / 2;
  const double y1 = double{g[1]} + double{g[3]} / 2;
  return RECT{Whole(std::min(x0, x1)), Whole(std::min(y0, y1)), Whole(std::max(x0, x1)), Whole(std::max(y0, y1))};
}

LONG OpenGroup(impBuilder* b, qxItem* item) {
  qxPage* contents = objNewSlide();
  if (contents == nullptr) {
    objFreeItem(item);
    IMP_FAIL(b, engine_message::kNoMemory);
    return 1;
  }
  contents->presentation = b->presentation;
  item->groupContents = contents;
  SetKind(item, item_kind::kGroup);
  qxItemStyle* s = item->style;
  s->colors[0] = s->colors[1] = s->colors[2] = s->colors[3] = qxColor{0, 0, 0, 0};
  Place(item, RECT{0, 0, 1, 1});
  item->entry.start = item->entry.end = 0;
  item->exit.start = item->exit.end = 32000;
  Insert(b, item);
  b->currentGroup = item;
  return 0;
}

void CloseGroup(impBuilder* b) {
  qxItem* group = b->currentGroup;
  if (group == nullptr) return;
  b->currentGroup = group->parent;
  if (group->groupContents == nullptr || group->groupContents->firstItem == nullptr) return;
  RECT box{0x7FFF, 0x7FFF, -0x7FFF, -0x7FFF};
  for (const qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) {
    const RECT& r = m->bounds.unscaled;
    box = RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
  }
  Place(group, box);
}

// Ends the outline being recorded; null when none is.
qxShapeOutline* FinishPath(impBuilder* b) {
  qxShapeOutline* outline = b->path;
  if (outline == nullptr) return nullptr;
  b->path = nullptr;
  gfxEndOutline();
  return outline;
}

}  // namespace

extern "C" {

impCmyk impCmykFromColor(COLORREF color) {
  const float c = 1.0f - static_cast<float>(GetRValue(color)) / 255.0f;
  const float m = 1.0f - static_cast<float>(GetGValue(color)) / 255.0f;
  const float y = 1.0f - static_cast<float>(GetBValue(color)) / 255.0f;
  const float k = std::min({c, m, y});
  return impCmyk{c - k, m - k, y - k, k};
}

COLORREF impColorFromCmyk(const impCmyk& color) {
  const double k = color.k;
  return RGB(Component(1.0 - color.c - k), Component(1.0 - color.m - k), Component(1.0 - color.y - k));
}

LONG impBuilderBegin(impBuilder** out, qxPresentation* presentation, LONG stream, LONG length) {
  engSetError(0, 0);
  if (out == nullptr) return engSetError(engine_message::kDataMissing, EngWhere(engine_module::kPictimp, __LINE__));
  *out = nullptr;
  auto* b = new (std::nothrow) impBuilder{};
  if (b == nullptr) return engSetError(engine_message::kNoMemory, EngWhere(engine_module::kPictimp, __LINE__));
  b->presentation = presentation;
  b->stream = stream;
  b->start = bxGetPos(stream);
  if (length != 0) {
    b->length = length;
    b->lengthGiven = TRUE;
  } else {
    b->length = bxGetSize(stream);
  }
  b->contents = objNewSlide();
  if (b->contents == nullptr) {
    delete b;
    return engSetError(engine_message::kNoMemory, EngWhere(engine_module::kPictimp, __LINE__));
  }
  b->contents->presentation = presentation;
  if (presentation != nullptr) b->contents->pageSetup = &presentation->pageSetup;
  qxItemStyle* defaults = presentation != nullptr ? presentation->defaultStyle : nullptr;
  b->style = defaults != nullptr ? objCopyItemStyle(defaults) : objNewItemStyle();
  if (b->style == nullptr) {
    IMP_FAIL(b, engine_message::kNoMemory);
    return impBuilderEnd(b, nullptr);
  }
  Normalise(b->style);
  impEmit(b, imp_emit::kOpenGroup, nullptr);
  *out = b;
  return b->error;
}

LONG impBuilderEnd(impBuilder* b, qxPage** out) {
  if (out != nullptr) *out = nullptr;
  if (b == nullptr) return engine_message::kDataMissing;
  gfxFreeOutline(FinishPath(b));
  while (b->currentGroup != nullptr) impEmit(b, imp_emit::kCloseGroup, nullptr);
  if (b->lengthGiven && b->error == 0) {
    const LONG at = bxGetPos(b->stream);
    const LONG end = b->start + b->length;
    if (at > end) {
      IMP_FAIL(b, engine_message::kBadData);
    } else if (at < end) {
      impBuilderSkip(b, end - at);
    }
  }
  if (b->style != nullptr) objFreeItemStyle(b->style);
  LONG result = b->error;
  const qxItem* outer = b->contents != nullptr ? b->contents->firstItem : nullptr;
  if (result == 0 && (outer == nullptr || outer->groupContents == nullptr || outer->groupContents->firstItem == nullptr))
    result = IMP_FAIL(b, engine_message::kDataMissing);
  if (result != 0 || out == nullptr) {
    objFreeSlide(b->contents);
  } else {
    objRescaleSlideItems(b->contents, gfxReferenceScale(), gfxReferenceScale(), FALSE, TRUE);
    *out = b->contents;
  }
  delete b;
  return result;
}

LONG impBuilderError(const impBuilder* b) { return b != nullptr ? b->error : engine_message::kDataMissing; }

LONG impBuilderFail(impBuilder* b, LONG id, DWORD where) {
  if (b->error == 0 && id != 0) b->error = engSetError(id, where);
  return b->error;
}

LONG impBuilderRemaining(const impBuilder* b) {
  const LONG at = bxGetPos(b->stream);
  const LONG end = b->lengthGiven ? b->start + b->length : b->length;
  return at < 0 || end < at ? 0 : end - at;
}

LONG impBuilderRead(impBuilder* b, LONG count, void* buffer) {
  if (b->error != 0) return b->error;
  if (count <= 0) return 0;
  if (b->lengthGiven && count > impBuilderRemaining(b)) return IMP_FAIL(b, engine_message::kReadFailed);
  if (buffer == nullptr) return impBuilderSkip(b, count);
  if (bxLread(b->stream, buffer, count) != count) return IMP_FAIL(b, engine_message::kReadFailed);
  return 0;
}

LONG impBuilderSkip(impBuilder* b, LONG count) {
  std::array<BYTE, 512> piece{};
  while (count > 0 && b->error == 0) {
    const LONG n = std::min<LONG>(count, static_cast<LONG>(piece.size()));
    impBuilderRead(b, n, piece.data());
    count -= n;
  }
  return b->error;
}

LONG impBuilderSkipAligned(impBuilder* b, LONG count) {
  if (impBuilderSkip(b, count) != 0) return b->error;
  if (b->evenAlignment && ((bxGetPos(b->stream) - b->start) & 1) != 0) impBuilderSkip(b, 1);
  return b->error;
}

void impSwap16(void* value) {
  auto* p = static_cast<BYTE*>(value);
  std::swap(p[0], p[1]);
}

void impSwap32(void* value) {
  auto* p = static_cast<BYTE*>(value);
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}

void* impBuilderAlloc(impBuilder* b, LONG size) {
  void* block = size > 0 ? bxNewPtrN(size) : nullptr;
  if (block == nullptr) IMP_FAIL(b, engine_message::kNoMemory);
  return block;
}

void impSetLineColor(impBuilder* b, const impCmyk& color) { SetLineColor(b->style, color); }
void impSetLineWidth(impBuilder* b, float width) { SetLineWidth(b->style, width); }
void impNoLine(impBuilder* b) { b->style->flags &= static_cast<WORD>(~kLineVisible); }

void impSetFillColor(impBuilder* b, const impCmyk& color) {
  b->style->colors[0] = b->style->colors[1] = ColorOf(color);
  b->style->flags |= kFillVisible;
  objReplaceDataPair(&b->style->dataPair, nullptr);
  b->style->fillPattern = 0;
}

void impNoFill(impBuilder* b) {
  b->style->flags &= static_cast<WORD>(~kFillVisible);
  objReplaceDataPair(&b->style->dataPair, nullptr);
  b->style->fillPattern = 0;
}

// The last item takes the frame only while it sits in the open group, not
// inside one that was closed after it.
LONG impSetLastLineColor(impBuilder* b, const impCmyk& color) {
  if (b->lastItem == nullptr || b->lastItem->parent != b->currentGroup || b->lastItem->style == nullptr) return 1;
  SetLineColor(b->lastItem->style, color);
  return 0;
}

LONG impSetLastLineWidth(impBuilder* b, float width) {
  if (b->lastItem == nullptr || b->lastItem->parent != b->currentGroup || b->lastItem->style == nullptr) return 1;
  SetLineWidth(b->lastItem->style, width);
  return 0;
}

void impNewPath(impBuilder* b) {
  if (b->path != nullptr && b->path->count > 0) {
    impEmit(b, imp_emit::kPath, nullptr);
  } else {
    gfxFreeOutline(FinishPath(b));
  }
  b->path = gfxBeginOutline(0);
  if (b->path == nullptr) IMP_FAIL(b, engine_message::kNoMemory);
}

LONG impMoveTo(impBuilder* b, const float* point) {
  if (point == nullptr) return 1;
  if (b->path == nullptr || b->path->count > 0) impNewPath(b);
  if (b->path == nullptr) return 1;
  gfxMoveTo(Whole(point[0]), Whole(point[1]));
  return 0;
}

LONG impLineTo(impBuilder* b, const float* point) {
  if (point == nullptr || b->path == nullptr) return 1;
  gfxLineTo(Whole(point[0]), Whole(point[1]));
  return 0;
}

LONG impClosePath(impBuilder* b) {
  if (b->path == nullptr || b->path->count == 0) return 1;
  const POINT first = b->path->points[0];
  gfxLineTo(first.x, first.y);
  return 0;
}

LONG impPathPoints(const impBuilder* b) { return b->path != nullptr ? b->path->count : 0; }

LONG impEmit(impBuilder* b, LONG kind, const float* geometry) {
  if (kind == imp_emit::kCloseGroup) {
    CloseGroup(b);
    return 0;
  }
  if (kind == imp_emit::kPath) {
    qxShapeOutline* outline = FinishPath(b);
    // A path without points would make an item with no shape: nothing is emitted.
    if (outline == nullptr || outline->count == 0) {
      gfxFreeOutline(outline);
      return 0;
    }
    qxItem* item = NewItem(b);
    if (item == nullptr) {
      gfxFreeOutline(outline);
      return 1;
    }
    const bool curve = geometry != nullptr && geometry[0] != 0;
    gfxShapeBounds(outline, FALSE);
    const POINT first = outline->points[0];
    const POINT last = outline->points[outline->count - 1];
    if (curve) {
      SetKind(item, kBezierKind);
      item->outlines[1] = outline;
    } else {
      SetKind(item, first.x == last.x && first.y == last.y ? kPolygonKind : kPolylineKind);
      item->outlines[0] = outline;
    }
    Place(item, outline->bounds);
    Insert(b, item);
    return 0;
  }
  qxItem* item = NewItem(b);
  if (item == nullptr) return 1;
  switch (kind) {
    case imp_emit::kOpenGroup: return OpenGroup(b, item);
    case imp_emit::kRectangle: SetKind(item, item_kind::kRectangle); break;
    case imp_emit::kRoundRect: SetKind(item, kRoundRectKind); break;
    case imp_emit::kEllipse: SetKind(item, kEllipseKind); break;
    default:
      objFreeItem(item);
      return 0;
  }
  if (geometry != nullptr) Place(item, BoxOf(geometry));
  Insert(b, item);
  return 0;
}

LONG impEmitArc(impBuilder* b, float cx, float cy, float rx, float ry, float dx, float dy) {
  qxItem* item = NewItem(b);
  if (item == nullptr) return 1;
  SetKind(item, kArcKind);
  const bool left = dx < 0;
  const bool down = dy > 0;
  const double x0 = left ? double{cx} - std::fabs(rx) : cx;
  const double y0 = down ? cy : double{cy} - std::fabs(ry);
  Place(item, RECT{Whole(x0), Whole(y0), Whole(x0 + std::fabs(rx)), Whole(y0 + std::fabs(ry))});
  item->boundsFlags = static_cast<BYTE>((item->boundsFlags & ~3) | (left ? 1 : 0) | (down ? 2 : 0));
  Insert(b, item);
  return 0;
}

LONG impEmitPicture(impBuilder* b, bxPackedDib dib, const RECT* rect) {
  if (dib == nullptr || rect == nullptr) {
    bxFreeDibBlock(dib);
    return 1;
  }
  qxItem* item = NewItem(b);
  auto* picture = item != nullptr ? reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture)) : nullptr;
  if (picture == nullptr) {
    bxFreeDibBlock(dib);
    if (item != nullptr) objFreeItem(item);
    IMP_FAIL(b, engine_message::kNoMemory);
    return 1;
  }
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  picture->dib = GlobalHandle(dib);
  picture->state.kind = media_kind::kDib;
  picture->frame = RECT{0, 0, info.biWidth, std::abs(info.biHeight)};
  picture->frameCopy.left = kUnsetShadow;
  item->style->picture = &picture->head;
  SetKind(item, item_kind::kPicture);
  Place(item, *rect);
  Insert(b, item);
  return 0;
}

}  // extern "C"
