/*
 * Keeps the link lists of the stored models in one flat table of 16-bit record numbers, where a
 * model's list is the run of linkCount entries from firstLinkEntry on, leading links first. An
 * insertion reserves its entry, shifts the tail up, renumbers what lies behind and stores the
 * changed model record last; a removal closes the gap in the same manner. ChangeLinkUses finds the
 * records through the table, so it has to run while the entries name them. The scratch model's
 * list has a store of its own, reached here only by the get and set calls that take a position.
 */
#include "geometry/link_lists.h"

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/scratch_store.h"
#include "geometry/vector_records.h"

namespace {

bool IsStoredModel(std::int16_t model) { return model >= 0 && static_cast<std::uint32_t>(model) < ModelTable.count; }

std::uint16_t* Entry(std::uint32_t i) { return TableElement<std::uint16_t>(LinkIndexTable, i); }

// Table index of a model position; -1 when the position is outside the list
// or the model does not resolve.
std::int64_t ModelEntryIndex(std::int16_t model, std::int32_t position) {
  const ModelRecord* record = GetModelRecord(model);
  // The || chain stops at the first true part, so the record is read only for the scratch model or
  // a stored one.
  if ((model != kScratchIndex && !IsStoredModel(model)) || position < 0 || position >= record->linkCount) return -1;
  return model == kScratchIndex ? position : std::int64_t{record->firstLinkEntry} + position;
}

std::uint16_t* ModelEntry(std::int16_t model, std::int64_t index) {
  if (model == kScratchIndex)
    return reinterpret_cast<std::uint16_t*>(ScratchLinkIndices.Element(static_cast<std::uint32_t>(index)));
  return static_cast<std::uint64_t>(index) < LinkIndexTable.count ? Entry(static_cast<std::uint32_t>(index)) : nullptr;
}

// Opens a zeroed entry at table index at; the table already holds one more
// entry than before (its room was reserved).
void OpenEntry(std::uint32_t at) {
  const std::uint32_t old = LinkIndexTable.count - 1;
  // Moves entries at to old - 1 up by one; a new entry at the table's end has nothing to move.
  if (at < old) PoolMoveElements(LinkIndexTable.pool, at, at + 1, old - at);
  *Entry(at) = 0;
}

// Keeps the model's polygon link slots and the later models' first entries in
// step with an entry inserted (+1) or removed (-1) at list position p; end is
// where the model's list ended before the change.
void Renumber(std::int16_t model, const ModelRecord& record, std::int32_t p, int diff, std::int64_t end) {
  // Slots at or behind p move with their entries. A removal at a polygon's own slot lowers that
  // slot too, from 3 to 2 for p = 3, so a caller whose polygon keeps its place must put the slot
  // back.
  if (p < record.linkCount) {
    for (std::int32_t i = 0; i < record.polygonCount; ++i) {
      ModelPolygon* polygon = GetModelPolygon(model, i);
      if (polygon->vectorsPerSide != 0 && polygon->linkSlot >= p)
        polygon->linkSlot = static_cast<std::int16_t>(polygon->linkSlot + diff);
    }
  }
  // The count has already changed here, so count - diff is the old one: a list that ended at the
  // table's old end has no lists behind it.
  if (end >= std::int64_t{LinkIndexTable.count} - diff) return;
  for (std::uint32_t m = 0; m < ModelTable.count; ++m) {
    if (m == static_cast<std::uint32_t>(model)) continue;
    ModelRecord* other = TableElement<ModelRecord>(ModelTable, m);
    // Empty lists are passed over, as InsertEntry sets their first entry when they get one. With
    // end = 13, a list starting at 13 starts at 14 after an insertion and at 12 after a removal.
    if (other->linkCount > 0 && other->firstLinkEntry >= end)
      other->firstLinkEntry = static_cast<std::int16_t>(other->firstLinkEntry + diff);
  }
}

// Inserts an entry at list position p of the model's record copy, the table
// room already reserved; answers the table index of the new entry.
std::uint32_t InsertEntry(std::int16_t model, ModelRecord& record, std::int32_t p) {
  // An empty list starts at the entry just reserved at the end of the table, so no other list has
  // to shift.
  if (record.linkCount == 0) record.firstLinkEntry = static_cast<std::int16_t>(LinkIndexTable.count - 1);
  const std::int64_t end = std::int64_t{record.firstLinkEntry} + record.linkCount;
  const auto at = static_cast<std::uint32_t>(record.firstLinkEntry + p);
  OpenEntry(at);
  Renumber(model, record, p, +1, end);
  ++record.linkCount;
  return at;
}

// Works on a copy of the model record and makes all its tests before the table changes, so a
// refused position or a failed reservation leaves the lists as they were. With leading set, the
// position passed in is ignored.
int InsertNumber(std::int16_t model, std::int32_t position, std::uint16_t number, bool leading) {
  if (!IsStoredModel(model)) return -1;
  ModelRecord record;
  GetModelRecordRawCopy(&record, model);
  if (leading) position = record.leadingLinkCount;
  if (position < 0 || position > record.linkCount) return -1;
  if (ReserveLinkIndexPool(1) != 0) return -1;
  const std::uint32_t at = InsertEntry(model, record, position);
  *Entry(at) = number;
  // Finds the record through the entry, so the number has to be written first.
  ChangeLinkUses(at, 1, +1);
  if (leading) ++record.leadingLinkCount;
  return SetModelRecordRaw(&record, model);
}

}  // namespace

