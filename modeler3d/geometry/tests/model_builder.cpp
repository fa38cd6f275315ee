/*
 * Builds test models by filling the scratch model and committing it, and arranges the resulting
 * objects in a hierarchy. BuildModel opens the scratch model, has FillScratchModel write polygons,
 * edges, vertices and counts, and then commits; Adopt works afterwards on the sibling and parent
 * links of stored objects.
 */
#include "model_builder.h"

#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scratch_model.h"
#include "geometry/scratch_store.h"

void FillScratchModel(const std::vector<ModelVertex>& vertices, const std::vector<std::vector<std::uint16_t>>& polygons,
                      std::int32_t vectorRecords, std::int16_t linkEntries) {
  std::int32_t edge = 0;
  for (std::size_t p = 0; p < polygons.size(); ++p) {
    ModelPolygon polygon{};
    polygon.sideCount = static_cast<std::uint16_t>(polygons[p].size());
    SetModelPolygon(kScratchIndex, static_cast<std::int32_t>(p), &polygon);
    for (std::uint16_t v : polygons[p]) {
      ModelEdge e{};
      e.vertex = v;
      // Edges of successive polygons lie one after another, and each carries its own position as
      // vector index, whether or not that many vector records exist. Tests can thus tell from a
      // vector index which edge it came from.
      e.vectorIndex = edge;
      SetModelEdge(kScratchIndex, edge++, &e);
    }
  }
  for (std::size_t v = 0; v < vertices.size(); ++v) SetModelVertex(kScratchIndex, static_cast<std::int32_t>(v), &vertices[v]);
  for (std::int32_t n = 0; n < vectorRecords; ++n) {
    auto* record = reinterpret_cast<ModelNormal*>(ScratchVectorRecords.Element(static_cast<std::uint32_t>(n)));
    *record = {static_cast<float>(n), 0, 0};
  }
  for (std::int16_t l = 0; l < linkEntries; ++l) ScratchLinkIndices.CopyIn(static_cast<std::uint32_t>(l), &l);
  ModelRecord* record = GetModelRecord(kScratchIndex);
  // The counts are stored in 16 bits, so a test model must stay below 65536 polygons, edges and
  // vertices.
  record->polygonCount = static_cast<std::uint16_t>(polygons.size());
  record->edgeCount = static_cast<std::uint16_t>(edge);
  record->vertexCount = static_cast<std::uint16_t>(vertices.size());
  record->vectorRecordCount = vectorRecords;
  record->linkCount = linkEntries;
}

BuiltModel BuildModel(const std::vector<ModelVertex>& vertices, const std::vector<std::vector<std::uint16_t>>& polygons,
                      std::int32_t vectorRecords, std::int16_t linkEntries) {
  std::uint16_t v, e, p;
  BuiltModel built;
  if (BeginScratchModel(&v, &e, &p) != kScratchIndex) return built;
  FillScratchModel(vertices, polygons, vectorRecords, linkEntries);
  // A failed commit sets only the model to -1, so callers should judge success by the model and
  // not by the object.
  if (CommitScratchModel(&built.model, &built.object, 0) != 0) built.model = -1;
  return built;
}

// Makes child the last child of parent, taking it out of the top level.
void Adopt(std::int16_t parent, std::int16_t child) {
  ObjectRecord* c = GetObjectRecord(child);
  // The child must be at the top level, where backLink names the object before it. With roots A,
  // B, C, adopting B under A leaves A followed by C, and C links back to A.
  if (c->backLink != -1) GetObjectRecord(c->backLink)->nextSibling = c->nextSibling;
  if (FirstRootObject == child) FirstRootObject = c->nextSibling;
  if (c->nextSibling != -1) GetObjectRecord(c->nextSibling)->backLink = c->backLink;
  c->nextSibling = -1;
  ObjectRecord* p = GetObjectRecord(parent);
  if (p->firstChild == -1) {
    p->firstChild = child;
    // For a first child backLink names the parent; for later children it names the sibling before.
    c->backLink = parent;
    return;
  }
  std::int16_t last = p->firstChild;
  while (GetObjectRecord(last)->nextSibling != -1) last = GetObjectRecord(last)->nextSibling;
  GetObjectRecord(last)->nextSibling = child;
  c->backLink = last;
}
