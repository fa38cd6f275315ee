// The timeline's arithmetic: the engine's 0..32000 timeline units and
// milliseconds, the ruler's scale and labels, the tool-tip times and the
// snap to ruler units.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

// 32000 units are the whole of the item's slide.
constexpr LONG kTimelineUnits = 32000;
// The duration of an item on no slide.
constexpr LONG kDefaultDuration = 15000;

LONG UnitsToMs(LONG units, LONG durationMs);
// 32000 when the duration is 0 or unknown, as the slide's end.
LONG MsToUnits(LONG ms, LONG durationMs);

// The ruler's values are the time times this scale: 2048, halved for long
// slides in seconds mode until the duration in tenths fits.
LONG TimelineRulerScale(LONG durationMs, BOOL percent);
// A ruler label of value v ("1.5", "2", "25").
CString TimelineRulerLabel(LONG value, LONG scale, BOOL percent);
// A tool tip's time: "2.5s", or in percent mode of the slide "25.0%".
CString TimelineTipTime(LONG ms, LONG durationMs, BOOL percent);

// What a dragged value snaps to besides the snap points.
struct bxRulerSnap {
  BOOL percent = FALSE;
  LONG tickStep = 0;  // ruler values between two ticks
  LONG scale = 2048;
  LONG duration = kDefaultDuration;
};
// The time rounded half up to the ruler's tick grid: at least 100 ms in
// seconds mode, 10 ten-thousandths of the slide in percent mode.
LONG SnapToRulerUnits(LONG ms, const bxRulerSnap& ruler);
// Whether ruler units apply: never in a compact bar, else the preference
// "TimelineSnap" exclusive-or Alt.
BOOL SnapsToRulerUnits(BOOL compact, BOOL snapPreference, BOOL alt);
