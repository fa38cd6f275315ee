/*
 * Closes holes in the vector record pool and in the models' link lists by moving the surviving
 * entries toward the front and correcting the indices that point at them. RemoveDeletedMapTriples
 * first shortens each model's own run, which leaves a gap behind it. The caller then opens, fills
 * and sorts the offset table, and CompactVectorRecordPool follows that order to join the runs and
 * cut off the tail. Link lists are compacted separately, without the offset table.
 */
#include "render/link_compaction.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/vector_records.h"

namespace {

constexpr std::uint32_t kPolygonMapLink = 0x4;
constexpr std::uint32_t kLinkMarkedForRemoval = 0x2000000;

std::vector<ModelOffset> Offsets;
bool OffsetTableOpen = false;

// The mark is compared as a bit pattern because the word lies in a float field, and all ones is a
// NaN there, which compares unequal even to itself. A triple that cannot be fetched counts as not
// deleted.
bool Deleted(std::uint32_t index) {
  const ModelNormal* triple = GetModelNormalPoolElement(index);
  if (!triple) return false;
  std::uint32_t first;
  std::memcpy(&first, &triple->x, sizeof first);
  return first == kDeletedTriple;
}

void RemoveInModel(std::int16_t model) {
  ModelRecord* record = GetModelRecord(model);
  if (!record || record->linkCount <= 0) return;
  std::int32_t removed = 0;
  std::int32_t edge = 0;
  for (int p = 0; p < record->polygonCount; ++p) {
    ModelPolygon* polygon = GetModelPolygon(model, p);
    if (!polygon) return;
    const int sides = polygon->sideCount;
    const int layers = polygon->vectorsPerSide;
    if (layers > 0) {
      int removedHere = 0;
      for (int k = 0; k < sides; ++k) {
        ModelEdge* e = GetModelEdge(model, edge + k);
        if (!e) return;
        // The shift for this corner is the number of triples dropped before it, so it is taken
        // before its own layers are counted. With 2 dropped earlier, a corner at index 10 moves to
        // 8 even if one of its own layers goes too.
        const std::int32_t before = removed;
        const std::uint32_t base = static_cast<std::uint32_t>(record->firstVectorRecord + e->vectorIndex);
        for (int layer = 0; layer < layers; ++layer) {
          if (Deleted(base + layer)) {
            ++removed;
            ++removedHere;
          } else if (removed > 0) {
            ModelNormal triple{};
            CopyModelNormalPoolElement(&triple, base + layer);
            // Survivors move down by the running count, onto places already read, so the run is
            // squeezed in place with no second buffer.
            SetModelNormalPoolElement(&triple, base + layer - removed);
          }
        }
        e->vectorIndex -= before;
      }
      // A deleted layer is expected to be marked at each corner: 4 sides with 3 layers and 4
      // deleted triples give 3 - 4 / 4 = 2 layers.
      polygon->vectorsPerSide = static_cast<std::int16_t>(layers - (sides > 0 ? removedHere / sides : 0));
      if (polygon->vectorsPerSide == 0) polygon->flags &= ~kPolygonMapLink;
    }
    // Edges of consecutive polygons follow one another, so a polygon without layers must still
    // advance the edge index.
    edge += sides;
  }
  record->vectorRecordCount -= removed;
}

}  // namespace

int BeginModelOffsetTable() {
  try {
    Offsets.clear();
    Offsets.reserve(ModelTable.count);
  } catch (const std::bad_alloc&) {
    return kOffsetTableUnavailable;
  }
  OffsetTableOpen = true;
  return 0;
}

int EndModelOffsetTable() {
  Offsets.clear();
  Offsets.shrink_to_fit();
  OffsetTableOpen = false;
  return 0;
}

void AddModelOffset(std::int16_t model) {
  ModelRecord record{};
  // Does nothing while the table is closed or when the model cannot be read.
  if (!OffsetTableOpen || GetModelRecordCopy(model, &record) != 0) return;
  Offsets.push_back({model, record.firstVectorRecord});
}

std::span<const ModelOffset> ModelOffsets() { return Offsets; }

int CompareModelOffsets(const ModelOffset& a, const ModelOffset& b) {
  if (a.firstVectorRecord != b.firstVectorRecord) return a.firstVectorRecord < b.firstVectorRecord ? -1 : 1;
  return a.model < b.model ? -1 : 1;
}

void SortModelOffsets() {
  std::sort(Offsets.begin(), Offsets.end(),
            [](const ModelOffset& a, const ModelOffset& b) { return CompareModelOffsets(a, b) < 0; });
}

int RemoveDeletedMapTriples(std::int16_t model, int mode) {
  if (mode == 1) {
    RemoveInModel(model);
    return 1;
  }
  for (std::uint32_t m = 1; m < ModelTable.count; ++m) RemoveInModel(static_cast<std::int16_t>(m));
  return 1;
}

