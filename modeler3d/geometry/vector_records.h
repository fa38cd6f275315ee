// Per-corner vector records: a model owns a run of the global table, its
// edges name their first record within the run.
#pragma once

#include <cstdint>

#include "geometry/model_records.h"

ModelNormal* GetModelNormalPoolElement(std::uint32_t n);
int CopyModelNormalPoolElement(ModelNormal* out, std::uint32_t n);
int SetModelNormalPoolElement(const ModelNormal* in, std::uint32_t n);
// Record i of a model's run (model -2: the scratch records); a zero-filled
// dummy, or -1 from the copy and set forms, when it does not resolve.
ModelNormal* GetModelNormal(std::int16_t model, std::int32_t i);
int GetModelNormalCopy(std::int16_t model, std::int32_t i, ModelNormal* out);
int SetModelNormal(std::int16_t model, std::int32_t i, const ModelNormal* in);

// Gives each of edgeCount edges from firstEdge on one more zeroed record
// directly behind its own (perEdge records each so far; polygon locates the
// run when the edges have none). The caller's copy of the model record (null:
// the stored one) is updated and stored. 0, or -1 with nothing changed.
int InsertModelVectorRecords(std::int16_t model, ModelRecord* record, std::int32_t polygon, std::int32_t firstEdge,
                             std::int32_t edgeCount, std::int32_t perEdge);
// Every edge of a model holding exactly perEdge records each gets one more.
int InsertModelVectorRecordsChecked(std::int16_t model, ModelRecord* record, std::int32_t perEdge);
// As InsertModelVectorRecords with added records per edge instead of one.
int InsertModelVectorRecordsScaled(std::int16_t model, ModelRecord* record, std::int32_t polygon,
                                   std::int32_t firstEdge, std::int32_t edgeCount, std::int32_t perEdge,
                                   std::int32_t added);
// Adds change to the model's edge vector indexes at or above position and to
// the first vector record of the models whose runs lie behind this one's.
int RenumberVectorRecords(const ModelRecord* record, std::int32_t position, std::int32_t change);

// Every edge of the run firstEdge .. firstEdge + edgeCount - 1 holds perEdge
// records; the record of the column is taken out of each. The caller's copy
// of the model record (null: the stored one) is updated and stored. 0, or
// -1 with nothing changed for a bad model, edge run or column.
int DeleteVectorColumn(std::int16_t model, ModelRecord* record, std::int32_t firstEdge, std::int32_t edgeCount,
                       std::int32_t column, std::int32_t perEdge);
// The same over all edges; -1 unless the model holds perEdge records per edge.
int DeleteVectorColumnAll(std::int16_t model, ModelRecord* record, std::int32_t column, std::int32_t perEdge);
