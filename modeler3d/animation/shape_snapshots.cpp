/*
 * Stores copies of meshes and of part parameter records as variable-length records packed into one
 * pool, and puts them back into live geometry. A record is a kind byte, a name, the fixed model or
 * part record and then its arrays; no length is stored, so ShapeSnapshotSize works it out from the
 * counts inside. New records go to the end, and taking one out slides the later ones down and
 * lowers the offsets kept in words 7 and 8 of the objects' first animation nodes. An offset
 * therefore holds only until a removal or a new store.
 */
#include "animation/shape_snapshots.h"

#include <cstring>

#include "animation/node_store.h"
#include "geometry/link_lists.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scratch_model.h"
#include "geometry/vector_records.h"

// A pool of -1 means that no buffer exists; the first append makes one, and offsets then start
// from 0.
ShapeSnapshotStore ShapeSnapshots = {"SECOND", 0, 0, -1};

namespace {

constexpr int kModelRecordSize = sizeof(ModelRecord);
constexpr int kPartRecordBytes = sizeof(PartRecord);
// ShapeSnapshotSize uses these sizes as plain numbers: 74 is the 10-byte header with the 64-byte
// model record, and 94 the header with the 84-byte part record.
static_assert(kModelRecordSize == 64 && kPartRecordBytes == 84);
static_assert(sizeof(ModelPolygon) == 20 && sizeof(ModelEdge) == 24 && sizeof(ModelVertex) == 12 &&
              sizeof(ModelNormal) == 12 && sizeof(PartEntry) == 32);

// Copies bytes out of the store; false when they lie outside what is used.
bool Read(std::int64_t offset, void* destination, std::int64_t length) {
  const ShapeSnapshotStore& s = ShapeSnapshots;
  // The sum is taken in 64 bits and so cannot wrap. The limit is the used length and not the
  // capacity, whose tail holds no records.
  if (offset < 0 || length < 0 || offset + length > s.used) return false;
  return PoolRead(s.pool, destination, static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(offset)) == 0;
}

bool AppendHeader(int kind, const char* name) {
  std::uint8_t header[kShapeHeaderSize] = {};
  header[0] = static_cast<std::uint8_t>(kind);
  // At most 8 characters go into the zeroed header, so the ninth name byte stays zero and ends the
  // string.
  if (name != nullptr) std::strncpy(reinterpret_cast<char*>(header + 1), name, kShapeHeaderSize - 2);
  return AppendSnapshotBytes(header, sizeof header) == 1;
}

template <typename T>
bool Append(const T& value) {
  return AppendSnapshotBytes(&value, sizeof value) == 1;
}

bool AppendModel(std::int16_t key, const char* name) {
  ModelRecord model;
  // Negative counts would store no items yet shrink the size worked out later, so such a model is
  // refused before anything is written.
  if (GetModelRecordCopy(key, &model) != 0 || model.vectorRecordCount < 0 || model.linkCount < 0) return false;
  if (!AppendHeader(kShapeMesh, name) || !Append(model)) return false;
  // RestoreModelSnapshot reads the arrays back in this same order: polygons, edges, vertices,
  // normals, links.
  for (std::int32_t i = 0; i < model.polygonCount; ++i) {
    ModelPolygon p;
    if (GetModelPolygonCopy(key, i, &p) != 0 || !Append(p)) return false;
  }
  for (std::int32_t i = 0; i < model.edgeCount; ++i) {
    ModelEdge e;
    if (GetModelEdgeCopy(key, i, &e) != 0 || !Append(e)) return false;
  }
  for (std::int32_t i = 0; i < model.vertexCount; ++i) {
    ModelVertex v;
    if (GetModelVertexCopy(key, i, &v) != 0 || !Append(v)) return false;
  }
  for (std::int32_t i = 0; i < model.vectorRecordCount; ++i) {
    ModelNormal n;
    if (GetModelNormalCopy(key, i, &n) != 0 || !Append(n)) return false;
  }
  for (std::int32_t i = 0; i < model.linkCount; ++i) {
    std::uint16_t link;
    if (GetModelLinkIndex(key, i, &link) != 0 || !Append(link)) return false;
  }
  return true;
}

bool AppendPart(std::int16_t key, const char* name) {
  PartRecord part;
  if (GetPartRecordCopy(key, &part) != 0) return false;
  if (!AppendHeader(kShapePart, name) || !Append(part)) return false;
  for (std::uint32_t i = 0; i < part.entryCount; ++i) {
    PartEntry entry;
    if (GetPartEntryCopy(key, i, &entry) != 0 || !Append(entry)) return false;
  }
  return true;
}

// Appends a snapshot of either kind; a failure takes back what was written.
int AppendSnapshot(std::int16_t key, std::int32_t* offset, int kind, const char* name) {
  if (ShapeSnapshots.pool == -1 && CreateSnapshotStore() == 0) return 0;
  // Creating the store clears the used length, so the start is taken after it.
  const std::int32_t start = ShapeSnapshots.used;
  const bool ok = kind == kShapeMesh ? AppendModel(key, name) : AppendPart(key, name);
  if (!ok) {
    // Lowering the used length discards a half-written record; capacity gained on the way is kept.
    ShapeSnapshots.used = start;
    return 0;
  }
  *offset = start;
  return 1;
}

void ClearModelShapeFlag(std::int16_t key) {
  if (ModelRecord* model = GetModelRecord(key)) model->flags &= ~std::uint32_t{0x4};
}

// Takes the record at offset out and lowers the offsets that objects keep
// past it; objects are visited from handle first.
int Remove(std::int32_t offset, std::int16_t first) {
  const std::int32_t size = ShapeSnapshotSize(offset);
  if (size == 0) return 0;
  const std::int32_t end = offset + size;
  for (std::uint32_t h = static_cast<std::uint32_t>(first); h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (object == nullptr || !ObjectInUse(*object) || object->animFirst == 0) continue;
    AnimNode node;
    if (AnimNodeRead(&node, object->animFirst) == 0) return 0;
    for (int word : {7, 8}) {
      const float stored = node.Float(word);
      // Only records behind the removed one move. Taking out 94 bytes at 1000 turns a stored 1094
      // into 1000, while 1000 itself and a negative word stay; the removed record's own word is
      // left to the caller.
      if (stored >= static_cast<float>(end)) node.SetFloat(word, static_cast<float>(static_cast<std::int32_t>(stored) - size));
    }
    AnimNodeWrite(&node, object->animFirst);
  }
  std::uint8_t* base = PoolBase(ShapeSnapshots.pool);
  // Source and target may overlap, which memmove allows; for the last record the length is 0.
  std::memmove(base + offset, base + end, static_cast<std::size_t>(ShapeSnapshots.used - end));
  ShapeSnapshots.used -= size;
  return 1;
}

int StoredKind(std::int32_t offset) {
  // The preset is not returned: an offset outside the used bytes answers -1, which matches neither
  // kind.
  std::uint8_t kind = 0xFF;
  return Read(offset, &kind, 1) ? kind : -1;
}

}  // namespace

