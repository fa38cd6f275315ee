/*
 * Saves the state of objects into journal blocks and brings it back, onto the living object or as
 * a newly made one. The header's saveMask says which pieces an object snapshot has; they carry no
 * tags, so readers must take them in the writer's order: record with world matrix, model, light,
 * camera, part. Models and parts are read into a scratch copy first and moved into the store once
 * complete. Hierarchy, surface links and animation state are payloads of their own, and the
 * hierarchy is restored after the objects it links exist again.
 */
#include "scene/object_snapshots.h"

#include <cstring>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"
#include "geometry/services.h"
#include "geometry/vector_records.h"
#include "images/simple_string.h"
#include "scene/camera_records.h"
#include "scene/generated_parts.h"
#include "scene/light_records.h"

std::uint8_t ModelChangedSwitch = 1;

namespace {

constexpr std::uint32_t kMaskPart = 0x1;
constexpr std::uint32_t kMaskModel = 0x2;
constexpr std::uint32_t kMaskRecord = 0x4;
constexpr std::uint32_t kMaskLight = 0x10;
constexpr std::uint32_t kMaskCamera = 0x20;
// Set by RecreateObjectFromSnapshot and read by RestoreHierarchySnapshot, which has to tell new
// objects from those that stayed.
constexpr std::uint32_t kRecreated = 0x8000;
constexpr std::uint32_t kLinkHoldBit = 0x1;
constexpr std::uint32_t kLinkBit15 = 1u << 15;
constexpr std::uint32_t kLinkBit18 = 1u << 18;
// The order here is the order of the four flag words in the state record.
constexpr std::uint32_t kAnimFlagBits[4] = {0x1, 0x8000000, 0x1000000, 0x2000000};
constexpr std::uint32_t kAnimStateSize = 836;

// Little-endian fields into and out of a byte buffer.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Writes the bytes as they lie in memory, so a block can be read back only with the same struct
// layouts.
template <typename T>
bool WriteRecord(JournalBlock* block, const T& record) {
  return block->Write(&record, sizeof record) >= 0;
}
// A short read counts as failure, even when part of the record has already been filled.
template <typename T>
bool ReadRecord(JournalBlock* block, T* record) {
  return JournalRead(block, record, sizeof *record) == static_cast<int>(sizeof *record);
}

bool InUse(std::int16_t handle) {
  const ObjectRecord* record = GetObjectRecord(handle);
  return record != nullptr && ObjectInUse(*record);
}

// On true the scratch part is left open, and the caller must commit, replace from or cancel it. On
// false there is nothing left to close.
bool ReadPartIntoScratch(JournalBlock* block) {
  PartRecord part{};
  if (!ReadRecord(block, &part)) return false;
  std::uint32_t capacity = 0;
  if (SizeScratchBuffers(&capacity) != kScratchPart) return false;
  // Checked before the first entry is stored, so a snapshot that is too large for the scratch part
  // never writes into it.
  bool ok = part.entryCount <= capacity;
  for (std::uint32_t i = 0; ok && i < part.entryCount; ++i) {
    PartEntry entry{};
    ok = ReadRecord(block, &entry) && SetPartEntry(kScratchPart, i, &entry) == 0;
  }
  ok = ok && SetPartRecord(kScratchPart, &part) == 0;
  if (!ok) CancelScratchPart();
  return ok;
}

// Another in-use object already has the name (letter case aside).
bool NameTaken(const char* name, std::int16_t except) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    if (handle != except && InUse(handle) && CompareNoCase(GetObjectRecord(handle)->name, name) == 0) return true;
  }
  return false;
}

}  // namespace

