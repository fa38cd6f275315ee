// Field tables behind the attribute accessors: a numeric code selects one
// field of a record, either a plain field or a run of bits of a 32-bit word.
#pragma once

#include <cstdint>
#include <span>

struct AttributeField {
  int code;
  std::uint16_t offset;
  // Plain field: stored size in bytes, and the width the getter writes
  // (zero-extended). Bit field: width > 0 bits at shift of the 32-bit word.
  std::uint8_t size;
  std::uint8_t getSize;
  std::uint8_t shift;
  std::uint8_t width;
};

constexpr AttributeField PlainField(int code, std::size_t offset, std::uint8_t size, std::uint8_t getSize = 0) {
  return {code, static_cast<std::uint16_t>(offset), size, getSize == 0 ? size : getSize, 0, 0};
}
constexpr AttributeField BitField(int code, std::size_t offset, std::uint8_t shift, std::uint8_t width = 1) {
  return {code, static_cast<std::uint16_t>(offset), 4, 4, shift, width};
}

const AttributeField* FindAttribute(std::span<const AttributeField> fields, int code);
// Bit fields travel as 32-bit integers; the setter keeps the word's other bits.
void ReadAttribute(const void* record, const AttributeField& field, void* value);
void WriteAttribute(void* record, const AttributeField& field, const void* value);
