/*
 * Turns scene records into bytes and back. A record's template body sees only an Io adapter, and a
 * macro wraps it in two public functions, one for each carrier. A call makes a fresh adapter, runs
 * the body, and ends in Finish, which folds the carrier's error state and the write results into 0
 * or 1. In a reader, the order of the io calls is the disk layout, skipped and discarded fields
 * included. The Convert functions finish the translation of older polygons and objects in memory.
 * ReadPart and ReadCamera also depend on the global SceneReadFormat.
 */
#include "scene/scene_records.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "scene/record_io.h"

// Must describe the current file before parts or cameras are read, since their length depends on
// the variant. The writers ignore it.
SceneRecordFormat SceneReadFormat;

namespace {

constexpr std::uint32_t kShown = 1u << 0;
// Forced on by ReadObject whatever the file holds, though the bit lies inside a stored range;
// ReadObjectOld does not set it.
constexpr std::uint32_t kFlagRead27 = 1u << 27;
constexpr int kStoredNameBytes = 9;

// Moves width bits from bit `from` of value to bit `to`.
constexpr std::uint32_t Field(std::uint32_t value, int from, int width, int to) {
  // Width must stay below 32 for the shift to be defined. Field(0x0A00, 9, 3, 5) shifts down to 5,
  // keeps three bits and gives 0xA0.
  return ((value >> from) & ((1u << width) - 1)) << to;
}

template <typename Io>
int Finish(Io& io, int failed) {
  // Readers pass 0 for failed, so their answer rests on the carrier's error state alone. It is
  // checked once, after the last field, so a failed read may leave the record partly filled.
  return (failed | io.Error()) != 0 ? 1 : 0;
}

// Takes 161 bytes, 64 of them the matrix. Adding, dropping or moving a call shifts every field
// after it.
template <typename Io>
int ReadObject(Io& io, ObjectRecord* r) {
  io.Matrix(&r->transform);
  // Only nine bytes come from the file, so the whole array is cleared first to leave zeros behind
  // them.
  std::memset(r->name, 0, sizeof r->name);
  io.Bytes(r->name, kStoredNameBytes);
  io.Vector(&r->pointA);
  io.Vector(&r->pointB);
  io.Vector(&r->pivot);
  r->surfaceLevel = io.Float();
  r->surfaceSpread = io.Float();
  r->userValue = io.Float();
  io.Bytes(r->color, 4);
  r->dataIndex = static_cast<std::int16_t>(io.Short());
  r->partIndex = static_cast<std::int16_t>(io.Short());
  r->backLink = static_cast<std::int16_t>(io.Short());
  r->nextSibling = static_cast<std::int16_t>(io.Short());
  r->firstChild = static_cast<std::int16_t>(io.Short());
  r->auxIndex = static_cast<std::int16_t>(io.Short());
  // Three words in disk order: the initialisers of one declaration run from left to right.
  const std::uint32_t word1 = io.Short(), word2 = io.Short(), state = io.Short();
  // The first word supplies flag bits 0-13 and the second is scattered over bits 15-30. With word1
  // 0 and word2 0x9021, bits 0, 5, 12 and 15 go to 15, 23, 20 and 30, and the two forced bits make
  // it 0x48908001.
  r->flags = (word1 & 0x3FFF) | Field(word2, 0, 5, 15) | Field(word2, 5, 7, 23) | Field(word2, 12, 3, 20) |
             Field(word2, 15, 1, 30) | kShown | kFlagRead27;
  r->state = state & 0x1FFF;
  r->animIndexB = static_cast<std::int16_t>(io.Short());
  r->animCursor = static_cast<std::int32_t>(io.Long());
  r->animValue = io.Float();
  r->animFirst = static_cast<std::int32_t>(io.Long());
  r->animIndexA = static_cast<std::int16_t>(io.Short());
  io.Skip(2);
  return Finish(io, 0);
}

template <typename Io>
int WriteObject(Io& io, const ObjectRecord* r) {
  int failed = io.PutMatrix(r->transform);
  failed |= io.PutBytes(r->name, kStoredNameBytes);
  failed |= io.PutVector(r->pointA) | io.PutVector(r->pointB) | io.PutVector(r->pivot);
  failed |= io.PutFloat(r->surfaceLevel) | io.PutFloat(r->surfaceSpread) | io.PutFloat(r->userValue);
  failed |= io.PutBytes(r->color, 4);
  for (const std::int16_t v : {r->dataIndex, r->partIndex, r->backLink, r->nextSibling, r->firstChild, r->auxIndex})
    failed |= io.PutShort(static_cast<std::uint16_t>(v));
  const std::uint32_t f = r->flags;
  // The inverse of the scattering in ReadObject: flags 0x40908000 pack into 0x9021. Flag bits 14
  // and 31 have no place in either word and are not stored.
  const std::uint32_t word2 = Field(f, 15, 5, 0) | Field(f, 23, 7, 5) | Field(f, 20, 3, 12) | Field(f, 30, 1, 15);
  failed |= io.PutShort(static_cast<std::uint16_t>(f & 0x3FFF)) | io.PutShort(static_cast<std::uint16_t>(word2));
  failed |= io.PutShort(static_cast<std::uint16_t>(r->state & 0x1FFF));
  failed |= io.PutShort(static_cast<std::uint16_t>(r->animIndexB));
  failed |= io.PutLong(static_cast<std::uint32_t>(r->animCursor)) | io.PutFloat(r->animValue);
  failed |= io.PutLong(static_cast<std::uint32_t>(r->animFirst));
  failed |= io.PutShort(static_cast<std::uint16_t>(r->animIndexA)) | io.PutZeros(2);
  return Finish(io, failed);
}

// The old shading code c with its two switches becomes the shading mode
// (flag bits 1-4) and, for c non-zero, flag bits 5-6.
std::uint32_t OldShading(std::uint32_t c, bool u, bool s) {
  // Code 1, and code 2 without u, give mode 1; the others give 3 with s and 2 without. Code 2 with
  // u but not s gives mode 2 and bit 5, so 0x24. Bit 6 is never set here.
  if (c == 0) return 0;
  const std::uint32_t mode = (c == 1 || (c == 2 && !u)) ? 1 : s ? 3 : 2;
  return (mode << 1) | ((c == 2 ? 1u : 0u) << 5);
}

// Takes 175 bytes in an order of its own. It has no field for auxIndex, which keeps whatever the
// caller's record held.
template <typename Io>
int ReadObjectOld(Io& io, ObjectRecord* r) {
  r->dataIndex = static_cast<std::int16_t>(io.Short());
  std::memset(r->name, 0, sizeof r->name);
  io.Bytes(r->name, kStoredNameBytes);
  r->nextSibling = static_cast<std::int16_t>(io.Short());
  r->backLink = static_cast<std::int16_t>(io.Short());
  io.Matrix(&r->transform);
  // Read and dropped, as is the float after surfaceSpread, only to keep the position right.
  io.Float();
  r->surfaceLevel = io.Float();
  r->surfaceSpread = io.Float();
  io.Float();
  io.Bytes(r->color, 4);
  io.Vector(&r->pointA);
  io.Vector(&r->pointB);
  const std::uint32_t a = io.Short();
  r->firstChild = static_cast<std::int16_t>(io.Short());
  r->userValue = io.Float();
  r->animCursor = static_cast<std::int32_t>(io.Long());
  r->animIndexB = static_cast<std::int16_t>(io.Short());
  r->animValue = io.Float();
  const std::uint32_t b = io.Short();
  io.Vector(&r->pivot);
  r->animIndexA = static_cast<std::int16_t>(io.Short());
  r->partIndex = static_cast<std::int16_t>(io.Short());
  r->animFirst = static_cast<std::int32_t>(io.Long());
  io.Skip(12);
  // Replaces all flags from two words. Bits 2-4 of a are the shading code, with bit 14 of a and
  // bit 10 of b as its switches; the other fields move unchanged. For a 0x4008 and b 0 the code is
  // 2 with u set, giving 0x24, and kShown makes it 0x25.
  r->flags = kShown | OldShading(Field(a, 2, 3, 0), (a & 0x4000) != 0, (b & 0x400) != 0) | Field(a, 5, 2, 7) |
             Field(a, 7, 4, 9) | Field(a, 12, 1, 13) | Field(a, 13, 1, 15) | Field(a, 15, 1, 16) | Field(b, 0, 1, 17) |
             Field(b, 1, 1, 18) | Field(b, 6, 1, 23) | Field(b, 7, 1, 26) | Field(b, 8, 1, 24) | Field(b, 9, 1, 25);
  // Lands in state bits 0-3, the lowest three of which ConvertSurfaceLinkOld reads as its
  // switches.
  r->state = Field(b, 2, 4, 0);
  return Finish(io, 0);
}

template <typename Io>
int ReadModel(Io& io, ModelRecord* r) {
  io.Vector(&r->minCorner);
  io.Vector(&r->maxCorner);
  r->firstPolygon = static_cast<std::int32_t>(io.Long());
  r->firstEdge = static_cast<std::int32_t>(io.Long());
  r->firstVertex = static_cast<std::int32_t>(io.Long());
  r->firstLinkEntry = static_cast<std::int16_t>(io.Short());
  r->firstVectorRecord = static_cast<std::int32_t>(io.Long());
  r->polygonCount = io.Short();
  r->edgeCount = io.Short();
  r->vertexCount = io.Short();
  r->linkCount = static_cast<std::int16_t>(io.Short());
  // Only the low half of the stored 32 bits counts, so the result lies between 0 and 65535.
  r->vectorRecordCount = static_cast<std::int32_t>(io.Long() & 0xFFFF);
  r->byteValue = static_cast<std::uint8_t>(io.Short());
  const std::uint32_t word = io.Short();
  // Word bits 0, 2, 4 and 5 become flag bits 0, 1, 3 and 4. WriteModel also stores flag bit 2, in
  // word bit 3, but it is not taken back: flags 0x1F are written as 0x3D and read as 0x1B.
  r->flags = Field(word, 0, 1, 0) | Field(word, 2, 1, 1) | Field(word, 4, 1, 3) | Field(word, 5, 1, 4);
  r->leadingLinkCount = io.Byte();
  io.Skip(7);
  return Finish(io, 0);
}

template <typename Io>
int WriteModel(Io& io, const ModelRecord* r) {
  int failed = io.PutVector(r->minCorner) | io.PutVector(r->maxCorner);
  failed |= io.PutLong(static_cast<std::uint32_t>(r->firstPolygon)) | io.PutLong(static_cast<std::uint32_t>(r->firstEdge));
  failed |= io.PutLong(static_cast<std::uint32_t>(r->firstVertex));
  failed |= io.PutShort(static_cast<std::uint16_t>(r->firstLinkEntry));
  failed |= io.PutLong(static_cast<std::uint32_t>(r->firstVectorRecord));
  failed |= io.PutShort(r->polygonCount) | io.PutShort(r->edgeCount) | io.PutShort(r->vertexCount);
  failed |= io.PutShort(static_cast<std::uint16_t>(r->linkCount));
  failed |= io.PutLong(static_cast<std::uint32_t>(r->vectorRecordCount));
  failed |= io.PutShort(r->byteValue);
  const std::uint32_t f = r->flags;
  const std::uint32_t word = Field(f, 0, 1, 0) | Field(f, 1, 1, 2) | Field(f, 2, 1, 3) | Field(f, 3, 1, 4) | Field(f, 4, 1, 5);
  failed |= io.PutShort(static_cast<std::uint16_t>(word)) | io.PutByte(r->leadingLinkCount) | io.PutZeros(7);
  return Finish(io, failed);
}

// Takes 57 bytes and fills only part of the record. The link counts and the vector record fields
// are not touched, so the caller must have given them values.
template <typename Io>
int ReadModelOld(Io& io, ModelRecord* r) {
  r->firstPolygon = static_cast<std::int32_t>(io.Long());
  r->firstEdge = static_cast<std::int32_t>(io.Long());
  r->firstVertex = static_cast<std::int32_t>(io.Long());
  r->polygonCount = io.Short();
  r->edgeCount = io.Short();
  r->vertexCount = io.Short();
  r->byteValue = static_cast<std::uint8_t>(io.Short());
  io.Vector(&r->minCorner);
  io.Vector(&r->maxCorner);
  io.Skip(9);
  const std::uint32_t word = io.Short();
  // Flag bit 0 is cleared, bit 1 comes from the file and the rest stay as the caller set them, so
  // flags must be initialised before the call.
  r->flags = (r->flags & ~0x3u) | Field(word, 1, 1, 1);
  io.Skip(2);
  // This layout carries no link entry index, so -1 stands in its place.
  r->firstLinkEntry = -1;
  return Finish(io, 0);
}

template <typename Io>
int ReadPolygon(Io& io, ModelPolygon* r) {
  r->sideCount = io.Short();
  r->linkSlot = static_cast<std::int16_t>(io.Short());
  r->vectorsPerSide = static_cast<std::int16_t>(io.Short());
  // The four bytes are copied as they lie, without passing through a number; WritePolygon does the
  // same in reverse, so the bit pattern survives.
  std::uint8_t carried[4];
  io.Bytes(carried, 4);
  std::memcpy(&r->value, carried, 4);
  const std::uint32_t word = io.Short();
  // Word bits 0-7 stay in place and bits 9-11 move down to 8-10; word bit 8 is ignored. 0x0A05
  // becomes 0x505.
  r->flags = (word & 0xFF) | Field(word, 9, 3, 8);
  io.Skip(4);
  return Finish(io, 0);
}

template <typename Io>
int WritePolygon(Io& io, const ModelPolygon* r) {
  int failed = io.PutShort(r->sideCount) | io.PutShort(static_cast<std::uint16_t>(r->linkSlot));
  failed |= io.PutShort(static_cast<std::uint16_t>(r->vectorsPerSide));
  std::uint8_t carried[4];
  const std::int32_t value = r->value;
  std::memcpy(carried, &value, 4);
  failed |= io.PutBytes(carried, 4);
  const std::uint32_t word = (r->flags & 0xFF) | Field(r->flags, 8, 3, 9);
  failed |= io.PutShort(static_cast<std::uint16_t>(word)) | io.PutZeros(4);
  return Finish(io, failed);
}

// Without withLast the record is six bytes long instead of eight, and value keeps what the caller
// put there.
template <typename Io>
int ReadEdge(Io& io, ModelEdge* r, bool withLast) {
  r->vertex = io.Short();
  r->vectorIndex = static_cast<std::int32_t>(io.Long());
  if (withLast) r->value = static_cast<std::int16_t>(io.Short());
  return Finish(io, 0);
}

template <typename Io>
int WriteEdge(Io& io, const ModelEdge* r) {
  const int failed = io.PutShort(r->vertex) | io.PutLong(static_cast<std::uint32_t>(r->vectorIndex)) |
                     io.PutShort(static_cast<std::uint16_t>(r->value));
  return Finish(io, failed);
}

template <typename Io>
int ReadPolygonOld(Io& io, PolygonRecordOld* r) {
  r->sideCount = io.Short();
  r->word = io.Short();
  return Finish(io, 0);
}

template <typename Io>
int ReadEdgeOld(Io& io, EdgeRecordOld* r) {
  // The 16-bit value is widened with its sign, so 0xFFFF becomes -1.
  r->first = static_cast<std::int16_t>(io.Short());
  r->second = static_cast<std::int32_t>(io.Long());
  return Finish(io, 0);
}

template <typename Io>
int ReadPart(Io& io, PartRecord* r) {
  r->owner = static_cast<std::int16_t>(io.Short());
  r->firstEntry = static_cast<std::int32_t>(io.Long());
  // Widened with its sign before it becomes unsigned: 0xFFFF turns into 0xFFFFFFFF, not 65535.
  // WritePart stores the low 16 bits, which gives 0xFFFF again.
  r->entryCount = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(io.Short())));
  r->pointsPerRow = static_cast<std::int16_t>(io.Short());
  r->subdivisions = io.Byte();
  io.Vector(&r->tripleA);
  io.Vector(&r->tripleB);
  io.Vector(&r->boxMin);
  io.Vector(&r->boxMax);
  // Keeps bits 0-13 and drops the removal mark, so a part just read is never marked.
  r->flags = io.Short() & 0x3FFF & ~kPartRemovalMark;
  io.Vector(&r->tripleC);
  // Variant 2 parts end in one more byte; a wrong variant would put every following record one
  // byte off.
  io.Skip(SceneReadFormat.variant == 2 ? 4 : 3);
  return Finish(io, 0);
}

