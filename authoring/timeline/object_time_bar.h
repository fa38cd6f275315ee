// The single-object time bar that dialogs embed: bxCTimelineItem keeps one
// object's four timeline values (engine units) in memory for the compact
// track window bxCObjectTimeBar; the owning dialog reads them back.
#pragma once

#include "objdlg/object_transition_dlg.h"
#include "timeline/timeline_source.h"
#include "timeline/track_wnd.h"

class bxCTimelineItem : public bxCTimelineSource {
 public:
  bxCTimelineItem();

  LONG GetDuration(qxObject* object) override;
  BOOL GetTimes(qxObject* object, LONG times[4], const LONG* mask = nullptr) override;
  void SetTimes(qxObject* object, const LONG times[4], const LONG* mask = nullptr) override;
  BOOL GetItemInfo(qxObject* object, bxTimelineItemInfo* info) override;
  void ToggleSelection(qxObject*) override {}
  qxObject* GetNextChild(qxObject*, void**) override { return nullptr; }
  BOOL EditMarker(int, LONG) override { return FALSE; }
  BOOL InsertRemoveTime(BOOL, LONG) override { return FALSE; }
  void RefreshScale() override {}
  BOOL GetNextMarker(qxObject*, LONG*, LONG*, void**) override { return FALSE; }
  void RecordTimingUndo() override {}

  // Units in the order entry start, entry end, exit start, exit end; only
  // where the mask is non-zero (all without one).
  void GetRaw(SHORT out[4], const LONG* mask = nullptr) const;
  void SetRaw(const SHORT values[4], const LONG* mask = nullptr);
  void SetOwnerWindow(CWnd* owner) { m_pOwnerWindow = owner; }
  void SetDurationObject(qxObject* object) { m_pDurationObject = object; }
  // What a bar without an engine object attaches: no engine call is made
  // over it.
  qxObject* Placeholder() { return reinterpret_cast<qxObject*>(this); }

 private:
  CWnd* m_pOwnerWindow = nullptr;
  SHORT m_values[4] = {0, 0, 32000, 32000};
  qxObject* m_pDurationObject = nullptr;
};

class bxCObjectTimeBar : public bxCTimelineTrackWnd {
 public:
  // Reads the object's timeline into the item; `durationObject` converts
  // the units (the object's own slide without one).
  explicit bxCObjectTimeBar(qxObject* object = nullptr, qxObject* durationObject = nullptr);

  using bxCTimelineTrackWnd::Create;
  // A visible, compact child over the caller's low style bits.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetObject(qxObject* object);
  void SetTimes(const SHORT values[4], const LONG* mask = nullptr);
  bxCTimelineItem& Item() { return m_item; }

 private:
  bxCTimelineItem m_item;
  qxObject* m_pShown = nullptr;
};

// Gives the Object Transition dialog this time bar for its timeline mode.
void bxUseObjectTimeBars();
