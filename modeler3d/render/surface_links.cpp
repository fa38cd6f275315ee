/*
 * Detaches map links from meshes and keeps the use counts of their pictures in step. Removal has
 * two stages: the layer's triples are first overwritten with a deleted marker on each polygon
 * corner, then the vector pool and the link lists are compacted. ProcessSurfaceLinks chooses maps
 * by kind within the current object's subtree, while RemoveLinksOfPicture goes through the meshes
 * of the whole object table. Both rebuild the surface bits in an object's state from the links
 * that stay. Compaction needs the offset table, which has to be begun before models are entered
 * and ended afterwards.
 */
#include "render/surface_links.h"

#include <cstring>
#include <vector>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "geometry/vector_records.h"
#include "render/link_compaction.h"
#include "render/map_images.h"
#include "scene/current_object.h"

namespace {

constexpr std::uint32_t kMapInUse = 0x20000;
constexpr std::uint32_t kMapGroup = 0x8000;
constexpr std::uint32_t kMapGroupScope = 0x8000000;
constexpr std::uint32_t kMapObjectLevel = 0x40000;
constexpr int kUndoSurfaceLinks = 48;
constexpr std::uint32_t kMapMarked = 0x2000000;

// Mode 2 of AdjustPictureMapUse reads this without clearing it; it changes only through
// RememberMapPicture.
ImageHandle::Entry* Remembered = nullptr;

// Raises the image's own counter directly, but lowers it through ReleaseLinkPicture. A handle that
// gives no image is left alone.
void ChangeUse(ImageHandle::Entry* picture, int change) {
  ImageSource* image = ImageHandle(picture).GetImage();
  if (!image) return;
  const std::uint16_t count = image->mapFlags.GetUseCount();
  if (change > 0)
    image->mapFlags.SetUseCount(static_cast<std::uint16_t>(count + 1));
  else
    ReleaseLinkPicture(picture);
}

// A map is chosen as soon as one requested test fits. The kind sits in bits 8 and 9 of the flags,
// so 0x200 gives kind 2, and either bit of kRemoveMirrorMaps is enough to ask for kinds 2 and 3.
bool Selected(const LinkRecord& map, int options) {
  const std::uint32_t kind = (map.flags >> 8) & 3;
  return ((options & kRemovePictureMaps) && (map.flags & 3)) || ((options & kRemoveKindOneMaps) && kind == 1) ||
         ((options & kRemoveMirrorMaps) && (kind == 2 || kind == 3));
}

// Marks the triples of the layer at the link's place in every polygon that
// carries it deleted, and takes the map's polygon flag off those polygons;
// answers how many of them had a first entry other than 0.
int RemoveFromPolygons(std::int16_t model, std::uint16_t link, int options) {
  const ModelRecord* record = GetModelRecord(model);
  if (!record) return 0;
  int counted = 0;
  // Index of the polygon's first edge within the model. Edges lie polygon after polygon, so it
  // must advance by the side count even for polygons that don't carry the link.
  std::int32_t edge = 0;
  for (int p = 0; p < record->polygonCount; ++p) {
    ModelPolygon* polygon = GetModelPolygon(model, p);
    if (!polygon) break;
    const int sides = polygon->sideCount;
    // The layer's place within the polygon. The same offset finds the link from linkSlot and the
    // corner's triple from vectorIndex, and the first match is taken.
    int position = -1;
    for (int k = 0; k < polygon->vectorsPerSide && position < 0; ++k) {
      std::uint16_t entry = 0;
      if (GetModelLinkIndex(model, polygon->linkSlot + k, &entry) == 0 && entry == link) position = k;
    }
    if (position >= 0) {
      for (int k = 0; k < sides; ++k) {
        const ModelEdge* e = GetModelEdge(model, edge + k);
        ModelNormal* triple = e ? GetModelNormal(model, e->vectorIndex + position) : nullptr;
        if (!triple) continue;
        const std::uint32_t deleted = kDeletedTriple;
        // The marker goes in as raw bits over x. The triple keeps its place until
        // RemoveDeletedMapTriples runs, so the vector indexes used in this loop stay valid.
        std::memcpy(&triple->x, &deleted, sizeof deleted);
      }
      if (polygon->linkSlot != 0) ++counted;
      if (options & kRemovePictureMaps) polygon->flags &= ~0x4u;
      if (options & kRemoveKindOneMaps) polygon->flags &= ~0x8u;
      if (options & kRemoveMirrorMaps) polygon->flags &= ~0x10u;
    }
    edge += sides;
  }
  return counted;
}

// A number without a record counts as unmarked.
bool Marked(std::uint16_t number) {
  const LinkRecord* record = GetLinkRecord(number);
  return record && (record->flags & kMapMarked);
}

// Marks the layers of marked links deleted on every corner and takes their
// map kind's polygon flag away; answers the summary of the unmarked links.
std::uint16_t RemoveMarkedLayers(std::int16_t model) {
  const ModelRecord* record = GetModelRecord(model);
  if (!record) return 0;
  std::uint16_t summary = 0;
  for (int position = 0; position < record->linkCount; ++position) {
    LinkRecord map{};
    // Only links that stay add to the summary, so the caller can replace the object's surface bits
    // with it outright.
    if (GetLinkRecordCopy(&map, GetLinkIndex(record->firstLinkEntry + position)) == 0 && !(map.flags & kMapMarked))
      AddLayerFeatureBits(&summary, &map);
  }
  std::int32_t edge = 0;
  for (int p = 0; p < record->polygonCount; ++p) {
    ModelPolygon* polygon = GetModelPolygon(model, p);
    if (!polygon) break;
    for (int layer = 0; layer < polygon->vectorsPerSide; ++layer) {
      const std::uint16_t number = GetLinkIndex(record->firstLinkEntry + polygon->linkSlot + layer);
      if (!Marked(number)) continue;
      for (int k = 0; k < polygon->sideCount; ++k) {
        const ModelEdge* e = GetModelEdge(model, edge + k);
        ModelNormal* triple = e ? GetModelNormal(model, e->vectorIndex + layer) : nullptr;
        if (!triple) continue;
        const std::uint32_t deleted = kDeletedTriple;
        std::memcpy(&triple->x, &deleted, sizeof deleted);
      }
      // Marked has already shown that this record exists, so the pointer needs no test.
      const std::uint32_t kind = (GetLinkRecord(number)->flags >> 8) & 3;
      if (kind == 1) polygon->flags &= ~0x8u;
      if (kind > 1) polygon->flags &= ~0x10u;
    }
    edge += polygon->sideCount;
  }
  return summary;
}

}  // namespace

