// Inserting time into a slide's timeline or removing it (#140).
#include <qnden50/objects.h>

#include <algorithm>

#include "library/module_table.h"
#include "model/model.h"
#include "model/timeline.h"
#include "objects/object_list.h"
#include "objects/walk.h"
#include "views/notice_sink.h"

namespace {

// Changes a page's duration and rescales its item and marker positions, which are fractions of
// kTimelineEnd and not times. What lies up to the given point keeps its time, and what lies after
// it moves by the inserted or removed amount. ShiftPage does this for one page, directly or for
// the members of an object list.
constexpr LONG kDefaultDuration = 15000;
constexpr LONG kUpdateTiming = 4;

struct TimeShift {
  LONG point;
  LONG delta;
};

// Rounded to the nearest, halves away from zero.
int64_t DivRound(int64_t n, int64_t d) {
  if (d < 0) n = -n, d = -d;
  return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

// A duration of -1 means not set: the master's is used next, then the default.
LONG SlideTiming(const qxPage* page) {
  if (page->duration != -1) return page->duration;
  if (page->master != nullptr && page->master->duration != -1) return page->master->duration;
  return kDefaultDuration;
}

// Turns a position into time under the old duration, shifts it if it lies after the point, and
// turns it back under the new one. Inserting 5000 at the middle of 10000 moves three quarters to
// 12500 of 15000, five sixths. When time is removed, positions inside the gap stop at cut, the
// point's new place. The products need 64 bits.
LONG Shifted(LONG v, LONG point, LONG delta, LONG old, LONG now, LONG cut) {
  int64_t result;
  if (v > point) {
    const int64_t at = DivRound(static_cast<int64_t>(v) * old, kTimelineEnd) + delta;
    result = std::max<int64_t>(DivRound(at * kTimelineEnd, now), cut);
  } else {
    result = DivRound(static_cast<int64_t>(v) * old, now);
  }
  return result > kTimelineEnd - 1 ? kTimelineEnd : static_cast<LONG>(result);
}

LONG ShiftPage(LONG, qxObject* object, void* user) {
  if (object == nullptr) return qxBadArgument;
  if (!IsPageType(TypeOf(object))) return qxWrongType;
  const auto* shift = static_cast<const TimeShift*>(user);
  auto* page = reinterpret_cast<qxPage*>(object);
  const LONG old = SlideTiming(page);
  const int64_t now = static_cast<int64_t>(old) + shift->delta;
  if (now <= 0) {
    // Removing the whole duration or more: the timeline stays, the slide keeps 1 ms.
    page->duration = 1;
  } else {
    const LONG n = static_cast<LONG>(now);
    const LONG cut = static_cast<LONG>(DivRound(static_cast<int64_t>(shift->point) * old, n));
    // A page that took its duration from the master has its own from here on.
    page->duration = n;
    auto move = [&](WORD& v) { v = static_cast<WORD>(Shifted(v, shift->point, shift->delta, old, n, cut)); };
    for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      move(item->entry.start);
      move(item->entry.end);
      move(item->exit.start);
      move(item->exit.end);
    }
    for (qxMarker* marker = page->firstMarker; marker != nullptr; marker = marker->next) {
      // The marker for an unplaced position is not a place on the timeline and must not be scaled.
      if (marker->position != kMarkerNotPlaced) {
        marker->position = Shifted(marker->position, shift->point, shift->delta, old, n, cut);
      }
    }
  }
  engine::notices().vwUpdateNotice(nullptr, object, kUpdateTiming);
  objNotifyChange(page->presentation, page, 10);
  return qxOK;
}

}  // namespace

extern "C" LONG qxInsertPageTime(qxObject* object, SHORT point, LONG amount, LONG insert) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  TimeShift shift{point, insert != 0 ? amount : -amount};
  if (TypeOf(object) == type_code::kObjectList) {
    // The same point and amount serve each page, but are applied against that page's own duration.
    return objListForEach(reinterpret_cast<qxObjectList*>(object), ShiftPage, &shift);
  }
  return ShiftPage(0, object, &shift);
}
