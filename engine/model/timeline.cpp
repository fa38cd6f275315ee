/*
 * Sets an item's entry and exit on the timeline and keeps the groups inside and around it in step.
 * The requested span is first brought into range and order. The change then goes down, mapping
 * members in proportion from the old span to the new at every depth, and afterwards up,
 * recomputing each enclosing group from its members.
 */
#include "model/timeline.h"

#include <platform/core.h>

#include <algorithm>

#include "model/model.h"
#include "model/upcalls.h"

namespace {

// Clamps before narrowing, as a WORD would turn -1 into 65535.
WORD Position(LONG value) { return static_cast<WORD>(std::clamp<LONG>(value, 0, kTimelineEnd)); }

void Store(qxItem* item, const qxSpan& span) {
  item->entry.start = Position(span.entryStart);
  item->entry.end = Position(span.entryEnd);
  item->exit.start = Position(span.exitStart);
  item->exit.end = Position(span.exitEnd);
}

// A part hanging over an end of the timeline is slid back with its length kept: an entry of -100
// to 400 becomes 0 to 500, and an exit of 31900 to 32100 becomes 31800 to 32000.
qxSpan Normalised(qxSpan s) {
  if (s.entryStart < 0) {
    s.entryEnd -= s.entryStart;
    s.entryStart = 0;
  }
  if (s.exitEnd > kTimelineEnd) {
    s.exitStart -= s.exitEnd - kTimelineEnd;
    s.exitEnd = kTimelineEnd;
  }
  // Each bound is limited by the one before it, so the order of these lines gives entryStart <=
  // entryEnd <= exitStart <= exitEnd.
  s.entryStart = std::min(s.entryStart, kTimelineEnd);
  s.entryEnd = std::clamp(s.entryEnd, s.entryStart, kTimelineEnd);
  s.exitStart = std::clamp(s.exitStart, s.entryEnd, kTimelineEnd);
  s.exitEnd = std::clamp(s.exitEnd, s.exitStart, kTimelineEnd);
  return s;
}

// A position of the old part mapped linearly onto the new part.
LONG Map(LONG value, LONG oldStart, LONG oldEnd, LONG newStart, LONG newEnd) {
  // The old part must not be empty, as its length is the divisor. Moving 100 to 200 onto 1000 to
  // 3000 takes 150 to 2000.
  return newStart + MulDiv(value - oldStart, newEnd - newStart, oldEnd - oldStart);
}

void MapMembers(qxItem* group, const qxSpan& old, const qxSpan& now) {
  if (group->groupContents == nullptr) return;
  for (qxItem* member = group->groupContents->firstItem; member != nullptr; member = member->next) {
    const qxSpan m = objGetItemSpan(member);
    qxSpan mapped = m;
    // An empty old part gives no proportion to map by, so each member takes the whole new part.
    if (old.entryEnd == old.entryStart) {
      mapped.entryStart = now.entryStart;
      mapped.entryEnd = now.entryEnd;
    } else {
      mapped.entryStart = Map(m.entryStart, old.entryStart, old.entryEnd, now.entryStart, now.entryEnd);
      mapped.entryEnd = Map(m.entryEnd, old.entryStart, old.entryEnd, now.entryStart, now.entryEnd);
    }
    if (old.exitEnd == old.exitStart) {
      mapped.exitStart = now.exitStart;
      mapped.exitEnd = now.exitEnd;
    } else {
      mapped.exitStart = Map(m.exitStart, old.exitStart, old.exitEnd, now.exitStart, now.exitEnd);
      mapped.exitEnd = Map(m.exitEnd, old.exitStart, old.exitEnd, now.exitStart, now.exitEnd);
    }
    MapMembers(member, m, mapped);
    Store(member, mapped);
  }
}

bool Equal(const qxSpan& a, const qxSpan& b) {
  return a.entryStart == b.entryStart && a.entryEnd == b.entryEnd && a.exitStart == b.exitStart && a.exitEnd == b.exitEnd;
}

}  // namespace

qxSpan objGetItemSpan(const qxItem* item) {
  return {item->entry.start, item->entry.end, item->exit.start, item->exit.end};
}

qxItem* objSetItemFrame(qxItem* item, LONG entryStart, LONG entryEnd, LONG exitStart, LONG exitEnd) {
  if (item == nullptr) return nullptr;
  const qxSpan old = objGetItemSpan(item);
  const qxSpan now = Normalised({entryStart, entryEnd, exitStart, exitEnd});
  MapMembers(item, old, now);
  Store(item, now);
  if (!Equal(old, now)) {
    objViews().notifyViews(reinterpret_cast<qxObject*>(item->page), reinterpret_cast<qxObject*>(item));
    objNotifyChange(item->page != nullptr ? item->page->presentation : nullptr, item->page, 266);
  }
  qxItem* outer = objUpdateGroupBounds(item);
  return outer != nullptr ? outer : item;
}

qxItem* objUpdateGroupBounds(qxItem* item) {
  qxItem* outer = nullptr;
  for (qxItem* group = item != nullptr ? item->parent : nullptr; group != nullptr; group = group->parent) {
    // Starts inside out, so the first member sets all four bounds.
    qxSpan span{kTimelineEnd, 0, kTimelineEnd, 0};
    for (const qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) {
      span.entryStart = std::min<LONG>(span.entryStart, m->entry.start);
      span.entryEnd = std::max<LONG>(span.entryEnd, m->entry.end);
      span.exitStart = std::min<LONG>(span.exitStart, m->exit.start);
      span.exitEnd = std::max<LONG>(span.exitEnd, m->exit.end);
    }
    // One member may leave before another has finished entering: if entries end at 500 and the
    // first exit starts at 300, the group's exit starts at 500.
    span.exitStart = std::max(span.exitStart, span.entryEnd);
    span.exitEnd = std::max(span.exitEnd, span.exitStart);
    // Stored before moving outwards, because the next group reads this one as a member.
    Store(group, span);
    outer = group;
  }
  return outer;
}

LONG objPageDuration(const qxPage* page) {
  constexpr LONG kDefaultDuration = 15000;
  if (page == nullptr) return kDefaultDuration;
  // Only -1 means unset, so a duration of 0 is returned as it is.
  if (page->duration != -1) return page->duration;
  if (page->master != nullptr && page->master->duration != -1) return page->master->duration;
  return kDefaultDuration;
}
