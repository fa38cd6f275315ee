// The link-index table: every model's link list of link-record numbers, with
// the insertions and removals that keep first entries, polygon link slots and
// record use counts in step.
#pragma once

#include <cstdint>

#include "geometry/link_records.h"
#include "geometry/model_records.h"

// The entry, or 0xFFFF at or beyond the count.
std::uint16_t GetLinkIndex(std::int32_t i);
int GetLinkIndexCopy(std::uint16_t* out, std::int32_t i);
int SetLinkIndex(const std::uint16_t* in, std::int32_t i);
// By position in a model's list; model -2 is the scratch model.
int GetModelLinkIndex(std::int16_t model, std::int32_t position, std::uint16_t* out);
int SetModelLinkIndex(std::int16_t model, std::int32_t position, const std::uint16_t* in);

// Inserts an entry naming record number at a position of the list (one more
// use of the record); the append form inserts at the leading count and counts it.
int InsertModelLinkIndex(std::int16_t model, std::int32_t position, std::uint16_t number);
int AppendModelLinkIndex(std::int16_t model, std::uint16_t number);
// Stores the record as a new link (one use) and puts it at the leading count.
int AddModelLink(std::int16_t model, LinkRecord* record, std::int32_t* number);
// Removes the entry at a position, one use less for its record; the caller's
// copy of the model record (null: the stored one) is updated and stored.
int RemoveModelLinkEntry(std::int16_t model, ModelRecord* record, std::int32_t position);

// Releases the uses of the model's link entries and removes them and its
// vector records from their tables; -1 for a bad model.
int ClearModelLinksAndVectors(std::int16_t model);

// Adds diff (+1 or -1) to the use counts of the records that entries
// first .. first + count - 1 name; a record whose count reaches 0 is freed.
void ChangeLinkUses(std::uint32_t first, std::uint32_t count, int diff);
