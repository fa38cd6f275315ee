// The snapshot of a chart item: its built items recorded once into an
// enhanced metafile picture held in the item's style, made again when the
// item's size changes, for the editor's fast drawing.
#include <platform/gdi.h>

#include <qndul50/dcutil.h>

#include "model/engine_state.h"
#include "model/model.h"
#include "render/chart_rebuild.h"
#include "render/draw_state.h"
#include "render/paint.h"
#include "render/item_tree.h"
#include "render/pen_state.h"
#include "show/chart_builds.h"

namespace {

constexpr LONG kMetafileKind = 16;
constexpr LONG kMetafileFormat = 41;

// The snapshot being recorded: painting the chart item into it asks for the
// snapshot again, which must then leave it alone.
qxMediaResource*& BeingDrawn() {
  static thread_local qxMediaResource* picture = nullptr;
  return picture;
}

bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

void FreeSnapshot(qxItem* item) {
  qxMediaResource*& picture = item->style->picture;
  if (picture == nullptr || picture->presentation != nullptr) return;
  objFreeResource(picture);
  picture = nullptr;
}

}  // namespace

extern "C" void shwSnapshotChartItem(qxItem* item, LONG make) {
  if (item == nullptr || item->style == nullptr) return;
  if (make == 0) {
    FreeSnapshot(item);
    return;
  }
  qxMediaResource* kept = item->style->picture;
  if (kept != nullptr) {
    const auto* picture = reinterpret_cast<const qxPicture*>(kept);
    if (kept == BeingDrawn() || SameSize(picture->frame, item->frame.cached)) return;
    FreeSnapshot(item);
    if (item->style->picture != nullptr) return;  // a shared picture is not the chart's to replace
  }
  const qxScaledRect frame = item->frame, bounds = item->bounds;
  chtRebuildChartItem(item, chart_rebuild::kBuildItems);
  item->frame = frame;
  item->bounds = bounds;
  const qxItem* first = item->groupContents != nullptr ? item->groupContents->firstItem : nullptr;
  if (first == nullptr) return;
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  if (picture == nullptr) return;
  picture->head.presentation = nullptr;
  const RECT& f = item->frame.cached;
  picture->frame = RECT{0, 0, f.right - f.left, f.bottom - f.top};
  item->style->picture = &picture->head;
  HDC dc = bxCreateMetafileDC(nullptr, nullptr);
  if (dc == 0) {
    FreeSnapshot(item);
    return;
  }
  gfxSetPenState(0, 0, nullptr, 0);
  // Two pixels fix the metafile's bounds to the chart's first item.
  const RECT& edge = first->frame.cached;
  SetPixel(dc, edge.left, edge.top, 0);
  SetPixel(dc, edge.right, edge.bottom, 0);
  const HDC previous = gfxSetCurrentDC(dc);
  BeingDrawn() = &picture->head;
  gfxPaintItem(item);
  BeingDrawn() = nullptr;
  gfxSetCurrentDC(previous);
  gfxSetPenState(0, 0, nullptr, 0);
  picture->state.kind = kMetafileKind;
  picture->state.flags |= 1;
  picture->format = kMetafileFormat;
  picture->metafile = bxCloseMetafileDC(dc);
}

extern "C" void shwRefreshChartSnapshot(qxItem* item, LONG make) {
  if (item == nullptr || item->chart == nullptr || reinterpret_cast<qxChart*>(item->chart)->instance == nullptr ||
      item->page == nullptr || item->page->presentation == nullptr || objItemShow(item) != nullptr)
    return;
  EngState& engine = engState();
  const bool notices = engine.suppressNotices, changes = engine.suppressChanges;
  engine.suppressNotices = engine.suppressChanges = true;
  shwSnapshotChartItem(item, make);
  engine.suppressNotices = notices;
  engine.suppressChanges = changes;
}
