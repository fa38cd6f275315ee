// Charts building in the running show: registration at slide start, the
// build position and phase followed on every pass, the changed areas added
// to the show's update region, and the step to the next build time.
#include <platform/core.h>
#include <platform/gdi.h>

#include <qndul50/memory.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_element_state.h"
#include "chart/cht_host_draw.h"
#include "model/model.h"
#include "render/chart_rebuild.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "show/chart_builds.h"
#include "show/show.h"
#include "show/show_record.h"

namespace {

constexpr LONG kBuildWhole = 0x10000;
constexpr WORD kStyleRebuildRequested = 0x10;  // of a chart item's style flags
constexpr LONG kEndOfBuild = 32000;

qxChart* ChartRecord(const qxItem* item) {
  if (item == nullptr || (item->type & 0xFF) != item_kind::kChart || item->chart == nullptr) return nullptr;
  return reinterpret_cast<qxChart*>(item->chart);
}
chtChart* Instance(const qxChart* chart) { return chart != nullptr ? static_cast<chtChart*>(chart->instance) : nullptr; }
shwChartBuildState* StateOf(const qxItem* item) {
  const qxChart* chart = ChartRecord(item);
  return chart != nullptr ? static_cast<shwChartBuildState*>(chart->buildState) : nullptr;
}

// The show keeps no separate mapping of the items' own times: both scales are the slide's.
shwChartTiming TimingOf(const qxItem* item) {
  const auto record = [](const qxFillRecord& r) {
    return shwBuildTiming{r.start, r.start, r.end, r.end};
  };
  return {record(item->entry), record(item->exit)};
}

// Build data the show gave the item's entry or exit motion.
struct Builds {
  bool entry, exit;
};
Builds BuildsOf(shwShowRecord* show, const qxItem* item) {
  if (show == nullptr) return {false, false};
  const shwItemRun& run = shwRunOf(show, item);
  return {run.entry.buildData != nullptr, run.exit.buildData != nullptr};
}

// Whether the build follows the show's position, and whether the item is held
// finished, by which of its entry and exit build.
void Activity(const qxItem* item, const shwChartBuildState& state, Builds builds, LONG position, bool* active,
              bool* held) {
  *held = false;
  if (item->entry.start == item->entry.end) {
    *active = !(builds.exit && item->exit.start != item->exit.end);
    *held = position < item->exit.start;
  } else if (item->exit.start == item->exit.end) {
    *active = !builds.entry;
  } else if (builds.entry != builds.exit) {
    *active = builds.entry ? state.phase > 1 && state.phase != 255 : state.phase < 2 || state.phase == 255;
  } else {
    *active = !builds.entry;
  }
}

void Forget(shwShowRecord* show, const qxItem* gone) {
  show->items.erase(gone);
  show->designed.erase(gone);
  for (qxItem** held : {&show->waitSound, &show->hotSpotItem, &show->previousHotSpot, &show->activatedItem,
                        &show->addressItem, &show->targetSound})
    if (*held == gone) *held = nullptr;
  if (show->effectItem == gone) show->effectItem = nullptr;
}

// The chart item's contents made again from the chart as it is built now;
// the show forgets the run states of the items that go.
void RebuildItems(qxItem* item, shwShowRecord* show) {
  if (show != nullptr && item->groupContents != nullptr) {
    const qxItem* end = item->next;
    for (const qxItem* i = item->groupContents->firstItem; i != nullptr && i != end; i = objNextItemInTree(i))
      Forget(show, i);
  }
  // Building the items gives the chart item its members' times and frame: it keeps its own.
  const qxFillRecord entry = item->entry, exit = item->exit;
  const qxScaledRect frame = item->frame, bounds = item->bounds;
  chtBuildItems(item);
  item->entry.start = entry.start;
  item->entry.end = entry.end;
  item->exit.start = exit.start;
  item->exit.end = exit.end;
  item->frame = frame;
  item->bounds = bounds;
}

// Follows the show's position: the phase, and the chart rebuilt at its
// build position when the position moved; false when the chart is busy.
// The chart item's contents are made again only when `remake`: an element
// item asked about is one of them and must outlive the operation, so they
// wait for the chart's own next pass.
bool Update(qxItem* item, shwChartBuildState& state, shwShowRecord* show, bool remake, bool* active) {
  *active = false;
  chtChart* chart = Instance(ChartRecord(item));
  if (chart == nullptr) return false;
  if (show == nullptr) return true;
  const shwChartTiming timing = TimingOf(item);
  LONG position = std::max<LONG>(show->position, item->entry.start);
  const LONG phase = shwChartBuildPhase(position, &timing);
  bool held = false;
  Activity(item, state, BuildsOf(show, item), position, active, &held);
  const LONG b = shwMapBuildPosition(position, &timing, TRUE);
  if (b != state.lastPosition) {
    if (state.phase == 2 || state.phase == 4) state.hold = state.hold != 0 ? 2 : 1;
    if (phase == 1 || phase == 3 || phase != state.phase) {
      if ((*active || phase != state.phase) && phase != 0) {
        const LONG n = phase == 2 ? item->entry.end : held ? item->exit.start : b;
        gfxSetCurrentSlide(item->page);
        chtBuild(chart, MulDiv(n, kBuildWhole, kEndOfBuild));
        gfxSetCurrentSlide(nullptr);
        state.remakePending = 1;
      }
      state.phase = static_cast<uint8_t>(phase);
      if (phase != 2 && phase != 4) state.hold = 0;
    }
    state.lastPosition = static_cast<int16_t>(b);
  }
  if (remake && state.remakePending) {
    state.remakePending = 0;
    RebuildItems(item, show);
    state.redrawPending = 1;
  }
  return true;
}

// The first plain visible rectangle inside the chart item, and the child of
// the chart item through which its element items hang.
bool FindFrameAndOwner(qxItem* chartItem, shwChartBuildState& state) {
  if (chartItem->groupContents == nullptr) return false;
  qxItem* plain = nullptr;
  qxItem* keyed = nullptr;
  const qxItem* end = chartItem->next;
  for (qxItem* i = chartItem->groupContents->firstItem; i != nullptr && i != end; i = objNextItemInTree(i)) {
    if (plain == nullptr && (i->type & 0xFF) == item_kind::kRectangle && i->style != nullptr && i->style->flags == 0)
      plain = i;
    if (keyed == nullptr && i->drawing[0] != 0) keyed = i;
    if (plain != nullptr && keyed != nullptr) break;
  }
  if (plain == nullptr) return false;
  state.frame = plain->frame.cached;
  qxItem* owner = keyed;
  while (owner != nullptr && owner->parent != chartItem) owner = owner->parent;
  state.elementOwner = owner;
  return true;
}

void FreeState(qxItem* item) {
  qxChart* chart = ChartRecord(item);
  if (chart == nullptr || chart->buildState == nullptr) return;
  shwFreeChartBuildState(static_cast<shwChartBuildState*>(chart->buildState));
  chart->buildState = nullptr;
}

LONG Register(qxItem* item, shwShowRecord* show) {
  if (show == nullptr) return 0;
  if (show->charts == nullptr) show->charts = static_cast<shwChartRegistry*>(bxNewPtrN(sizeof(shwChartRegistry)));
  qxChart* chart = ChartRecord(item);
  const bool hidden = item->style != nullptr && (item->style->flags & kStyleHidden) != 0;
  if (show->charts == nullptr || hidden || show->charts->count >= kChartRegistrySize || Instance(chart) == nullptr ||
      chart->buildState != nullptr)
    return 0;
  chtRebuildChartItem(item, chart_rebuild::kBuildItems | chart_rebuild::kShowRefresh);
  shwChartBuildState* state = shwNewChartBuildState(item);
  if (state == nullptr) return 0;
  const LONG times = chtListBuildSteps(Instance(chart), state->times, kChartBuildTimes);
  state->timeCount = static_cast<uint16_t>(std::clamp<LONG>(times, 0, kChartBuildTimes));
  chart->buildState = state;
  if (!FindFrameAndOwner(item, *state) || !shwRegisterChartItem(show->charts, item)) {
    FreeState(item);
    return 0;
  }
  return 1;
}

LONG Unregister(qxItem* item, shwShowRecord* show) {
  if (StateOf(item) == nullptr) return 0;
  if (show != nullptr) shwUnregisterChartItem(show->charts, item);
  FreeState(item);
  // The chart is left whole, its contents with it.
  if (chtChart* chart = Instance(ChartRecord(item))) {
    chtBuild(chart, kBuildWhole);
    RebuildItems(item, show);
  }
  return 1;
}

// The chart's data box in the show: the item's frame centred on its origin
// (x0, y0, x1, y1 of the layout record).
void CentredData(qxItem* item, LONG* data) {
  LONG layout[6] = {};
  chtCenterOnItem(item, layout);
  const LONG box[4] = {layout[0], layout[1], layout[3], layout[4]};
  std::copy(box, box + 4, data);
}

void AddRect(HRGN region, const RECT& rect) {
  if (region == 0) return;
  HRGN part = CreateRectRgnIndirect(&rect);
  CombineRgn(region, region, part, RGN_OR);
  DeleteObject(part);
}

LONG AddRegion(qxItem* item, shwChartBuildState& state, bool active, HRGN region) {
  // Contents made again for a new build position are drawn again whole.
  const bool remade = state.redrawPending != 0;
  state.redrawPending = 0;
  if (remade) {
    AddRect(region, item->frame.cached);
    return 1;
  }
  if (!active) return 0;
  if (state.phase == 0 || (state.hold == 2 && state.phase == 4)) return 0;
  if (state.phase == 4) {
    AddRect(region, item->frame.cached);
    return 1;
  }
  if (state.hold == 2) return 0;
  chtChart* chart = Instance(ChartRecord(item));
  if (region == 0 || chart == nullptr) return 0;
  LONG data[4];
  CentredData(item, data);
  state.scaleSet = 1;
  if (chtCollectUpdates(chart) == 0) chtUpdateRegion(chart, region, &state.frame, data);
  return 1;
}

// Draws the chart's elements on the engine's current DC over the state's
// frame, with the chart item's slide current: one key alone, or (key 0) the
// pending redraw of every listed element.
BOOL DrawElements(qxItem* chartItem, shwChartBuildState& state, LONG key, BOOL add) {
  chtChart* chart = Instance(ChartRecord(chartItem));
  HDC dc = 0;
  gfxGetCurrentDC(&dc);
  if (chart == nullptr || dc == 0) return FALSE;
  LONG data[4];
  CentredData(chartItem, data);
  qxPage* slide = chtCurrentSlide();
  gfxSetCurrentSlide(chartItem->page);
  chtChart* drawing = chtSetDrawingChart(chart);
  const BOOL drawn = shwDrawChartElements(&state, key, add, [&](LONG flags) {
    const LONG result = chtDrawPass(chart, dc, &state.frame, static_cast<WORD>(flags), data);
    // A pass that failed drew nothing either.
    return result == CHT_OK ? CHT_OK : kChartPassDrewNothing;
  });
  chtSetDrawingChart(drawing);
  gfxSetCurrentSlide(slide);
  return drawn;
}

// Before an element item is drawn: a building chart redraws its marked
// elements; otherwise the element moves with the chart's entry (while it
// enters) or exit unless it has a build of its own.
LONG BeforeElementDrawn(qxItem* element, qxItem* chartItem, shwChartBuildState& state, shwShowRecord* show,
                        bool active) {
  if (active) {
    DrawElements(chartItem, state, 0, FALSE);
    return 1;
  }
  if (show != nullptr && element != chartItem) {
    const bool entering = state.phase == 1;
    const shwItemRun& chartRun = shwRunOf(show, chartItem);
    shwItemRun& run = shwRunOf(show, element);
    void*& own = entering ? run.entry.buildData : run.exit.buildData;
    if (own == nullptr) own = entering ? chartRun.entry.buildData : chartRun.exit.buildData;
  }
  return 1;
}

// An element item drawn alone under its key: listed as drawn when `add`
// (the item is then done), else only painted. 1 when something was drawn.
LONG DrawElementItem(qxItem* element, qxItem* chartItem, shwChartBuildState& state, shwShowRecord* show, BOOL add) {
  const LONG key = shwElementKey(element);
  if (key == 0 || !DrawElements(chartItem, state, key, add)) return 0;
  if (add && show != nullptr) shwRunOf(show, element).state = build_state::kStatic;
  return 1;
}

LONG NextBuildTime(qxItem* item, shwChartBuildState& state, shwShowRecord* show) {
  if (show == nullptr) return 0;
  const shwChartTiming timing = TimingOf(item);
  LONG seekTo = 0;
  const LONG b = state.lastPosition < 0 ? 0 : state.lastPosition;
  if (shwNextBuildTime(&state, b, &timing, &seekTo)) shwSeek(show, seekTo, item);
  return 0;
}

// Runs an operation with an item for every registered chart; 1 when there was any.
LONG ForEachRegistered(shwShowRecord* show, HRGN region, LONG operation) {
  if (show == nullptr || show->charts == nullptr || show->charts->count == 0) return 0;
  const std::vector<qxItem*> items(show->charts->items, show->charts->items + show->charts->count);
  for (qxItem* item : items) shwEffectCommand(&item, show, region, operation);
  return 1;
}

}  // namespace

