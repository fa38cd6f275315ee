// The timeline source over the engine: the owning view's current slide,
// its items and group members, their timing in the engine's 0..32000 units
// and the slide's markers.
#include "timeline/timeline_source.h"

#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <cstdlib>
#include <new>

#include "app/qnddoc.h"
#include "objects/walk_helpers.h"
#include "shell/qnd_view.h"
#include "timeline/timeline_dialogs.h"
#include "timeline/timeline_math.h"

namespace {

// Undo kinds.
constexpr LONG kUndoTiming = 4;
// The lock bit that keeps an item's timeline as it is.
constexpr LONG kLockTimeline = 2;

// A walk of the engine: the object reached and the iterator.
struct EngineWalk {
  qxObject* current = nullptr;
  qxIterator iterator{};
};

// Gives one object per call. The first call, with a null walk, allocates the state; later calls go
// by that state and ignore container and kind. A caller must go on until the answer is null, since
// only then is the state deleted. A failed allocation looks like an empty container.
qxObject* Step(void** walk, qxObject* container, LONG kind) {
  auto* state = static_cast<EngineWalk*>(*walk);
  qxObject* next = nullptr;
  if (!state) {
    state = new (std::nothrow) EngineWalk;
    if (!state) return nullptr;
    state->iterator.kind = kind;
    *walk = state;
    if (qxGetFirst(container, &state->iterator, &next) != qxOK) next = nullptr;
  } else {
    // The walk steps on from the object it gave last.
    next = state->current;
    if (qxGetNext(&state->iterator, &next) != qxOK) next = nullptr;
  }
  state->current = next;
  // Clearing the caller's pointer along with the state lets the same variable start a new walk.
  if (!next) {
    delete state;
    *walk = nullptr;
  }
  return next;
}

BOOL ReadTiming(qxObject* object, qxTimingAttrs* timing) {
  *timing = qxTimingAttrs{};
  // Asks for the whole set of attributes; the structure was cleared first, so nothing from an
  // earlier object stays in it.
  timing->all = 1;
  return qxGetObjectTiming(object, timing) == qxOK;
}

// A page's duration, or for an item its slide's (15000 on none).
LONG DurationOf(qxObject* object) {
  qxTimingAttrs timing;
  if (!ReadTiming(object, &timing)) return -1;
  // The parent only decides whether the default applies. An item that has one answers with the
  // duration in its own timing attributes.
  if (ClassOfType(TypeCodeOf(object)) == qxClassItem) {
    qxObject* parent = nullptr;
    if (qxGetParent(object, &parent) != qxOK || !parent) return kDefaultDuration;
  }
  return timing.duration;
}

}  // namespace

bxCTimelineSource::~bxCTimelineSource() = default;

qxObject* bxCTimelineSource::CurrentSlide() const { return m_pOwner ? m_pOwner->GetCurrentPage() : nullptr; }

LONG bxCTimelineSource::GetDuration(qxObject* object) { return object ? DurationOf(object) : -1; }

// Entries the mask leaves out keep what the caller had in them, and on FALSE none of the four is
// touched.
BOOL bxCTimelineSource::GetTimes(qxObject* object, LONG times[4], const LONG* mask) {
  qxTimingAttrs timing;
  if (!object || !ReadTiming(object, &timing)) return FALSE;
  const LONG duration = DurationOf(object);
  const SHORT units[4] = {timing.entryStart, timing.entryEnd, timing.exitStart, timing.exitEnd};
  for (int k = 0; k < 4; ++k) {
    if (!mask || mask[k]) times[k] = UnitsToMs(units[k], duration);
  }
  return TRUE;
}

void bxCTimelineSource::SetTimes(qxObject* object, const LONG times[4], const LONG* mask) {
  if (!object) return;
  // An unreadable duration comes back as -1 and is raised to 0 before the conversion.
  const LONG duration = std::max<LONG>(DurationOf(object), 0);
  qxTimingAttrs timing{};
  timing.announce = m_pOwner ? m_pOwner->GetPort() : nullptr;
  WORD* states[4] = {&timing.entryStartState, &timing.entryEndState, &timing.exitStartState, &timing.exitEndState};
  SHORT* values[4] = {&timing.entryStart, &timing.entryEnd, &timing.exitStart, &timing.exitEnd};
  // Only the chosen times get a valid state and a value; the others stay zeroed with no state set.
  // Full scale is 32000 units, which still fits a SHORT.
  for (int k = 0; k < 4; ++k) {
    if (mask && !mask[k]) continue;
    *states[k] = qxStateValid;
    *values[k] = static_cast<SHORT>(MsToUnits(times[k], duration));
  }
  qxSetObjectTiming(object, &timing);
}