// The order of the runs (polygons, edges, vertices, normals, link numbers) is the one
// ReadModelSnapshot expects; the counts in the leading record are what separates them.
int WriteModelSnapshot(std::int16_t model, JournalBlock* block) {
  ModelRecord record{};
  if (GetModelRecordRawCopy(&record, model) != 0 || !WriteRecord(block, record)) return -1;
  for (std::int32_t i = 0; i < record.polygonCount; ++i)
    if (!WriteRecord(block, *GetModelPolygon(model, i))) return -1;
  for (std::int32_t i = 0; i < record.edgeCount; ++i)
    if (!WriteRecord(block, *GetModelEdge(model, i))) return -1;
  for (std::int32_t i = 0; i < record.vertexCount; ++i)
    if (!WriteRecord(block, *GetModelVertex(model, i))) return -1;
  for (std::int32_t i = 0; i < record.vectorRecordCount; ++i)
    if (!WriteRecord(block, *GetModelNormal(model, i))) return -1;
  // Just the numbers of the link records are kept. Their contents stay in the link store, where
  // WriteSurfaceLinkSnapshot puts a hold on the records in use.
  for (std::int32_t i = 0; i < record.linkCount; ++i) {
    std::uint16_t number = 0xFFFF;
    GetModelLinkIndex(model, i, &number);
    if (!WriteRecord(block, number)) return -1;
  }
  return 0;
}

// On 0 the scratch model is left open for ReplaceModelGeometry or CommitScratchModel to take over;
// after a failed read it has been ended here.
int ReadModelSnapshot(JournalBlock* block) {
  std::uint16_t vertices = 0, edges = 0, polygons = 0;
  if (BeginScratchModel(&vertices, &edges, &polygons) != kScratchIndex) return -1;
  ModelRecord record{};
  // The counts come from the block, so these are held against the scratch model's capacities
  // before the loops run on them.
  bool ok = ReadRecord(block, &record) && record.vertexCount <= vertices && record.edgeCount <= edges &&
            record.polygonCount <= polygons;
  if (ok) *GetModelRecord(kScratchIndex) = record;
  for (std::int32_t i = 0; ok && i < record.polygonCount; ++i) {
    ModelPolygon polygon{};
    ok = ReadRecord(block, &polygon) && SetModelPolygon(kScratchIndex, i, &polygon) == 0;
  }
  for (std::int32_t i = 0; ok && i < record.edgeCount; ++i) {
    ModelEdge edge{};
    ok = ReadRecord(block, &edge) && SetModelEdge(kScratchIndex, i, &edge) == 0;
  }
  for (std::int32_t i = 0; ok && i < record.vertexCount; ++i) {
    ModelVertex vertex{};
    ok = ReadRecord(block, &vertex) && SetModelVertex(kScratchIndex, i, &vertex) == 0;
  }
  for (std::int32_t i = 0; ok && i < record.vectorRecordCount; ++i) {
    ModelNormal normal{};
    ok = ReadRecord(block, &normal) && SetModelNormal(kScratchIndex, i, &normal) == 0;
  }
  for (std::int32_t i = 0; ok && i < record.linkCount; ++i) {
    std::uint16_t number = 0;
    ok = ReadRecord(block, &number) && SetModelLinkIndex(kScratchIndex, i, &number) == 0;
  }
  if (!ok) EndScratchModel();
  return ok ? 0 : -1;
}

int ObjectSnapshots::WriteObjectSnapshot(const UndoEntryHeader& header, JournalBlock* block) {
  const std::int16_t h = header.handle;
  // A free handle writes nothing, not even the header, and still counts as success.
  if (!InUse(h)) return 0;
  const ObjectRecord record = *GetObjectRecord(h);
  const std::uint32_t mask = header.saveMask;
  // The header goes in with an empty payload; the pieces chosen by the mask are appended after it.
  if (JournalWrite(&header, block, nullptr, 0) != 0) return -1;
  if ((mask & kMaskRecord) != 0) {
    Matrix4 ancestors{}, world{};
    GetObjectWorldMatrix(h, 0, &ancestors);
    record.transform.MultiplyInto(world, ancestors);
    if (!WriteRecord(block, record) || !WriteRecord(block, world)) return -1;
  }
  // The same dataIndex is a model, light or camera number depending on the object's kind, so the
  // mask must fit the kind.
  if ((mask & kMaskModel) != 0 && WriteModelSnapshot(record.dataIndex, block) != 0) return -1;
  if ((mask & kMaskLight) != 0) {
    LightRecord light{};
    if (GetLightRecordCopy(static_cast<std::uint16_t>(record.dataIndex), &light) != 0 || !WriteRecord(block, light))
      return -1;
  }
  if ((mask & kMaskCamera) != 0) {
    CameraRecord camera{};
    if (GetCameraRecordCopy(static_cast<std::uint16_t>(record.dataIndex), &camera) != 0 || !WriteRecord(block, camera))
      return -1;
  }
  if ((mask & kMaskPart) != 0) {
    PartRecord part{};
    if (GetPartRecordCopy(record.partIndex, &part) != 0 || !WriteRecord(block, part)) return -1;
    for (std::uint32_t i = 0; i < part.entryCount; ++i)
      if (!WriteRecord(block, *GetPartEntry(record.partIndex, i))) return -1;
  }
  return 0;
}

