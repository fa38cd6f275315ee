// The bevel result table: per outline group (keyed by its first polygon) the
// side faces and cap outlines that the bevel layers left, in four slots, and
// a merged view of all entries built once on demand for the assembly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "animation/solid_faces.h"

class BevelResultEntry {
 public:
  explicit BevelResultEntry(std::int16_t key) : key(key) {}

  // Slot 0 when it is empty, else slot 2.
  void AddFirstRegions(SolidFace* list);
  // Slot 1 when it is empty, else slot 3.
  void AddSecondRegions(SolidFace* list);
  void SetSlot2Regions(SolidFace* list) { slots[2] = list; }
  void SetSlot3Regions(SolidFace* list) { slots[3] = list; }

  // Region lists from the outline record pools; 0, 1 first filling, 2, 3 second.
  SolidFace* slots[4] = {};
  std::int16_t key;
  BevelResultEntry* next = nullptr;
  // Copies of the slots' regions once the merged list was built.
  SolidFace* mergedRegions = nullptr;
  bool merged = false;
};

class BevelResultTable {
 public:
  BevelResultTable() = default;
  BevelResultTable(const BevelResultTable&) = delete;
  BevelResultTable& operator=(const BevelResultTable&) = delete;
  virtual ~BevelResultTable() = default;

  // The table takes the entry and puts it last.
  BevelResultEntry* AppendBevelResultEntry(std::unique_ptr<BevelResultEntry> entry);
  BevelResultEntry* FindBevelResultEntry(std::int16_t key) const;
  BevelResultEntry* FirstEntry() const { return entries_.empty() ? nullptr : entries_.front().get(); }
  // One (merged regions, next) pair per entry, in entry order; built on the
  // first call, the same list afterwards. Null for a table without entries.
  SolidFaceList* GetMergedResults();

 private:
  std::vector<std::unique_ptr<BevelResultEntry>> entries_;
  std::vector<std::unique_ptr<SolidFaceList>> merged_;
  bool mergedBuilt_ = false;
};

// Follows the next links to the last region; null for null.
SolidFace* LastRegion(SolidFace* region);
