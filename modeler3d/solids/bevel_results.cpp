/*
 * Gathers the region lists of each outline group in entries that the table owns and chains through
 * next, then copies each entry's four slots into one chain for the assembly. Append the entries
 * before the first GetMergedResults call: the merged list is built once, and an entry added later
 * gets no pair in it.
 */
#include "solids/bevel_results.h"

void BevelResultEntry::AddFirstRegions(SolidFace* list) {
  if (slots[0] == nullptr) {
    slots[0] = list;
  } else {
    // With both slots filled, another call replaces the list held here.
    slots[2] = list;
  }
}

void BevelResultEntry::AddSecondRegions(SolidFace* list) {
  if (slots[1] == nullptr) {
    slots[1] = list;
  } else {
    slots[3] = list;
  }
}

BevelResultEntry* BevelResultTable::AppendBevelResultEntry(std::unique_ptr<BevelResultEntry> entry) {
  BevelResultEntry* added = entry.get();
  if (!entries_.empty()) entries_.back()->next = added;
  entries_.push_back(std::move(entry));
  return added;
}

BevelResultEntry* BevelResultTable::FindBevelResultEntry(std::int16_t key) const {
  for (const auto& entry : entries_) {
    if (entry->key == key) return entry.get();
  }
  return nullptr;
}

SolidFaceList* BevelResultTable::GetMergedResults() {
  if (mergedBuilt_) return merged_.empty() ? nullptr : merged_.front().get();
  mergedBuilt_ = true;
  for (const auto& entry : entries_) {
    if (!entry->merged) {
      entry->merged = true;
      SolidFace* last = nullptr;
      for (SolidFace* slot : entry->slots) {
        for (SolidFace* source = slot; source != nullptr; source = source->next) {
          SolidFace* copy = NewSolidFace();
          if (copy == nullptr) continue;  // a region the pool cannot give is left out
          *copy = *source;
          // The assignment copied the source's links too, and those lead into the slot's own list,
          // so both are set anew for the merged chain.
          copy->next = nullptr;
          copy->previous = last;
          if (last != nullptr) {
            last->next = copy;
          } else {
            // The first copy made becomes the head, even when slot 0 is empty.
            entry->mergedRegions = copy;
          }
          last = copy;
        }
      }
    }
    auto pair = std::make_unique<SolidFaceList>();
    pair->faces = entry->mergedRegions;
    pair->next = nullptr;
    if (!merged_.empty()) merged_.back()->next = pair.get();
    merged_.push_back(std::move(pair));
  }
  return merged_.empty() ? nullptr : merged_.front().get();
}

SolidFace* LastRegion(SolidFace* region) {
  if (region == nullptr) return nullptr;
  while (region->next != nullptr) region = region->next;
  return region;
}
