/*
 * Reads and writes single attributes of a raw record through a table of field descriptions:
 * FindAttribute looks up the entry for a code, and the other two move its value, either as whole
 * bytes when the width is 0 or as bits within a 32-bit word.
 */
#include "geometry/attribute_fields.h"

#include <cstring>

namespace {

std::uint32_t Mask(const AttributeField& field) {
  // Shifting a 32-bit value by 32 is undefined, so full width is handled apart; width 3 gives 7.
  return field.width >= 32 ? 0xFFFFFFFFu : (1u << field.width) - 1;
}

}  // namespace

const AttributeField* FindAttribute(std::span<const AttributeField> fields, int code) {
  for (const AttributeField& field : fields)
    if (field.code == code) return &field;
  return nullptr;
}

void ReadAttribute(const void* record, const AttributeField& field, void* value) {
  const auto* bytes = static_cast<const std::uint8_t*>(record) + field.offset;
  if (field.width == 0) {
    // The zeroed buffer widens a value whose getSize exceeds its stored size; neither may exceed
    // 64.
    std::uint8_t widened[64] = {};
    std::memcpy(widened, bytes, field.size);
    std::memcpy(value, widened, field.getSize);
    return;
  }
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  const std::uint32_t bits = (word >> field.shift) & Mask(field);
  std::memcpy(value, &bits, sizeof bits);
}

void WriteAttribute(void* record, const AttributeField& field, const void* value) {
  auto* bytes = static_cast<std::uint8_t*>(record) + field.offset;
  if (field.width == 0) {
    std::memcpy(bytes, value, field.size);
    return;
  }
  std::uint32_t word = 0, input = 0;
  std::memcpy(&word, bytes, sizeof word);
  std::memcpy(&input, value, sizeof input);
  const std::uint32_t mask = Mask(field) << field.shift;
  // Only the field's bits change: with shift 4 and width 3 the mask is 0x70, and an input of 9 is
  // cut to 1.
  word = (word & ~mask) | ((input << field.shift) & mask);
  std::memcpy(bytes, &word, sizeof word);
}