// Writes the 76-byte form with three closing zeros, whatever variant was read.
template <typename Io>
int WritePart(Io& io, const PartRecord* r) {
  int failed = io.PutShort(static_cast<std::uint16_t>(r->owner)) | io.PutLong(static_cast<std::uint32_t>(r->firstEntry));
  failed |= io.PutShort(static_cast<std::uint16_t>(r->entryCount)) | io.PutShort(static_cast<std::uint16_t>(r->pointsPerRow));
  failed |= io.PutByte(r->subdivisions);
  failed |= io.PutVector(r->tripleA) | io.PutVector(r->tripleB) | io.PutVector(r->boxMin) | io.PutVector(r->boxMax);
  failed |= io.PutShort(static_cast<std::uint16_t>(r->flags & 0x3FFF)) | io.PutVector(r->tripleC) | io.PutZeros(3);
  return Finish(io, failed);
}

template <typename Io>
int ReadEntry(Io& io, PartEntry* r) {
  r->x = io.Float();
  r->y = io.Float();
  r->z = io.Float();
  r->w = io.Float();
  r->valueF = static_cast<std::int16_t>(io.Short());
  // Three flag bits are kept, and WriteEntry masks them the same way.
  r->flags = io.Short() & 0x7;
  r->valueD = io.Float();
  r->valueE = io.Float();
  return Finish(io, 0);
}

