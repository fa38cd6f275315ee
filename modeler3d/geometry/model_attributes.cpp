// Attribute codes of models (101-118), polygons (201-211), edges (301-304)
// and vertices (401-404).
#include <cstddef>

#include "geometry/attribute_fields.h"
#include "geometry/model_store.h"

namespace {

// Each entry ties a code to a place in ModelRecord. The flag codes do not follow bit order: 110,
// 111 and 112 are bits 2, 0 and 1, then 117 and 118 are bits 3 and 4.
constexpr AttributeField kModelFields[] = {
    PlainField(101, offsetof(ModelRecord, firstPolygon), 4),
    PlainField(102, offsetof(ModelRecord, firstEdge), 4),
    PlainField(103, offsetof(ModelRecord, firstVertex), 4),
    PlainField(104, offsetof(ModelRecord, polygonCount), 2, 4),
    PlainField(105, offsetof(ModelRecord, edgeCount), 2, 4),
    PlainField(106, offsetof(ModelRecord, vertexCount), 2, 4),
    PlainField(107, offsetof(ModelRecord, byteValue), 1, 2),
    PlainField(108, offsetof(ModelRecord, minCorner), 12),
    PlainField(109, offsetof(ModelRecord, maxCorner), 12),
    BitField(110, offsetof(ModelRecord, flags), 2),
    BitField(111, offsetof(ModelRecord, flags), 0),
    BitField(112, offsetof(ModelRecord, flags), 1),
    PlainField(113, offsetof(ModelRecord, firstLinkEntry), 2),
    PlainField(114, offsetof(ModelRecord, firstVectorRecord), 4),
    PlainField(115, offsetof(ModelRecord, linkCount), 2),
    PlainField(116, offsetof(ModelRecord, vectorRecordCount), 4),
    BitField(117, offsetof(ModelRecord, flags), 3),
    BitField(118, offsetof(ModelRecord, flags), 4),
};

// Code 202 is a five-bit number in bits 0-4 of flags, and 203-206 and 211 are the single bits 5-9
// above it, so widening 202 would run into 203. Code 207 has no entry.
constexpr AttributeField kPolygonFields[] = {
    PlainField(201, offsetof(ModelPolygon, sideCount), 2),
    BitField(202, offsetof(ModelPolygon, flags), 0, 5),
    BitField(203, offsetof(ModelPolygon, flags), 5),
    BitField(204, offsetof(ModelPolygon, flags), 6),
    BitField(205, offsetof(ModelPolygon, flags), 7),
    BitField(206, offsetof(ModelPolygon, flags), 8),
    PlainField(208, offsetof(ModelPolygon, linkSlot), 2),
    PlainField(209, offsetof(ModelPolygon, vectorsPerSide), 2),
    PlainField(210, offsetof(ModelPolygon, value), 4),
    BitField(211, offsetof(ModelPolygon, flags), 9),
};

// Code 303 moves the whole 12-byte vector at once; there are no codes for its components.
constexpr AttributeField kEdgeFields[] = {
    PlainField(301, offsetof(ModelEdge, vertex), 2),
    PlainField(302, offsetof(ModelEdge, vectorIndex), 4),
    PlainField(303, offsetof(ModelEdge, edgeVector), 12),
    PlainField(304, offsetof(ModelEdge, value), 2),
};

// Code 404 covers all three coordinates in one 12-byte access from offset 0, so x, y and z must
// stay the first members of ModelVertex, in that order and without gaps.
constexpr AttributeField kVertexFields[] = {
    PlainField(401, offsetof(ModelVertex, x), 4),
    PlainField(402, offsetof(ModelVertex, y), 4),
    PlainField(403, offsetof(ModelVertex, z), 4),
    PlainField(404, 0, 12),
};

// Reads or writes through a record copy so the dummy is never touched.
template <typename T, typename GetCopy>
int GetAttr(std::span<const AttributeField> fields, int code, void* value, GetCopy getCopy) {
  const AttributeField* field = FindAttribute(fields, code);
  T record;
  // The field is tested first, so an unknown code never reads the record. On -1 the caller's value
  // is not written.
  if (field == nullptr || getCopy(&record) != 0) return -1;
  ReadAttribute(&record, *field, value);
  return 0;
}

template <typename T, typename GetCopy, typename Set>
int SetAttr(std::span<const AttributeField> fields, int code, const void* value, GetCopy getCopy, Set set) {
  const AttributeField* field = FindAttribute(fields, code);
  T record;
  // The current record must be loaded before one field is changed, because the setter stores the
  // whole record; otherwise the other fields would be overwritten with uninitialized bytes.
  if (field == nullptr || getCopy(&record) != 0) return -1;
  WriteAttribute(&record, *field, value);
  // The setter resolves the index a second time, and its result becomes the answer.
  return set(&record);
}

}  // namespace

