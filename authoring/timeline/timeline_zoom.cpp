#include "timeline/timeline_zoom.h"

namespace {

constexpr LONG kSecondsZoom[] = {-1, 1000, 2000, 5000, 10000, 30000, 60000, 0};
constexpr LONG kPercentZoom[] = {-1, 100, 200, 500, 1000, 2500, 5000, 0};

// Walks from position 1 to the value equal to `current`, or to the first
// greater one (one before it for Zoom Out); -1 past the end.
int WalkTo(const LONG* values, LONG current, BOOL out) {
  for (int p = 1; values[p] != 0; ++p) {
    if (values[p] == current) return p;
    if (values[p] > current) return out ? p - 1 : p;
  }
  return -1;
}

}  // namespace

const LONG* TimelineZoomValues(BOOL percent) { return percent ? kPercentZoom : kSecondsZoom; }

int TimelineZoomPosition(BOOL percent, LONG zoom) {
  const LONG* values = TimelineZoomValues(percent);
  for (int p = 0; p == 0 || values[p] != 0; ++p) {
    if (values[p] == zoom) return p;
  }
  return -1;
}

int TimelineZoomInTarget(BOOL percent, LONG current) {
  const int p = WalkTo(TimelineZoomValues(percent), current, FALSE);
  return p > 1 ? p - 1 : -1;
}

int TimelineZoomOutTarget(BOOL percent, LONG current) {
  const LONG* values = TimelineZoomValues(percent);
  const int p = WalkTo(values, current, TRUE);
  if (p < 0 || values[p + 1] == 0) return -1;
  return p + 1;
}
