/*
 * Decides how each map picture is sampled and keeps the per-object and per-map data derived from
 * link records. PrepareMapImage has to run first: it sets the entry's state and pyramid, which
 * GetMapImageForRender and GetMapImageSize then only read. The remaining functions work on link
 * flags: one pair condenses them into an object's state word, one fills a map's projection matrix,
 * and the last counts the links of meshes.
 */
#include "render/map_images.h"

#include <bit>
#include <cstring>
#include <memory>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/memory_block.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "images/image_buffer.h"
#include "render/cached_pictures.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "geometry/scene_state.h"

namespace {

// The picture's pyramid, built when it has none or an out-of-date one; null
// when the picture cannot have one.
MemoryBlock* PreparePyramid(ImageSource* image) {
  // The block belongs to the picture's own map flags, so every map entry that uses the picture
  // shares one pyramid and holds only a borrowed pointer.
  MapFlags& flags = image->mapFlags;
  if (!flags.GetTextureCache()) flags.SetTextureCache(std::make_unique<MemoryBlock>());
  MemoryBlock* block = flags.GetTextureCache();
  // Bit 2 marks a pyramid as out of date; a filled block without it is reused and no rebuild takes
  // place.
  if (block->HoldsMemory() && !flags.GetBit2()) return block;
  auto* buffer = dynamic_cast<ImageBuffer*>(image);
  if (!buffer || BuildMipPyramid(buffer, block) != 0) {
    // A failed build drops the block, so a later call starts with an empty one instead of finding
    // half-built memory.
    flags.ReleaseTextureCache();
    return nullptr;
  }
  // Cleared only after a successful build, otherwise the old pyramid would be rebuilt on each
  // request.
  flags.SetBit2(0);
  return block;
}

}  // namespace

int PrepareMapImage(MapPicture* map, int* width, int* height) {
  int cachedFlags = 0;
  MemoryBlock* cachedPyramid = nullptr;
  ImageBase* converted = nullptr;
  FindCachedPicture(map->picture, &cachedFlags, &cachedPyramid, &converted);
  ImageSource* image = map->picture.GetImage();
  map->pyramid = nullptr;
  if (!image || image->QueryKind() == kUnsampledPictureKind) {
    map->state = kMapNotSampled;
  } else {
    // This state stands unless a pyramid is obtained below, so a failed build falls back to plain
    // sampling.
    map->state = kMapSampledAsIs;
    if (map->mipMapWanted) {
      map->pyramid = PreparePyramid(image);
      if (map->pyramid)
        map->state = kMapSampledMipMapped;
      else
        map->mipMapWanted = 0;
    }
  }
  // Recorded after the decision, because the flag and the pyramid pointer both depend on the final
  // state.
  AddCachedPicture(map->picture, map->state == kMapSampledMipMapped ? kCachedPyramid : 0, map->pyramid, nullptr);
  *width = *height = 0;
  if (map->state != kMapNotSampled) GetMapImageSize(map, width, height);
  return 0;
}

int GetMapImageForRender(ImageBuffer** image, MipPyramidDescription* pyramid, const MapPicture* map, int* width,
                         int* height) {
  *image = dynamic_cast<ImageBuffer*>(map->picture.GetImage());
  if (map->state != kMapNotSampled) GetMapImageSize(map, width, height);
  // Both tests are needed: the header is read through the pointer, and the state alone does not
  // prove that there is one.
  if (map->state == kMapSampledMipMapped && map->pyramid) {
    CopyMipPyramidHeader(map->pyramid, pyramid);
    pyramid->inUse = 1;
  } else {
    *pyramid = MipPyramidDescription{};
  }
  return 0;
}

int GetMapImageSize(const MapPicture* map, int* width, int* height) {
  ImageSource* image = map->picture.GetImage();
  if (map->state == kMapNotSampled || !image) return 0;
  int size[2] = {0, 0};
  image->GetSize(size);
  *width = size[0];
  *height = size[1];
  return 0;
}

int DestroyMapImage(MapPicture* map) {
  map->picture = ImageHandle();
  // Only the pointer is forgotten; the pyramid's memory stays with the picture's cache.
  map->pyramid = nullptr;
  map->state = 0;
  return 0;
}

