/*
 * Writes models out of the geometry tables as tagged runs and appends such runs from a file to the
 * ends of those tables. Writing goes from WriteModelSection to WriteModelWithElements for one
 * model at a time, with the caller's numbering turning store links into file links. Reading
 * derives the model count from the section's length field and gives ReadModel the bytes that are
 * left. The tables are shared global state, so ReadModelSection notes their counts first and puts
 * them back when a model fails. A file's links must already be in LinkRecordTable when its models
 * are read.
 */
#include "scene/model_section.h"

#include <algorithm>

#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/vector_records.h"
#include "scene/legacy_models.h"
#include "scene/record_io.h"
#include "scene/scene_records.h"

namespace {

constexpr std::uint8_t kModelsTag = 1;
constexpr std::uint8_t kPolygonsTag = 2;
constexpr std::uint8_t kEdgesTag = 3;
constexpr std::uint8_t kVerticesTag = 4;
constexpr std::uint8_t kLinkIndexesTag = 6;
constexpr std::uint8_t kNormalsTag = 7;
// These nominal sizes go into the run lengths. ReadModel skips those lengths, takes its counts
// from the model header and checks space with the record sizes instead.
constexpr std::uint32_t kEdgeNominal = 20;
constexpr std::uint32_t kVertexNominal = 12;
constexpr std::uint32_t kPolygonNominal = 16;
constexpr std::uint32_t kLinkIndexNominal = 2;
// Each run: a tag byte and a 32-bit length.
constexpr std::int64_t kRunHead = 5;

// The length is count times nominal, so three vertices give 3 * 12 = 36.
int Run(ByteStream& stream, std::uint8_t tag, std::uint32_t count, std::uint32_t nominal) {
  return AnyFailed({stream.WriteUChar(tag), stream.WriteLong(count * nominal)});
}

// The store's table counts, to give back after a failed read.
struct TableCounts {
  // The initialisers take the counts at construction, so the object has to exist before a table is
  // touched.
  std::uint32_t models = ModelTable.count, polygons = PolygonTable.count, edges = EdgeTable.count,
                vertices = VertexTable.count, normals = VectorRecordTable.count, links = LinkIndexTable.count;
  void Restore() const {
    ModelTable.count = models, PolygonTable.count = polygons, EdgeTable.count = edges, VertexTable.count = vertices;
    // The pool tables above need just a lower count; the normal and link-index tables are shrunk
    // by the number of added elements. With 50 normals now and 42 before, 8 are removed.
    if (VectorRecordTable.count > normals)
      ShrinkExactTable(VectorRecordTable, VectorRecordTable.count - normals, sizeof(ModelNormal));
    if (LinkIndexTable.count > links)
      ShrinkExactTable(LinkIndexTable, LinkIndexTable.count - links, sizeof(std::uint16_t));
  }
};

bool MakeRoom(ElementTable& table, int (*reserve)(std::int32_t), std::int64_t needed) {
  // With 90 elements, 20 needed and a capacity of 100 the shortfall is 10. The 64-bit sum keeps a
  // large count from wrapping, and the bound below keeps the cast in range.
  const std::int64_t shortfall = std::int64_t{table.count} + needed - table.capacity;
  if (shortfall > 0 && shortfall < 0x7FFFFFFF) reserve(static_cast<std::int32_t>(shortfall));
  return std::int64_t{table.count} + needed <= table.capacity;
}

bool Tag(ByteStream& stream, std::uint8_t tag) {
  // Tag and length are both consumed even when the tag is wrong.
  const bool ok = stream.ReadUChar() == tag;
  stream.ReadLong();
  return ok && stream.GetError() == 0;
}

// Reads one model's header and runs onto the ends of the tables.
bool ReadModel(ByteStream& stream, const GroupFileHeader& header, std::int64_t bytesLeft, std::uint32_t linksBefore) {
  // The stored model index is dropped: the model takes the next place in ModelTable.
  stream.ReadShort();
  ModelRecord m{};
  const bool old = header.variant == kOldRecordVariant;
  if ((old ? ReadModelHeaderOld(stream, &m) : ReadModelHeader(stream, &m)) != 0) return false;
  const bool narrowEdges = header.version == 8;
  // The bytes the runs will take: three run heads (15 bytes) for the old variant, five (25 bytes)
  // otherwise, plus the elements. Four vertices, for instance, add 48.
  const std::int64_t need =
      old ? kRunHead * 3 + std::int64_t{m.polygonCount} * kPolygonRecordOldSize +
                std::int64_t{m.edgeCount} * kEdgeRecordOldSize + std::int64_t{m.vertexCount} * 12
          : kRunHead * 5 + std::int64_t{m.polygonCount} * kPolygonRecordSize +
                std::int64_t{m.edgeCount} * (narrowEdges ? kEdgeRecordV8Size : kEdgeRecordSize) +
                std::int64_t{m.vertexCount} * 12 + std::int64_t{m.vectorRecordCount} * 12 +
                std::int64_t{std::max<std::int16_t>(m.linkCount, 0)} * 2;
  // The caller measured bytesLeft before the index and the header were read, so the header size
  // and the 2 bytes of the index come off it. Checking this before reserving keeps a wrong count
  // from asking for huge tables.
  if (need > bytesLeft - (old ? kModelHeaderOldSize : kModelHeaderSize) - 2 || !MakeRoom(ModelTable, ReserveModelPool, 1) ||
      !MakeRoom(PolygonTable, ReservePolygonPool, m.polygonCount) ||
      !MakeRoom(EdgeTable, ReserveEdgePool, m.edgeCount) || !MakeRoom(VertexTable, ReserveVertexPool, m.vertexCount))
    return false;
  // The first indexes must be taken while the counts still mark the old ends of the tables; the
  // loops below move them.
  m.firstPolygon = static_cast<std::int32_t>(PolygonTable.count);
  m.firstEdge = static_cast<std::int32_t>(EdgeTable.count);
  m.firstVertex = static_cast<std::int32_t>(VertexTable.count);
  m.firstVectorRecord = static_cast<std::int32_t>(VectorRecordTable.count);
  m.firstLinkEntry = m.linkCount != 0 || m.leadingLinkCount != 0 ? static_cast<std::int16_t>(LinkIndexTable.count) : -1;

  if (!Tag(stream, kPolygonsTag)) return false;
  if (old) {
    // No map size reaches this reader: texel coordinates keep the unscaled range.
    const std::uint16_t noMapSize[2] = {0, 0};
    if (ReadOldPolygons(stream, m) != 1 || !Tag(stream, kEdgesTag) || ReadOldEdges(stream, noMapSize, 0, m) != 1)
      return false;
  }
  // The count goes up before the record is read, so a failure leaves an unfinished element that
  // ReadModelSection drops by restoring the counts.
  for (std::uint32_t i = 0; i < m.polygonCount && !old; ++i)
    if (ReadPolygonRecord(stream, TableElement<ModelPolygon>(PolygonTable, PolygonTable.count++)) != 0) return false;
  if (!old && !Tag(stream, kEdgesTag)) return false;
  for (std::uint32_t i = 0; i < m.edgeCount && !old; ++i) {
    // The slot is cleared first so that a field the record reader does not set is zero.
    ModelEdge* edge = TableElement<ModelEdge>(EdgeTable, EdgeTable.count++);
    *edge = ModelEdge{};
    if ((narrowEdges ? ReadEdgeRecordV8(stream, edge) : ReadEdgeRecord(stream, edge)) != 0) return false;
  }
  if (!Tag(stream, kVerticesTag)) return false;
  for (std::uint32_t i = 0; i < m.vertexCount; ++i) {
    ModelVertex* v = TableElement<ModelVertex>(VertexTable, VertexTable.count++);
    if (ReadVertexRecord(stream, v) != 0) return false;
    // The box is rebuilt from the vertices, the first one seeding both corners. Vertices (1,5,0)
    // and (3,2,0) give (1,2,0) and (3,5,0).
    m.minCorner =
        i == 0 ? *v
               : Vector3{std::min(m.minCorner.x, v->x), std::min(m.minCorner.y, v->y), std::min(m.minCorner.z, v->z)};
    m.maxCorner =
        i == 0 ? *v
               : Vector3{std::max(m.maxCorner.x, v->x), std::max(m.maxCorner.y, v->y), std::max(m.maxCorner.z, v->z)};
  }
  // The old variant ends with its vertices, so the model is stored here without normals or link
  // indexes.
  if (old) {
    *TableElement<ModelRecord>(ModelTable, ModelTable.count++) = m;
    return stream.GetError() == 0;
  }
  if (!Tag(stream, kNormalsTag)) return false;
  // Taken before the table grows, so that normal i lands at firstVectorRecord + i.
  const std::uint32_t normalsAt = VectorRecordTable.count;
  if (m.vectorRecordCount > 0 && GrowVectorRecords(m.vectorRecordCount) != 0) return false;
  for (std::int32_t i = 0; i < m.vectorRecordCount; ++i) {
    ModelNormal n{};
    if (ReadNormalRecord(stream, &n) != 0 ||
        SetModelNormalPoolElement(&n, normalsAt + static_cast<std::uint32_t>(i)) != 0)
      return false;
  }
  if (!Tag(stream, kLinkIndexesTag)) return false;
  const std::uint32_t linksAt = LinkIndexTable.count;
  if (m.linkCount > 0 && ReserveLinkIndexPool(m.linkCount) != 0) return false;
  for (std::int32_t i = 0; i < m.linkCount; ++i) {
    // The file's link numbers follow the links the store had before the load.
    std::uint32_t link = stream.ReadShort() + linksBefore;
    // With linksBefore 10, file link 3 becomes 13; if the store holds 13 links or fewer, that is
    // out of range and falls back to link 0.
    if (link >= LinkRecordTable.count) link = 0;
    const auto stored = static_cast<std::uint16_t>(link);
    if (SetLinkIndex(&stored, static_cast<std::int32_t>(linksAt) + i) != 0) return false;
  }
  *TableElement<ModelRecord>(ModelTable, ModelTable.count++) = m;
  return stream.GetError() == 0;
}

}  // namespace

