// Chart item rebuild: the chart is told its place and timing, laid out and
// drawn through the item callbacks, and the chart item keeps its frame,
// bounds and times whatever the drawing made of them.
#include "render/chart_rebuild.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <algorithm>
#include <cstdlib>

#include "chart/cht_element_styles.h"
#include "chart/cht_model.h"
#include "chart/cht_ops.h"
#include "errors/message_box.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/picture_paint.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "render/show_hooks.h"
#include "model/item_text.h"
#include "model/upcalls.h"
#include "startup/colors.h"
#include "services/services.h"
#include "chart/chart_service.h"
#include "chart/cht_symbols.h"
#include "text/txengine.h"
#include "text/txview.h"

namespace {

// Item times count to 32000 while the chart engine takes fractions of 0x10000, so 8000 here is
// 16384 there. The second constant also stands for a 1:1 scale in chtBuildItems.
constexpr LONG kPageTime = 32000;
constexpr LONG kWholeTime = 0x10000;
constexpr UINT kMacConversionQuestion = 1936;

// What the callbacks build into; valid only inside chtBuildItems.
struct BuildState {
  qxItem* chartItem = nullptr;
  // The item whose contents receive new items. It starts as the chart item, moves down at
  // chtBeginGroup and back up at chtEndGroup; null means no build is running.
  qxItem* group = nullptr;
  // Centre of the chart on the slide in unscaled units. Primitives arrive relative to it, and it
  // has to be added to each coordinate.
  LONG originX = 0;
  LONG originY = 0;
  LONG halfWidth = 0;
  qxPage* drawingSlide = nullptr;
  // True when gfxSetCurrentSlide filled in the engine's empty current page and so has to clear it
  // again.
  bool setCurrentSlide = false;
};

// One state serves the whole process because the drawing callbacks carry no pointer to it, so
// builds must not nest or overlap.
BuildState& State() {
  static BuildState state;
  return state;
}

RECT& UnscaledFrame(qxItem* item) { return item->frame.reference; }
RECT& UnscaledBounds(qxItem* item) { return item->bounds.reference; }
BYTE KindOf(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }
// Replaces the whole type word, so flags kept outside the kind byte are lost; meant for newly made
// items.
void SetKind(qxItem* item, BYTE kind) { item->type = type_code::kItemClass | kind; }

qxChart* ChartOf(const qxItem* item) { return item != nullptr ? reinterpret_cast<qxChart*>(item->chart) : nullptr; }

// The four times of an item: entry start, entry end, exit start, exit end.
struct Times {
  WORD values[4];
};

// Lets the rebuild save the chart item's times before chtAggregateTimes overwrites them.
Times TimesOf(const qxItem* item) { return {{item->entry.start, item->entry.end, item->exit.start, item->exit.end}}; }

void SetTimes(qxItem* item, const Times& t) {
  item->entry.start = t.values[0];
  item->entry.end = t.values[1];
  item->exit.start = t.values[2];
  item->exit.end = t.values[3];
}

void Notify(qxItem* item) {
  objViews().notifyViews(reinterpret_cast<qxObject*>(item->page), reinterpret_cast<qxObject*>(item));
}

// The union of the members' unscaled frames; FALSE when there are none.
BOOL MembersFrame(const qxItem* group, RECT* out) {
  // The output is left untouched on FALSE, so callers must test the result before using it.
  if (group->groupContents == nullptr || group->groupContents->firstItem == nullptr) return FALSE;
  bool first = true;
  for (qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) {
    const RECT& r = m->frame.reference;
    if (first) {
      *out = r;
      first = false;
      continue;
    }
    out->left = std::min(out->left, r.left);
    out->top = std::min(out->top, r.top);
    out->right = std::max(out->right, r.right);
    out->bottom = std::max(out->bottom, r.bottom);
  }
  return TRUE;
}

// A copy of the chart record's element style for a style identifier of the
// chart engine (its element code); none for 0 or a code without a style.
qxItemStyle* ElementStyle(LONG id) {
  qxChart* chart = ChartOf(State().chartItem);
  if (chart == nullptr || id == 0) return nullptr;
  return chtRecordElementStyle(chart, static_cast<DWORD>(id));
}

// MulDiv multiplies in 64 bits and rounds to nearest: 32768 gives 16000 and 65536 gives 32000.
LONG FromFraction(int32_t value) { return MulDiv(value, kPageTime, kWholeTime); }

// One item of a primitive (chtNewPrimitiveItem): kind 60 asks for a Bezier
// outline of the points and makes a kind-5 item.
LONG NewPrimitiveItem(BYTE kind, const chtPrimitive* p, qxItem** out) {
  // Returns 0, or 4 when memory runs out. With a null `out` the item is appended to the current
  // group; otherwise it is handed over unlinked and the caller must append or free it.
  BuildState& s = State();
  qxItem* item = objNewItem(chtCurrentSlide());
  if (item == nullptr) return 4;
  const bool bezier = kind == 60;
  SetKind(item, bezier ? 5 : kind);
  const LONG n = p->count;
  if (n > 0 && (kind == 5 || bezier)) {
    // A polygon needs one more point than the primitive has, to repeat the first at the end; a
    // Bezier outline does not. The slot differs too: 1 for a Bezier, 0 for a polygon, and
    // NewPolyItem looks it up by the same rule.
    qxShapeOutline* outline = gfxNewOutline3(bezier ? n : n + 1);
    if (outline == nullptr) {
      objFreeItem(item);
      return 4;
    }
    item->outlines[bezier ? 1 : 0] = outline;
  }
  if (qxItemStyle* copy = ElementStyle(p->style)) {
    // The item takes over the copy, so the style it was created with has to be freed first.
    objFreeItemStyle(item->style);
    item->style = copy;
    for (int slot : {0, 1, 4, 5}) {
      // The colour is copied out first so that the shaded result is not written over the colour it
      // is being computed from.
      const qxColor original = copy->colors[slot];
      clrCopyColor(&copy->colors[slot], &original, p->shade);
    }
    if (copy->picture != nullptr) copy->flags |= 0x0800;
  } else {
    // Without an element style the item keeps its own style record with all flags cleared.
    item->style->flags = 0;
  }
  item->entry.start = static_cast<WORD>(FromFraction(p->interval[0]));
  item->entry.end = static_cast<WORD>(FromFraction(p->interval[1]));
  item->exit.start = static_cast<WORD>(FromFraction(p->interval[2]));
  item->exit.end = static_cast<WORD>(FromFraction(p->interval[3]));
  item->drawing[0] = static_cast<LONG>(p->id);
  RECT frame{p->x0 + s.originX, p->y0 + s.originY, p->x1 + s.originX, p->y1 + s.originY};
  if ((item->style->flags & 0x0002) != 0) {
    // Dividing by -2 makes InflateRect shrink the frame: a length of 5 gives -2, so each side
    // moves in by 2.
    const LONG inset = item->style->groups[1].length / -2;
    InflateRect(&frame, inset, inset);
  }
  UnscaledFrame(item) = UnscaledBounds(item) = frame;
  if (out != nullptr) *out = item;
  else chtAppendItem(item, s.group);
  return 0;
}

// A polygon or Bezier item of the primitive's points (chtNewPolyItem),
// appended to the current group; 2 when the item cannot be made, 4 when it
// has no outline.
LONG NewPolyItem(const chtPrimitive* p, const int32_t* points, int stride, bool open) {
  // `stride` is the size of a point in bytes: 8 for x and y, 12 for points with a third
  // coordinate, which is skipped. `open` leaves the first and last points unjoined.
  if (p == nullptr || points == nullptr || p->count <= 0) return 2;
  const bool bezier = p->outline != 0;
  qxItem* item = nullptr;
  if (NewPrimitiveItem(bezier ? 60 : 5, p, &item) != 0 || item == nullptr) return 2;
  auto* outline = static_cast<qxShapeOutline*>(item->outlines[bezier ? 1 : 0]);
  if (outline == nullptr) {
    objFreeItem(item);
    return 4;
  }
  const BuildState& s = State();
  const LONG n = p->count;
  for (LONG i = 0; i < n; ++i) {
    // Dividing by 4 turns bytes into 32-bit words: point 2 at stride 12 starts at word 6, and
    // words 6 and 7 are read.
    outline->unscaled[i] = {points[i * stride / 4] + s.originX, points[i * stride / 4 + 1] + s.originY};
  }
  outline->count = static_cast<WORD>(n);
  if (!open && !bezier) {
    // Uses the extra point reserved by NewPrimitiveItem, so a closed polygon of 5 points stores 6.
    outline->unscaled[n] = outline->unscaled[0];
    outline->count = static_cast<WORD>(n + 1);
  }
  // The stored points follow from the unscaled ones at the rescale.
  std::copy(outline->unscaled, outline->unscaled + outline->count, outline->points);
  gfxShapeBounds(outline, bezier);
  // The outline's own bounds replace the frame that NewPrimitiveItem took from the primitive,
  // including any inset made there.
  UnscaledFrame(item) = UnscaledBounds(item) = outline->unscaledBounds;
  chtAppendItem(item, s.group);
  return 0;
}

const int32_t* PointWords(const chtPrimitive* p) { return reinterpret_cast<const int32_t*>(p->points); }

// A callback outside a rebuild has no group to build into.
bool Building() { return State().group != nullptr; }

}  // namespace

