// What every exporter of a player page knows of its item: its web name,
// the rectangle its content covers, where its division waits until the
// player brings it in, its timeline entry, and the look-ups of its motion
// path and clicks that the exporters of text and components call.
#pragma once

#include "webexport/item_exporters.h"
#include "webexport/timeline_script.h"

#include <algorithm>
#include <functional>
#include <string>

struct qxInteraction;

struct expItemBase {
  qxItem* item = nullptr;
  std::string name;
  RECT bounds{};
  int divisionX = 0, divisionY = 0;
  bool parked = false;  // the division waits out of sight for its entry
  int trigger = 0;
  const expTransition* entry = nullptr;
  const expTransition* exit = nullptr;
  // The item's motion path; false when it has none.
  std::function<bool(expPath*)> path;
  // One engine interaction as the pages write it; false with the channel's error set.
  std::function<bool(const qxInteraction*, expInteraction*)> readInteraction;
  std::string playerFiles;  // with a trailing separator

  int width() const { return std::max<int>(2, bounds.right - bounds.left); }
  int height() const { return std::max<int>(2, bounds.bottom - bounds.top); }
};

// The base of `item`, without transitions, path or click look-ups.
expItemBase expMakeItemBase(qxItem* item, const expExporterSlide& slide);

// The item's call on the timeline with item type `type`: 0, or 2001 / 2100.
LONG expWriteItemTimelineEntry(expWebChannel& channel, const expItemBase& base, int type);

// The channel's error code after a failure, else `fallback`.
inline LONG expChannelFailure(const expWebChannel& channel, LONG fallback) {
  return channel.errorCode() != 0 ? channel.errorCode() : fallback;
}
