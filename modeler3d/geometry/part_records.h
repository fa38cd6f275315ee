// Part records: the control-point grid of an object's patch surface. Records
// and grid entries lie in two global pools, each part owning a run of entries;
// index -2 names the scratch part while the scratch store is open.
#pragma once

#include <cstdint>

#include "geometry/model_tables.h"
#include "geometry/vector3.h"

struct PartRecord {
  std::int16_t owner;
  std::int16_t spare1;
  std::int32_t firstEntry;
  std::uint32_t entryCount;
  std::int32_t pointsPerRow;
  std::uint8_t subdivisions;
  std::uint8_t spare2[3];
  Vector3 tripleA;
  Vector3 tripleB;
  Vector3 boxMin;
  Vector3 boxMax;
  std::uint32_t flags;
  Vector3 tripleC;
};
static_assert(sizeof(PartRecord) == kPartRecordSize);

struct PartEntry {
  float x, y, z, w;
  float valueD;
  float valueE;
  std::int32_t valueF;
  std::uint32_t flags;
};
static_assert(sizeof(PartEntry) == kPartEntrySize);

inline constexpr std::uint32_t kPartGenerated = 1u << 6;
inline constexpr std::uint32_t kPartRemovalMark = 1u << 13;
inline constexpr std::int16_t kScratchPart = -2;
inline constexpr std::uint32_t kScratchPartEntryCapacity = 15622;

// Set when the scratch part is opened.
extern std::uint32_t ScratchPartEntryCapacity;

// The record, or the zeroed dummy when the index does not resolve.
PartRecord* GetPartRecord(std::int16_t part);
bool IsDummyPartRecord(const PartRecord* record);
int GetPartRecordCopy(std::int16_t part, PartRecord* out);
int SetPartRecord(std::int16_t part, const PartRecord* in);
// Codes 501-519; 0, or -1 for the dummy or an unknown code.
int GetPartAttr(std::int16_t part, int code, void* out);
int SetPartAttr(std::int16_t part, int code, const void* in);

// Entry i of a part, or the dummy entry.
PartEntry* GetPartEntry(std::int16_t part, std::uint32_t i);
bool IsDummyPartEntry(const PartEntry* entry);
int GetPartEntryCopy(std::int16_t part, std::uint32_t i, PartEntry* out);
int SetPartEntry(std::int16_t part, std::uint32_t i, const PartEntry* in);
// Codes 601-609 as 32-bit values.
int GetPartEntryAttr(std::int16_t part, std::uint32_t i, int code, void* out);
int SetPartEntryAttr(std::int16_t part, std::uint32_t i, int code, const void* in);
// Element n of the entry pool itself, unchecked.
PartEntry* GetPartEntryByIndex(std::uint32_t n);
int CopyPartEntryByIndex(std::uint32_t n, PartEntry* out);
int SetPartEntryByIndex(std::uint32_t n, const PartEntry* in);
void InitPartEntry(PartEntry* entry);

int ReservePartPool(std::int32_t n);
int ReservePartEntryPool(std::int64_t n);

// Opens the scratch part: -2 with the entry capacity written, -1 when the
// scratch store is locked.
int SizeScratchBuffers(std::uint32_t* capacity);
// Appends the scratch part as a new part and closes the scratch store; 0 or -1.
int CommitScratchPart(std::int16_t* part);
// Gives a stored part the record and entries of the source (-2 or a stored
// part) and closes the scratch store; -1 leaves everything, the store open.
int ReplacePartEntries(std::int16_t source, std::int16_t target);
int CancelScratchPart();
// 1 when both grids have the same size, row width and bits 9-11.
int PartsMatch(std::int16_t a, std::int16_t b);