int ObjectSnapshots::RestoreObjectSnapshot(const UndoEntryHeader& header, JournalBlock* block, JournalBlock* redo) {
  const std::int16_t h = header.handle;
  if (!InUse(h)) return -1;
  // A copy from before any change: its indexes and links are carried over, and its values are what
  // the animation changes are measured against.
  const ObjectRecord present = *GetObjectRecord(h);
  const std::uint32_t mask = header.saveMask;
  CurrentObjectHandle = CurrentObjectHandleCopy = h;
  ReloadActiveCamera();
  // Must come before the first change, since it saves the present state under the same mask. A
  // null redo means that none is kept.
  if (redo != nullptr && WriteObjectSnapshot(header, redo) != 0) return -1;

  if ((mask & kMaskRecord) != 0) {
    ObjectRecord record{};
    Matrix4 world{};
    // The world matrix is not used here, but it has to be read to bring the block to the next
    // piece.
    if (!ReadRecord(block, &record) || !ReadRecord(block, &world)) return -1;
    // The object keeps its present places in the stores, because the saved data is copied into the
    // records it owns now. Its links stay too; they are the business of RestoreHierarchySnapshot.
    record.dataIndex = present.dataIndex;
    record.partIndex = present.partIndex;
    record.backLink = present.backLink;
    record.nextSibling = present.nextSibling;
    record.firstChild = present.firstChild;
    // In animation mode the differences are reported before the record is overwritten. A colour
    // value saved as 200 over a present 50 is recorded as +150; the conversion to double comes
    // before the subtraction, so a drop comes out negative.
    if (AnimationModeFlag != 0) {
      for (int c = 0; c < 4; ++c) {
        const double change[1] = {double(record.color[c]) - double(present.color[c])};
        if (change[0] != 0) Services().AnimRecordChange(42 + c, h, change);
      }
      const double level[1] = {double(record.surfaceLevel) - double(present.surfaceLevel)};
      const double spread[1] = {double(record.surfaceSpread) - double(present.surfaceSpread)};
      // Surface values count as changed only beyond a millionth, whereas the colours above are
      // compared exactly.
      if (level[0] > 1e-6 || level[0] < -1e-6) Services().AnimRecordChange(46, h, level);
      if (spread[0] > 1e-6 || spread[0] < -1e-6) Services().AnimRecordChange(47, h, spread);
    }
    if (SetObjectRecord(h, &record) != 0) return -1;
  } else {
    GetObjectRecord(h)->flags &= ~kObjectSurfaceBitsMask;
  }
  if ((mask & kMaskModel) != 0) {
    if (present.dataIndex < 0 || ReadModelSnapshot(block) != 0) return -1;
    if (ReplaceModelGeometry(kScratchIndex, present.dataIndex) != 0) return -1;
    // Runs after SetObjectRecord, so it also overrides the pivot of a record restored in the same
    // call.
    GetObjectRecord(h)->pivot = {0, 0, 0};
  }
  if ((mask & kMaskLight) != 0) {
    LightRecord light{};
    if (present.dataIndex < 0 || !ReadRecord(block, &light) ||
        SetLightRecord(static_cast<std::uint16_t>(present.dataIndex), &light) != 0)
      return -1;
  }
  if ((mask & kMaskCamera) != 0) {
    CameraRecord camera{};
    if (!ReadRecord(block, &camera) || SetCameraRecord(static_cast<std::uint16_t>(present.dataIndex), &camera) != 0)
      return -1;
  }
  if ((mask & kMaskPart) != 0) {
    if (present.partIndex < 0 || !ReadPartIntoScratch(block)) return -1;
    if (ReplacePartEntries(kScratchPart, present.partIndex) != 0) {
      // ReadPartIntoScratch left the scratch part open, so a refused replacement has to close it.
      CancelScratchPart();
      return -1;
    }
  }
  return 0;
}

