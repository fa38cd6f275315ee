// Field records of the writers, each through spWriteTaggedRecord, and the
// save-local marks of the objects a save refers to.
#include <unordered_set>

#include "render/outline.h"
#include "spfileio/spfileio.h"
#include "spsave/record_writers.h"
#include "spsave/save_state.h"

namespace spsave {

namespace {
// The set holds bare addresses and owns nothing. It lives for the whole run, so marks stay until
// ClearMarks; a later object at the same address would otherwise look marked.
std::unordered_set<const void*>& Marks() {
  static std::unordered_set<const void*> marks;
  return marks;
}
}  // namespace

// Narrowing keeps the low 8 bits, so 300 is stored as 44. The local gives the writer the address
// of exactly one byte, whatever the byte order of a LONG.
LONG Byte(DWORD tag, LONG value) {
  const BYTE b = static_cast<BYTE>(value);
  return spWriteTaggedRecord(tag, &b);
}
LONG Word(DWORD tag, LONG value) {
  const WORD w = static_cast<WORD>(value);
  return spWriteTaggedRecord(tag, &w);
}
LONG Dword(DWORD tag, LONG value) { return spWriteTaggedRecord(tag, &value); }
LONG Double(DWORD tag, double value) { return spWriteTaggedRecord(tag, &value); }
// A null text is still written, as an empty string.
LONG String(DWORD tag, const char* text) { return spWriteTaggedRecord(tag, text != nullptr ? text : ""); }
LONG Color(DWORD tag, const qxColor& color) { return spWriteTaggedRecord(tag, &color); }
LONG Rect(DWORD tag, const RECT& rect) { return spWriteTaggedRecord(tag, &rect); }
LONG Point(DWORD tag, const POINT& point) { return spWriteTaggedRecord(tag, &point); }
LONG End() { return spWriteTaggedRecord(kSpEndTag, nullptr); }

// The wide tag, where one exists, goes with the reference rectangle; the narrow tag goes with the
// unscaled one.
LONG ScaledRect(DWORD narrowTag, const qxScaledRect& rect) {
  if (const DWORD wide = spWideTag(narrowTag)) return Rect(wide, rect.reference);
  return Rect(narrowTag, rect.unscaled);
}

// The same outline is passed under either tag. The wide tag needs both unscaled data in the
// outline and a wide form of the tag.
LONG Outline(DWORD narrowTag, const void* outline) {
  const auto* shape = static_cast<const qxShapeOutline*>(outline);
  if (shape->unscaled != nullptr) {
    if (const DWORD wide = spWideTag(narrowTag)) return spWriteTaggedRecord(wide, shape);
  }
  return spWriteTaggedRecord(narrowTag, shape);
}

void Mark(const void* object) {
  if (object != nullptr) Marks().insert(object);
}
bool Marked(const void* object) { return object != nullptr && Marks().count(object) != 0; }
void ClearMarks() { Marks().clear(); }

}  // namespace spsave