template <typename Io>
int WriteEntry(Io& io, const PartEntry* r) {
  int failed = io.PutFloat(r->x) | io.PutFloat(r->y) | io.PutFloat(r->z) | io.PutFloat(r->w);
  failed |= io.PutShort(static_cast<std::uint16_t>(r->valueF)) | io.PutShort(static_cast<std::uint16_t>(r->flags & 0x7));
  failed |= io.PutFloat(r->valueD) | io.PutFloat(r->valueE);
  return Finish(io, failed);
}

template <typename Io>
int ReadLight(Io& io, LightRecord* r) {
  io.Vector(&r->position);
  io.Vector(&r->worldPosition);
  io.Vector(&r->target);
  io.Vector(&r->worldTarget);
  r->coneAngle = io.Float();
  r->fallOff = io.Float();
  r->hotSpotRatio = io.Float();
  r->intensity = io.Float();
  r->rangeValue = io.Float();
  // Word bits 2-8 become flag bits 0-6, so 0x1FC reads as 0x7F. WriteLight shifts them back and
  // leaves the other word bits zero.
  r->flags = Field(io.Short(), 2, 7, 0);
  r->kind = io.Byte();
  io.Skip(1);
  return Finish(io, 0);
}

template <typename Io>
int WriteLight(Io& io, const LightRecord* r) {
  int failed = io.PutVector(r->position) | io.PutVector(r->worldPosition) | io.PutVector(r->target) |
               io.PutVector(r->worldTarget);
  failed |= io.PutFloat(r->coneAngle) | io.PutFloat(r->fallOff) | io.PutFloat(r->hotSpotRatio) |
            io.PutFloat(r->intensity) | io.PutFloat(r->rangeValue);
  failed |= io.PutShort(static_cast<std::uint16_t>(Field(r->flags, 0, 7, 2))) | io.PutByte(r->kind) | io.PutZeros(1);
  return Finish(io, failed);
}

