// The numbers of a text format record, read and written by their offsets:
// the record's two-byte packing leaves them unaligned for a reference.
#pragma once

#include <qnden50/text.h>

#include <cstddef>
#include <cstring>

#define QND_FORMAT_SLOT(member) offsetof(qxTextFormatFields, member)

inline LONG FormatNumber(const qxTextFormat& format, size_t offset) {
  LONG value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(static_cast<const qxTextFormatFields*>(&format)) + offset,
              sizeof value);
  return value;
}

inline void SetFormatNumber(qxTextFormat& format, size_t offset, LONG value) {
  std::memcpy(reinterpret_cast<BYTE*>(static_cast<qxTextFormatFields*>(&format)) + offset, &value, sizeof value);
}