// Needs the offsets sorted by first record: runs then move only toward the front, and none lands
// on a run still waiting. The first model's run stays where it is and anchors the others.
int CompactVectorRecordPool() {
  if (Offsets.empty()) return 1;
  ModelRecord previous{};
  if (GetModelRecordCopy(Offsets.front().model, &previous) != 0) return 0;
  for (std::size_t i = 1; i < Offsets.size(); ++i) {
    ModelRecord* record = GetModelRecord(Offsets[i].model);
    if (!record) return 0;
    // If the previous run starts at 0 and holds 12 records, this one belongs at 12, wherever it
    // starts now.
    const std::int32_t expected = previous.firstVectorRecord + previous.vectorRecordCount;
    if (record->firstVectorRecord != expected && record->vectorRecordCount > 0) {
      if (PoolMoveElements(VectorRecordTable.pool, static_cast<std::uint32_t>(record->firstVectorRecord),
                           static_cast<std::uint32_t>(expected),
                           static_cast<std::uint32_t>(record->vectorRecordCount)) != 0)
        return 0;
    }
    // Set for a model without records too, so that it passes the correct end on to the next one.
    record->firstVectorRecord = expected;
    Offsets[i].firstVectorRecord = expected;
    previous = *record;
  }
  const auto end = static_cast<std::uint32_t>(previous.firstVectorRecord + previous.vectorRecordCount);
  if (end < VectorRecordTable.count) ShrinkExactTable(VectorRecordTable, VectorRecordTable.count - end, sizeof(ModelNormal));
  return 1;
}

int CompactModelLinkLists(int mode) {
  if (mode == 1) {
    // Marked links become empty entries here, and the loop over the models below then closes these
    // together with the older holes.
    for (std::uint32_t i = 0; i < LinkIndexTable.count; ++i) {
      const std::uint16_t number = GetLinkIndex(static_cast<std::int32_t>(i));
      LinkRecord record{};
      if (number == 0xFFFF || GetLinkRecordCopy(&record, number) != 0) continue;
      if (record.flags & kLinkMarkedForRemoval) {
        const std::uint16_t none = 0xFFFF;
        SetLinkIndex(&none, static_cast<std::int32_t>(i));
      }
    }
  }
  for (std::uint32_t m = 1; m < ModelTable.count; ++m) {
    const auto model = static_cast<std::int16_t>(m);
    ModelRecord* record = GetModelRecord(model);
    if (!record || record->linkCount <= 0) continue;
    int removed = 0, removedLeading = 0;
    for (int position = 0; position < record->linkCount; ++position) {
      std::uint16_t entry = 0;
      GetModelLinkIndex(model, position, &entry);
      if (entry == 0xFFFF) {
        ++removed;
        if (position < record->leadingLinkCount) ++removedLeading;
        continue;
      }
      // The list 7, empty, 9, 4 becomes 7, 9, 4, empty; the vacated place is emptied so that no
      // link stands in the list twice.
      if (removed > 0) {
        SetModelLinkIndex(model, position - removed, &entry);
        const std::uint16_t none = 0xFFFF;
        SetModelLinkIndex(model, position, &none);
      }
      if (position >= record->leadingLinkCount)
        for (int p = 0; p < record->polygonCount; ++p) {
          ModelPolygon* polygon = GetModelPolygon(model, p);
          // A polygon whose stretch starts at the moved entry follows it. The new slot lies below
          // all positions still to come, so the same polygon is not shifted a second time.
          if (polygon && polygon->vectorsPerSide > 0 && polygon->linkSlot == position)
            polygon->linkSlot = static_cast<std::int16_t>(position - removed);
        }
    }
    record->linkCount = static_cast<std::int16_t>(record->linkCount - removed);
    record->leadingLinkCount = static_cast<std::uint8_t>(record->leadingLinkCount - removedLeading);
  }
  return 1;
}

int ClearDanglingLinkPartners(std::int16_t model, int mode) {
  const auto clear = [](std::uint16_t number) {
    LinkRecord record{};
    if (GetLinkRecordCopy(&record, number) != 0 || !(record.flags & kLinkInUse) || record.partner == 0xFFFF) return;
    LinkRecord partner{};
    // A partner that cannot be read is treated like one no longer in use.
    if (GetLinkRecordCopy(&partner, record.partner) == 0 && (partner.flags & kLinkInUse)) return;
    record.partner = 0xFFFF;
    SetLinkRecord(&record, number);
  };
  if (mode == 0) {
    for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) clear(static_cast<std::uint16_t>(i));
    return 1;
  }
  if (mode != 1) return 0;
  const ModelRecord* record = GetModelRecord(model);
  if (!record || record->linkCount <= 0) return 0;
  for (int position = 0; position < record->linkCount; ++position) {
    std::uint16_t number = 0;
    if (GetModelLinkIndex(model, position, &number) == 0 && number != 0xFFFF) clear(number);
  }
  return 1;
}