template <typename Io>
int ReadCamera(Io& io, CameraRecord* r) {
  r->owner = io.Short();
  io.Matrix(&r->transform);
  io.Matrix(&r->rotation);
  io.Vector(&r->position);
  r->distance = io.Float();
  r->lens = io.Float();
  r->kind = static_cast<std::int16_t>(io.Short());
  // Variant 2 cameras end before this float, so nothing is read and the scale is 1.
  r->symbolScale = SceneReadFormat.variant == 2 ? 1.0f : io.Float();
  return Finish(io, 0);
}

template <typename Io>
int WriteCamera(Io& io, const CameraRecord* r) {
  int failed = io.PutShort(r->owner) | io.PutMatrix(r->transform) | io.PutMatrix(r->rotation);
  failed |= io.PutVector(r->position) | io.PutFloat(r->distance) | io.PutFloat(r->lens);
  failed |= io.PutShort(static_cast<std::uint16_t>(r->kind)) | io.PutFloat(r->symbolScale);
  return Finish(io, failed);
}

template <typename Io>
int ReadVertex(Io& io, ModelVertex* r) {
  io.Vector(r);
  return Finish(io, 0);
}

// Normals are read through VectorRaw and vertices through Vector, yet WriteVertex writes both.
template <typename Io>
int ReadNormal(Io& io, ModelNormal* r) {
  io.VectorRaw(r);
  return Finish(io, 0);
}

