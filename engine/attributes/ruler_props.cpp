// A text object's ruler (0x0407): the current paragraph's three indents and
// the text's tab stops as one list of entries.
#include <qnden50/properties.h>

#include <algorithm>
#include <new>
#include <vector>

#include "attributes/attr_apply.h"
#include "attributes/fill_props.h"
#include "text/txobject.h"
#include "text/txseam.h"

namespace {

// Paragraph attribute codes of the indents.
constexpr LONG kLeftCode = 10;
constexpr LONG kFirstCode = 11;
constexpr LONG kRightCode = 9;
constexpr LONG kTabKindBits = 0x7F;

// Zero means that the entry is no indent, which propSetRuler takes as the sign of a tab stop.
LONG CodeOf(LONG kind) {
  switch (kind) {
    case kRulerLeftIndent: return kLeftCode;
    case kRulerFirstIndent: return kFirstCode;
    case kRulerRightIndent: return kRightCode;
    default: return 0;
  }
}

// Positions are stored in unit 1, the unit propSetRuler converts to. The list holds the new entry
// by pointer, and a leader of 0 leaves the string empty.
bool Append(qxRulerProps* a, LONG position, LONG kind, CHAR leader) {
  auto* entry = new (std::nothrow) qxRulerEntry{{1, position}, kind, 0, {}};
  if (entry == nullptr) return false;
  if (leader != 0) entry->leader = CString(leader, 1);
  a->entries.AddTail(entry);
  return true;
}

}  // namespace

LONG propGetRuler(LONG index, qxObject* text, qxRulerProps* a) {
  // Only the first object is read when all fields are asked for; otherwise the field must have
  // been requested by a valid state.
  if (!(index == 0 && a->all != 0) && attrState(a->state) != kStateValid) return qxOK;
  const bool ok = Append(a, txQueryAttr(text, kLeftCode | 0x4000), kRulerLeftIndent, 0) &&
                  Append(a, txQueryAttr(text, kFirstCode | 0x4000), kRulerFirstIndent, 0) &&
                  Append(a, txQueryAttr(text, kRightCode | 0x4000), kRulerRightIndent, 0);
  // The indents are appended left, first, right, ahead of the tab stops, and the chain stops at
  // the first failed allocation.
  if (!ok) return qxOutOfMemory;
  for (const txTabStop& stop : txGetTabs(text)) {
    if (!Append(a, stop.position, stop.kind & kTabKindBits, static_cast<CHAR>(stop.leader))) return qxOutOfMemory;
  }
  attrSetValid(&a->state);
  return qxOK;
}

LONG propSetRuler(qxObject* text, qxRulerProps* a) {
  if (attrState(a->state) != kStateValid) return qxOK;
  const bool empty = txTextLength(text) == 0;
  std::vector<txTabStop> stops;
  // Indents are applied as they are met, while tab stops are collected and handed over in one call
  // after the loop.
  for (POSITION at = a->entries.GetHeadPosition(); at != nullptr;) {
    const auto* entry = static_cast<const qxRulerEntry*>(a->entries.GetNext(at));
    if (entry == nullptr) continue;
    qxMeasure inches = entry->position;
    if (inches.unit != 1 && qxConvertMeasure(&entry->position, 1, 1, &inches) != qxOK) return qxNotFound;
    if (const LONG code = CodeOf(entry->kind)) {
      LONG value = inches.value;
      // The right indent's entry is where it stands from the left; the text
      // keeps it as its distance back from where the lines wrap.
      if (code == kRightCode) value = std::min<LONG>(value - txWrapWidth(text), 0);
      // An indent that already has this value causes no formatting call.
      if (value == txQueryAttr(text, code | 0x4000)) continue;
      if (!txSeam().ApplyCharFormat(text, value, code)) return qxNotFound;
      continue;
    }
    // The byte cast keeps leader characters above 127 from turning negative. Empty text takes no
    // leader.
    const LONG leader = !empty && !entry->leader.IsEmpty() ? static_cast<BYTE>(entry->leader[0]) : 0;
    stops.push_back({inches.value, static_cast<BYTE>(entry->kind & kTabKindBits), leader});
  }
  if (!txSetTabs(text, static_cast<LONG>(stops.size()), stops.data())) return qxNotFound;
  return qxOK;
}
