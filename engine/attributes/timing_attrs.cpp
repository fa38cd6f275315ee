// When items play on their slide and how long slides last (#82, #83).
#include <qnden50/objects.h>

#include "attributes/attr_apply.h"
#include "library/module_table.h"
#include "model/model.h"
#include "model/timeline.h"
#include "views/notice_sink.h"

namespace {

// Reads and writes the page duration and the four entry and exit times of an item through
// attrApply, with GetTiming or SetTiming as the callback for an object. The get merges wanted
// fields and marks those that do not fit the object's type. The set writes only fields whose state
// is valid, sends an update notice if it wrote something, and then reports the change to the
// presentation.
constexpr LONG kUpdateTiming = 4;
constexpr DWORD kPageChanged = 10;

// A field that was not asked for keeps its state.
void NotApplicable(LONG all, WORD* state) {
  if (attrWanted(all, *state)) *state = kStateNotApplicable;
}

LONG GetTiming(LONG index, qxObject* object, void* record) {
  auto* a = static_cast<qxTimingAttrs*>(record);
  const DWORD type = TypeOf(object);
  const bool item = IsItemType(type);
  if (attrWanted(a->all, a->durationState)) {
    if (item) {
      // An item reports the duration of the page it sits on. SetTiming does not write a duration
      // through an item, only through the page itself.
      const qxPage* page = reinterpret_cast<qxItem*>(object)->page;
      attrMergeInt(index, &a->durationState, &a->duration, objPageDuration(page));
    } else if (IsPageType(type)) {
      attrMergeInt(index, &a->durationState, &a->duration, objPageDuration(reinterpret_cast<qxPage*>(object)));
    } else {
      a->durationState = kStateNotApplicable;
      a->duration = 0;
    }
  }
  if (item) {
    const auto* it = reinterpret_cast<qxItem*>(object);
    auto merge = [&](WORD* state, SHORT* slot, WORD value) {
      if (attrWanted(a->all, *state)) attrMergeShort(index, state, slot, static_cast<SHORT>(value));
    };
    merge(&a->entryStartState, &a->entryStart, it->entry.start);
    merge(&a->exitEndState, &a->exitEnd, it->exit.end);
    merge(&a->entryEndState, &a->entryEnd, it->entry.end);
    merge(&a->exitStartState, &a->exitStart, it->exit.start);
  } else {
    for (WORD* state : {&a->entryStartState, &a->exitEndState, &a->entryEndState, &a->exitStartState})
      NotApplicable(a->all, state);
  }
  // Element counts come from the chart and text engines; none is known here.
  NotApplicable(a->all, &a->entryCountState);
  NotApplicable(a->all, &a->exitCountState);
  return qxOK;
}

LONG SetTiming(LONG, qxObject* object, void* record) {
  auto* a = static_cast<qxTimingAttrs*>(record);
  const DWORD type = TypeOf(object);
  qxPage* page = nullptr;
  if (IsPageType(type)) {
    page = reinterpret_cast<qxPage*>(object);
    if (attrState(a->durationState) == kStateValid) {
      page->duration = a->duration;
      engine::notices().vwUpdateNotice(a->announce, object, kUpdateTiming);
    }
  } else if (IsItemType(type)) {
    auto* item = reinterpret_cast<qxItem*>(object);
    page = item->page;
    // The span starts from the item's present times, so values that are not given survive the
    // joint call below. With times 0, 2, 8 and 10 and only an entry end of 4 given, the item gets
    // 0, 4, 8 and 10.
    qxSpan span = objGetItemSpan(item);
    bool given = false;
    auto take = [&](WORD state, SHORT value, LONG& slot) {
      if (attrState(state) != kStateValid) return;
      slot = value;
      given = true;
    };
    take(a->entryStartState, a->entryStart, span.entryStart);
    take(a->entryEndState, a->entryEnd, span.entryEnd);
    take(a->exitStartState, a->exitStart, span.exitStart);
    take(a->exitEndState, a->exitEnd, span.exitEnd);
    // Without a valid time the frame is not set again and no update notice goes out.
    if (given) {
      objSetItemFrame(item, span.entryStart, span.entryEnd, span.exitStart, span.exitEnd);
      engine::notices().vwUpdateNotice(a->announce, object, kUpdateTiming);
    }
  }
  // Reached for all types and also when nothing was written; page is still null for an object that
  // is neither item nor page.
  objNotifyChange(page != nullptr ? page->presentation : nullptr, page, kPageChanged);
  return qxOK;
}

// The engine status is tested before the arguments, so its error wins over a null pointer.
LONG ApplyTiming(qxObject* object, qxTimingAttrs* attrs, AttrCallback callback) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  return attrApply(object, attrs, callback, 0, false);
}

}  // namespace

extern "C" LONG qxGetObjectTiming(qxObject* object, qxTimingAttrs* attrs) { return ApplyTiming(object, attrs, GetTiming); }

extern "C" LONG qxSetObjectTiming(qxObject* object, qxTimingAttrs* attrs) { return ApplyTiming(object, attrs, SetTiming); }
