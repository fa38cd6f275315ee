#include "scene/legacy_models.h"

#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "scene/scene_records.h"

namespace {

constexpr std::uint32_t kOwnColour = 0x1;
constexpr std::uint32_t kContinues = 0x2;
constexpr std::uint32_t kMapped = 0x4;
constexpr std::uint32_t kLowFlags = 0x1F;
constexpr std::uint32_t kUnmappedSides = 0x80;
// The old word's kind field and its values.
constexpr std::uint32_t kKindField = 0x1F0;
constexpr std::uint32_t kKindColourIndex = 16;
constexpr std::uint32_t kKindContinuation = 32;
constexpr std::uint32_t kKindUnmappedA = 64;
constexpr std::uint32_t kKindUnmappedB = 80;
constexpr std::uint32_t kForceMappedSides = 0x2000;
constexpr float kNoTexelScale = 32767.0f;

}  // namespace

int ReadOldPolygons(ByteStream& stream, const ModelRecord& model) {
  std::uint32_t low = 0, bit7 = 0;
  for (std::uint32_t i = 0; i < model.polygonCount; ++i) {
    PolygonRecordOld old{};
    if (ReadPolygonRecordOld(stream, &old) != 0) return 0;
    ModelPolygon p{};
    ConvertPolygonRecordOld(&old, &p);
    p.linkSlot = -1;
    const std::uint32_t kind = old.word & kKindField;
    if (kind == kKindContinuation) {
      // The continuation mark itself stays, so the polygon still extends the outline group before it.
      p.flags = (p.flags & ~(kLowFlags | kUnmappedSides)) | low | kContinues | bit7;
    } else {
      low = p.flags & kLowFlags;
      if ((old.word & kForceMappedSides) != 0 || (kind != kKindUnmappedA && kind != kKindUnmappedB)) {
        p.flags &= ~kUnmappedSides;
        bit7 = 0;
        if (kind == kKindColourIndex) p.spare1 = static_cast<std::int16_t>(old.word & 0xF);
      } else {
        p.flags |= kUnmappedSides;
        bit7 = kUnmappedSides;
      }
    }
    *TableElement<ModelPolygon>(PolygonTable, PolygonTable.count++) = p;
  }
  return 1;
}

int ReadOldEdges(ByteStream& stream, const std::uint16_t mapSize[2], int hasMapSize, const ModelRecord& model) {
  const float su = hasMapSize != 0 ? 4.0f * mapSize[0] : kNoTexelScale;
  const float sv = hasMapSize != 0 ? 4.0f * mapSize[1] : kNoTexelScale;
  std::int32_t next = 0;
  for (std::uint32_t i = 0; i < model.polygonCount; ++i) {
    ModelPolygon* p = TableElement<ModelPolygon>(PolygonTable, static_cast<std::uint32_t>(model.firstPolygon) + i);
    const bool mapped = (p->flags & kMapped) != 0 && (p->flags & kUnmappedSides) == 0;
    for (std::uint32_t side = 0; side < p->sideCount; ++side) {
      EdgeRecordOld old{};
      if (ReadEdgeRecordOld(stream, &old) != 0) return 0;
      if (next >= static_cast<std::int32_t>(model.edgeCount) || old.first < 0 || old.first >= model.vertexCount)
        return -1;
      ModelEdge e{};
      e.vertex = static_cast<std::uint16_t>(old.first);
      const auto texels = static_cast<std::uint32_t>(old.second);
      if (side == 0 && (p->flags & kOwnColour) != 0) p->value = old.second;
      if (mapped)
        e.edgeVector = Vector3{static_cast<float>(texels & 0xFFFF) / su, static_cast<float>(texels >> 16) / sv, 0.0f};
      *TableElement<ModelEdge>(EdgeTable, static_cast<std::uint32_t>(model.firstEdge + next)) = e;
      ++next;
    }
  }
  // Edges no side names stay blank on vertex 0.
  for (std::int32_t k = next; k < static_cast<std::int32_t>(model.edgeCount); ++k)
    *TableElement<ModelEdge>(EdgeTable, static_cast<std::uint32_t>(model.firstEdge + k)) = ModelEdge{};
  EdgeTable.count = static_cast<std::uint32_t>(model.firstEdge) + model.edgeCount;
  return 1;
}