std::int32_t ShapeSnapshotSize(std::int32_t offset) {
  std::int64_t size = 0;
  const int kind = StoredKind(offset);
  if (kind == kShapeMesh) {
    ModelRecord model;
    if (!Read(std::int64_t{offset} + kShapeHeaderSize, &model, sizeof model)) return 0;
    if (model.vectorRecordCount < 0 || model.linkCount < 0) return 0;
    // A mesh with 12 polygons, 18 edges, 8 vertices, no normals and 24 links takes 74 + 240 + 432
    // + 96 + 48 = 890 bytes. The products are 64-bit, so large counts cannot overflow before the
    // final test.
    size = 74 + 20 * std::int64_t{model.polygonCount} + 24 * std::int64_t{model.edgeCount} +
           12 * std::int64_t{model.vertexCount} + 12 * std::int64_t{model.vectorRecordCount} +
           2 * std::int64_t{model.linkCount};
  } else if (kind == kShapePart) {
    PartRecord part;
    if (!Read(std::int64_t{offset} + kShapeHeaderSize, &part, sizeof part)) return 0;
    size = 94 + 32 * std::int64_t{part.entryCount};
  } else {
    return 0;
  }
  return std::int64_t{offset} + size <= ShapeSnapshots.used ? static_cast<std::int32_t>(size) : 0;
}