std::uint16_t GetLinkIndex(std::int32_t i) {
  if (i < 0 || static_cast<std::uint32_t>(i) >= LinkIndexTable.count) return 0xFFFF;
  return *Entry(static_cast<std::uint32_t>(i));
}

int GetLinkIndexCopy(std::uint16_t* out, std::int32_t i) {
  if (i < 0 || static_cast<std::uint32_t>(i) >= LinkIndexTable.count) return -1;
  *out = *Entry(static_cast<std::uint32_t>(i));
  return 0;
}

int SetLinkIndex(const std::uint16_t* in, std::int32_t i) {
  if (i < 0 || static_cast<std::uint32_t>(i) >= LinkIndexTable.count) return -1;
  *Entry(static_cast<std::uint32_t>(i)) = *in;
  return 0;
}

int GetModelLinkIndex(std::int16_t model, std::int32_t position, std::uint16_t* out) {
  const std::int64_t index = ModelEntryIndex(model, position);
  if (index < 0) return -1;
  // An entry outside the table leaves out unchanged while the answer is still 0, so a caller
  // presets out to notice it.
  if (const std::uint16_t* entry = ModelEntry(model, index)) *out = *entry;
  return 0;
}

int SetModelLinkIndex(std::int16_t model, std::int32_t position, const std::uint16_t* in) {
  const std::int64_t index = ModelEntryIndex(model, position);
  if (index < 0) return -1;
  if (std::uint16_t* entry = ModelEntry(model, index)) *entry = *in;
  return 0;
}

int InsertModelLinkIndex(std::int16_t model, std::int32_t position, std::uint16_t number) {
  return InsertNumber(model, position, number, false);
}

int AppendModelLinkIndex(std::int16_t model, std::uint16_t number) { return InsertNumber(model, 0, number, true); }

int AddModelLink(std::int16_t model, LinkRecord* record, std::int32_t* number) {
  if (!IsStoredModel(model)) return -1;
  // The new entry's single use is set here, which is why no ChangeLinkUses call follows.
  record->useCount = 1;
  record->flags |= kLinkInUse;
  // Both tables get their room before anything moves, so a failure changes nothing.
  const bool recordFree = FindFreeLinkRecord() >= 0;
  if (ReserveLinkIndexPool(1) != 0) return -1;
  // A record added here is zeroed and so counts as free; AllocLinkRecord then finds it and does
  // not grow the table again.
  if (!recordFree && ReserveLinkRecordPool(1) != 0) {
    // Gives back the index entry reserved just before.
    ShrinkExactTable(LinkIndexTable, 1, sizeof(std::uint16_t));
    return -1;
  }
  ModelRecord modelRecord;
  GetModelRecordRawCopy(&modelRecord, model);
  const std::uint32_t at = InsertEntry(model, modelRecord, modelRecord.leadingLinkCount);
  std::int32_t chosen = -1;
  AllocLinkRecord(record, &chosen);
  *Entry(at) = static_cast<std::uint16_t>(chosen);
  ++modelRecord.leadingLinkCount;
  if (number != nullptr) *number = chosen;
  return SetModelRecordRaw(&modelRecord, model);
}

