// The rules of the timeline dialogs and editing that stand apart from any
// window: Distribute Timelines, the Insert/Remove Time limits, where a
// dropped marker goes and the track window's tool-tip ids.
#pragma once

#include <platform/types.h>

#include <vector>

// ---- Distribute Timelines ----
enum : int { kDistributeStaggered = 1, kDistributeCommonEnd = 2, kDistributeCommonStart = 3, kDistributeNested = 4 };

struct bxDistribution {
  int mode = kDistributeStaggered;
  double ratio = 1;
  BOOL reverse = FALSE;
};
// The distribution of Distribute button `command` (102-121).
bxDistribution DistributionOfCommand(int command);
// The effect spans (start, end) of `count` items over c..b.
std::vector<std::pair<LONG, LONG>> DistributeSpans(const bxDistribution& how, int count, LONG c, LONG b);
// Writes an effect span into an item's timeline (units; 0 entry start,
// 1 entry end, 2 exit start, 3 exit end), keeping the four in order.
void ApplyDistributedSpan(BOOL exit, LONG start, LONG end, LONG times[4]);

// ---- Insert Time / Remove Time ----
constexpr LONG kLongestSlide = 3600000;
struct bxInsertTimeLimits {
  BOOL remove = FALSE;
  LONG amount = 0;  // ms
  LONG point = 0;   // ms
  LONG duration = 0;
  BOOL Valid() const;
  // Lowers the point to the slide's end and the amount to what fits.
  void Correct();
};

// ---- Markers ----
enum class bxMarkerDrop { kNothing, kDelete, kEdit };
// A marker released at time t: deleted when an existing one left the strip
// or the slide, else edited or created inside 0..duration.
bxMarkerDrop MarkerDropAction(int marker, BOOL inStrip, LONG t, LONG duration);

// ---- Tool-tip ids ----
enum : int {
  kTipIcon = 0,
  kTipEntrySegment = 1,
  kTipExitSegment = 2,
  kTipHandle0 = 3,  // handles 3..6: entry start, entry end, exit start, exit end
  kTipMarker = 7,
};
// Ids that never collide however many tracks or markers there are.
UINT TimelineTipId(int kind, int index);
void TimelineTipOfId(UINT id, int* kind, int* index);