// Takes a Vector3 so that one body can serve both vertices and normals.
template <typename Io>
int WriteVertex(Io& io, const Vector3* r) {
  return Finish(io, io.PutFloat(r->x) | io.PutFloat(r->y) | io.PutFloat(r->z));
}

}  // namespace

// Defines Name over a ByteStream and BufferedFile##Name over a BufferedFile from one body. Type
// carries the const for writers, and both names must match the declarations in the header.
#define QND_SCENE_RECORD_PAIR(Name, Impl, Type)                                          \
  int Name(ByteStream& stream, Type* record) {                                           \
    StreamRecordIo io(stream);                                                           \
    return Impl(io, record);                                                             \
  }                                                                                      \
  int BufferedFile##Name(BufferedFile* file, Type* record) {                             \
    FileRecordIo io(file);                                                               \
    return Impl(io, record);                                                             \
  }

// ReadEdge is absent because the macro passes just two arguments; its four wrappers are written
// out below. A new record needs one line here and two declarations.
QND_SCENE_RECORD_PAIR(ReadObjectRecord, ReadObject, ObjectRecord)
QND_SCENE_RECORD_PAIR(WriteObjectRecord, WriteObject, const ObjectRecord)
QND_SCENE_RECORD_PAIR(ReadObjectRecordOld, ReadObjectOld, ObjectRecord)
QND_SCENE_RECORD_PAIR(ReadModelHeader, ReadModel, ModelRecord)
QND_SCENE_RECORD_PAIR(WriteModelHeader, WriteModel, const ModelRecord)
QND_SCENE_RECORD_PAIR(ReadModelHeaderOld, ReadModelOld, ModelRecord)
QND_SCENE_RECORD_PAIR(ReadPolygonRecord, ReadPolygon, ModelPolygon)
QND_SCENE_RECORD_PAIR(WritePolygonRecord, WritePolygon, const ModelPolygon)
QND_SCENE_RECORD_PAIR(WriteEdgeRecord, WriteEdge, const ModelEdge)
QND_SCENE_RECORD_PAIR(ReadPolygonRecordOld, ReadPolygonOld, PolygonRecordOld)
QND_SCENE_RECORD_PAIR(ReadEdgeRecordOld, ReadEdgeOld, EdgeRecordOld)
QND_SCENE_RECORD_PAIR(ReadVertexRecord, ReadVertex, ModelVertex)
QND_SCENE_RECORD_PAIR(WriteVertexRecord, WriteVertex, const ModelVertex)
QND_SCENE_RECORD_PAIR(ReadNormalRecord, ReadNormal, ModelNormal)
QND_SCENE_RECORD_PAIR(WriteNormalRecord, WriteVertex, const ModelNormal)
QND_SCENE_RECORD_PAIR(ReadPartRecord, ReadPart, PartRecord)
QND_SCENE_RECORD_PAIR(WritePartRecord, WritePart, const PartRecord)
QND_SCENE_RECORD_PAIR(ReadPartEntry, ReadEntry, PartEntry)
QND_SCENE_RECORD_PAIR(WritePartEntry, WriteEntry, const PartEntry)
QND_SCENE_RECORD_PAIR(ReadLightRecord, ReadLight, LightRecord)
QND_SCENE_RECORD_PAIR(WriteLightRecord, WriteLight, const LightRecord)
QND_SCENE_RECORD_PAIR(ReadCameraRecord, ReadCamera, CameraRecord)
QND_SCENE_RECORD_PAIR(WriteCameraRecord, WriteCamera, const CameraRecord)

