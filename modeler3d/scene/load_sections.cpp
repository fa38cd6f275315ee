/*
 * Reads the part, light, map and link sections for the scene loaders, writes the light section,
 * and takes a failed load back out of the scene. Parts and lights name their owners by position in
 * the list of loaded objects, so the objects must exist before those sections are read, while
 * links are read ahead of the models. A LoadSnapshot copies the store counts when it is
 * constructed, which has to happen before the load; Restore then cuts the stores back to them.
 */
#include "scene/load_sections.h"

#include "geometry/model_store.h"
#include "scene/link_section.h"
#include "scene/load_support.h"
#include "scene/object_files.h"
#include "scene/object_section.h"
#include "scene/record_io.h"
#include "scene/scene_records.h"

namespace {

constexpr std::int16_t kOldMarker = -1;
constexpr std::uint32_t kOldLightBits = 0x78;

// A position outside the list gives -1; the part or light is still stored, but no object is made
// to point to it.
std::int16_t OwnerAt(const std::vector<std::int16_t>& handles, std::uint16_t position) {
  return position < handles.size() ? handles[position] : std::int16_t{-1};
}

}  // namespace

void LoadSnapshot::Restore(const std::vector<std::int16_t>& loaded) const {
  DiscardLoadedObjects(loaded, lastTop, objects);
  ModelTable.count = models, PolygonTable.count = polygons, EdgeTable.count = edges, VertexTable.count = vertices;
  // Lowering the count is not enough for links, since a dropped link must first give back its use
  // of a picture.
  TruncateLinkPools(links, linkIndexes, normals);
  PartTable.count = parts, PartEntryTable.count = entries;
  LightCount = lights;
}

bool ReadPartSection(ByteStream& stream, const GroupFileHeader& header, int position,
                     const std::vector<std::int16_t>& handles) {
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  if (header.SectionSize(position) == 0) return true;
  const std::uint16_t count = stream.ReadShort();
  for (std::uint16_t i = 0; i < count && stream.GetError() == 0; ++i) {
    const std::int16_t owner = OwnerAt(handles, stream.ReadShort());
    std::uint32_t capacity = 0;
    if (SizeScratchBuffers(&capacity) != kScratchPart) return false;
    const int result = ReadPartSectionFromStream(stream, stream.TellRead(), kScratchPart, owner);
    std::int16_t part = -1;
    // A nonzero result drops the scratch part and ends the section, leaving later parts unread;
    // only -2 makes the load fail.
    if (result != 0) {
      CancelScratchPart();
      return result != -2;
    }
    if (CommitScratchPart(&part) != 0) return false;
    if (owner != -1) GetObjectRecord(owner)->partIndex = part;
  }
  return stream.GetError() == 0;
}

bool ReadLightSection(ByteStream& stream, const GroupFileHeader& header, int position,
                      const std::vector<std::int16_t>& handles) {
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  if (header.SectionSize(position) == 0) return true;
  const std::uint16_t count = stream.ReadShort();
  // Each light takes a 16-bit owner position and its record; a count that cannot fit the section
  // is refused before anything is stored.
  if (std::int64_t{count} * (2 + kLightRecordDiskSize) > header.SectionSize(position) - 2) return false;
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::int16_t owner = OwnerAt(handles, stream.ReadShort());
    LightRecord light{};
    if (ReadLightRecord(stream, &light) != 0) return false;
    // In files with this marker bits 3 to 6 of the flags are dropped: 0x7B becomes 0x03.
    if (header.marker == kOldMarker) light.flags &= ~kOldLightBits;
    std::uint16_t index = 0;
    if (AppendLightRecord(&index, &light) != 0) return false;
    if (owner != -1) GetObjectRecord(owner)->dataIndex = static_cast<std::int16_t>(index);
  }
  return true;
}

int WriteLightsSection(ByteStream& stream, const std::vector<std::int16_t>& walk, std::uint32_t count) {
  // The count goes out before the lights are looked at, so the caller must pass the exact number
  // of lights in the walk.
  int failed = stream.WriteShort(static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < walk.size(); ++i) {
    const ObjectRecord* r = GetObjectRecord(walk[i]);
    if (ObjectKind(*r) != kKindLight) continue;
    LightRecord light{};
    if (GetLightRecordCopy(static_cast<std::uint16_t>(r->dataIndex), &light) != 0) return -1;
    // The owner is its place in the walk, not its handle: in a walk {4, 9, 6} where 9 is the
    // light, 1 is written.
    failed |= AnyFailed({stream.WriteShort(static_cast<std::uint16_t>(i)), WriteLightRecord(stream, &light)});
  }
  return failed != 0 ? 1 : 0;
}

bool ReadLinksAhead(ByteStream& stream, const GroupFileHeader& header, bool withMaps, bool keepScenePictures) {
  std::vector<ImageHandle> pictures;
  const int maps = header.Find(kSectionMaps);
  // Without maps the picture list stays empty, and links that name a map are marked as missing
  // their picture.
  if (withMaps && maps >= 0 && !ReadMapSection(stream, header, maps, keepScenePictures, &pictures)) return false;
  const int at = header.Find(kSectionLinks);
  std::uint32_t missing = 0;
  return at < 0 || ReadLinkSection(stream, header, at, pictures, &missing);
}
