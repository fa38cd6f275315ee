// Closing the holes that removed surface links leave in the model store:
// map-coordinate triples marked deleted, gaps between the models' runs of
// vector records and -1 entries in the link lists, keeping every index into
// the compacted tables consistent.
#pragma once

#include <cstdint>
#include <span>

struct ModelOffset {
  std::int16_t model;
  std::int32_t firstVectorRecord;
};

inline constexpr int kOffsetTableUnavailable = 102;
// A triple whose first word holds this is deleted.
inline constexpr std::uint32_t kDeletedTriple = 0xFFFFFFFF;

// 0, or kOffsetTableUnavailable.
int BeginModelOffsetTable();
int EndModelOffsetTable();
void AddModelOffset(std::int16_t model);
std::span<const ModelOffset> ModelOffsets();
// -1 when a comes first; ties go by model index, so the order is strict.
int CompareModelOffsets(const ModelOffset& a, const ModelOffset& b);
void SortModelOffsets();
// Mode 1: that model only; otherwise every model from 1. Answers 1.
int RemoveDeletedMapTriples(std::int16_t model, int mode);
// Moves each model's run (in table order) to follow the one before; 1, or
// 0 when a move fails.
int CompactVectorRecordPool();
// Mode 1: that model's link records; 0: every record. A partner that is no
// longer in use becomes 0xFFFF. 1, or 0 for another mode or a mode-1 model
// without links.
int ClearDanglingLinkPartners(std::int16_t model, int mode);
// Mode 1 first drops the entries of link records marked for removal. Answers 1.
int CompactModelLinkLists(int mode);
