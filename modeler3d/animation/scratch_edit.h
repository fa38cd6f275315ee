// Editing operations on the scratch model (model -2) and tests of polygons:
// winding, convexity, point containment and 2D segment intersection.
// Operations answer 1 on success and 0 on failure unless said otherwise.
#pragma once

#include <cstdint>

#include "geometry/model_records.h"
#include "geometry/vector3.h"

inline constexpr int kMaxPolygonCorners = 256;

// Polygon flag bits used here.
inline constexpr std::uint32_t kPolygonHole = 0x2;
inline constexpr std::uint32_t kPolygonCornerVectors = 0x4;
inline constexpr std::uint32_t kPolygonClockwise = 0x40;  // bit 6
inline constexpr std::uint32_t kPolygonBit7 = 0x80;

extern "C" {

// The scratch index -2 as an unsigned 16-bit value, or 0.
std::uint16_t OpenScratchCopy(std::int16_t model);
int ClearModelCounts(std::int16_t model);
int AppendScratchPolygon(std::int32_t* index);
int InsertScratchPolygon(std::int32_t index, const ModelPolygon* record);
int DeleteScratchPolygon(std::int32_t index, int withEdges);
int AppendPolygonCorner(std::int32_t polygon, std::int32_t* edge, std::uint16_t vertex);
int AppendScratchVertex(std::int32_t* index, float x, float y, float z);
int AllocCornerVectors(std::int32_t polygon, std::int32_t* index);

int CopyPolygonRecord(std::int16_t source, std::int32_t from, std::int16_t target, std::int32_t to);
int CopyEdgeRecord(std::int16_t source, std::int32_t from, std::int16_t target, std::int32_t to);
int CopyCornerVector(std::int16_t source, std::int32_t from, std::int16_t target, std::int32_t to);
int CopyVertexRecord(std::int16_t source, std::int32_t from, std::int16_t target, std::int32_t to);
int MoveScratchEdgeBlock(std::int32_t first, std::int32_t last, std::int32_t newFirst);
int MoveEdgeRange(std::int16_t model, std::int32_t first, std::int32_t count, std::int32_t newFirst);
int SwapEdgeRecords(std::int16_t model, std::int32_t a, std::int32_t b);
int ReversePolygonCorners(std::int16_t model, std::int32_t polygon);

int GetCornerVertex(std::int16_t model, std::int32_t corner, ModelVertex* vertex);
int GetCornerVertexBefore(std::int16_t model, std::int32_t corner, std::int32_t first, std::int32_t last,
                          ModelVertex* vertex);
int GetCornerVertexAfter(std::int16_t model, std::int32_t corner, std::int32_t first, std::int32_t last,
                         ModelVertex* vertex);
int GetLastCornerVertex(std::int16_t model, std::int32_t polygon, ModelVertex* vertex);
int GetPolygonCorners2D(std::int16_t model, std::int32_t polygon, float* points, std::int32_t n);
int GetPolygonNormal(std::int16_t model, std::int32_t polygon, Vector3* normal);
int GetPolygonBoxCenter(std::int16_t model, std::int32_t polygon, Vector3* center);
int NormalizeVector3(float v[3]);
void Cross3(const float a[3], const float b[3], float out[3]);
float Dot3(const float a[3], const float b[3]);
float Length3(const float v[3]);
int ClearPolygonsFlag7(std::int16_t model);
int EstimateSplitSizes(std::int16_t model, std::int32_t polygon, std::int32_t other, int* fits,
                       std::int32_t* polygons, std::int32_t* edges, std::int32_t* vertices);

// Winding 1 clockwise, -1 counter-clockwise (x-y plane, y up).
int GetPolygonWinding2D(std::int16_t model, std::int32_t polygon, int* winding);
int NormalizeWindings(std::int16_t model, std::int32_t first, std::int32_t last);
// 1 convex, -1 not.
int IsPolygonConvex(std::int16_t model, std::int32_t polygon);
// 1 inside (winding -1 or 1), -1 outside or on a corner, 0 on an access failure.
int PointInPolygonByAngles(std::int16_t model, float x, float y, float z, std::int32_t polygon, int* winding);
int FindPolygonTurn(std::int16_t model, std::int32_t polygon, int* winding);
// 0 apart or meeting at an end of segment 1, 1 a proper crossing, 2 collinear.
int SegmentsIntersect2D(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
int SameSignTest(float x, std::int32_t n);

}  // extern "C"

// The first corner (edge record) of a polygon and its corner count.
bool PolygonCorners(std::int16_t model, std::int32_t polygon, std::int32_t* first, std::int32_t* count);
