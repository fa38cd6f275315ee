#include "scene/object_files.h"

#include <algorithm>
#include <cstring>

#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/vector_records.h"
#include "scene/record_io.h"
#include "scene/safe_save.h"
#include "scene/scene_records.h"

namespace {

constexpr int kFormatDigitAt = 17;
constexpr std::uint16_t kPartRecordNominal = 76;
constexpr std::uint16_t kPartEntryNominal = 28;
constexpr std::int32_t kDirectoryCountAt = 130;
constexpr char kHeaderText[] = "ZT Object file V 9\nScene object of the 3D program.\x1a";
constexpr std::uint16_t kSectionCount = 5;
constexpr std::uint16_t kObjectTag = 5;
constexpr std::uint16_t kObjectNominal = 184;
constexpr std::uint16_t kMapsTag = 9;
constexpr std::uint16_t kLinksTag = 10;
constexpr std::size_t kLinkTableLimit = 255;

template <typename Io, typename WriteRecord, typename WriteEntry>
int WritePart(Io& io, std::int16_t object, WriteRecord writeRecord, WriteEntry writeEntry) {
  const std::int16_t part = GetObjectRecord(object)->partIndex;
  if (part == -1) return 0;
  PartRecord record{};
  if (GetPartRecordCopy(part, &record) != 0) return -1;
  // The records are written by their own writers, so the tags go out first.
  if (AnyFailed({io.PutShort(kPartSectionTag), io.PutShort(kPartRecordNominal), io.Flush()}) != 0 ||
      writeRecord(&record) != 0)
    return -2;
  if (AnyFailed({io.PutShort(kPartEntriesTag), io.PutShort(kPartEntryNominal), io.Flush()}) != 0) return -2;
  for (std::uint32_t i = 0; i < record.entryCount; ++i) {
    PartEntry entry{};
    if (GetPartEntryCopy(part, i, &entry) != 0) return -1;
    if (writeEntry(&entry) != 0) return -2;
  }
  return 0;
}

// The most entries the part can take: the scratch part's capacity, or the
// entries a stored part already owns in the shared entry pool.
std::uint32_t EntryCapacity(std::int16_t part) {
  return part == kScratchPart ? ScratchPartEntryCapacity : GetPartRecord(part)->entryCount;
}

}  // namespace

int WriteModelSection(BufferedFile* file, std::int16_t object, std::vector<std::uint16_t>& links) {
  const std::int16_t model = GetObjectRecord(object)->dataIndex;
  if (model == -1) return 0;
  ModelRecord m{};
  if (GetModelRecordCopy(model, &m) != 0) return -1;
  m.firstPolygon = m.firstEdge = m.firstVertex = 0;
  FileRecordIo io(file);
  auto run = [&](std::uint16_t tag, std::uint16_t nominal) {
    return AnyFailed({io.PutShort(tag), io.PutShort(nominal)});
  };
  int failed = AnyFailed({run(1, 64), BufferedFileWriteModelHeader(file, &m)});
  failed |= run(2, 16);
  for (std::int32_t i = 0; i < m.polygonCount; ++i)
    failed |= BufferedFileWritePolygonRecord(file, GetModelPolygon(model, i));
  failed |= run(3, 20);
  for (std::int32_t i = 0; i < m.edgeCount; ++i) failed |= BufferedFileWriteEdgeRecord(file, GetModelEdge(model, i));
  failed |= run(4, 12);
  for (std::int32_t i = 0; i < m.vertexCount; ++i)
    failed |= BufferedFileWriteVertexRecord(file, GetModelVertex(model, i));
  failed |= run(11, 12);
  for (std::int32_t i = 0; i < m.vectorRecordCount; ++i)
    failed |= BufferedFileWriteNormalRecord(file, GetModelNormal(model, i));
  failed |= run(12, 2);
  for (std::int32_t i = 0; i < m.linkCount; ++i) {
    std::uint16_t link = 0;
    if (GetModelLinkIndex(model, i, &link) != 0) return -1;
    auto at = std::find(links.begin(), links.end(), link);
    if (at == links.end()) {
      if (links.size() >= kLinkTableLimit) return -2;
      at = links.insert(links.end(), link);
    }
    failed |= io.PutShort(static_cast<std::uint16_t>(at - links.begin()));
  }
  return failed != 0 ? -2 : 0;
}