#undef QND_SCENE_RECORD_PAIR

int ReadEdgeRecord(ByteStream& stream, ModelEdge* record) {
  // The current edge with its closing value; the V8 forms pass false.
  StreamRecordIo io(stream);
  return ReadEdge(io, record, true);
}
int ReadEdgeRecordV8(ByteStream& stream, ModelEdge* record) {
  StreamRecordIo io(stream);
  return ReadEdge(io, record, false);
}
int BufferedFileReadEdgeRecord(BufferedFile* file, ModelEdge* record) {
  FileRecordIo io(file);
  return ReadEdge(io, record, true);
}
int BufferedFileReadEdgeRecordV8(BufferedFile* file, ModelEdge* record) {
  FileRecordIo io(file);
  return ReadEdge(io, record, false);
}

// Resets the whole output first, so fields the older polygon lacks get their defaults.
void ConvertPolygonRecordOld(const PolygonRecordOld* old, ModelPolygon* out) {
  *out = ModelPolygon{};
  out->sideCount = old->sideCount;
  const std::uint32_t w = old->word;
  // Bits 4-8 are compared as one number: only 16, 32 and 48 set a flag, and 0x110 sets none
  // although its bit 4 is on.
  const std::uint32_t mapping = w & 0x1F0;
  std::uint32_t flags = mapping == 16 ? 0x4u : mapping == 32 ? 0x2u : mapping == 48 ? 0x1u : 0u;
  // Bits 9-11 move to 5-7 and bit 14 to 8. The word 0x4220 has mapping 32, so its flags are 0x2,
  // 0x20 and 0x100, together 0x122.
  flags |= Field(w, 9, 3, 5) | Field(w, 14, 1, 8);
  out->flags = flags;
}

