/*
 * Turns engine timing records into the seconds a form shows and back, and holds typed edits until
 * typing pauses. Change gathers the edited slots as bits; Tick or Leave hands over the whole set
 * once and clears it.
 */
#include "timeline/pane_model.h"

#include <cmath>

#include "timeline/timeline_math.h"

void PaneTimesFromTiming(const qxTimingAttrs& timing, bxPaneSlot slots[4]) {
  const WORD states[4] = {timing.entryStartState, timing.entryEndState, timing.exitStartState, timing.exitEndState};
  const SHORT values[4] = {timing.entryStart, timing.entryEnd, timing.exitStart, timing.exitEnd};
  for (int k = 0; k < 4; ++k) {
    // Only the low byte of the state decides.
    slots[k].valid = (states[k] & 0xFF) == 1 ? TRUE : FALSE;
    slots[k].seconds = slots[k].valid ? UnitsToMs(values[k], timing.duration) * 0.001 : 0;
  }
}

LONG PaneSecondsToUnits(double seconds, LONG durationMs) {
  return MsToUnits(static_cast<LONG>(std::lround(seconds * 1000)), durationMs);
}

// A small allowance: 0.1 x 1000 must not come out as 99.
LONG PaneSecondsToMs(double seconds) { return static_cast<LONG>(seconds * 1000 + 1e-6); }

BOOL bxPaneDebounce::Change(int slot, DWORD now) {
  const BOOL start = m_pending == 0;
  m_pending |= 1u << slot;
  m_lastChange = now;
  return start;
}

DWORD bxPaneDebounce::Tick(DWORD now) {
  // The unsigned difference survives a wrap of the tick count: a change at 0xFFFFFF00 and a tick
  // at 0x2E8 are 1000 ms apart.
  if (m_pending == 0 || now - m_lastChange < kQuietMs) return 0;
  const DWORD bits = m_pending;
  m_pending = 0;
  return bits;
}

DWORD bxPaneDebounce::Leave(int slot) {
  if ((m_pending & (1u << slot)) == 0) return 0;
  const DWORD bits = m_pending;
  m_pending = 0;
  return bits;
}