BOOL bxCTimelineSource::GetItemInfo(qxObject* object, bxTimelineItemInfo* info) {
  *info = bxTimelineItemInfo{};
  const DWORD type = TypeCodeOf(object);
  // A page has no icon and keeps the defaults for the rest, yet the answer is TRUE.
  if (ClassOfType(type) != qxClassItem) {
    info->icon = -1;
    return TRUE;
  }
  // The low byte of the type code is the item's kind. Kinds without a case of their own take the
  // picture at kind - 1, so the icon strip's order is tied to the kind numbers.
  const LONG kind = static_cast<LONG>(type & 0xFF);
  switch (kind) {
    case qxKindGroup:
    case qxKindGroup2: info->icon = 9; break;
    case qxKindChart: info->icon = 16; break;
    case qxKindBezier: info->icon = 32; break;
    case qxKindOle: info->icon = 47; break;
    case qxKindSound: info->icon = 48; break;
    case qxKindMCI: info->icon = 49; break;
    case qxKindInternetComponent: info->icon = 50; break;
    default: info->icon = kind - 1; break;
  }
  if (kind == qxKindGroup || kind == qxKindGroup2) {
    qxObject* members = nullptr;
    // Asks only whether the group has a contents object; its members are not counted.
    info->hasChildren = qxGetLinkedObject(object, qxTypeGroupContents, &members) == qxOK && members;
  }
  qxTimingAttrs timing;
  if (ReadTiming(object, &timing)) {
    // Only the low byte of the state is compared. Without a valid count the steps stay 0.
    if ((timing.entryCountState & 0xFF) == qxStateValid) info->entrySteps = timing.entryCount;
    if ((timing.exitCountState & 0xFF) == qxStateValid) info->exitSteps = timing.exitCount;
  }
  info->hasMarkerSpans = kind == qxKindMovie || kind == qxKindSound;
  info->locked = (GetLockFlags(object) & kLockTimeline) != 0;
  if (kind == qxKindSound) {
    qxMediaProps media{};
    // Marks the duration as the one property wanted. The length stays -1 when the query fails or
    // gives nothing above zero.
    media.states[qxMfDuration] = qxStateValid;
    if (qxGetMediaProperties(object, &media) == qxOK && media.duration > 0) info->mediaLength = media.duration;
  }
  return TRUE;
}

void bxCTimelineSource::ToggleSelection(qxObject* object) {
  qxObject* slide = CurrentSlide();
  if (slide && m_pOwner) qxSelect(m_pOwner->GetPort(), slide, object, 4);
}

// A group is walked through its linked contents object, a page directly. Any other class, or a
// group without contents, answers null and leaves the walk null, so there is nothing to free.
qxObject* bxCTimelineSource::GetNextChild(qxObject* container, void** walk) {
  if (!*walk) {
    const DWORD cls = ClassOfType(TypeCodeOf(container));
    if (cls == qxClassItem) {
      qxObject* members = nullptr;
      if (qxGetLinkedObject(container, qxTypeGroupContents, &members) != qxOK || !members) return nullptr;
      return Step(walk, members, qxWalkList);
    }
    if (cls != 0x0300) return nullptr;
    return Step(walk, container, qxWalkTopItems);
  }
  // The walk already holds its iterator, so the null container and the kind given here have no
  // effect, even for a group's list.
  return Step(walk, nullptr, qxWalkTopItems);
}

BOOL bxCTimelineSource::GetNextMarker(qxObject* object, LONG* start, LONG* end, void** walk) {
  qxObject* marker = Step(walk, object, qxWalkMarkers);
  if (!marker) return FALSE;
  qxMarkerProps props{};
  props.all = 1;
  // An unreadable marker is reported as 0..0 instead of ending the walk, because FALSE would tell
  // the caller that no markers are left and the walk's state would stay allocated.
  if (qxGetObjectProperties(marker, &props) != qxOK) props = qxMarkerProps{};
  *start = props.time;
  *end = props.time + props.wait;
  return TRUE;
}

