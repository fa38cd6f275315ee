#include "images/fill_primitives.h"

#include <cstring>

namespace {
size_t Count(int n) { return n > 0 ? static_cast<size_t>(n) : 0; }
}  // namespace

void FillBytes(void* buffer, int count, uint8_t value) { std::memset(buffer, value, Count(count)); }

void FillShorts(void* buffer, int count, uint16_t value) {
  auto* p = static_cast<uint8_t*>(buffer);
  for (size_t i = 0; i < Count(count); ++i) {
    p[i * 2] = static_cast<uint8_t>(value);
    p[i * 2 + 1] = static_cast<uint8_t>(value >> 8);
  }
}

void FillTriples(void* buffer, int count, uint32_t value) {
  auto* p = static_cast<uint8_t*>(buffer);
  for (size_t i = 0; i < Count(count); ++i) {
    p[i * 3] = static_cast<uint8_t>(value);
    p[i * 3 + 1] = static_cast<uint8_t>(value >> 8);
    p[i * 3 + 2] = static_cast<uint8_t>(value >> 16);
  }
}

void FillWords(void* buffer, int count, uint32_t value) {
  auto* p = static_cast<uint8_t*>(buffer);
  for (size_t i = 0; i < Count(count); ++i) std::memcpy(p + i * 4, &value, 4);
}

void FillWords(int count, void* buffer, uint32_t value) { FillWords(buffer, count, value); }
void FillWords(uint32_t value, void* buffer, int count) { FillWords(buffer, count, value); }

int CopyBytes(const void* source, void* destination, int n) {
  std::memmove(destination, source, Count(n));
  return n;
}

void CopyShorts(const void* source, void* destination, int count) {
  std::memmove(destination, source, Count(count) * 2);
}

void CopyWords(const void* source, void* destination, int count) {
  std::memmove(destination, source, Count(count) * 4);
}

void Pack32To24(void* destination, const void* source, int count) {
  auto* d = static_cast<uint8_t*>(destination);
  const auto* s = static_cast<const uint8_t*>(source);
  for (size_t i = 0; i < Count(count); ++i) std::memmove(d + i * 3, s + i * 4, 3);
}
