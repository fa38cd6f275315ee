/*
 * Keeps one object's four timeline times in memory as engine units and shows them in an embedded
 * track window that works in milliseconds. The window reads and writes through the item, which
 * converts both ways over one duration, while the dialog side exchanges raw units and skips that
 * conversion. Nothing here writes to the engine object, so the owner has to read the units back to
 * keep an edit. The dialog reaches all this through a registered factory function.
 */
#include "timeline/object_time_bar.h"

#include <qnden50/objects.h>

#include "timeline/timeline_math.h"

bxCTimelineItem::bxCTimelineItem() : bxCTimelineSource(nullptr) {}

LONG bxCTimelineItem::GetDuration(qxObject* object) {
  // A set duration object wins over the object asked about. Placeholder() is this item's own
  // address cast to an object pointer, so it has to be caught before the base class would treat it
  // as an engine object.
  qxObject* timed = m_pDurationObject ? m_pDurationObject : object;
  if (!timed || timed == Placeholder()) return kDefaultDuration;
  return bxCTimelineSource::GetDuration(timed);
}

BOOL bxCTimelineItem::GetTimes(qxObject* object, LONG times[4], const LONG* mask) {
  const LONG duration = GetDuration(object);
  // A duration of 0 or less gives no usable scale, so the default length stands in. SetTimes falls
  // back the same way, so times written and read back use one scale.
  const LONG d = duration > 0 ? duration : kDefaultDuration;
  for (int k = 0; k < 4; ++k) {
    if (!mask || mask[k]) times[k] = UnitsToMs(m_values[k], d);
  }
  return TRUE;
}

void bxCTimelineItem::SetTimes(qxObject* object, const LONG times[4], const LONG* mask) {
  const LONG duration = GetDuration(object);
  const LONG d = duration > 0 ? duration : kDefaultDuration;
  for (int k = 0; k < 4; ++k) {
    if (!mask || mask[k]) m_values[k] = static_cast<SHORT>(MsToUnits(times[k], d));
  }
}

BOOL bxCTimelineItem::GetItemInfo(qxObject*, bxTimelineItemInfo* info) {
  *info = bxTimelineItemInfo{};
  info->icon = 0;
  return TRUE;
}

void bxCTimelineItem::GetRaw(SHORT out[4], const LONG* mask) const {
  for (int k = 0; k < 4; ++k) {
    if (!mask || mask[k]) out[k] = m_values[k];
  }
}

void bxCTimelineItem::SetRaw(const SHORT values[4], const LONG* mask) {
  for (int k = 0; k < 4; ++k) {
    if (!mask || mask[k]) m_values[k] = values[k];
  }
}

bxCObjectTimeBar::bxCObjectTimeBar(qxObject* object, qxObject* durationObject) {
  SetObject(object);
  m_item.SetDurationObject(durationObject);
}

void bxCObjectTimeBar::SetObject(qxObject* object) {
  m_pShown = object;
  if (!object) return;
  qxTimingAttrs timing{};
  timing.all = 1;
  // On a failed read, as with a null object, the item keeps the values it had, which for a new bar
  // are 0, 0, 32000, 32000.
  if (qxGetObjectTiming(object, &timing) != qxOK) return;
  const SHORT values[4] = {timing.entryStart, timing.entryEnd, timing.exitStart, timing.exitEnd};
  m_item.SetRaw(values);
}

BOOL bxCObjectTimeBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Source and object are attached first, so the window has both by the time it is created.
  m_item.SetOwnerWindow(parent);
  SetSource(&m_item);
  // A bar without an engine object still shows the item's values.
  bxCTimelineTrackWnd::SetObject(m_pShown ? m_pShown : m_item.Placeholder());
  // Only the two lowest bits of the caller's style get through; the compact and visible bits are
  // set whatever the caller passes.
  return bxCTimelineTrackWnd::Create(parent, rect, id, (style & 0x3u) | kTrackStyleCompact | WS_VISIBLE);
}

void bxCObjectTimeBar::SetTimes(const SHORT values[4], const LONG* mask) {
  m_item.SetRaw(values, mask);
  // SetRaw changes only the stored values, so the window has to be told to take them up.
  RefreshTimes(nullptr);
}

namespace {

// The Object Transition dialog's time bar.
class DialogTimeBar : public bxCTimeBarWindow {
 public:
  // With no duration object, the units are scaled by the duration found for the shown object
  // itself.
  explicit DialogTimeBar(qxObject* item) : m_bar(item, nullptr) {}
  CWnd* Window() override { return &m_bar; }
  // One row without the header: the dialog's strip is a slider's height.
  BOOL Create(CWnd* parent, const RECT& rect, UINT id) override {
    return m_bar.Create(kTrackStyleNoHeader, rect, parent, id);
  }
  void SetUnits(const SHORT units[4]) override { m_bar.SetTimes(units); }
  void GetUnits(SHORT units[4]) override { m_bar.Item().GetRaw(units); }

 private:
  bxCObjectTimeBar m_bar;
};

std::unique_ptr<bxCTimeBarWindow> MakeDialogTimeBar(qxObject* item) { return std::make_unique<DialogTimeBar>(item); }

}  // namespace

void bxUseObjectTimeBars() { bxSetTimeBarFactory(&MakeDialogTimeBar); }