int SaveObjectFile(const FilePath& path, std::int16_t object) {
  ObjectRecord record{};
  if (GetObjectRecordCopy(object, &record) != 0) return 0;
  return SaveFileSafely(path, [object, record](const char* temporary) mutable {
    BufferedFile* file = BufferedFileCreate(temporary);
    if (file == nullptr) return 1;
    FileRecordIo io(file);
    std::uint8_t header[kObjectFileHeaderSize] = {};
    std::memcpy(header, kHeaderText, sizeof kHeaderText);
    int failed = AnyFailed({io.PutBytes(header, sizeof header), io.PutShort(1), io.PutShort(kSectionCount)});
    for (std::uint16_t i = 0; i < kSectionCount; ++i)
      failed |= AnyFailed({io.PutShort(0xFFFF), io.PutLong(0xFFFFFFFF)});
    std::int32_t offsets[kSectionCount] = {};

    offsets[0] = BufferedFileTellWrite(file);
    ++record.partIndex;
    Matrix4 world;
    GetObjectWorldMatrix(object, 0, &world);
    Matrix4 placed;
    Mat4Multiply(record.transform.m, world.m, placed.m);
    record.transform = placed;
    failed |=
        AnyFailed({io.PutShort(kObjectTag), io.PutShort(kObjectNominal), BufferedFileWriteObjectRecord(file, &record)});

    std::vector<std::uint16_t> links;
    offsets[1] = BufferedFileTellWrite(file);
    if (failed != 0 || WriteModelSection(file, object, links) != 0) return BufferedFileClose(file), 1;
    offsets[2] = BufferedFileTellWrite(file);
    if (WritePartSection(file, object) != 0 || !links.empty()) return BufferedFileClose(file), 1;
    offsets[3] = BufferedFileTellWrite(file);
    failed |= AnyFailed({io.PutShort(kMapsTag), io.PutShort(0)});
    offsets[4] = BufferedFileTellWrite(file);
    failed |= AnyFailed({io.PutShort(kLinksTag), io.PutShort(0)});

    const std::int32_t end = BufferedFileTellWrite(file);
    constexpr std::uint16_t kTags[kSectionCount] = {kObjectTag, 1, kPartSectionTag, kMapsTag, kLinksTag};
    failed |= BufferedFileSeekWrite(file, kObjectFileDirectoryAt, 0);
    for (std::uint16_t i = 0; i < kSectionCount; ++i)
      failed |= AnyFailed({io.PutShort(kTags[i]), io.PutLong(static_cast<std::uint32_t>(offsets[i]))});
    failed |= BufferedFileSeekWrite(file, end, 0);
    for (const std::int32_t offset : offsets) failed |= offset < 0 ? 1 : 0;
    failed |= BufferedFileFlushClose(file);
    return failed != 0 ? 1 : 0;
  });
}

int ReadStreamObjectFileVersion(ByteStream& stream) {
  std::uint8_t header[kObjectFileHeaderSize];
  if (stream.SeekRead(0, 0) != 0 || stream.Read(header, sizeof header) != 0 || stream.GetError() != 0) return -2;
  const std::uint8_t digit = header[kFormatDigitAt];
  SceneReadFormat.variant = digit == '9' ? 9 : digit == '3' ? 3 : 2;
  SceneReadFormat.version = digit - '0';
  return 0;
}

int WritePartSection(BufferedFile* file, std::int16_t object) {
  FileRecordIo io(file);
  return WritePart(
      io, object, [file](const PartRecord* r) { return BufferedFileWritePartRecord(file, r); },
      [file](const PartEntry* e) { return BufferedFileWritePartEntry(file, e); });
}

int WritePartSectionToStream(ByteStream& stream, std::int16_t object) {
  StreamRecordIo io(stream);
  return WritePart(
      io, object, [&stream](const PartRecord* r) { return WritePartRecord(stream, r); },
      [&stream](const PartEntry* e) { return WritePartEntry(stream, e); });
}

int ReadPartSectionFromStream(ByteStream& stream, std::int32_t offset, std::int16_t part, std::int16_t firstValue) {
  const std::int32_t length = stream.Length();
  if (offset < 0 || (length >= 0 && offset >= length) || stream.SeekRead(offset, 0) != 0) return -2;
  if (stream.ReadShort() != kPartSectionTag) return stream.GetError() != 0 ? -2 : -4;
  stream.ReadShort();
  PartRecord record{};
  if (ReadPartRecord(stream, &record) != 0 || stream.ReadShort() != kPartEntriesTag) return -2;
  stream.ReadShort();
  // The entries must be in the stream and fit the part before anything is stored.
  const std::int64_t remaining = length < 0 ? 0 : std::int64_t{length} - stream.TellRead();
  if (stream.GetError() != 0 || record.entryCount > EntryCapacity(part) ||
      std::int64_t{record.entryCount} * kPartEntryNominal > remaining)
    return -2;
  record.owner = firstValue;
  if (SetPartRecord(part, &record) != 0) return -1;
  for (std::uint32_t i = 0; i < record.entryCount; ++i) {
    PartEntry entry{};
    InitPartEntry(&entry);
    if (ReadPartEntry(stream, &entry) != 0) return -2;
    if (SetPartEntry(part, i, &entry) != 0) return -1;
  }
  return 0;
}

int LoadPartFromStream(ByteStream& stream, std::int16_t part) {
  if (stream.SeekRead(kDirectoryCountAt, 0) != 0) return -2;
  const std::uint16_t count = stream.ReadShort();
  if (stream.GetError() != 0) return -2;
  std::int32_t offset = -1;
  for (std::uint16_t i = 0; i < count && stream.GetError() == 0; ++i) {
    const std::uint16_t tag = stream.ReadShort();
    const auto at = static_cast<std::int32_t>(stream.ReadLong());
    if (tag == kPartSectionTag) offset = at;
  }
  if (stream.GetError() != 0) return -2;
  if (offset == -1) return -4;
  return ReadPartSectionFromStream(stream, offset, part, -1);
}
