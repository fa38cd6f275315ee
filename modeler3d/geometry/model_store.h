// Accessors of the model store by (model index, element index). Model -2 is
// the scratch model; an index that does not resolve gives a zero-filled dummy
// (pointer forms) or -1 (copy, set and attribute forms).
#pragma once

#include <cmath>
#include <cstdint>

#include "geometry/model_records.h"

ModelRecord* GetModelRecord(std::int16_t model);
int GetModelRecordCopy(std::int16_t model, ModelRecord* out);
int SetModelRecord(std::int16_t model, const ModelRecord* record);
ModelPolygon* GetModelPolygon(std::int16_t model, std::int32_t i);
int GetModelPolygonCopy(std::int16_t model, std::int32_t i, ModelPolygon* out);
int SetModelPolygon(std::int16_t model, std::int32_t i, const ModelPolygon* in);
ModelEdge* GetModelEdge(std::int16_t model, std::int32_t i);
int GetModelEdgeCopy(std::int16_t model, std::int32_t i, ModelEdge* out);
int SetModelEdge(std::int16_t model, std::int32_t i, const ModelEdge* in);
ModelVertex* GetModelVertex(std::int16_t model, std::int32_t i);
int GetModelVertexCopy(std::int16_t model, std::int32_t i, ModelVertex* out);
int SetModelVertex(std::int16_t model, std::int32_t i, const ModelVertex* in);

// One field by code: 101-118 models, 201-211 polygons, 301-304 edges, 401-404 vertices.
int GetModelAttr(std::int16_t model, int code, void* value);
int SetModelAttr(std::int16_t model, int code, const void* value);
int GetModelPolygonAttr(std::int16_t model, std::int32_t polygon, int code, void* value);
int SetModelPolygonAttr(std::int16_t model, std::int32_t polygon, int code, const void* value);
int GetModelEdgeAttr(std::int16_t model, std::int32_t edge, int code, void* value);
int SetModelEdgeAttr(std::int16_t model, std::int32_t edge, int code, const void* value);
int GetModelVertexAttr(std::int16_t model, std::int32_t vertex, int code, void* value);
int SetModelVertexAttr(std::int16_t model, std::int32_t vertex, int code, const void* value);
int ClearModelFlag4(std::int16_t model);

// Raw access by global index, checked only against a pool without memory.
ModelRecord* GetModelRecordRaw(std::int16_t model);
int GetModelRecordRawCopy(ModelRecord* out, std::int16_t model);
// Stores the record, then sets flag bit 1 of the caller's record from the
// bounding-box marker and clears the marker.
int SetModelRecordRaw(ModelRecord* record, std::int16_t model);
ModelPolygon* GetModelPolygonPoolElement(std::uint32_t n);
int CopyPolygonPoolElement(ModelPolygon* out, std::uint32_t n);
int SetPolygonPoolElement(const ModelPolygon* in, std::uint32_t n);
ModelEdge* GetModelEdgePoolElement(std::uint32_t n);
int CopyEdgePoolElement(ModelEdge* out, std::uint32_t n);
int SetEdgePoolElement(const ModelEdge* in, std::uint32_t n);
ModelVertex* GetModelVertexPoolElement(std::uint32_t n);
int CopyVertexPoolElement(ModelVertex* out, std::uint32_t n);
int SetVertexPoolElement(const ModelVertex* in, std::uint32_t n);

// Element i of the model's run and count - i in remaining; null past the run.
ModelPolygon* GetModelPolygonRun(std::int16_t model, std::int32_t i, std::int32_t* remaining);
ModelEdge* GetModelEdgeRun(std::int16_t model, std::int32_t i, std::int32_t* remaining);
ModelVertex* GetModelVertexRun(std::int16_t model, std::int32_t i, std::int32_t* remaining);

// Offset of a polygon's first edge within the model's edge run; 0 or -1.
int GetPolygonFirstEdge(std::int16_t model, std::int32_t polygon, std::int16_t* offset);
// Global index of the first edge of global polygon n.
std::int32_t FindPolygonFirstEdge(std::int32_t n);
// Newell normal: 1 with the unit normal (facing 2 when it points to -z), 0 when degenerate.
int ComputeModelPolygonNormal(std::int16_t model, std::int32_t polygon, Vector3* normal, std::int32_t* facing);
// The same for a caller that walks the polygons in order and knows the
// polygon's first edge within the model.
int ComputeModelPolygonNormalAt(std::int16_t model, std::int32_t polygon, std::int32_t firstEdge, Vector3* normal,
                                std::int32_t* facing);
// The Newell normal of a polygon of the given sides whose corner k is
// corner(k), as ComputeModelPolygonNormal gives it (the sum itself, not
// normalised, when degenerate), for a caller that reads the corners itself.
template <typename Corner>
int NewellPolygonNormal(int sides, const Corner& corner, Vector3* normal, std::int32_t* facing) {
  double nx = 0, ny = 0, nz = 0;
  for (int k = 0; k < sides; ++k) {
    const ModelVertex a = corner(k);
    const ModelVertex b = corner((k + 1) % sides);
    nx += (double{a.y} - b.y) * (double{a.z} + b.z);
    ny += (double{a.z} - b.z) * (double{a.x} + b.x);
    nz += (double{a.x} - b.x) * (double{a.y} + b.y);
  }
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (length < 0.0001) {
    *normal = {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
    return 0;
  }
  const double inverse = 1.0 / length;
  *normal = {static_cast<float>(nx * inverse), static_cast<float>(ny * inverse), static_cast<float>(nz * inverse)};
  *facing = std::signbit(normal->z) && normal->z != 0.0f ? 2 : 0;
  return 1;
}
int PickPolygonNormalTriple(std::int16_t model, std::int32_t polygon, std::int32_t* first, std::int32_t* second,
                            std::int32_t* third, std::int32_t* vectorIndexes, std::int16_t* firstEdgeOffset);
void ComputeModelBoundingBox(std::int16_t model);
int HasLoadedModels();

// Set by ComputeModelBoundingBox, consumed by SetModelRecordRaw.
extern std::uint8_t BoundingBoxMarker;