int RemoveLinksOfPicture(ImageHandle::Entry* picture, int mode) {
  // The table is begun before anything is marked, so a failure here leaves links and models as
  // they were. Later exits have to end it again.
  if (BeginModelOffsetTable() != 0) return kOffsetTableUnavailable;
  std::vector<std::uint16_t> marked;
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) {
    LinkRecord* record = GetLinkRecord(static_cast<std::int32_t>(i));
    if (mode != 1) {
      // Old marks are wiped first, so only links in use that show this picture are chosen. Mode 1
      // skips this and relies on the caller's marks.
      record->flags &= ~kMapMarked;
      if ((record->flags & kMapInUse) && record->picture == picture) record->flags |= kMapMarked;
    }
    if (record->flags & kMapMarked) marked.push_back(static_cast<std::uint16_t>(i));
  }
  if (mode != 1 && marked.empty()) {
    EndModelOffsetTable();
    return 0;
  }
  // One entry per model, since several objects can share one and its triples and offset are to be
  // handled once.
  std::vector<bool> entered(ModelTable.count, false);
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (!object || !ObjectInUse(*object) || ObjectKind(*object) != kKindMesh) continue;
    const auto model = static_cast<std::size_t>(object->dataIndex);
    const ModelRecord* record = GetModelRecord(object->dataIndex);
    if (!record || record->linkCount <= 0 || model >= entered.size()) continue;
    // A model shown by several objects loses its layers once.
    if (!entered[model]) {
      entered[model] = true;
      AddModelOffset(object->dataIndex);
      object->state = (object->state & ~kStateSurfaceLinkMask) | RemoveMarkedLayers(object->dataIndex);
    } else {
      // The shared model's layers are already marked deleted, but this object has its own state.
      // The summary can still be worked out because the link lists are not compacted until after
      // the loop.
      std::uint16_t summary = 0;
      for (int position = 0; position < record->linkCount; ++position) {
        LinkRecord map{};
        if (GetLinkRecordCopy(&map, GetLinkIndex(record->firstLinkEntry + position)) == 0 &&
            !(map.flags & kMapMarked))
          AddLayerFeatureBits(&summary, &map);
      }
      object->state = (object->state & ~kStateSurfaceLinkMask) | summary;
    }
  }
  RemoveDeletedMapTriples(0, 0);
  SortModelOffsets();
  CompactVectorRecordPool();
  EndModelOffsetTable();
  CompactModelLinkLists(1);
  // The marks are tested throughout the object loop, so they are cleared only now, together with
  // the in-use bit. Outside mode 1 each removed link gives back one use of its picture; in mode 1
  // the picture counts are not touched here.
  for (const std::uint16_t number : marked) {
    LinkRecord record{};
    GetLinkRecordCopy(&record, number);
    if (mode != 1) AdjustPictureMapUse(record.picture, 3);
    record.flags &= ~(kMapMarked | kMapInUse);
    SetLinkRecord(&record, number);
  }
  ClearDanglingLinkPartners(0, 0);
  Services().RecordUndo(kUndoSurfaceLinks, 0, {});
  return 0;
}

