// bxCTimelineSource: everything the track window shows and changes goes
// through one of these, in milliseconds; the track window never talks to
// the engine itself. This one reads and writes the engine's items of the
// owning view's current slide; tests put one over memory in its place.
#pragma once

#include <platform/afx/object.h>
#include <platform/afx/string.h>
#include <platform/types.h>

#include <functional>

class bxCQndView;
struct qxMarkerProps;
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
  explicit bxCTimelineSource(bxCQndView* owner = nullptr) : m_pOwner(owner) {}
  ~bxCTimelineSource() override;

  // The slide's duration in ms (15000 for an item on no slide), -1 when
  // it cannot be read.
  virtual LONG GetDuration(qxObject* object);
  // Entry start, entry end, exit start, exit end; `mask` picks (null: all).
  virtual BOOL GetTimes(qxObject* object, LONG times[4], const LONG* mask = nullptr);
  virtual void SetTimes(qxObject* object, const LONG times[4], const LONG* mask = nullptr);
  virtual BOOL GetItemInfo(qxObject* object, bxTimelineItemInfo* info);
  virtual void ToggleSelection(qxObject* object);
  // Walks a slide's items or a group's members; `walk` starts null and is
  // the source's until the walk answers null.
  virtual qxObject* GetNextChild(qxObject* container, void** walk);
  // Marker `index` (-1 new) to `time` (-1 deletes), through the Slide
  // Marker dialog; a new marker the dialog cancels goes again.
  virtual BOOL EditMarker(int index, LONG time);
  // Through the Insert Time or Remove Time dialog.
  virtual BOOL InsertRemoveTime(BOOL remove, LONG time);
  // The display mode or the zoom changed.
  virtual void RefreshScale();
  // Walks the object's markers: start = position, end = position + pause.
  virtual BOOL GetNextMarker(qxObject* object, LONG* start, LONG* end, void** walk);
  virtual BOOL GetTipName(CString& text, int kind, qxObject* object, int index);
  // Once before a drag's result is written: one undo step over the
  // owner's selection.
  virtual void RecordTimingUndo();

  void SetOwner(bxCQndView* owner) { m_pOwner = owner; }
  void SetRefreshScale(std::function<void()> refresh) { m_refreshScale = std::move(refresh); }

 protected:
  // The dialogs, replaceable by tests: IDOK with the edited values.
  virtual INT_PTR RunMarkerDialog(qxMarkerProps& marker, LONG time, LONG duration);
  virtual INT_PTR RunInsertTimeDialog(BOOL remove, LONG* amount, LONG* point, LONG duration);
  qxObject* CurrentSlide() const;

 private:
  bxCQndView* m_pOwner;
  std::function<void()> m_refreshScale;
};
