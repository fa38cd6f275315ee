// A timeline source over memory for the track window's tests: items with
// times, info and members, the slide's markers, and a record of what the
// window asked to change.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "timeline/timeline_source.h"

namespace qndtest_timeline {

struct MemoryItem {
  LONG times[4] = {0, 0, 15000, 15000};
  bxTimelineItemInfo info;
  std::vector<qxObject*> members;
  std::string name;
};

class MemorySource : public bxCTimelineSource {
 public:
  LONG duration = 10000;
  std::vector<qxObject*> items;  // the slide's, in order
  std::map<qxObject*, MemoryItem> store;
  std::vector<LONG> markers;
  // What the window did.
  int undoRecords = 0;
  std::vector<std::string> calls;
  std::vector<qxObject*> toggled;

  // A fresh object handle for an item.
  qxObject* Add(MemoryItem item, qxObject* group = nullptr);

  LONG GetDuration(qxObject*) override { return duration; }
  BOOL GetTimes(qxObject* object, LONG times[4], const LONG* mask) override;
  void SetTimes(qxObject* object, const LONG times[4], const LONG* mask) override;
  BOOL GetItemInfo(qxObject* object, bxTimelineItemInfo* info) override;
  void ToggleSelection(qxObject* object) override { toggled.push_back(object); }
  qxObject* GetNextChild(qxObject* container, void** walk) override;
  BOOL EditMarker(int index, LONG time) override;
  BOOL InsertRemoveTime(BOOL remove, LONG time) override;
  void RefreshScale() override { calls.push_back("RefreshScale"); }
  BOOL GetNextMarker(qxObject* object, LONG* start, LONG* end, void** walk) override;
  BOOL GetTipName(CString& text, int kind, qxObject* object, int index) override;
  void RecordTimingUndo() override;

  static qxObject* Slide() { return reinterpret_cast<qxObject*>(&slideTag); }

 private:
  static char slideTag;
  std::vector<std::vector<char>> m_handles;
  std::deque<size_t> m_walks;  // references stay valid as walks are added
};

}  // namespace qndtest_timeline
