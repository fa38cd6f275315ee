#include "objects/text_formats.h"

namespace {

bool given(WORD state) { return (state & 0xFF) == qxStateValid; }

// The value slot of every entry but the bullet text, the colours and the
// three measures; const for a const format.
template <typename Format>
auto longSlot(Format& f, int field) -> decltype(&f.font) {
  switch (field) {
    case qxTfFont: return &f.font;
    case qxTfStyle: return &f.style;
    case qxTfRunBit0: return &f.runBit0;
    case qxTfRunBit1: return &f.runBit1;
    case qxTfRunBit2: return &f.runBit2;
    case qxTfRunBit7: return &f.runBit7;
    case qxTfRunBit3: return &f.runBit3;
    case qxTfRunBit6: return &f.runBit6;
    case qxTfSize: return &f.size;
    case qxTfValue6: return &f.value6;
    case qxTfValue7: return &f.value7;
    case qxTfValue15: return &f.value15;
    case qxTfSpacing: return &f.spacing;
    case qxTfAlignment: return &f.alignment;
    case qxTfLayout: return &f.layout;
    case qxTfBulletOn: return &f.bulletOn;
    case qxTfBulletFont: return &f.bulletFont;
    case qxTfBulletSize: return &f.bulletSize;
    case qxTfOverrides: return &f.overrides;
    default: return nullptr;
  }
}

template <typename Format>
auto measureSlot(Format& f, int field) -> decltype(&f.firstIndent) {
  switch (field) {
    case qxTfFirstIndent: return &f.firstIndent;
    case qxTfRightIndent: return &f.rightIndent;
    case qxTfLeftIndent: return &f.leftIndent;
    default: return nullptr;
  }
}

template <typename Format>
auto colorSlot(Format& f, int field) -> decltype(&f.color) {
  switch (field) {
    case qxTfColor: return &f.color;
    case qxTfBulletColor: return &f.bulletColor;
    default: return nullptr;
  }
}

bool sameValue(const qxTextFormat& a, const qxTextFormat& b, int field) {
  if (const LONG* slot = longSlot(a, field)) return *slot == *longSlot(b, field);
  if (const qxMeasure* slot = measureSlot(a, field)) return qxCompareMeasure(slot, measureSlot(b, field)) == 0;
  if (const DWORD* slot = colorSlot(a, field)) return *slot == *colorSlot(b, field);
  return a.bulletText == b.bulletText;
}

void copyValue(qxTextFormat& to, const qxTextFormat& from, int field) {
  if (LONG* slot = longSlot(to, field))
    *slot = *longSlot(from, field);
  else if (qxMeasure* slot = measureSlot(to, field))
    *slot = *measureSlot(from, field);
  else if (DWORD* slot = colorSlot(to, field))
    *slot = *colorSlot(from, field);
  else
    to.bulletText = from.bulletText;
}

}  // namespace

BOOL TextFormatChanges(const qxTextFormat& current, const qxTextFormat& requested, qxTextFormat& write) {
  write = qxTextFormat{};
  write.notifyPort = requested.notifyPort;
  BOOL any = FALSE;
  for (int field = 0; field < qxTfFieldCount; ++field) {
    if (field == qxTfStyle || !given(requested.states[field])) continue;
    if (given(current.states[field]) && sameValue(current, requested, field)) continue;
    write.states[field] = qxStateValid;
    copyValue(write, requested, field);
    any = TRUE;
  }
  return any;
}

LONG ApplyTextFormat(qxObject* object, const qxTextFormat& requested) {
  qxTextFormat current{};
  current.all = 1;
  if (LONG status = qxGetTextFormat(object, &current)) return status;
  if (given(requested.states[qxTfStyle]) && (!given(current.states[qxTfStyle]) || current.style != requested.style)) {
    qxTextFormat style{};
    style.notifyPort = requested.notifyPort;
    style.states[qxTfStyle] = qxStateValid;
    style.style = requested.style;
    if (LONG status = qxSetTextFormat(object, &style)) return status;
  }
  qxTextFormat write{};
  TextFormatChanges(current, requested, write);
  return qxSetTextFormat(object, &write);
}

void MergeTextFormat(qxTextFormat& current, const qxTextFormat& format) {
  for (int field = 0; field < qxTfFieldCount; ++field) {
    if (!given(format.states[field])) continue;
    current.states[field] = qxStateValid;
    copyValue(current, format, field);
  }
}
