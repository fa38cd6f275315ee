/*
 * Serves timeline items from a map in memory and logs the changes a track window asks for. Add
 * makes the handle by which the other methods find an item, and lists it under the slide or a
 * group. Child and marker walks keep their position in a shared deque, each through its own
 * pointer. Time and marker edits and undo records go into one log, so a test can check their
 * order.
 */
#include "memory_source.h"

#include <memory>

namespace qndtest_timeline {

char MemorySource::slideTag = 0;

qxObject* MemorySource::Add(MemoryItem item, qxObject* group) {
  // The one-byte buffer exists for its address, which is the handle. When m_handles grows, the
  // inner vectors move but their heap buffers stay put, so earlier handles remain valid.
  m_handles.emplace_back(1);
  auto* object = reinterpret_cast<qxObject*>(m_handles.back().data());
  store[object] = std::move(item);
  if (group) {
    // A member is listed under its group only, so a walk over the slide does not meet it.
    store[group].members.push_back(object);
    store[group].info.hasChildren = TRUE;
  } else {
    items.push_back(object);
  }
  return object;
}

BOOL MemorySource::GetTimes(qxObject* object, LONG times[4], const LONG* mask) {
  auto it = store.find(object);
  if (it == store.end()) return FALSE;
  for (int k = 0; k < 4; ++k) {
    if (!mask || mask[k]) times[k] = it->second.times[k];
  }
  return TRUE;
}

void MemorySource::SetTimes(qxObject* object, const LONG times[4], const LONG* mask) {
  for (int k = 0; k < 4; ++k) {
    if (!mask || mask[k]) store[object].times[k] = times[k];
  }
  calls.push_back("SetTimes " + store[object].name);
}

BOOL MemorySource::GetItemInfo(qxObject* object, bxTimelineItemInfo* info) {
  auto it = store.find(object);
  if (it == store.end()) return FALSE;
  *info = it->second.info;
  return TRUE;
}

qxObject* MemorySource::GetNextChild(qxObject* container, void** walk) {
  const std::vector<qxObject*>& list = container == Slide() ? items : store[container].members;
  // The walk state is the index of the next child, kept by the source.
  if (!*walk) {
    m_walks.push_back(0);
    *walk = &m_walks.back();
  }
  size_t& next = *static_cast<size_t*>(*walk);
  if (next >= list.size()) {
    *walk = nullptr;
    return nullptr;
  }
  return list[next++];
}

BOOL MemorySource::EditMarker(int index, LONG time) {
  calls.push_back("EditMarker " + std::to_string(index) + " " + std::to_string(time));
  // A time of -1 deletes, and an index outside the list then removes nothing; with another time,
  // index -1 appends.
  if (time == -1) {
    if (index >= 0 && index < static_cast<int>(markers.size())) markers.erase(markers.begin() + index);
    return TRUE;
  }
  if (index == -1) markers.push_back(time);
  else markers[static_cast<size_t>(index)] = time;
  return TRUE;
}

BOOL MemorySource::InsertRemoveTime(BOOL remove, LONG time) {
  calls.push_back(std::string(remove ? "RemoveTime " : "InsertTime ") + std::to_string(time));
  return TRUE;
}

BOOL MemorySource::GetNextMarker(qxObject* object, LONG* start, LONG* end, void** walk) {
  // Only the slide has markers here. Each is a single moment, so start and end come out equal.
  if (object != Slide()) return FALSE;
  if (!*walk) {
    m_walks.push_back(0);
    *walk = &m_walks.back();
  }
  size_t& next = *static_cast<size_t*>(*walk);
  if (next >= markers.size()) {
    *walk = nullptr;
    return FALSE;
  }
  *start = *end = markers[next++];
  return TRUE;
}

BOOL MemorySource::GetTipName(CString& text, int, qxObject* object, int) {
  auto it = store.find(object);
  text = it == store.end() ? "" : it->second.name.c_str();
  return it != store.end();
}

void MemorySource::RecordTimingUndo() {
  ++undoRecords;
  calls.push_back("RecordTimingUndo");
}

}  // namespace qndtest_timeline
