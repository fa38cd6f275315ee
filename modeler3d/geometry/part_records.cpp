#include "geometry/part_records.h"

#include <cstring>

#include "geometry/element_table.h"
#include "geometry/scratch_store.h"
#include "scene/light_records.h"

std::uint32_t ScratchPartEntryCapacity = 0;

namespace {

constexpr std::uint32_t kPartLimit = 32767;
constexpr std::uint32_t kEntryLimit = 0x1FFFFFFF;
constexpr std::uint32_t kScratchEntryMaximum = 16383;
constexpr TableGrowth kPartGrowth{kPartRecordSize, 48, kPartLimit + 1, kPartLimit};
constexpr TableGrowth kEntryGrowth{kPartEntrySize, 128, kEntryLimit + 1, kEntryLimit};
constexpr std::uint32_t kMatchBits = 0x7u << 9;

PartRecord DummyRecord;
PartEntry DummyEntry;

PartRecord* Dummy() {
  DummyRecord = {};
  return &DummyRecord;
}

PartEntry* DummyPartEntry() {
  DummyEntry = {};
  return &DummyEntry;
}

bool ScratchOpen() { return ScratchStoreLock != 0; }

PartRecord* Stored(std::uint32_t part) { return TableElement<PartRecord>(PartTable, part); }
PartEntry* Entry(std::uint32_t n) { return TableElement<PartEntry>(PartEntryTable, n); }

PartRecord* ResolveRecord(std::int16_t part) {
  if (part == kScratchPart && ScratchOpen()) return ScratchPartRecords.ElementAs<PartRecord>(0);
  if (part < 0 || static_cast<std::uint32_t>(part) >= PartTable.count) return nullptr;
  return Stored(static_cast<std::uint32_t>(part));
}

PartEntry* ResolveEntry(std::int16_t part, std::uint32_t i) {
  if (part == kScratchPart && ScratchOpen()) {
    if (i >= ScratchPartEntryCapacity) return nullptr;
    return ScratchPartEntries.ElementAs<PartEntry>(i);
  }
  const PartRecord* record = ResolveRecord(part);
  if (record == nullptr || i == 65534 || i >= PartEntryTable.count || i >= record->entryCount) return nullptr;
  return Entry(static_cast<std::uint32_t>(record->firstEntry) + i);
}

struct BitField {
  int shift;
  int width;
};

BitField PartFlagField(int code) {
  switch (code) {
    case 510: return {0, 5};
    case 511: return {5, 1};
    case 512: return {6, 1};
    case 513: return {11, 1};
    case 514: return {7, 2};
    case 515: return {9, 1};
    case 516: return {10, 1};
    case 518: return {12, 1};
    case 519: return {13, 1};
    default: return {0, 0};
  }
}

BitField EntryFlagField(int code) {
  if (code == 607) return {0, 3};
  if (code == 609) return {3, 1};
  return {0, 0};
}

void* PartField(PartRecord& r, int code, std::size_t* width) {
  *width = 4;
  switch (code) {
    case 501: *width = 2; return &r.owner;
    case 502: return &r.firstEntry;
    case 503: return &r.entryCount;
    case 504: return &r.pointsPerRow;
    case 505: *width = 1; return &r.subdivisions;
    case 506: *width = 12; return &r.tripleA;
    case 507: *width = 12; return &r.tripleB;
    case 508: *width = 12; return &r.boxMin;
    case 509: *width = 12; return &r.boxMax;
    case 517: *width = 12; return &r.tripleC;
    default: return nullptr;
  }
}

void* EntryField(PartEntry& e, int code) {
  switch (code) {
    case 601: return &e.x;
    case 602: return &e.y;
    case 603: return &e.z;
    case 604: return &e.w;
    case 605: return &e.valueE;
    case 606: return &e.valueD;
    case 608: return &e.valueF;
    default: return nullptr;
  }
}

int GetBits(std::uint32_t flags, BitField f, void* out) {
  const std::uint32_t value = (flags >> f.shift) & ((1u << f.width) - 1);
  std::memcpy(out, &value, sizeof value);
  return 0;
}

void SetBits(std::uint32_t& flags, BitField f, const void* in) {
  std::uint32_t value = 0;
  std::memcpy(&value, in, sizeof value);
  const std::uint32_t mask = ((1u << f.width) - 1) << f.shift;
  flags = (flags & ~mask) | ((value << f.shift) & mask);
}

void CloseScratchPart() { ReleaseScratchModelArrays(); }

}  // namespace

PartRecord* GetPartRecord(std::int16_t part) {
  PartRecord* record = ResolveRecord(part);
  if (record == nullptr) return Dummy();
  return record;
}

