#include "objects/text_formats.h"

#include <cstddef>
#include <cstring>

namespace {

bool given(WORD state) { return (state & 0xFF) == qxStateValid; }

// Where the 32-bit value of an entry lies in the packed part of the
// record; -1 for the bullet text, the colours and the three measures.
std::ptrdiff_t longOffset(int field) {
  using F = qxTextFormatFields;
  switch (field) {
    case qxTfFont: return offsetof(F, font);
    case qxTfStyle: return offsetof(F, style);
    case qxTfRunBit0: return offsetof(F, runBit0);
    case qxTfRunBit1: return offsetof(F, runBit1);
    case qxTfRunBit2: return offsetof(F, runBit2);
    case qxTfRunBit7: return offsetof(F, runBit7);
    case qxTfRunBit3: return offsetof(F, runBit3);
    case qxTfRunBit6: return offsetof(F, runBit6);
    case qxTfSize: return offsetof(F, size);
    case qxTfValue6: return offsetof(F, value6);
    case qxTfValue7: return offsetof(F, value7);
    case qxTfValue15: return offsetof(F, value15);
    case qxTfSpacing: return offsetof(F, spacing);
    case qxTfAlignment: return offsetof(F, alignment);
    case qxTfLayout: return offsetof(F, layout);
    case qxTfBulletOn: return offsetof(F, bulletOn);
    case qxTfBulletFont: return offsetof(F, bulletFont);
    case qxTfBulletSize: return offsetof(F, bulletSize);
    case qxTfOverrides: return offsetof(F, overrides);
    default: return -1;
  }
}

// The packed part is read and written byte-wise: its values need not be aligned.
LONG readLong(const qxTextFormat& f, std::ptrdiff_t offset) {
  LONG value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(static_cast<const qxTextFormatFields*>(&f)) + offset, sizeof value);
  return value;
}

void writeLong(qxTextFormat& f, std::ptrdiff_t offset, LONG value) {
  std::memcpy(reinterpret_cast<BYTE*>(static_cast<qxTextFormatFields*>(&f)) + offset, &value, sizeof value);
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
  if (const std::ptrdiff_t offset = longOffset(field); offset >= 0) return readLong(a, offset) == readLong(b, offset);
  if (const qxMeasure* slot = measureSlot(a, field)) return qxCompareMeasure(slot, measureSlot(b, field)) == 0;
  if (const DWORD* slot = colorSlot(a, field)) return *slot == *colorSlot(b, field);
  return a.bulletText == b.bulletText;
}

void copyValue(qxTextFormat& to, const qxTextFormat& from, int field) {
  if (const std::ptrdiff_t offset = longOffset(field); offset >= 0)
    writeLong(to, offset, readLong(from, offset));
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
