// The show's side of chart builds: which elements a building chart has
// drawn, the registry of building charts, and the time-line mapping.
#include "show/chart_builds.h"

#include <platform/core.h>

#include <qndul50/memory.h>

#include <algorithm>

namespace {

LONG Held(LONG position) { return std::clamp<LONG>(position, 0, 32000); }

}  // namespace

extern "C" shwChartBuildState* shwNewChartBuildState(qxItem* chartItem) {
  auto* state = static_cast<shwChartBuildState*>(bxNewPtrN(sizeof(shwChartBuildState)));
  if (state == nullptr) return nullptr;
  state->phase = 255;
  state->lastPosition = -1;
  state->chartItem = chartItem;
  return state;
}

extern "C" void shwFreeChartBuildState(shwChartBuildState* state) { bxDisposPtr(state); }

extern "C" LONG shwChartElementState(const shwChartBuildState* state, LONG key) {
  if (state == nullptr) return 0;
  // During a single-element pass every other key counts as unknown, even one that is listed.
  if (state->single) return key == state->currentKey ? 4 : 0;
  // Both counts are held to the array and to each other before use. With 5 keys listed and 3
  // shown, the first three answer 1 and the last two 2.
  const LONG listed = std::clamp<LONG>(state->listedCount, 0, kChartBuildKeys);
  const LONG shown = std::clamp<LONG>(state->shownCount, 0, listed);
  for (LONG i = 0; i < listed; ++i)
    if (state->keys[i] == key) return i < shown ? 1 : 2;
  return 0;
}

extern "C" LONG shwMapBuildPosition(LONG position, const shwChartTiming* t, BOOL forward) {
  if (t == nullptr) return Held(position);
  // The spans run from the start of the entry to the end of the exit. With own 0 to 32000 mapped
  // to 8000 to 24000, slide position 12000 goes forward to 8000, and 8000 goes backward to 12000.
  const LONG ownSpan = t->exit.ownEnd - t->entry.ownStart;
  const LONG mappedSpan = t->exit.mappedEnd - t->entry.mappedStart;
  // A chart whose build has no length on either scale maps to its start.
  if (forward)
    return Held(mappedSpan == 0 ? t->entry.ownStart
                                : MulDiv(position - t->entry.mappedStart, ownSpan, mappedSpan) + t->entry.ownStart);
  return Held(ownSpan == 0 ? t->entry.mappedStart
                           : MulDiv(position - t->entry.ownStart, mappedSpan, ownSpan) + t->entry.mappedStart);
}

// Each end is exclusive, so a position equal to the entry's mapped end is already phase 2. The
// timing must not be null here, unlike in shwMapBuildPosition.
extern "C" LONG shwChartBuildPhase(LONG position, const shwChartTiming* t) {
  if (position < t->entry.mappedStart) return 0;
  if (position < t->entry.mappedEnd) return 1;
  if (position < t->exit.mappedStart) return 2;
  if (position < t->exit.mappedEnd) return 3;
  return 4;
}

extern "C" BOOL shwRegisterChartItem(shwChartRegistry* registry, qxItem* item) {
  if (registry == nullptr || item == nullptr || registry->count >= kChartRegistrySize) return FALSE;
  qxItem** end = registry->items + registry->count;
  if (std::find(registry->items, end, item) != end) return FALSE;
  registry->items[registry->count++] = item;
  return TRUE;
}

extern "C" BOOL shwUnregisterChartItem(shwChartRegistry* registry, qxItem* item) {
  if (registry == nullptr) return FALSE;
  qxItem** end = registry->items + registry->count;
  qxItem** at = std::find(registry->items, end, item);
  if (at == end) return FALSE;
  // Closes the gap and keeps the order, since lookups and additions rely on the first count slots
  // being in use.
  std::copy(at + 1, end, at);
  registry->items[--registry->count] = nullptr;
  return TRUE;
}

extern "C" BOOL shwNextBuildTime(shwChartBuildState* state, LONG b, const shwChartTiming* timing, LONG* seekTo) {
  if (state == nullptr || state->timeCount == 0) return FALSE;
  const LONG count = std::min<LONG>(state->timeCount, kChartBuildTimes);
  // Build times are 16.16 fractions of the whole scale: position 16000 becomes 32768.
  const LONG t = MulDiv(b, 0x10000, 32000);
  // Outside phase 1 only the last time in the list is looked at.
  const LONG from = state->phase == 1 ? 0 : count - 1;
  LONG chosen = -1;
  // Takes the smallest time below t, whatever the order of the list; a used one lies above t and
  // drops out.
  for (LONG i = from; i < count; ++i)
    if (state->times[i] < t && (chosen < 0 || state->times[i] < state->times[chosen])) chosen = i;
  if (chosen < 0) return FALSE;
  if (seekTo != nullptr) *seekTo = shwMapBuildPosition(MulDiv(state->times[chosen], 32000, 0x10000), timing, FALSE);
  state->times[chosen] = kUsedBuildTime;
  // Outside phase 1 one seek is enough: the emptied list makes the next call return FALSE.
  if (state->phase != 1) state->timeCount = 0;
  return TRUE;
}

BOOL shwDrawChartElements(shwChartBuildState* state, LONG key, BOOL add, const std::function<LONG(LONG flags)>& pass) {
  if (state == nullptr) return FALSE;
  if (key == 0) {
    if (!state->redrawPending) return FALSE;
    state->redrawPending = 0;
    // Set before the pass, so that shwChartElementState answers 1 for every listed key while it
    // draws.
    state->shownCount = state->listedCount;
    return pass(10) != kChartPassDrewNothing;
  }
  // When the list is full the element is still drawn, but it is not recorded, and the undo below
  // leaves the count alone.
  const bool listed = add && state->listedCount < kChartBuildKeys;
  if (listed) state->keys[state->listedCount++] = key;
  state->currentKey = key;
  // Held only around the pass, which makes shwChartElementState answer 4 for this key and 0 for
  // the rest.
  state->single = 1;
  const LONG result = pass(4);
  state->single = 0;
  if (result == kChartPassDrewNothing) {
    // The key was appended last, so lowering the count takes it off the list.
    if (listed) --state->listedCount;
    return FALSE;
  }
  return TRUE;
}