BOOL bxCTimelineSource::GetTipName(CString& text, int, qxObject* object, int) {
  // Emptied first, so a failed lookup leaves no earlier name behind. The kind and index arguments
  // are not used here.
  text.Empty();
  if (!object) return FALSE;
  qxNameAttrs name{};
  name.all = 1;
  if (qxGetObjectName(object, &name) != qxOK) return FALSE;
  text = name.name;
  return TRUE;
}

// Does nothing unless there is an owner with a selection and a document with a presentation. It
// has to run before SetTimes for the old times to be recorded.
void bxCTimelineSource::RecordTimingUndo() {
  if (!m_pOwner || !m_pOwner->GetItemSelection()) return;
  bxCQndDoc* doc = m_pOwner->GetQndDoc();
  if (doc && doc->GetPresentation()) qxRecordUndo(doc->GetPresentation(), m_pOwner->GetItemSelection(), kUndoTiming, nullptr);
}

void bxCTimelineSource::RefreshScale() {
  if (m_refreshScale) m_refreshScale();
}

// A new marker is added to the slide before the dialog opens, so both cases edit a real object.
// TRUE means the marker was deleted or its values were set; a cancelled dialog gives FALSE.
BOOL bxCTimelineSource::EditMarker(int index, LONG time) {
  qxObject* slide = CurrentSlide();
  if (!slide) return FALSE;
  const LONG duration = DurationOf(slide);
  qxObject* marker = nullptr;
  BOOL created = FALSE;
  if (index == -1) {
    if (qxAddNewObject(slide, nullptr, qxTypeMarker, &marker) != qxOK || !marker) return FALSE;
    created = TRUE;
  } else {
    qxIterator walk{};
    walk.kind = qxWalkMarkers;
    if (qxGetNth(slide, &walk, index, &marker) != qxOK || !marker) return FALSE;
  }
  // Deleting needs no dialog, so this comes before the properties are read.
  if (time == -1) {
    qxDeleteObject(slide, marker);
    return TRUE;
  }
  qxMarkerProps props{};
  props.all = 1;
  qxGetObjectProperties(marker, &props);
  if (RunMarkerDialog(props, time, duration) != IDOK) {
    // Only a marker made by this call is taken away again; an existing one keeps its properties.
    if (created) qxDeleteObject(slide, marker);
    return FALSE;
  }
  qxSetObjectProperties(marker, &props);
  return TRUE;
}

BOOL bxCTimelineSource::InsertRemoveTime(BOOL remove, LONG time) {
  qxObject* slide = CurrentSlide();
  if (!slide) return FALSE;
  const LONG duration = DurationOf(slide);
  LONG amount = 0, point = time;
  // Cancelling still answers TRUE; FALSE is kept for having no slide.
  if (RunInsertTimeDialog(remove, &amount, &point, duration) != IDOK) return TRUE;
  // The engine takes the point in timeline units but the amount as the dialog gave it. On a slide
  // without a duration the point is sent as the end of the scale.
  const LONG units = duration > 0 ? MsToUnits(point, duration) : kTimelineUnits;
  qxInsertPageTime(slide, static_cast<SHORT>(units), amount, remove ? 0 : 1);
  return TRUE;
}

INT_PTR bxCTimelineSource::RunMarkerDialog(qxMarkerProps& marker, LONG time, LONG duration) {
  bxCSlideMarkerDlg dialog(m_pOwner);
  dialog.SetMarker(marker, time, duration);
  const INT_PTR result = dialog.DoModal();
  // The caller's marker is written on OK only, so after a cancel it still holds the values it came
  // with.
  if (result == IDOK) marker = dialog.GetMarker();
  return result;
}

// The point goes in as the dialog's starting value and comes out edited. After a cancel neither
// the amount nor the point has changed.
INT_PTR bxCTimelineSource::RunInsertTimeDialog(BOOL remove, LONG* amount, LONG* point, LONG duration) {
  bxCInsertTimeDlg dialog(remove, m_pOwner);
  dialog.SetPoint(*point, duration);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) dialog.GetResult(amount, point);
  return result;
}
