// A pool of NUL-terminated strings with an index: sequential, sorted or
// hashed lookups without regard to case.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <vector>

struct drwStringTable {
  std::vector<uint8_t> buffer;  // strings from 0, the 16-bit index at indexOffset
  uint16_t nextFree = 0;
  uint16_t indexOffset = 0;
  uint16_t capacity = 0;
  uint16_t count = 0;
  uint8_t indexKind = 0;  // 0 none, 1 sorted order, 2 hash table
  uint8_t owned = 0;
  std::vector<uint16_t> sorted;
  // Hash header and slots {string number, next slot}; -1 for none.
  uint16_t hashNextFree = 0;
  std::vector<int16_t> hashStrings;
  std::vector<int16_t> hashNext;
};

enum : uint8_t { kStrIndexNone = 0, kStrIndexSorted = 1, kStrIndexHash = 2 };

void drwStrInit(drwStringTable& table, uint8_t indexKind);
int drwStrAdd(drwStringTable& table, const char* text, int length, int* number);
int drwStrAddUnique(drwStringTable& table, const char* text, int length, int* number);
int drwStrFind(const drwStringTable& table, const char* text, int length);
const char* drwStrGet(const drwStringTable& table, int number);
void drwStrSort(drwStringTable& table);
uint16_t drwStrHash(const char* text, int length);
// The serialised form; write returns false when the stream refuses bytes,
// read false on a short or inconsistent table.
bool drwStrWrite(LONG stream, const drwStringTable& table);
bool drwStrRead(LONG stream, drwStringTable& table);
