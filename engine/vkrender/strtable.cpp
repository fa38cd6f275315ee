// The string table: strings packed from offset 0 of one buffer, a 16-bit
// offset per string at the index offset, and an optional sorted order or
// hash table over them.
#include "vkrender/strtable.h"

#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

constexpr size_t kMaxOffset = 65534;

uint16_t OffsetOf(const drwStringTable& table, int number) {
  size_t at = table.indexOffset + 2u * number;
  return static_cast<uint16_t>(table.buffer[at] | (table.buffer[at + 1] << 8));
}

void SetOffset(drwStringTable& table, int number, uint16_t offset) {
  size_t at = table.indexOffset + 2u * number;
  table.buffer[at] = static_cast<uint8_t>(offset & 0xFF);
  table.buffer[at + 1] = static_cast<uint8_t>(offset >> 8);
}

int Length(const char* text, int length) {
  if (length > 0) return static_cast<int>(strnlen(text, length));
  return static_cast<int>(std::strlen(text));
}

bool SameCase(const char* a, const char* b, int length) {
  return std::strlen(a) == static_cast<size_t>(length) && std::strncmp(a, b, length) == 0;
}

bool SameNoCase(const char* a, const char* b, int length) {
  return std::strlen(a) == static_cast<size_t>(length) && strncasecmp(a, b, length) == 0;
}

// Inserts string `number` into the hash table; false when no slot is left.
bool HashInsert(drwStringTable& table, int number) {
  const char* text = drwStrGet(table, number);
  int length = static_cast<int>(std::strlen(text));
  size_t slots = table.hashStrings.size();
  size_t bucket = drwStrHash(text, length) % slots;
  if (table.hashStrings[bucket] < 0) {
    table.hashStrings[bucket] = static_cast<int16_t>(number);
    return true;
  }
  size_t at = bucket;
  for (;;) {
    if (SameCase(drwStrGet(table, table.hashStrings[at]), text, length)) return true;
    if (table.hashNext[at] < 0) break;
    at = static_cast<size_t>(table.hashNext[at]);
  }
  while (table.hashNextFree < slots && table.hashStrings[table.hashNextFree] >= 0) {
    if (table.hashNextFree == 0) return false;
    --table.hashNextFree;
  }
  if (table.hashNextFree >= slots || table.hashStrings[table.hashNextFree] >= 0) return false;
  size_t free = table.hashNextFree;
  table.hashStrings[free] = static_cast<int16_t>(number);
  table.hashNext[at] = static_cast<int16_t>(free);
  return true;
}

void HashRebuild(drwStringTable& table) {
  size_t slots = ((table.count + 127u) & ~127u) + 128u;
  table.hashStrings.assign(slots, -1);
  table.hashNext.assign(slots, -1);
  table.hashNextFree = static_cast<uint16_t>((table.count + 127u) | 127u);
  for (int i = 0; i < table.count; ++i) HashInsert(table, i);
}

}  // namespace

void drwStrInit(drwStringTable& table, uint8_t indexKind) {
  table = drwStringTable{};
  table.buffer.assign(24, 0);
  table.indexOffset = 16;
  table.capacity = 4;
  table.indexKind = indexKind;
}

uint16_t drwStrHash(const char* text, int length) {
  uint16_t h = 0;
  for (int i = 0; i < length && text[i] != 0; ++i)
    h = static_cast<uint16_t>(h * 19 + static_cast<uint8_t>(text[i]));
  return h;
}

int drwStrAdd(drwStringTable& table, const char* text, int length, int* number) {
  if (text == nullptr) return 0;
  length = Length(text, length);
  if (table.nextFree + static_cast<size_t>(length) > kMaxOffset || table.count == 0xFFFF) return 0;
  if (table.nextFree + length + 1u > table.indexOffset || table.count >= table.capacity) {
    size_t indexOffset = (table.nextFree + length + 32u) & ~15u;
    size_t capacity = ((table.count + 4u) & ~2u) + 4u;
    if (indexOffset > 0xFFFF || capacity > 0xFFFF) return 0;
    std::vector<uint8_t> buffer(indexOffset + 2 * capacity, 0);
    std::memcpy(buffer.data(), table.buffer.data(), table.nextFree);
    std::memcpy(buffer.data() + indexOffset, table.buffer.data() + table.indexOffset, 2u * table.count);
    table.buffer = std::move(buffer);
    table.indexOffset = static_cast<uint16_t>(indexOffset);
    table.capacity = static_cast<uint16_t>(capacity);
  }
  std::memcpy(table.buffer.data() + table.nextFree, text, length);
  table.buffer[table.nextFree + length] = 0;
  int added = table.count;
  SetOffset(table, added, table.nextFree);
  table.nextFree = static_cast<uint16_t>(table.nextFree + length + 1);
  ++table.count;
  if (table.indexKind == kStrIndexHash) {
    if (table.count % 128 == 0 || table.hashStrings.empty())
      HashRebuild(table);
    else
      HashInsert(table, added);
  }
  if (number != nullptr) *number = added;
  return 1;
}

