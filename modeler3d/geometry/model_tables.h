// The global tables of the model store and their growth rules. Every model
// owns a run of each element table; runs lie in model order.
#pragma once

#include <cstdint>

#include "geometry/element_table.h"
#include "geometry/model_records.h"

extern ElementTable ModelTable;
extern ElementTable PolygonTable;
extern ElementTable EdgeTable;
extern ElementTable VertexTable;
// Vector records and link indices keep no spare capacity: their pools hold
// exactly count elements.
extern ElementTable VectorRecordTable;
extern ElementTable LinkIndexTable;
extern ElementTable LinkRecordTable;
extern ElementTable PartTable;
extern ElementTable PartEntryTable;

inline constexpr std::uint32_t kLinkRecordSize = 288;
inline constexpr std::uint32_t kPartRecordSize = 84;
inline constexpr std::uint32_t kPartEntrySize = 32;

inline constexpr TableGrowth kModelGrowth{sizeof(ModelRecord), 1024, 0x8000, 0x7FFF};
inline constexpr TableGrowth kPolygonGrowth{sizeof(ModelPolygon), 3276, 0x20000000, 0x1FFFFFFF};
inline constexpr TableGrowth kEdgeGrowth{sizeof(ModelEdge), 2730, 0x20000000, 0x1FFFFFFF};
inline constexpr TableGrowth kVertexGrowth{sizeof(ModelVertex), 5461, 0x20000000, 0x1FFFFFFF};

int ReserveModelPool(std::int32_t n);
int ReservePolygonPool(std::int32_t n);
int ReserveEdgePool(std::int32_t n);
int ReserveVertexPool(std::int32_t n);

// Grows the vector-record table by n zeroed records at its end; 0 or -1.
int GrowVectorRecords(std::int32_t n);
// Grows the link-index table by n entries at its end; 0 or -1.
int ReserveLinkIndexPool(std::int32_t n);

// Grows an exactly sized table by n zeroed elements at its end, using room
// reserved ahead first and otherwise after the free-page test; -1 beyond
// limit elements or without memory, nothing changed.
int GrowExactTable(ElementTable& table, std::int64_t n, std::uint32_t elementSize, std::uint32_t limit);
// Takes by elements off the end of an exactly sized table; reserved room stays.
void ShrinkExactTable(ElementTable& table, std::uint32_t by, std::uint32_t elementSize);
// Makes room for n more elements beyond the count, so that an edit of several
// steps cannot fail half-way; ReleaseExactRoom gives back what was not used.
int ReserveExactRoom(ElementTable& table, std::int64_t n, std::uint32_t elementSize, std::uint32_t limit);
void ReleaseExactRoom(ElementTable& table, std::uint32_t elementSize);