bool IsDummyPartRecord(const PartRecord* record) { return record == &DummyRecord; }

int GetPartRecordCopy(std::int16_t part, PartRecord* out) {
  const PartRecord* record = ResolveRecord(part);
  if (record == nullptr) return -1;
  *out = *record;
  return 0;
}

int SetPartRecord(std::int16_t part, const PartRecord* in) {
  PartRecord* record = ResolveRecord(part);
  if (record == nullptr) return -1;
  *record = *in;
  if (part != kScratchPart) SceneModifiedFlag = 1;
  return 0;
}

int GetPartAttr(std::int16_t part, int code, void* out) {
  PartRecord* record = ResolveRecord(part);
  if (record == nullptr) return -1;
  if (const BitField f = PartFlagField(code); f.width > 0) return GetBits(record->flags, f, out);
  std::size_t width = 0;
  const void* field = PartField(*record, code, &width);
  if (field == nullptr) return -1;
  std::memcpy(out, field, width);
  return 0;
}

int SetPartAttr(std::int16_t part, int code, const void* in) {
  PartRecord* record = ResolveRecord(part);
  if (record == nullptr) return -1;
  if (const BitField f = PartFlagField(code); f.width > 0) {
    SetBits(record->flags, f, in);
    return 0;
  }
  std::size_t width = 0;
  void* field = PartField(*record, code, &width);
  if (field == nullptr) return -1;
  std::memcpy(field, in, width);
  return 0;
}

PartEntry* GetPartEntry(std::int16_t part, std::uint32_t i) {
  PartEntry* entry = ResolveEntry(part, i);
  return entry != nullptr ? entry : DummyPartEntry();
}

bool IsDummyPartEntry(const PartEntry* entry) { return entry == &DummyEntry; }

int GetPartEntryCopy(std::int16_t part, std::uint32_t i, PartEntry* out) {
  const PartEntry* entry = ResolveEntry(part, i);
  if (entry == nullptr) return -1;
  *out = *entry;
  return 0;
}

int SetPartEntry(std::int16_t part, std::uint32_t i, const PartEntry* in) {
  PartEntry* entry = ResolveEntry(part, i);
  if (entry == nullptr) return -1;
  *entry = *in;
  return 0;
}

int GetPartEntryAttr(std::int16_t part, std::uint32_t i, int code, void* out) {
  PartEntry* entry = ResolveEntry(part, i);
  if (entry == nullptr) return -1;
  if (const BitField f = EntryFlagField(code); f.width > 0) return GetBits(entry->flags, f, out);
  const void* field = EntryField(*entry, code);
  if (field == nullptr) return -1;
  std::memcpy(out, field, 4);
  return 0;
}

int SetPartEntryAttr(std::int16_t part, std::uint32_t i, int code, const void* in) {
  PartEntry* entry = ResolveEntry(part, i);
  if (entry == nullptr) return -1;
  if (const BitField f = EntryFlagField(code); f.width > 0) {
    SetBits(entry->flags, f, in);
    return 0;
  }
  void* field = EntryField(*entry, code);
  if (field == nullptr) return -1;
  std::memcpy(field, in, 4);
  return 0;
}

PartEntry* GetPartEntryByIndex(std::uint32_t n) { return Entry(n); }

int CopyPartEntryByIndex(std::uint32_t n, PartEntry* out) {
  const PartEntry* entry = Entry(n);
  if (entry == nullptr) return -1;
  *out = *entry;
  return 0;
}

int SetPartEntryByIndex(std::uint32_t n, const PartEntry* in) {
  PartEntry* entry = Entry(n);
  if (entry == nullptr) return -1;
  *entry = *in;
  return 0;
}

void InitPartEntry(PartEntry* entry) { *entry = PartEntry{0, 0, 0, 1.0f, 0, 1.0f, 0, 4}; }

int ReservePartPool(std::int32_t n) { return ReserveTable(PartTable, n, kPartGrowth); }

int ReservePartEntryPool(std::int64_t n) { return ReserveTable(PartEntryTable, n, kEntryGrowth); }

int SizeScratchBuffers(std::uint32_t* capacity) {
  if (LockScratchStore() != 0) return -1;
  ScratchPartEntryCapacity = kScratchPartEntryCapacity < kScratchEntryMaximum ? kScratchPartEntryCapacity
                                                                              : kScratchEntryMaximum;
  *capacity = ScratchPartEntryCapacity;
  return kScratchPart;
}