int drwStrAddUnique(drwStringTable& table, const char* text, int length, int* number) {
  int found = drwStrFind(table, text, length);
  if (found >= 0) {
    if (number != nullptr) *number = found;
    return 1;
  }
  return drwStrAdd(table, text, length, number);
}

int drwStrFind(const drwStringTable& table, const char* text, int length) {
  if (text == nullptr) return -1;
  length = Length(text, length);
  if (table.indexKind == kStrIndexHash && !table.hashStrings.empty()) {
    size_t at = drwStrHash(text, length) % table.hashStrings.size();
    while (table.hashStrings[at] >= 0) {
      if (SameNoCase(drwStrGet(table, table.hashStrings[at]), text, length)) return table.hashStrings[at];
      if (table.hashNext[at] < 0) break;
      at = static_cast<size_t>(table.hashNext[at]);
    }
    return -1;
  }
  for (int i = 0; i < table.count; ++i)
    if (SameNoCase(drwStrGet(table, i), text, length)) return i;
  return -1;
}

const char* drwStrGet(const drwStringTable& table, int number) {
  if (number < 0 || number >= table.count) return nullptr;
  return reinterpret_cast<const char*>(table.buffer.data() + OffsetOf(table, number));
}

void drwStrSort(drwStringTable& table) {
  table.sorted.resize(table.count);
  for (int i = 0; i < table.count; ++i) table.sorted[i] = static_cast<uint16_t>(i);
  std::stable_sort(table.sorted.begin(), table.sorted.end(),
                   [&](uint16_t a, uint16_t b) { return std::strcmp(drwStrGet(table, a), drwStrGet(table, b)) < 0; });
  table.indexKind = kStrIndexSorted;
}

bool drwStrWrite(LONG stream, const drwStringTable& table) {
  uint8_t head[10] = {
      static_cast<uint8_t>(table.nextFree), static_cast<uint8_t>(table.nextFree >> 8),
      static_cast<uint8_t>(table.indexOffset), static_cast<uint8_t>(table.indexOffset >> 8),
      static_cast<uint8_t>(table.capacity), static_cast<uint8_t>(table.capacity >> 8),
      static_cast<uint8_t>(table.count), static_cast<uint8_t>(table.count >> 8),
      table.indexKind, table.owned};
  LONG size = table.indexOffset + 2 * table.capacity;
  return bxLwrite(stream, head, 10) == 10 && bxLwrite(stream, table.buffer.data(), size) == size;
}

bool drwStrRead(LONG stream, drwStringTable& table) {
  uint8_t head[10];
  if (bxLread(stream, head, 10) != 10) return false;
  drwStringTable read;
  read.nextFree = static_cast<uint16_t>(head[0] | (head[1] << 8));
  read.indexOffset = static_cast<uint16_t>(head[2] | (head[3] << 8));
  read.capacity = static_cast<uint16_t>(head[4] | (head[5] << 8));
  read.count = static_cast<uint16_t>(head[6] | (head[7] << 8));
  read.indexKind = head[8];
  read.owned = head[9];
  if (read.nextFree > read.indexOffset || read.count > read.capacity) return false;
  LONG size = read.indexOffset + 2 * read.capacity;
  read.buffer.resize(size);
  if (size > 0 && bxLread(stream, read.buffer.data(), size) != size) return false;
  // Every string must start in the string area and end with a NUL there.
  for (int i = 0; i < read.count; ++i) {
    uint16_t offset = OffsetOf(read, i);
    if (offset >= read.nextFree || std::memchr(read.buffer.data() + offset, 0, read.nextFree - offset) == nullptr)
      return false;
  }
  table = std::move(read);
  return true;
}