extern "C" LONG shwEffectCommand(qxItem** itemRef, shwShowRecord* show, HRGN region, LONG operation) {
  qxItem* item = itemRef != nullptr ? *itemRef : nullptr;
  if (item == nullptr) {
    switch (operation) {
      case 1: return ForEachRegistered(show, region, 256);
      case 4: return ForEachRegistered(show, region, 512);
      case 2:
        if (show != nullptr && show->charts != nullptr) {
          while (show->charts->count > 0) Unregister(show->charts->items[show->charts->count - 1], show);
          bxDisposPtr(show->charts);
          show->charts = nullptr;
        }
        return 0;
      default: return 0;
    }
  }
  if (operation == 64) return Register(item, show);
  // The enclosing chart that builds, for the chart's own operations and its elements'.
  qxItem* chartItem = item;
  qxItem* child = nullptr;
  while (chartItem != nullptr && StateOf(chartItem) == nullptr) {
    child = chartItem;
    chartItem = chartItem->parent;
  }
  if (chartItem == nullptr) return 0;
  // Whether the item is part of a building chart's contents, which the show keeps redrawing.
  if (operation == 1) return child != nullptr ? 1 : 0;
  // A rebuild asked of the chart starts its build over. An element item
  // asked about is one of the chart's items, which that would free: the
  // request waits for the chart's own pass.
  if (chartItem == item && show != nullptr && operation != 2 && chartItem->style != nullptr &&
      (chartItem->style->flags & kStyleRebuildRequested) != 0) {
    chartItem->style->flags = static_cast<WORD>(chartItem->style->flags & ~kStyleRebuildRequested);
    Unregister(chartItem, show);
    if (Register(chartItem, show) == 0) return 0;
  }
  shwChartBuildState& state = *StateOf(chartItem);
  bool active = false;
  if (!Update(chartItem, state, show, chartItem == item, &active)) return 0;
  switch (operation) {
    case 2: return Unregister(chartItem, show);
    case 8: return BeforeElementDrawn(item, chartItem, state, show, active);
    case 16: return active ? DrawElementItem(item, chartItem, state, show, TRUE) : 0;
    case 128: return DrawElementItem(item, chartItem, state, show, FALSE);
    case 256: return AddRegion(chartItem, state, active, region);
    case 512: return NextBuildTime(chartItem, state, show);
    default: return 0;
  }
}

extern "C" LONG shwChartRecordElementState(const qxChart* chart, LONG key) {
  return chart != nullptr ? shwChartElementState(static_cast<const shwChartBuildState*>(chart->buildState), key) : 0;
}

void shwInstallChartHooks() { chtSetElementStateSource(shwChartRecordElementState); }

extern "C" LONG shwElementKey(const qxItem* item) {
  if (item == nullptr) return 0;
  if (item->drawing[0] != 0) return item->drawing[0];
  if (item->groupContents != nullptr) return shwElementKey(item->groupContents->firstItem);
  const qxItem* parent = item->parent;
  if (parent == nullptr) return 0;
  if (parent->drawing[0] != 0) return parent->drawing[0];
  const qxItem* next = objNextItemInTree(parent);
  return next != nullptr ? next->drawing[0] : 0;
}