int ConvertSurfaceLinkOld(ObjectRecord* record, std::int32_t* firstLevel, std::int32_t* secondLevel) {
  // Taken before the state bits are cleared below, since the tests need the old ones.
  const std::uint32_t old = record->state & 0xFFF;
  if (old == 0) return 0;
  // A value beyond the integers packs no levels.
  const float value = record->userValue;
  // Converting a float that the integer type can't hold is undefined, so infinities, NaN and huge
  // values become 0. A value of 775 is 0x307: first level 7, second level 3.
  const auto packed = std::isfinite(value) && std::fabs(value) < 2147483648.0f ? static_cast<std::int64_t>(value) : 0;
  record->state &= ~0xFFFu;
  record->userValue = 0.0f;
  // Bit 0 wins when bits 0 and 2 are both set.
  if ((old & 0x5) != 0) {
    record->state |= (old & 0x1) != 0 ? 0x4u : 0x40u;
    const std::int64_t level = packed & 0xFF;
    // A level above 15 leaves the caller's value alone although the state bit is set, so both
    // levels need a value beforehand.
    if (level <= 15) *firstLevel = static_cast<std::int32_t>(level);
  }
  if ((old & 0x2) != 0) {
    record->state |= 0x8u;
    const std::int64_t level = (packed >> 8) & 0xFF;
    if (level < 16) *secondLevel = static_cast<std::int32_t>(level);
  }
  // If none of old bits 0-2 was set, this is 0, with the old bits and userValue already cleared.
  return (record->state & 0xFFF) != 0 ? 1 : 0;
}