int CommitScratchPart(std::int16_t* part) {
  if (!ScratchOpen()) {
    CloseScratchPart();
    return -1;
  }
  PartRecord* scratch = ScratchPartRecords.ElementAs<PartRecord>(0);
  const std::uint32_t c = scratch != nullptr ? scratch->entryCount : 0;
  // Room in both pools first: a failure stores nothing and counts no part.
  const std::uint32_t a = PartTable.count;
  const bool fits = scratch != nullptr && c <= ScratchPartEntryCapacity &&
                    (a < PartTable.capacity || (ReservePartPool(1) == 0 && a < PartTable.capacity)) &&
                    std::uint64_t{PartEntryTable.count} + c <= kEntryLimit &&
                    (PartEntryTable.count + c <= PartEntryTable.capacity ||
                     ReservePartEntryPool(std::int64_t{PartEntryTable.count} + c - PartEntryTable.capacity) == 0);
  const std::uint8_t* entries = fits && c > 0 ? ScratchPartEntries.At(0, c * kPartEntrySize) : nullptr;
  if (!fits || (c > 0 && entries == nullptr)) {
    CloseScratchPart();
    return -1;
  }
  scratch->firstEntry = static_cast<std::int32_t>(PartEntryTable.count);
  PartTable.count = a + 1;
  *Stored(a) = *scratch;
  SceneModifiedFlag = 1;
  if (c > 0) std::memcpy(static_cast<void*>(Entry(PartEntryTable.count)), entries, std::size_t{c} * kPartEntrySize);
  PartEntryTable.count += c;
  *part = static_cast<std::int16_t>(a);
  CloseScratchPart();
  return 0;
}

int ReplacePartEntries(std::int16_t source, std::int16_t target) {
  if (!ScratchOpen() || target < 0 || static_cast<std::uint32_t>(target) >= PartTable.count) return -1;
  if (source != kScratchPart && (source < 0 || static_cast<std::uint32_t>(source) >= PartTable.count)) return -1;
  const PartRecord* from = ResolveRecord(source);
  if (source == kScratchPart &&
      (from == nullptr || from->entryCount > ScratchPartEntryCapacity ||
       ScratchPartEntries.At(0, from->entryCount * kPartEntrySize) == nullptr))
    return -1;
  const std::int64_t diff = std::int64_t{from->entryCount} - Stored(static_cast<std::uint32_t>(target))->entryCount;
  const std::int64_t needed = std::int64_t{PartEntryTable.count} + diff;
  if (needed > PartEntryTable.capacity &&
      (ReservePartEntryPool(needed - PartEntryTable.capacity) != 0 || needed > PartEntryTable.capacity))
    return -1;

  const std::uint32_t after = static_cast<std::uint32_t>(target) + 1;
  if (diff != 0 && after < PartTable.count) {
    const std::uint32_t start = static_cast<std::uint32_t>(Stored(after)->firstEntry);
    PoolMoveElements(PartEntryTable.pool, start, static_cast<std::uint32_t>(start + diff), PartEntryTable.count - start);
    for (std::uint32_t p = after; p < PartTable.count; ++p) Stored(p)->firstEntry += static_cast<std::int32_t>(diff);
    SceneModifiedFlag = 1;
  }
  PartRecord record = *ResolveRecord(source);
  const PartRecord* old = Stored(static_cast<std::uint32_t>(target));
  const std::uint32_t base = static_cast<std::uint32_t>(old->firstEntry);
  const PartEntry* entries = source == kScratchPart ? ScratchPartEntries.ElementAs<PartEntry>(0)
                                                    : Entry(static_cast<std::uint32_t>(record.firstEntry));
  if (record.entryCount > 0 && entries != Entry(base))
    std::memmove(static_cast<void*>(Entry(base)), entries, std::size_t{record.entryCount} * kPartEntrySize);
  record.owner = old->owner;
  record.firstEntry = old->firstEntry;
  PartEntryTable.count = static_cast<std::uint32_t>(needed);
  *Stored(static_cast<std::uint32_t>(target)) = record;
  SceneModifiedFlag = 1;
  UnlockScratchStore();
  return 0;
}

int CancelScratchPart() {
  UnlockScratchStore();
  ReleaseScratchModelArrays();
  return 0;
}

int PartsMatch(std::int16_t a, std::int16_t b) {
  const PartRecord first = *GetPartRecord(a);
  const PartRecord* second = GetPartRecord(b);
  return first.entryCount == second->entryCount && first.pointsPerRow == second->pointsPerRow &&
                 (first.flags & kMatchBits) == (second->flags & kMatchBits)
             ? 1
             : 0;
}