// The block must already stand past the header, and the snapshot must have been saved with
// kMaskRecord, because record and matrix are read whatever the mask says. Returns the new object's
// handle, or -1.
int ObjectSnapshots::RecreateObjectFromSnapshot(const UndoEntryHeader& header, JournalBlock* block) {
  const std::uint32_t mask = header.saveMask;
  ObjectRecord record{};
  Matrix4 world{};
  if (!ReadRecord(block, &record) || !ReadRecord(block, &world)) return -1;
  record.flags &= ~kObjectSelected;
  const std::uint32_t kind = ObjectKind(record);
  // The old handle is taken again when it is free, so that other saved data naming it, such as the
  // hierarchy entries, still finds this object. Otherwise the store picks one.
  const bool wantedFree = header.handle >= 0 && !InUse(header.handle);

  std::int16_t handle = -1;
  std::int16_t dataIndex = -1;
  if ((mask & kMaskModel) != 0) {
    if (ReadModelSnapshot(block) != 0) return -1;
    handle = wantedFree ? header.handle : -1;
    // Makes the model and its object together; the handle goes in as the wish and comes back as
    // the one given.
    if (CommitScratchModel(&dataIndex, &handle, wantedFree ? 1 : 0) != 0 || handle < 0) return -1;
    // The new model's link entries use their records again (a freed record
    // stays held while a snapshot names it; the surface-link states put it back in use).
    const ModelRecord* model = GetModelRecordRaw(dataIndex);
    if (model->linkCount > 0)
      ChangeLinkUses(static_cast<std::uint32_t>(model->firstLinkEntry), static_cast<std::uint32_t>(model->linkCount), +1);
  } else {
    handle = CreateObject(kCreateKeepCounter | kCreateNoAnimation, -1, wantedFree ? header.handle : -1);
    if (handle < 0) return -1;
    if ((mask & kMaskLight) != 0) {
      LightRecord light{};
      std::uint16_t index = 0;
      // The light goes into a new record, so its index can differ from the one in the snapshot.
      if (!ReadRecord(block, &light) || AppendLightRecord(&index, &light) != 0) return -1;
      dataIndex = static_cast<std::int16_t>(index);
    }
  }
  if ((mask & kMaskCamera) != 0) {
    CameraRecord camera{};
    if (!ReadRecord(block, &camera)) return -1;
  }
  std::int16_t part = -1;
  if ((mask & kMaskPart) != 0) {
    if (!ReadPartIntoScratch(block) || CommitScratchPart(&part) != 0) return -1;
    // The saved owner is the handle from the time of the snapshot, which need not be the one the
    // object has now.
    GetPartRecord(part)->owner = handle;
  }

  const ObjectRecord* created = GetObjectRecord(handle);
  record.dataIndex = kind == kKindGroup && (mask & kMaskModel) == 0 ? -1 : dataIndex;
  record.partIndex = part;
  // The links made on creation are kept, since those in the snapshot may name objects that have
  // gone or moved. The hierarchy restore sets the final ones.
  record.backLink = created->backLink;
  record.nextSibling = created->nextSibling;
  record.firstChild = created->firstChild;
  record.flags |= kRecreated | kObjectInUse;
  // When another object has taken the name in the meantime, this one keeps the name it got on
  // creation.
  if (NameTaken(record.name, handle)) std::memcpy(record.name, created->name, sizeof record.name);
  if (SetObjectRecord(handle, &record) != 0) return -1;
  return handle;
}

int ObjectSnapshots::WriteHierarchySnapshot(const UndoEntryHeader& header, JournalBlock* block) {
  std::vector<std::uint8_t> payload;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* record = GetObjectRecord(static_cast<std::int16_t>(h));
    // Each entry takes 12 bytes: first child at 0, back link at 2, next sibling at 4, the handle
    // at 6 and the mark for a free slot at 8. RestoreHierarchySnapshot reads by these offsets.
    Put16(payload, static_cast<std::uint16_t>(record->firstChild));
    Put16(payload, static_cast<std::uint16_t>(record->backLink));
    Put16(payload, static_cast<std::uint16_t>(record->nextSibling));
    Put16(payload, static_cast<std::uint16_t>(h));
    Put32(payload, ObjectInUse(*record) ? 0u : 0xFFFFFFFFu);
  }
  return JournalWrite(&header, block, payload.data(), static_cast<std::uint32_t>(payload.size()));
}