extern "C" {

// Starts over with an empty buffer: an existing one is freed first, so offsets handed out earlier
// lose their meaning.
int CreateSnapshotStore() {
  ShapeSnapshotStore& s = ShapeSnapshots;
  PoolFree(&s.pool);
  s.capacity = 0;
  s.used = 0;
  if (PoolAlloc(kShapeStoreStep, 0, 1, &s.pool) != 0) return 0;
  s.capacity = kShapeStoreStep;
  return 1;
}

int AppendSnapshotBytes(const void* source, std::int32_t length) {
  ShapeSnapshotStore& s = ShapeSnapshots;
  if (length < 0) return 0;
  if (s.pool == -1 && CreateSnapshotStore() == 0) return 0;
  const std::int64_t needed = std::int64_t{s.used} + length;
  // Leaves room for rounding the capacity up by as much as one step without passing the 32-bit
  // limit.
  if (needed > INT32_MAX - kShapeStoreStep) return 0;
  if (needed > s.capacity) {
    // Capacity goes to the next whole step above the need: 40000 bytes give (2 + 1) * 16384 =
    // 49152.
    const std::int32_t capacity = static_cast<std::int32_t>((needed / kShapeStoreStep + 1) * kShapeStoreStep);
    if (PoolResize(s.pool, static_cast<std::uint32_t>(capacity)) != 0) return 0;
    s.capacity = capacity;
  }
  if (PoolWrite(s.pool, source, static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(s.used)) != 0) return 0;
  s.used += length;
  return 1;
}

// The last argument is ignored; the record is always a mesh.
int AppendModelSnapshot(std::int16_t key, std::int32_t* offset, const char* name, int) {
  return AppendSnapshot(key, offset, kShapeMesh, name);
}

// Key -1 means that there is nothing to copy and succeeds with the offset -1.
int AddShapeSnapshot(std::int16_t key, std::int32_t* offset, int kind, const char* name) {
  if (key == -1) {
    *offset = -1;
    return 1;
  }
  ClearModelShapeFlag(key);
  return AppendSnapshot(key, offset, kind == kShapePart ? kShapePart : kShapeMesh, name);
}

// The old record is taken out and the new one appended at the end, so the offset usually changes
// and the caller has to store it again. A negative offset means no copy to replace and succeeds
// without doing anything.
int ReplaceShapeSnapshot(std::int16_t key, std::int32_t* offset, int kind, const char* name) {
  if (*offset < 0) return 1;
  if (key == -1) {
    *offset = -1;
    return 1;
  }
  ClearModelShapeFlag(key);
  const int stored = StoredKind(*offset);
  if (stored < 0 || Remove(*offset, stored == kShapeMesh ? 0 : 1) == 0) return 0;
  return AppendSnapshot(key, offset, kind == kShapePart ? kShapePart : kShapeMesh, name);
}

int RemoveModelSnapshot(std::int32_t offset) {
  if (offset < 0) return 1;
  if (StoredKind(offset) != kShapeMesh) return 0;
  return Remove(offset, 0);
}

// Everything is read into the scratch model -2 first, and the live model is replaced in one call
// at the end, so a failed read on the way leaves it untouched.
int RestoreModelSnapshot(std::int16_t key, std::int32_t offset) {
  if (key == -1 || offset < 0) return 1;
  if (ShapeSnapshotSize(offset) == 0 || StoredKind(offset) != kShapeMesh) return 0;
  std::int64_t at = std::int64_t{offset} + kShapeHeaderSize;
  ModelRecord model;
  // The result needs no test, as ShapeSnapshotSize has just read the same bytes.
  Read(at, &model, sizeof model);
  at += sizeof model;
  std::uint16_t vertices = model.vertexCount, edges = model.edgeCount, polygons = model.polygonCount;
  if (BeginScratchModel(&vertices, &edges, &polygons) != -2) return 0;
  bool ok = SetModelRecord(-2, &model) == 0;
  for (std::int32_t i = 0; ok && i < model.polygonCount; ++i, at += sizeof(ModelPolygon)) {
    ModelPolygon p;
    ok = Read(at, &p, sizeof p) && SetModelPolygon(-2, i, &p) == 0;
  }
  for (std::int32_t i = 0; ok && i < model.edgeCount; ++i, at += sizeof(ModelEdge)) {
    ModelEdge e;
    ok = Read(at, &e, sizeof e) && SetModelEdge(-2, i, &e) == 0;
  }
  for (std::int32_t i = 0; ok && i < model.vertexCount; ++i, at += sizeof(ModelVertex)) {
    ModelVertex v;
    ok = Read(at, &v, sizeof v) && SetModelVertex(-2, i, &v) == 0;
  }
  for (std::int32_t i = 0; ok && i < model.vectorRecordCount; ++i, at += sizeof(ModelNormal)) {
    ModelNormal n;
    ok = Read(at, &n, sizeof n) && SetModelNormal(-2, i, &n) == 0;
  }
  for (std::int32_t i = 0; ok && i < model.linkCount; ++i, at += sizeof(std::uint16_t)) {
    std::uint16_t link;
    ok = Read(at, &link, sizeof link) && SetModelLinkIndex(-2, i, &link) == 0;
  }
  if (!ok) {
    EndScratchModel();
    return 0;
  }
  return ReplaceModelGeometry(-2, key) == 0 ? 1 : 0;
}

int RestoreShapeSnapshot(std::int16_t key, std::int32_t offset, int kind) {
  if (key == -1 || offset < 0) return 1;
  if (StoredKind(offset) != kind) return 0;
  if (kind == kShapeMesh) return RestoreModelSnapshot(key, offset);
  if (ShapeSnapshotSize(offset) == 0) return 0;
  std::int64_t at = std::int64_t{offset} + kShapeHeaderSize;
  PartRecord part;
  Read(at, &part, sizeof part);
  at += sizeof part;
  std::uint32_t capacity = 0;
  if (SizeScratchBuffers(&capacity) != kScratchPart) return 0;
  // A part with more entries than the scratch buffer holds is refused, and the scratch part is
  // cancelled on each of these failures.
  if (part.entryCount > capacity || SetPartRecord(kScratchPart, &part) != 0) {
    CancelScratchPart();
    return 0;
  }
  for (std::uint32_t i = 0; i < part.entryCount; ++i, at += sizeof(PartEntry)) {
    PartEntry entry;
    if (!Read(at, &entry, sizeof entry) || SetPartEntry(kScratchPart, i, &entry) != 0) {
      CancelScratchPart();
      return 0;
    }
  }
  return ReplacePartEntries(kScratchPart, key) == 0 ? 1 : 0;
}

int GetSnapshotName(std::int32_t offset, char* text) {
  char name[kShapeHeaderSize - 1] = {};
  if (!Read(std::int64_t{offset} + 1, name, sizeof name)) return 0;
  // Ends the text even if the stored bytes have no zero among them.
  name[sizeof name - 1] = '\0';
  std::memcpy(text, name, sizeof name);
  return 1;
}

int SetSnapshotName(std::int32_t offset, const char* text) {
  if (ShapeSnapshotSize(offset) == 0) return 0;
  char name[kShapeHeaderSize - 1] = {};
  // The rest of the buffer is zero and all 9 bytes are written, so nothing of a longer old name
  // remains.
  std::strncpy(name, text, sizeof name - 1);
  return PoolWrite(ShapeSnapshots.pool, name, sizeof name, static_cast<std::uint32_t>(offset) + 1) == 0;
}

int FreeSnapshotStore() {
  PoolFree(&ShapeSnapshots.pool);
  ShapeSnapshots.capacity = 0;
  ShapeSnapshots.used = 0;
  return 1;
}

}  // extern "C"