int GetModelAttr(std::int16_t model, int code, void* value) {
  return GetAttr<ModelRecord>(kModelFields, code, value, [&](ModelRecord* r) { return GetModelRecordCopy(model, r); });
}

// Setting a first index or a count (101-106) moves no elements. It only changes which pool
// elements the model's indexes resolve to from then on.
int SetModelAttr(std::int16_t model, int code, const void* value) {
  return SetAttr<ModelRecord>(
      kModelFields, code, value, [&](ModelRecord* r) { return GetModelRecordCopy(model, r); },
      [&](const ModelRecord* r) { return SetModelRecord(model, r); });
}

// The polygon index is relative to the model, and an index outside its run gives -1 rather than
// the zero record that GetModelPolygon would answer.
int GetModelPolygonAttr(std::int16_t model, std::int32_t polygon, int code, void* value) {
  return GetAttr<ModelPolygon>(kPolygonFields, code, value,
                               [&](ModelPolygon* p) { return GetModelPolygonCopy(model, polygon, p); });
}

int SetModelPolygonAttr(std::int16_t model, std::int32_t polygon, int code, const void* value) {
  return SetAttr<ModelPolygon>(
      kPolygonFields, code, value, [&](ModelPolygon* p) { return GetModelPolygonCopy(model, polygon, p); },
      [&](const ModelPolygon* p) { return SetModelPolygon(model, polygon, p); });
}

int GetModelEdgeAttr(std::int16_t model, std::int32_t edge, int code, void* value) {
  return GetAttr<ModelEdge>(kEdgeFields, code, value, [&](ModelEdge* e) { return GetModelEdgeCopy(model, edge, e); });
}

// Each call copies the edge record out and back, so setting several fields is cheaper with one
// GetModelEdgeCopy and one SetModelEdge.
int SetModelEdgeAttr(std::int16_t model, std::int32_t edge, int code, const void* value) {
  return SetAttr<ModelEdge>(
      kEdgeFields, code, value, [&](ModelEdge* e) { return GetModelEdgeCopy(model, edge, e); },
      [&](const ModelEdge* e) { return SetModelEdge(model, edge, e); });
}

int GetModelVertexAttr(std::int16_t model, std::int32_t vertex, int code, void* value) {
  return GetAttr<ModelVertex>(kVertexFields, code, value,
                              [&](ModelVertex* v) { return GetModelVertexCopy(model, vertex, v); });
}

// Setting a position through 401, 402 and 403 takes three full round trips; 404 does it in one.
int SetModelVertexAttr(std::int16_t model, std::int32_t vertex, int code, const void* value) {
  return SetAttr<ModelVertex>(
      kVertexFields, code, value, [&](ModelVertex* v) { return GetModelVertexCopy(model, vertex, v); },
      [&](const ModelVertex* v) { return SetModelVertex(model, vertex, v); });
}

// Code 110 is bit 2 of flags, the mask 4. The other flag bits survive because SetModelAttr writes
// back the record it has just read; a model that does not resolve gives -1.
int ClearModelFlag4(std::int16_t model) {
  const std::int32_t zero = 0;
  return SetModelAttr(model, 110, &zero);
}