void AddLayerFeatureBits(std::uint16_t* features, const LinkRecord* link) {
  if (!link || !link->picture) return;
  const std::uint32_t f = link->flags;
  const std::uint32_t kind = (f >> 8) & 3;
  std::uint16_t bits = 0;
  if (f & 0x3) bits |= 0x1;
  if (f & 0x30) bits |= 0x2;
  if (kind == 3) bits |= 0x4;
  if (kind == 1) bits |= 0x8;
  if (f & (1u << 26)) bits |= 0x10;
  if (f & 0xC0) bits |= 0x20;
  if (kind == 2) bits |= 0x40;
  if (f & (3u << 21)) bits |= 0x80;
  if (f & (3u << 23)) bits |= 0x100;
  if (((f >> 10) & 0xF) == 7) bits |= 0x200;
  *features = static_cast<std::uint16_t>(*features | bits);
}

int UpdateObjectLayerFeatures(std::int16_t handle) {
  ObjectRecord* object = GetObjectRecord(handle);
  if (!object || !ObjectInUse(*object) || ObjectKind(*object) != kKindMesh) return -1;
  const ModelRecord* model = GetModelRecord(object->dataIndex);
  // Starts from zero so that features of links since removed disappear; a mesh without a model
  // record ends with no bits.
  std::uint16_t features = 0;
  for (std::int32_t i = 0; model && i < model->linkCount; ++i) {
    std::uint16_t number = 0;
    if (GetModelLinkIndex(object->dataIndex, i, &number) == 0) AddLayerFeatureBits(&features, GetLinkRecord(number));
  }
  // Replaces just the feature field; the other state bits survive.
  object->state = (object->state & ~kStateSurfaceLinkMask) | (features & kLayerFeatureMask);
  return 0;
}

void BuildMapProjectionMatrix(const CameraRecord& source, LinkRecord* map) {
  const std::uint32_t projection = (map->flags >> 10) & 0xF;
  Matrix4 matrix{};
  matrix.SetIdentity();
  if (projection == 0 || projection == 0xF) {
    Matrix4 moved = source.transform;
    TranslateMatrix(moved.m, -source.position.x, -source.position.y, source.position.z);
    Mat4Multiply(moved.m, source.rotation.m, matrix.m);
    // The floats are stored bit for bit in integer words, so a reader must cast the bits back, not
    // convert the number. Other projection kinds leave both words as they were.
    map->values837to838[0] = std::bit_cast<std::uint32_t>(source.lens);
    map->values837to838[1] = std::bit_cast<std::uint32_t>(source.distance);
  }
  std::memcpy(map->block836, matrix.m, sizeof map->block836);
}

namespace {

// Per-polygon links: the object keeps a link list per polygon.
constexpr std::uint32_t kObjectPolygonLinks = 0x80000;

bool IsLinkedMesh(const ObjectRecord& object) {
  return ObjectInUse(object) && ObjectKind(object) == kKindMesh;
}

// Polygon links are added only when the object has the per-polygon flag. If the model has leading
// links, polygons with link slot 0 are left out: 2 model links and three polygons of 1 link each,
// one of them with slot 0, give 4.
int MeshLinkCount(const ObjectRecord& object) {
  const ModelRecord* model = GetModelRecord(object.dataIndex);
  if (!model) return 0;
  int count = model->linkCount;
  if (!(object.flags & kObjectPolygonLinks)) return count;
  for (std::int32_t p = 0; p < model->polygonCount; ++p) {
    const ModelPolygon* polygon = GetModelPolygon(object.dataIndex, p);
    if (polygon && (model->leadingLinkCount == 0 || polygon->linkSlot != 0)) count += polygon->vectorsPerSide;
  }
  return count;
}

}  // namespace

int CountMeshLayerLinks(int mode) {
  const auto objects = static_cast<std::int32_t>(ObjectTable.count);
  // This happens in every mode, before any early return, so even a call made just for the count
  // changes object flags.
  for (std::int32_t h = 0; h < objects; ++h)
    if (ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h)))
      object->flags &= ~kObjectMarkedForDeletion;
  if (mode == 2) {
    const ObjectRecord* object = GetObjectRecordRaw(CurrentObjectHandle);
    if (!object || !IsLinkedMesh(*object)) return 0;
    // With per-polygon links the polygon's count is the whole answer; the model's links are not
    // added here, unlike in MeshLinkCount.
    if (object->flags & kObjectPolygonLinks) {
      const ModelPolygon* polygon = GetModelPolygon(object->dataIndex, CurrentEditCursor.polygonFirst);
      return polygon ? polygon->vectorsPerSide : 0;
    }
    const ModelRecord* model = GetModelRecord(object->dataIndex);
    return model ? model->linkCount : 0;
  }
  int total = 0;
  for (std::int32_t h = 0; h < objects; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (object && IsLinkedMesh(*object)) total += MeshLinkCount(*object);
  }
  return total;
}