int WriteModelWithElements(ByteStream& stream, std::int16_t model, const LinkNumbering& number) {
  ModelRecord m{};
  if (GetModelRecordCopy(model, &m) != 0) return -1;
  // A model without links lists none, as the readers leave it, wherever in
  // the link-index table it was made: a file read back writes the same bytes.
  if (m.linkCount <= 0) m.firstLinkEntry = -1;
  // Write failures are collected and reported once at the end as -4. An unreadable link instead
  // returns -1 at once, with part of the model already written.
  int failed = AnyFailed({stream.WriteShort(static_cast<std::uint16_t>(model)), WriteModelHeader(stream, &m)});
  failed |= Run(stream, kPolygonsTag, m.polygonCount, kPolygonNominal);
  for (std::int32_t i = 0; i < m.polygonCount; ++i) failed |= WritePolygonRecord(stream, GetModelPolygon(model, i));
  failed |= Run(stream, kEdgesTag, m.edgeCount, kEdgeNominal);
  for (std::int32_t i = 0; i < m.edgeCount; ++i) failed |= WriteEdgeRecord(stream, GetModelEdge(model, i));
  failed |= Run(stream, kVerticesTag, m.vertexCount, kVertexNominal);
  for (std::int32_t i = 0; i < m.vertexCount; ++i) failed |= WriteVertexRecord(stream, GetModelVertex(model, i));
  failed |= Run(stream, kNormalsTag, static_cast<std::uint32_t>(m.vectorRecordCount), kVertexNominal);
  for (std::int32_t i = 0; i < m.vectorRecordCount; ++i) failed |= WriteNormalRecord(stream, GetModelNormal(model, i));
  failed |= Run(stream, kLinkIndexesTag, static_cast<std::uint32_t>(std::max<std::int16_t>(m.linkCount, 0)),
                kLinkIndexNominal);
  for (std::int32_t i = 0; i < m.linkCount; ++i) {
    std::uint16_t link = 0;
    if (GetModelLinkIndex(model, i, &link) != 0) return -1;
    failed |= stream.WriteShort(static_cast<std::uint16_t>(number(link)));
  }
  return failed != 0 ? -4 : 0;
}