// Deleted objects must have been re-created before this runs, because entries whose handle is not
// in use are passed over.
int ObjectSnapshots::RestoreHierarchySnapshot(JournalBlock* block) {
  std::uint8_t entry[12];
  // Reads until an entry comes up short, so the entries must be the last thing in the block.
  while (JournalRead(block, entry, sizeof entry) == static_cast<int>(sizeof entry)) {
    const auto handle = static_cast<std::int16_t>(Get16(entry + 6));
    // A nonzero mark means that the slot was free when the snapshot was written, so its links say
    // nothing.
    if (Get32(entry + 8) != 0 || !InUse(handle)) continue;
    ObjectRecord* record = GetObjectRecord(handle);
    record->firstChild = static_cast<std::int16_t>(Get16(entry));
    record->backLink = static_cast<std::int16_t>(Get16(entry + 2));
    record->nextSibling = static_cast<std::int16_t>(Get16(entry + 4));
  }
  // Children that stayed keep their place in the world under a re-created parent.
  for (std::uint32_t p = 0; p < ObjectTable.count; ++p) {
    const auto parent = static_cast<std::int16_t>(p);
    if (!InUse(parent) || (GetObjectRecord(parent)->flags & kRecreated) == 0) continue;
    bool computed = false;
    Matrix4 inverse{};
    for (std::int16_t c = GetObjectRecord(parent)->firstChild; c != -1; c = GetObjectRecord(c)->nextSibling) {
      if (!InUse(c) || (GetObjectRecord(c)->flags & kRecreated) != 0) continue;
      // The inverse is the same for all children of this parent, so it is worked out once, and
      // only if a child that stayed turns up.
      if (!computed) {
        Matrix4 w{};
        w.SetIdentity();
        // Ancestors that stayed are left out, so the product holds just the transforms that
        // re-creation has put above the child.
        for (std::int16_t a = GetParentHandle(parent); a != -1; a = GetParentHandle(a))
          if ((GetObjectRecord(a)->flags & kRecreated) != 0) w.Concatenate(GetObjectRecord(a)->transform);
        Matrix4 m{};
        GetObjectRecord(parent)->transform.MultiplyInto(m, w);
        m.GetInverse(inverse);
        computed = true;
      }
      // If the re-created parent shifts by 5 along x, a child that stood at 12 gets 7, and 7 + 5
      // puts it back at 12.
      GetObjectRecord(c)->transform.Concatenate(inverse);
    }
  }
  return 0;
}

int ObjectSnapshots::WriteSurfaceLinkSnapshot(const UndoEntryHeader& header, JournalBlock* block) {
  std::vector<std::uint8_t> payload;
  // Only one step exists: the holds of the step it replaces are given up, so
  // freed records become reusable again.
  for (std::int32_t i = 0; LinkRecord* link = GetLinkRecord(i); ++i) link->hold &= ~kLinkHoldBit;
  for (std::int32_t i = 0; LinkRecord* link = GetLinkRecord(i); ++i) {
    if ((link->flags & kLinkInUse) == 0) continue;
    link->hold |= kLinkHoldBit;
    // Bit 6 on the image goes with the hold on the record; RestoreSurfaceLinkStates clears both
    // when it puts the record back in use.
    if (ImageSource* image = ImageHandle(link->picture).GetImage()) image->mapFlags.SetBit6(1);
    // With bit 15 and the shared flag set and a byte of 5, this packs to 1 + 4 + 40 = 45; the
    // restore gets the 5 back as 45 >> 3.
    std::uint32_t packed = ((link->flags & kLinkBit15) != 0 ? 1u : 0u) | ((link->flags & kLinkBit18) != 0 ? 2u : 0u) |
                           ((link->flags & kLinkSharedFlag) != 0 ? 4u : 0u) |
                           (std::uint32_t{link->bytes828to830[0]} << 3);
    Put32(payload, static_cast<std::uint32_t>(i));
    Put32(payload, packed);
  }
  return JournalWrite(&header, block, payload.data(), static_cast<std::uint32_t>(payload.size()));
}

