// bxCTimelineSource: everything the track window shows and changes goes
// through one of these, in milliseconds. The track window never talks to
// the engine itself; sources over the engine and over memory implement it.
#pragma once

#include <platform/afx/object.h>
#include <platform/afx/string.h>
#include <platform/types.h>

struct qxObject;

// What a row shows of its object besides the times.
struct bxTimelineItemInfo {
  LONG icon = -1;
  BOOL hasChildren = FALSE;
  LONG entrySteps = 0;
  LONG exitSteps = 0;
  BOOL hasMarkerSpans = FALSE;
  BOOL locked = FALSE;
  LONG mediaLength = -1;
};

// Kinds of GetTipName.
enum : int { kTipNameItem = 4, kTipNameEntry = 14, kTipNameExit = 16, kTipNameMarker = 22 };

class bxCTimelineSource : public CObject {
 public:
  // The slide's duration in ms, -1 when unknown.
  virtual LONG GetDuration(qxObject* object) = 0;
  // Entry start, entry end, exit start, exit end; `mask` picks (null: all).
  virtual BOOL GetTimes(qxObject* object, LONG times[4], const LONG* mask = nullptr) = 0;
  virtual void SetTimes(qxObject* object, const LONG times[4], const LONG* mask = nullptr) = 0;
  virtual BOOL GetItemInfo(qxObject* object, bxTimelineItemInfo* info) = 0;
  virtual void ToggleSelection(qxObject* object) = 0;
  // Walks a slide's items or a group's members; `walk` starts null and is
  // the source's until the walk answers null.
  virtual qxObject* GetNextChild(qxObject* container, void** walk) = 0;
  // Marker `index` (-1 new) to `time` (-1 deletes).
  virtual BOOL EditMarker(int index, LONG time) = 0;
  virtual BOOL InsertRemoveTime(BOOL remove, LONG time) = 0;
  // The display mode or the zoom changed.
  virtual void RefreshScale() = 0;
  // Walks the object's markers: start = position, end = position + pause.
  virtual BOOL GetNextMarker(qxObject* object, LONG* start, LONG* end, void** walk) = 0;
  virtual BOOL GetTipName(CString& text, int kind, qxObject* object, int index) = 0;
  // Once before a drag's result is written.
  virtual void RecordTimingUndo() = 0;
};