int WriteModelSection(ByteStream& stream, std::span<const std::int16_t> models, const LinkNumbering& number) {
  // The length field is the model count times a nominal size, not the section's size in bytes;
  // ReadModelSection divides to get the count back.
  if (AnyFailed({stream.WriteUChar(kModelsTag),
                 stream.WriteLong(static_cast<std::uint32_t>(models.size()) * kNominalSizes[1])}) != 0)
    return -4;
  for (const std::int16_t model : models)
    if (const int result = WriteModelWithElements(stream, model, number); result != 0) return result;
  return 0;
}

int ReadModelSection(ByteStream& stream, const GroupFileHeader& header, int position, std::uint32_t linksBefore,
                     std::int32_t* modelsRead) {
  *modelsRead = 0;
  // sizes[1] is the divisor for the count below, so zero must be refused here.
  if (position < 0 || header.sizes[1] <= 0) return 0;
  const std::int32_t size = header.SectionSize(position);
  const std::int32_t start = header.directory[static_cast<std::size_t>(position)].offset;
  if (stream.SeekRead(start, 0) != 0 || stream.ReadUChar() != kModelsTag) return 0;
  const std::uint32_t count = stream.ReadLong() / static_cast<std::uint32_t>(header.sizes[1]);
  if (stream.GetError() != 0) return 0;
  // The snapshot covers the whole section: if the third model fails, the two before it are taken
  // back as well.
  const TableCounts before;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Measured again for each model. With the section at 1000, 500 bytes long and the stream at
    // 1200, 300 bytes are left.
    const std::int64_t left = std::int64_t{start} + size - stream.TellRead();
    if (!ReadModel(stream, header, left, linksBefore)) {
      before.Restore();
      return 0;
    }
  }
  *modelsRead = static_cast<std::int32_t>(count);
  return 1;
}