int ObjectSnapshots::RestoreSurfaceLinkStates(std::uint32_t size, JournalBlock* block) {
  std::uint8_t entry[8];
  // The size bounds the loop, so other data may follow in the block. A size of 20 reads two
  // entries and leaves the last 4 bytes alone.
  for (std::uint32_t read = 0; read + sizeof entry <= size; read += sizeof entry) {
    if (JournalRead(block, entry, sizeof entry) != static_cast<int>(sizeof entry)) return -1;
    LinkRecord* link = GetLinkRecord(static_cast<std::int32_t>(Get32(entry)));
    if (link == nullptr) return -1;
    const std::uint32_t packed = Get32(entry + 4);
    // The record was freed after the snapshot. The hold has kept it from being reused, so marking
    // it in use is enough to bring it back.
    if ((link->flags & kLinkInUse) == 0) {
      link->flags |= kLinkInUse;
      link->hold &= ~kLinkHoldBit;
      if (ImageSource* image = ImageHandle(link->picture).GetImage()) image->mapFlags.SetBit6(0);
    }
    // Cleared first, so that a flag set since the snapshot goes away as well.
    link->flags &= ~(kLinkBit15 | kLinkBit18 | kLinkSharedFlag);
    if ((packed & 1) != 0) link->flags |= kLinkBit15;
    if ((packed & 2) != 0) link->flags |= kLinkBit18;
    if ((packed & 4) != 0) link->flags |= kLinkSharedFlag;
    link->bytes828to830[0] = static_cast<std::uint8_t>(packed >> 3);
  }
  return 0;
}

// The state record: animation indexes and flag bits of the object; the
// animation engine's own tables and keyframes are not kept here.
int ObjectSnapshots::WriteAnimationState(const UndoEntryHeader& header, JournalBlock* block) {
  const ObjectRecord* record = GetObjectRecord(header.handle);
  std::vector<std::uint8_t> state;
  Put32(state, static_cast<std::uint32_t>(record->animFirst));
  Put16(state, static_cast<std::uint16_t>(record->animIndexB));
  Put16(state, static_cast<std::uint16_t>(record->animIndexA));
  for (const std::uint32_t bit : kAnimFlagBits) Put32(state, (record->flags & bit) != 0 ? 1u : 0u);
  // The fields above fill 24 bytes; the rest is zeros up to the fixed size, which the restore
  // demands in full.
  state.resize(kAnimStateSize, 0);
  return JournalWrite(&header, block, state.data(), kAnimStateSize);
}

int ObjectSnapshots::RestoreAnimationState(const UndoEntryHeader& header, JournalBlock* block, JournalBlock* redo) {
  // Saved before the rebuild below can touch the object, so that redo gets the state from before
  // this call.
  if (WriteAnimationState(header, redo) != 0) return -1;
  // The rebuild comes before the saved indexes and flags are stored, so those are what stands in
  // the end.
  Services().AnimRebuildObject(header.handle, 0);
  std::vector<std::uint8_t> state(kAnimStateSize);
  if (JournalRead(block, state.data(), kAnimStateSize) != static_cast<int>(kAnimStateSize)) return -1;
  ObjectRecord* record = GetObjectRecord(header.handle);
  record->animFirst = static_cast<std::int32_t>(Get32(state.data()));
  record->animIndexB = static_cast<std::int16_t>(Get16(state.data() + 4));
  record->animIndexA = static_cast<std::int16_t>(Get16(state.data() + 6));
  for (int i = 0; i < 4; ++i) {
    record->flags &= ~kAnimFlagBits[i];
    // The flag words start at 8, after one 4-byte and two 2-byte fields, so the third is read at
    // 16.
    if (Get32(state.data() + 8 + 4 * i) != 0) record->flags |= kAnimFlagBits[i];
  }
  // The cursor is not part of the saved state, so it starts over at 0.
  record->animCursor = 0;
  // Called once indexes and flags are back, so the update works from the restored values.
  Services().AnimUpdateObjectTree(header.handle, 0);
  // A generated part's mesh follows its control points as they now are.
  if (record->partIndex >= 0) RegeneratePartMesh(record->partIndex);
  return 0;
}