extern "C" {

void gfxSetCurrentSlide(qxPage* slide) {
  // A call with a slide and a call with null form a pair. A page that was already current is left
  // alone by both. Two calls with a slide in a row would forget that the page was filled in here,
  // and it would not be cleared.
  BuildState& s = State();
  EngState& engine = engState();
  if (slide != nullptr) {
    s.drawingSlide = slide;
    s.setCurrentSlide = engine.currentPage == nullptr;
    if (s.setCurrentSlide) engine.currentPage = slide;
    return;
  }
  if (s.setCurrentSlide) engine.currentPage = nullptr;
  s.drawingSlide = nullptr;
  s.setCurrentSlide = false;
}

qxPage* chtCurrentSlide() {
  // The slide being drawn comes first; the chart item's own page is the fallback when none has
  // been set.
  const BuildState& s = State();
  if (s.drawingSlide != nullptr) return s.drawingSlide;
  return s.chartItem != nullptr ? s.chartItem->page : nullptr;
}

qxPresentation* chtCurrentPresentation() {
  const BuildState& s = State();
  if (s.drawingSlide != nullptr && s.drawingSlide->presentation != nullptr) return s.drawingSlide->presentation;
  if (s.chartItem != nullptr && s.chartItem->page != nullptr) return s.chartItem->page->presentation;
  return nullptr;
}

void chtAggregateTimes(qxItem* group) {
  // A group spans its members: the earliest start and latest end, for entry and exit separately.
  // Entries of 100 to 200 and 150 to 400 give 100 to 400. A group without members keeps its times.
  if (group == nullptr || group->groupContents == nullptr) return;
  bool first = true;
  Times t{};
  for (qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) {
    // Nested groups go first, because their own times are not right until their members have been
    // combined.
    if (m->groupContents != nullptr && m->groupContents->firstItem != nullptr) chtAggregateTimes(m);
    const Times own = TimesOf(m);
    if (first) {
      t = own;
      first = false;
      continue;
    }
    t.values[0] = std::min(t.values[0], own.values[0]);
    t.values[1] = std::max(t.values[1], own.values[1]);
    t.values[2] = std::min(t.values[2], own.values[2]);
    t.values[3] = std::max(t.values[3], own.values[3]);
  }
  if (!first) SetTimes(group, t);
}

void chtAppendItem(qxItem* item, qxItem* group) {
  // Without a group that has contents the item stays unlinked and still belongs to the caller.
  if (item == nullptr || group == nullptr || group->groupContents == nullptr) return;
  objLinkItem(group->groupContents, item, kInsertLast, nullptr);
  // chtEndGroup climbs back through this link, so it must name the enclosing group. The page is
  // the group's real slide, not the page record that holds the members.
  item->parent = group;
  item->page = group->page;
}

void chtSetMembersPage(qxItem* group, qxPage* page) {
  // Reaches the whole subtree, whereas chtAppendItem sets the page of one item and leaves anything
  // nested in it as it was.
  if (group == nullptr || group->groupContents == nullptr) return;
  for (qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) {
    m->parent = group;
    m->page = page;
    chtSetMembersPage(m, page);
  }
}

void chtCenterOnItem(qxItem* item, LONG* layout) {
  if (item == nullptr) return;
  // A reference, so a frame with swapped edges is put in order in the item itself;
  // chtRebuildChartItem restores its saved copy afterwards.
  RECT& frame = UnscaledFrame(item);
  if (frame.left > frame.right) std::swap(frame.left, frame.right);
  if (frame.top > frame.bottom) std::swap(frame.top, frame.bottom);
  const LONG w = frame.right - frame.left, h = frame.bottom - frame.top;
  BuildState& s = State();
  s.originX = frame.left + w / 2;
  s.originY = frame.top + h / 2;
  s.halfWidth = w / 2;
  if (layout == nullptr) return;
  // The low edges come first, then the high ones, relative to the centre; the third axis repeats
  // the width. An odd size gives its extra unit to the high side: a width of 101 becomes -50 to
  // 51.
  const LONG values[6] = {-(w / 2), -(h / 2), -(w / 2), w - w / 2, h - h / 2, w - w / 2};
  std::copy(values, values + 6, layout);
}

BOOL chtBuildItems(qxItem* item) {
  // Expects chtCenterOnItem to have run for this item, since the callbacks place everything by the
  // origin stored there. Returns TRUE when the chart engine drew without an error.
  qxChart* chart = ChartOf(item);
  qxPage* page = item != nullptr ? item->page : nullptr;
  qxPresentation* presentation = page != nullptr ? page->presentation : nullptr;
  if (presentation == nullptr || chart == nullptr || chart->instance == nullptr) return FALSE;
  gfxScaleSwitches& switches = gfxScaleState();
  EngState& engine = engState();
  const bool freeze = switches.freezePicture, changes = engine.suppressChanges, notices = engine.suppressNotices;
  // Held on while items are created and rescaled, then put back to the saved values rather than to
  // false, because the caller may already have set them. Nothing below may return before that.
  switches.freezePicture = engine.suppressChanges = engine.suppressNotices = true;
  BuildState& s = State();
  bool drawn = false;
  objFreeSlide(item->groupContents);
  item->groupContents = objNewSlide();
  if (item->groupContents != nullptr) {
    item->groupContents->presentation = presentation;
    gfxSetCurrentSlide(page);
    // An undrawn rectangle with the chart's frame comes first. Through it the union of the members
    // covers at least the whole chart, and the combined times reach from the chart's entry start
    // to its exit end.
    if (qxItem* root = objNewItem(page)) {
      SetKind(root, item_kind::kRectangle);
      root->style->flags = 0;
      root->entry.start = root->entry.end = item->entry.start;
      root->exit.start = root->exit.end = item->exit.end;
      UnscaledFrame(root) = UnscaledBounds(root) = UnscaledFrame(item);
      chtAppendItem(root, item);
      // From here until both are cleared the callbacks accept primitives, and chtDrawItems calls
      // them for each element.
      s.chartItem = s.group = item;
      drawn = engine::chart().chtDrawItems(chart->instance) == 0;
    }
  }
  if (drawn) {
    qxScaleRecord target = presentation->scale;
    // A presentation at 1:1 in both directions takes its target scale from the chart item's zoom
    // instead.
    if (target.scaleX == kWholeTime && target.scaleY == kWholeTime) {
      target.scaleX = target.scaleY = gfxItemZoom(item, item->frame.unscaled);
    }
    RECT frame{};
    // Frame and times are settled from the members before the rescale, which derives the scaled
    // values from the unscaled ones. The chart item is rescaled first, then its contents.
    if (MembersFrame(item, &frame)) UnscaledFrame(item) = UnscaledBounds(item) = frame;
    chtAggregateTimes(item);
    objRebindItemToPage(item, page);
    objRescaleItemTo(item, gfxUnmatchedScale(), &target, TRUE, TRUE);
    objRescaleSlideItems(item->groupContents, gfxUnmatchedScale(), &target, TRUE, TRUE);
  }
  gfxSetCurrentSlide(nullptr);
  // Cleared whether or not drawing succeeded, so a late callback is refused instead of building
  // into an item that may be gone.
  s.chartItem = s.group = nullptr;
  switches.freezePicture = freeze;
  engine.suppressChanges = changes;
  engine.suppressNotices = notices;
  return drawn ? TRUE : FALSE;
}

LONG chtRebuildChartItem(qxItem* item, LONG flags) {
  using namespace chart_rebuild;
  // Returns 0 when done or when there is nothing to do, 2 for an item of the wrong kind, 4 when
  // the items could not be built and 5 when a conversion was declined or failed; otherwise the
  // result of setting the scale.
  qxChart* chart = ChartOf(item);
  if (item == nullptr || KindOf(item) != item_kind::kChart || chart == nullptr) return 2;
  // For a chart with this older record the flags decide, in this order: keep it, offer to convert
  // it, or stop when only such charts were asked for. After a conversion the rebuild carries on
  // below.
  if (chart->older[older_chart::kGraf] != nullptr) {
    if ((flags & kKeepMacChart) != 0) return 0;
    if ((flags & kOfferConvert) != 0) {
      if (engMessageBoxId(kMacConversionQuestion, MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2) != IDYES) return 5;
      if (engine::chart().chtConvertMacChart(item) == 0) return 5;
    } else if ((flags & kMacOnly) != 0) {
      return 0;
    }
  } else if ((flags & kMacOnly) != 0) {
    return 2;
  }
  if (chart->instance == nullptr) return 0;
  objFreeSlide(item->groupContents);
  item->groupContents = nullptr;
  // Views are told twice: here, once the old contents are gone, and at the end, when the new ones
  // are in place.
  if ((flags & kNotify) != 0) Notify(item);
  // A chart that enters after the page time of 32000 is not rebuilt for a running show and stays
  // without contents.
  if ((flags & kShowRefresh) != 0 && item->entry.start > kPageTime) return 0;
  // Frame and times are saved before anything below can alter them: centring may swap edges, and
  // chtBuildItems replaces them with the union of the members.
  const qxScaledRect frame = item->frame;
  item->bounds = frame;
  const Times times = TimesOf(item);
  engine::ChartService& engineCalls = engine::chart();
  for (int i = 0; i < 4; ++i) {
    const LONG fraction = MulDiv(kWholeTime, times.values[i], kPageTime);
    // Attributes 97 to 100 take entry start, entry end, exit start and exit end, in the order
    // TimesOf stores them.
    engineCalls.chtSetAttr(chart->instance, 97 + i, 0, &fraction, sizeof fraction);
  }
  LONG layout[6] = {};
  // Gives the layout for the chart engine and also stores the origin that the callbacks use, so it
  // must come before chtBuildItems.
  chtCenterOnItem(item, layout);
  LONG result = engineCalls.chtSetScale(chart->instance, layout);
  engineCalls.chtBuild(chart->instance, 0x20000);
  if ((flags & kBuildItems) != 0) {
    // A failed build replaces whatever result setting the scale gave.
    if (!chtBuildItems(item)) result = 4;
    if ((flags & kShowRefresh) == 0) {
      // The refreshed slide continues from the moment the chart enters.
      if (shwShowRecord* show = objItemShow(item)) gfxShows().replayFrom(show, static_cast<SHORT>(item->entry.start));
    }
  }
  // Taken before the saved times and frame are put back, so the item still carries those the
  // drawing left.
  gfxShows().chartSnapshot(item, 0);
  SetTimes(item, times);
  item->frame = frame;
  item->bounds = frame;
  if ((flags & kNotify) != 0) Notify(item);
  return result;
}

BOOL chtInstallItemCallbacks(chtOperations* ops) {
  // Connects the chart engine's drawing operations to the functions below, which add items to the
  // current group. Flat shapes read `points`; faces and edges read `points3D`.
  if (ops == nullptr) return FALSE;
  ops->emitRect = chart_items::chtDrawRect;
  ops->emitRoundRect = chart_items::chtDrawRoundRect;
  ops->emitEllipse = chart_items::chtDrawEllipse;
  ops->emitPolygon = chart_items::chtDrawPolygon;
  ops->emitPolyline = chart_items::chtDrawPolyline;
  ops->emitFace = chart_items::chtDrawFace;
  ops->emitEdge = chart_items::chtDrawPolyline3D;
  ops->emitText = chart_items::chtDrawText;
  ops->emitPicture = chart_items::chtDrawSymbol;
  ops->emitPrism = chtEmitPrism;
  ops->beginGroup = chart_items::chtBeginGroup;
  ops->endGroup = chart_items::chtEndGroup;
  return TRUE;
}

}  // extern "C"