int RemoveModelLinkEntry(std::int16_t model, ModelRecord* record, std::int32_t position) {
  if (!IsStoredModel(model)) return -1;
  ModelRecord stored;
  if (record == nullptr) {
    GetModelRecordRawCopy(&stored, model);
    record = &stored;
  }
  if (position < 0 || position >= record->linkCount) return -1;
  const auto at = static_cast<std::uint32_t>(record->firstLinkEntry + position);
  if (at >= LinkIndexTable.count) return -1;
  // Has to come before the move, which overwrites the entry that names the record.
  ChangeLinkUses(at, 1, -1);
  if (position < record->leadingLinkCount) --record->leadingLinkCount;
  // Taken before linkCount drops, because Renumber needs the old end: a list of 3 entries from 10
  // on ends at 13.
  const std::int64_t end = std::int64_t{record->firstLinkEntry} + record->linkCount;
  PoolMoveElements(LinkIndexTable.pool, at + 1, at, LinkIndexTable.count - at - 1);
  ShrinkExactTable(LinkIndexTable, 1, sizeof(std::uint16_t));
  Renumber(model, *record, position, -1, end);
  --record->linkCount;
  return SetModelRecordRaw(record, model);
}

void ChangeLinkUses(std::uint32_t first, std::uint32_t count, int diff) {
  for (std::uint32_t i = first; i < first + count && i < LinkIndexTable.count; ++i) {
    LinkRecord* link = GetLinkRecord(*Entry(i));
    // A count of 0 stays 0 on a decrease instead of wrapping to 65535.
    if (link == nullptr || (diff < 0 && link->useCount == 0)) continue;
    link->useCount = static_cast<std::uint16_t>(link->useCount + diff);
    if (diff > 0) continue;
    // The last use frees the record and takes one use from its picture; a fall from 2 to 1 clears
    // the shared flag. Counting up sets no flag, so a new entry alone does not bring a freed
    // record back into use.
    if (link->useCount == 0) {
      link->flags &= ~kLinkInUse;
      ReleaseLinkPicture(link->picture);
    } else if (link->useCount == 1) {
      link->flags &= ~kLinkSharedFlag;
    }
  }
}

int ClearModelLinksAndVectors(std::int16_t model) {
  if (!IsStoredModel(model)) return -1;
  ModelRecord record;
  GetModelRecordRawCopy(&record, model);
  if (record.linkCount > 0) {
    const auto first = static_cast<std::uint32_t>(record.firstLinkEntry);
    const auto count = static_cast<std::uint32_t>(record.linkCount);
    // The whole run has to lie inside the table before any use count or entry is touched.
    if (std::uint64_t{first} + count > LinkIndexTable.count) return -1;
    ChangeLinkUses(first, count, -1);
    PoolMoveElements(LinkIndexTable.pool, first + count, first, LinkIndexTable.count - first - count);
    ShrinkExactTable(LinkIndexTable, count, sizeof(std::uint16_t));
    for (std::uint32_t m = 0; m < ModelTable.count; ++m) {
      ModelRecord* other = TableElement<ModelRecord>(ModelTable, m);
      // Lists behind the run close up by its full length: with entries 10 to 12 removed, a list
      // starting at 13 starts at 10.
      if (m != static_cast<std::uint32_t>(model) && other->linkCount > 0 && other->firstLinkEntry >= std::int64_t{first} + count)
        other->firstLinkEntry = static_cast<std::int16_t>(other->firstLinkEntry - count);
    }
  }
  if (record.vectorRecordCount > 0) {
    const auto first = static_cast<std::uint32_t>(record.firstVectorRecord);
    const auto count = static_cast<std::uint32_t>(record.vectorRecordCount);
    if (std::uint64_t{first} + count > VectorRecordTable.count) return -1;
    PoolMoveElements(VectorRecordTable.pool, first + count, first, VectorRecordTable.count - first - count);
    ShrinkExactTable(VectorRecordTable, count, sizeof(ModelNormal));
    RenumberVectorRecords(&record, record.vectorRecordCount, -static_cast<std::int32_t>(count));
  }
  record.linkCount = 0;
  record.leadingLinkCount = 0;
  record.vectorRecordCount = 0;
  return SetModelRecordRaw(&record, model);
}
