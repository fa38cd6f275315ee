// Attribute codes 1-41 of object records.
#include <cstddef>
#include <cstring>

#include "geometry/attribute_fields.h"
#include "geometry/object_store.h"

namespace {

constexpr std::size_t kFlags = offsetof(ObjectRecord, flags);
// The state word is split between two codes: 37 covers its low 12 bits and 41 the bit just above
// them.
constexpr std::size_t kState = offsetof(ObjectRecord, state);
constexpr int kNameCode = 2;

// Maps each code to a place in the record. Code 2 is absent because the name is text and is
// handled apart in the getter and setter. Many codes share the flags word: code 15 covers bits 1
// to 4, code 35 bits 5 and 6.
constexpr AttributeField kObjectFields[] = {
    PlainField(1, offsetof(ObjectRecord, dataIndex), 2),
    PlainField(3, offsetof(ObjectRecord, nextSibling), 2),
    PlainField(4, offsetof(ObjectRecord, backLink), 2),
    PlainField(5, offsetof(ObjectRecord, transform), 64),
    PlainField(6, offsetof(ObjectRecord, userValue), 4),
    PlainField(7, offsetof(ObjectRecord, surfaceLevel), 4),
    PlainField(8, offsetof(ObjectRecord, surfaceSpread), 4),
    BitField(9, kFlags, 28),
    PlainField(10, offsetof(ObjectRecord, color), 4),
    PlainField(11, offsetof(ObjectRecord, pointA), 12),
    PlainField(12, offsetof(ObjectRecord, pointB), 12),
    BitField(13, kFlags, 0),
    BitField(14, kFlags, 29),
    BitField(15, kFlags, 1, 4),
    BitField(16, kFlags, 7, 2),
    BitField(17, kFlags, 9, 4),
    BitField(18, kFlags, 13),
    BitField(19, kFlags, 15),
    PlainField(20, offsetof(ObjectRecord, firstChild), 2),
    PlainField(21, offsetof(ObjectRecord, animCursor), 4),
    PlainField(22, offsetof(ObjectRecord, animIndexA), 2),
    PlainField(23, offsetof(ObjectRecord, animIndexB), 2),
    PlainField(24, offsetof(ObjectRecord, animValue), 4),
    PlainField(25, offsetof(ObjectRecord, animFirst), 4),
    BitField(26, kFlags, 16),
    BitField(27, kFlags, 17),
    BitField(28, kFlags, 18),
    PlainField(29, offsetof(ObjectRecord, pivot), 12),
    BitField(30, kFlags, 23),
    BitField(31, kFlags, 26),
    PlainField(32, offsetof(ObjectRecord, partIndex), 2),
    BitField(33, kFlags, 24),
    BitField(34, kFlags, 25),
    BitField(35, kFlags, 5, 2),
    BitField(36, kFlags, 19),
    BitField(37, kState, 0, 12),
    BitField(38, kFlags, 27),
    PlainField(39, offsetof(ObjectRecord, auxIndex), 2),
    BitField(40, kFlags, 30),
    BitField(41, kState, 12),
};

}  // namespace

// The caller's buffer must fit the field asked for, up to 64 bytes for the transform (code 5). On
// -1 the buffer is left untouched.
int GetObjectAttr(std::int16_t handle, int code, void* value) {
  ObjectRecord record;
  if (GetObjectRecordCopy(handle, &record) != 0) return -1;
  if (code == kNameCode) {
    // Terminates the local copy only, so the caller gets a proper string and the stored record
    // stays as it is.
    record.name[sizeof record.name - 1] = 0;
    std::memcpy(value, record.name, sizeof record.name);
    return 0;
  }
  const AttributeField* field = FindAttribute(kObjectFields, code);
  if (field == nullptr) return -1;
  ReadAttribute(&record, *field, value);
  return 0;
}

// Changes one field in a copy of the record and stores the whole copy at the end, so an unknown
// code leaves the stored object unchanged.
int SetObjectAttr(std::int16_t handle, int code, const void* value) {
  ObjectRecord record;
  if (GetObjectRecordCopy(handle, &record) != 0) return -1;
  if (code == kNameCode) {
    // Copies up to the terminator, so a name shorter than 32 bytes is never read past.
    const auto* text = static_cast<const char*>(value);
    const std::size_t length = strnlen(text, sizeof record.name - 1);
    // Clearing first removes the tail of a longer old name. The length is capped at 31, so the
    // last byte stays zero and a 40-character name keeps its first 31.
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, text, length);
  } else {
    const AttributeField* field = FindAttribute(kObjectFields, code);
    if (field == nullptr) return -1;
    WriteAttribute(&record, *field, value);
  }
  return SetObjectRecord(handle, &record);
}