bool HasGeneratedPart(const ObjectRecord& object) {
  if (object.partIndex < 0) return false;
  const PartRecord* part = GetPartRecord(object.partIndex);
  return part != nullptr && !IsDummyPartRecord(part) && (part->flags & 0x40) != 0;
}

std::int16_t ShapeSnapshotKey(const ObjectRecord& object, int* kind) {
  *kind = HasGeneratedPart(object) ? kShapePart : kShapeMesh;
  return *kind == kShapePart ? object.partIndex : object.dataIndex;
}

int StoreObjectShapeCopy(std::int16_t handle, std::int32_t header, int word, const char* name) {
  const ObjectRecord* object = GetObjectRecordRaw(handle);
  AnimNode node;
  if (object == nullptr || AnimNodeRead(&node, header) == 0) return 0;
  int kind = 0;
  const std::int16_t key = ShapeSnapshotKey(*object, &kind);
  const char* named = name != nullptr ? name : object->name;
  auto offset = static_cast<std::int32_t>(node.Float(word));
  // A negative word means that the node has no copy yet.
  const int stored = offset >= 0 ? ReplaceShapeSnapshot(key, &offset, kind, named)
                                 : AddShapeSnapshot(key, &offset, kind, named);
  // The node is read again because removing the old record may have lowered the other offset in
  // this same node; writing the earlier copy back would undo that.
  if (stored == 0 || AnimNodeRead(&node, header) == 0) return 0;
  node.SetFloat(word, static_cast<float>(offset));
  return AnimNodeWrite(&node, header) != 0 ? 1 : 0;
}
