// Charts that build during the show: the per-item build state, the show's
// registry of building charts, the element-state answer the chart engine
// asks for, and the mapping between the slide's time line and the chart's
// build scale.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <functional>

#include "model/records.h"

// One motion record's timing in slide positions (0 to 32000): the chart's
// own start and end and where they are mapped on the slide's time line.
struct shwBuildTiming {
  uint16_t ownStart, mappedStart, ownEnd, mappedEnd;
};
struct shwChartTiming {
  shwBuildTiming entry, exit;
};

constexpr LONG kChartBuildKeys = 512;
constexpr LONG kChartBuildTimes = 512;
constexpr LONG kUsedBuildTime = 65537;  // above every build position: never chosen again
constexpr LONG kChartRegistrySize = 64;

struct shwChartBuildState {
  int32_t shownCount;   // the first this many listed keys count as drawn
  int32_t listedCount;  // keys in the order they were drawn
  int32_t keys[kChartBuildKeys];
  int32_t currentKey;  // drawn alone during a single-element pass
  int32_t single;
  int16_t lastPosition;  // -1 at start
  int32_t redrawPending;
  uint8_t phase;  // 255 at start
  uint16_t hold;
  uint16_t timeCount;
  int32_t times[kChartBuildTimes];  // 16.16 build times; a used one is kUsedBuildTime
  RECT frame;
  qxItem* chartItem;
  qxItem* elementOwner;
  int32_t scaleSet;
  int32_t remakePending;  // the chart was rebuilt; its items are made again on its own next pass
};

// The show's building charts.
struct shwChartRegistry {
  qxItem* items[kChartRegistrySize];
  int32_t count;
};

// What a chart's drawing pass answers when it drew nothing.
constexpr LONG kChartPassDrewNothing = 5;

extern "C" {
// A new build state for the chart item (phase 255, last position -1); null without memory.
shwChartBuildState* shwNewChartBuildState(qxItem* chartItem);
void shwFreeChartBuildState(shwChartBuildState* state);
// 0 unknown, 1 settled (shown), 2 pending (listed, not yet shown), 4 the
// element drawn alone in a single-element pass.
LONG shwChartElementState(const shwChartBuildState* state, LONG key);
// Forward: a slide position onto the chart's build scale; backward the
// reverse; both held to 0 ... 32000.
LONG shwMapBuildPosition(LONG position, const shwChartTiming* timing, BOOL forward);
// 0 before the entry, 1 during it, 2 between entry and exit, 3 during the exit, 4 after.
LONG shwChartBuildPhase(LONG position, const shwChartTiming* timing);
// Adds an item; FALSE when the registry is full or the item already in it.
BOOL shwRegisterChartItem(shwChartRegistry* registry, qxItem* item);
BOOL shwUnregisterChartItem(shwChartRegistry* registry, qxItem* item);
// Operation 512: the next unused build time below the build position b
// (from the first time in phase 1, else from the last); TRUE with the slide
// position to seek to when there is one, which is then used up.
BOOL shwNextBuildTime(shwChartBuildState* state, LONG b, const shwChartTiming* timing, LONG* seekTo);
}

// Draws the chart's elements through `pass` (its flags in, the pass's
// result out): with a key that element alone (listing it first when `add`,
// and unlisting it when the pass drew nothing); without a key the pending
// redraw of every listed element. TRUE when something was drawn.
BOOL shwDrawChartElements(shwChartBuildState* state, LONG key, BOOL add, const std::function<LONG(LONG flags)>& pass);

struct shwShowRecord;

extern "C" {
// The show's chart build command (the item reference may be null for the
// operations over every registered chart): 64 registers the chart item at
// slide start, 2 unregisters it (without an item: frees the registry), 256
// adds the chart's changed areas to the region, 512 moves the show to the
// chart's next build time, 1 and 4 run 256 and 512 for every registered
// chart. For an element item on the engine's current DC: 8 before it is
// drawn (the building chart's marked elements redrawn), 16 its element
// drawn alone and listed, 128 drawn alone unlisted. The result as each
// operation defines it.
LONG shwEffectCommand(qxItem** item, shwShowRecord* show, HRGN region, LONG operation);
// The chart engine's element-state query for a chart record: the answer of
// its build state, 0 when it does not build.
LONG shwChartRecordElementState(const qxChart* chart, LONG key);
// Hands the chart engine that query (chart/cht_element_state.h).
void shwInstallChartHooks();
// The key an item draws under: its own, else its parent's (or the next
// item's), a group the first inside it.
LONG shwElementKey(const qxItem* item);
// Make 1: the chart item's snapshot picture (its built items recorded into
// an enhanced metafile in the item's style) made unless one of the item's
// size is there; make 0: a private snapshot freed.
void shwSnapshotChartItem(qxItem* item, LONG make);
// The same for a chart item on a presentation's page with no show running
// on it, without change notices.
void shwRefreshChartSnapshot(qxItem* item, LONG make);
}