namespace chart_items {

// The first argument is the item kind: 1 here, 4 and 2 in the next two. A missing primitive or a
// call outside a build gives 2.
LONG chtDrawRect(chtDocument*, chtPrimitive* p) { return p != nullptr && Building() ? NewPrimitiveItem(1, p, nullptr) : 2; }
LONG chtDrawRoundRect(chtDocument*, chtPrimitive* p) {
  return p != nullptr && Building() ? NewPrimitiveItem(4, p, nullptr) : 2;
}
LONG chtDrawEllipse(chtDocument*, chtPrimitive* p) {
  return p != nullptr && Building() ? NewPrimitiveItem(2, p, nullptr) : 2;
}

LONG chtDrawPolygon(chtDocument*, chtPrimitive* p) {
  return p != nullptr && Building() ? NewPolyItem(p, PointWords(p), 8, false) : 2;
}

LONG chtDrawPolyline(chtDocument*, chtPrimitive* p) {
  return p != nullptr && Building() ? NewPolyItem(p, PointWords(p), 8, true) : 2;
}

LONG chtDrawFace(chtDocument*, chtPrimitive* p) {
  if (p == nullptr || p->points3D == nullptr || !Building()) return 2;
  // A face turned away from the viewer is left out and reported as 0, since skipping it is no
  // error. The reference holds two groups of three numbers, the second starting at index 3.
  if (p->reference == nullptr || !chtFaceVisible(p->reference, p->reference + 3, p->oblique, p->viewQuadrant)) return 0;
  return NewPolyItem(p, p->points3D, 12, false);
}

LONG chtDrawPolyline3D(chtDocument*, chtPrimitive* p) {
  // Unlike a face, an edge is drawn without a visibility test and is left open.
  return p != nullptr && Building() ? NewPolyItem(p, p->points3D, 12, true) : 2;
}

// Anchoring flags of an unrotated text by its alignment code.
DWORD TextAnchoring(LONG code) {
  // Codes 3, 7 and anything above 9 share the result 15 with code 10.
  switch (code) {
    case 0: return 3;
    case 1: return 6;
    case 2: return 7;
    case 4: return 9;
    case 5: return 12;
    case 6: return 13;
    case 8: return 11;
    case 9: return 14;
    default: return 15;
  }
}

LONG chtDrawText(chtDocument*, chtPrimitive* p) {
  if (p == nullptr || p->textAttrs == nullptr || !Building()) return 2;
  const auto* format = static_cast<const chtTextAttrs*>(p->textAttrs);
  qxPresentation* presentation = chtCurrentPresentation();
  qxItem* item = nullptr;
  if (const LONG r = NewPrimitiveItem(item_kind::kText, p, &item)) return r;
  if (item == nullptr) return 4;
  void* instance = nullptr;
  // A copy of the presentation's default text brings its settings along; a new instance is the
  // fallback when there is no default.
  if (presentation != nullptr && presentation->defaultText != nullptr) instance = txClone(presentation->defaultText);
  else if (presentation != nullptr) instance = txNewInstance(presentation->textContext);
  item->text = instance != nullptr ? objNewTextRecord(static_cast<qxObject*>(instance)) : nullptr;
  if (item->text == nullptr) {
    // Without a text record nothing else holds the instance, so it is destroyed here. Later
    // failures free just the item, whose record holds it by then.
    if (instance != nullptr) txDestroy(instance);
    objFreeItem(item);
    return 4;
  }
  tx::qxTextInstance* text = tx::AsInstance(instance);
  text->displayFlags |= 0x40;
  txApplyStyle(instance, 1, 0);
  txSetScale(instance, presentation != nullptr ? presentation->scale.scaleX : 0x10000,
             presentation != nullptr ? presentation->scale.scaleY : 0x10000);
  // An unknown font name leaves the font that the instance already has.
  if (const LONG font = txFindFont(instance, format->face); font > 0) txSetFont(instance, font);
  // Sizes are passed in sixteenths, and a negative size counts by its magnitude: -12 gives 192.
  // The limits correspond to sizes 6 and 570, so 4 becomes 96.
  txSetFontSize(instance, std::clamp<LONG>(std::abs(static_cast<LONG>(format->size)) * 16, 96, 9120));
  // The top byte is a scheme index, and values above 24 become 0. The lower three bytes are the
  // colour itself, low byte first.
  const BYTE scheme = static_cast<BYTE>(format->color >> 24);
  const qxColor colour{static_cast<BYTE>(format->color), static_cast<BYTE>(format->color >> 8),
                       static_cast<BYTE>(format->color >> 16), scheme <= 24 ? scheme : BYTE{0}};
  txSetTextColor(static_cast<qxObject*>(instance), &colour, 0);
  // The style bits are numbered differently on the two sides: 4 becomes 1, 1 becomes 4, and 2
  // stays 2.
  const LONG attrs = ((format->style & 4) != 0 ? 1 : 0) | ((format->style & 1) != 0 ? 4 : 0) |
                     ((format->style & 2) != 0 ? 2 : 0);
  txSetRunAttr(instance, attrs, 0x7FF);
  // Each pair is the value and then the attribute code, in the order txParagraphAttr takes them.
  const std::pair<LONG, LONG> paragraph[] = {{0, 12}, {1, 1}, {0, 10}, {0, 11}, {100, 6}, {100, 5}, {0, 15}};
  for (const auto& [value, code] : paragraph) txParagraphAttr(instance, value, code);
  if (txReplaceSelection(instance, p->text != nullptr ? p->text : "") == 0) {
    objFreeItem(item);
    return 4;
  }
  if (p->angle != 0) {
    RECT bounds{};
    // Measured after the text and its font are in place, because the width set on the next line
    // depends on the result.
    txGetTextBounds(instance, &bounds, 8);
    txParagraphAttr(instance, bounds.right + 1820, 9);
    text->angle = p->angle;
    const LONG code = p->alignment;
    // Rotated text is aligned through the paragraph, not through anchoring. Codes 0, 4 and 8 keep
    // the value 1 set by the table above.
    if (code == 1 || code == 5 || code == 9) txParagraphAttr(instance, 2, 1);
    else if (code != 0 && code != 4 && code != 8) txParagraphAttr(instance, 3, 1);
  } else {
    text->anchoring = TextAnchoring(p->alignment);
  }
  txSetViewRect(instance, nullptr);
  txTrimMemory(instance, 0xFFFF);
  // Text does not share its element's gradual change: it appears when the entry is complete and
  // goes when the exit begins. An entry of 4000 to 8000 becomes 8000 to 8000.
  item->entry.start = item->entry.end;
  item->exit.end = item->exit.start;
  chtAppendItem(item, State().group);
  return 0;
}

LONG chtDrawSymbol(chtDocument*, chtPrimitive* p) {
  // Every path returns 0, so a symbol that cannot be built is left out and the rest of the chart
  // is still drawn.
  if (p == nullptr || p->picture == 0 || !Building()) return 0;
  const BuildState& s = State();
  if (qxItem* symbol = chtBuildSymbolItems(p, s.originX, s.originY, s.halfWidth)) {
    chtAppendItem(symbol, s.group);
    // A symbol may hold nested items, and appending it has set the page of the outermost one
    // alone.
    if (s.group != nullptr) chtSetMembersPage(symbol, s.group->page);
  }
  return 0;
}

LONG chtBeginGroup(LONG, LONG id) {
  BuildState& s = State();
  // Each successful call needs a matching chtEndGroup, or later items end up in the wrong group.
  if (!Building()) return 2;
  qxItem* group = objNewItem(chtCurrentSlide());
  if (group == nullptr) return 4;
  qxPage* contents = objNewSlide();
  if (contents == nullptr) {
    objFreeItem(group);
    return 4;
  }
  contents->presentation = group->page != nullptr && group->page->presentation != nullptr ? group->page->presentation
                                                                                           : chtCurrentPresentation();
  group->groupContents = contents;
  SetKind(group, item_kind::kGroup);
  group->drawing[0] = id;
  // Appended while the enclosing group is still current; in the opposite order the group would
  // become its own parent.
  chtAppendItem(group, s.group);
  s.group = group;
  return 0;
}

LONG chtEndGroup() {
  BuildState& s = State();
  qxItem* group = s.group;
  if (group == nullptr || group->parent == nullptr) return 2;
  RECT frame{};
  // Member frames are complete by now, as inner groups close before outer ones; an empty group has
  // no frame to take.
  if (MembersFrame(group, &frame)) UnscaledFrame(group) = UnscaledBounds(group) = frame;
  // Steps up before an empty group is freed below, so the state does not keep a pointer to a freed
  // item.
  s.group = group->parent;
  if (group->groupContents == nullptr || group->groupContents->firstItem == nullptr) {
    objUnlinkItem(group, TRUE);
    objFreeItem(group);
  }
  return 0;
}

}  // namespace chart_items
