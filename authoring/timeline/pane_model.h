// The preview pane's model: the five value slots of its form (the slide's
// duration and the selection's four times, in seconds) and the quiet time
// that turns typing into one write.
#pragma once

#include <platform/types.h>

#include <qnden50/objects.h>

struct bxPaneSlot {
  BOOL valid = FALSE;
  double seconds = 0;
  bool operator==(const bxPaneSlot& other) const {
    return valid == other.valid && (!valid || seconds == other.seconds);
  }
};

// Slot order of the form's edits.
enum : int { kPaneDuration = 0, kPaneEntryBegin = 1, kPaneEntryEnd = 2, kPaneExitBegin = 3, kPaneExitEnd = 4 };

// The four time slots of a timing record read over the selection: a valid
// state gives the time in seconds, a mixed or missing one an empty slot.
void PaneTimesFromTiming(const qxTimingAttrs& timing, bxPaneSlot slots[4]);
// The units a typed time in seconds is written as.
LONG PaneSecondsToUnits(double seconds, LONG durationMs);
// The slide's duration in ms a typed value gives (fraction dropped).
LONG PaneSecondsToMs(double seconds);

// Pending edits: each change marks its bit and notes the time; a tick
// applies them once 1000 ms passed without a change; leaving an edit
// applies at once.
class bxPaneDebounce {
 public:
  static constexpr DWORD kQuietMs = 1000;
  // Marks an edit changed at `now`; TRUE when the timer is to start.
  BOOL Change(int slot, DWORD now);
  // The bits to apply at this tick (0 while typing goes on); the timer
  // stops when it answers non-zero.
  DWORD Tick(DWORD now);
  // The bits to apply when an edit is left or stepped: all pending ones
  // when that edit's change is pending, else 0.
  DWORD Leave(int slot);
  DWORD Pending() const { return m_pending; }
  BOOL TimerRunning() const { return m_pending != 0; }

 private:
  DWORD m_pending = 0;
  DWORD m_lastChange = 0;
};