ImageHandle::Entry* RememberMapPicture(ImageHandle::Entry* picture) { return Remembered = picture; }

ImageHandle::Entry* GetRememberedMapPicture() { return Remembered; }

int AdjustPictureMapUse(ImageHandle::Entry* picture, int mode) {
  switch (mode) {
    case 1:
      ChangeUse(picture, 1);
      break;
    case 2:
      ChangeUse(Remembered, -1);
      ChangeUse(picture, 1);
      break;
    case 3:
      ChangeUse(picture, -1);
      break;
    default:
      break;
  }
  return 0;
}

void ProcessSurfaceLinks(int options, int recordUndo) {
  // Only the current object's subtree gives up its maps: the objects beside
  // it keep theirs, as each object of a selection takes its own new ones.
  std::vector<std::int16_t> subtree;
  while (NextObjectAsCurrent() != 0) subtree.push_back(CurrentObjectHandle);
  for (const std::int16_t handle : subtree) {
    ObjectRecord* object = GetObjectRecordRaw(handle);
    if (!object || !ObjectInUse(*object) || ObjectKind(*object) != kKindMesh) continue;
    const std::int16_t model = object->dataIndex;
    const ModelRecord* record = GetModelRecord(model);
    if (!record || record->linkCount <= 0) continue;
    std::uint16_t summary = 0;
    for (int position = 0; position < record->linkCount; ++position) {
      std::uint16_t number = 0;
      LinkRecord map{};
      // 0xFFFF is an entry emptied earlier. When a second object shows the same model, its removed
      // maps are skipped here, so their counts drop once.
      if (GetModelLinkIndex(model, position, &number) != 0 || number == 0xFFFF || GetLinkRecordCopy(&map, number) != 0)
        continue;
      if (!Selected(map, options)) {
        AddLayerFeatureBits(&summary, &map);
        continue;
      }
      const int counted = RemoveFromPolygons(model, number, options);
      // With useCount 5 and 3 counted polygons, 5 - 1 - 3 leaves 1 and the map becomes an
      // object-level one. A negative result is held at 0, as the count is unsigned.
      const int links = map.useCount - 1 - counted;
      map.useCount = static_cast<std::uint16_t>(links > 0 ? links : 0);
      // A map without uses gives back its picture and frees its record.
      if (map.useCount == 0) {
        AdjustPictureMapUse(map.picture, 3);
        map.flags &= ~kMapInUse;
      } else if (map.useCount == 1) {
        map.flags = (map.flags & ~(kMapGroup | kMapGroupScope)) | kMapObjectLevel;
      }
      // map is a copy, so the changes take effect only when written back. The list entry is
      // emptied rather than taken out, which keeps the later positions of this loop and the
      // polygons' linkSlot values right until the lists are compacted.
      SetLinkRecord(&map, number);
      const std::uint16_t removed = 0xFFFF;
      SetModelLinkIndex(model, position, &removed);
    }
    object->state = (object->state & ~kStateSurfaceLinkMask) | summary;
  }
  if (BeginModelOffsetTable() == 0) {
    // Each model once, however many objects show it.
    std::vector<bool> entered(ModelTable.count, false);
    // Models outside the subtree are entered too, because they keep their vector records in the
    // same pool that is about to be compacted.
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
      if (!object || !ObjectInUse(*object) || ObjectKind(*object) != kKindMesh) continue;
      const auto model = static_cast<std::size_t>(object->dataIndex);
      const ModelRecord* record = GetModelRecord(object->dataIndex);
      if (!record || record->vectorRecordCount <= 0 || model >= entered.size() || entered[model]) continue;
      entered[model] = true;
      AddModelOffset(object->dataIndex);
    }
    RemoveDeletedMapTriples(0, 0);
    SortModelOffsets();
    CompactVectorRecordPool();
    EndModelOffsetTable();
    CompactModelLinkLists(0);
    ClearDanglingLinkPartners(0, 0);
  }
  if (recordUndo) Services().RecordUndo(kUndoSurfaceLinks, 0, {});
}
