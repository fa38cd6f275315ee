#include "scene/link_section.h"

#include <algorithm>

#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "images/image_buffer.h"
#include "scene/link_file_records.h"
#include "scene/map_pictures.h"
#include "scene/map_records.h"
#include "scene/record_io.h"
#include "scene/scene_records.h"

namespace {

constexpr std::uint32_t kLinkPictureMissing = 1u << 25;
constexpr std::uint16_t kNone = 0xFFFF;
// Bits 4 and 5 of a map: the scene's background and environment picture.
constexpr std::uint32_t kMapScenePictureBits = 0x30;

LinkNumbers EmptyNumbers() {
  LinkNumbers n;
  n.fileNumber.assign(LinkRecordTable.count, -1);
  return n;
}

void Number(LinkNumbers& n, std::uint16_t link) {
  if (link >= n.fileNumber.size() || n.fileNumber[link] != -1) return;
  n.fileNumber[link] = static_cast<std::int32_t>(n.saved.size());
  n.saved.push_back(static_cast<std::int16_t>(link));
}

// The walk position of the object a link names; -1 for none, object 0 or an
// object outside the walk.
std::uint16_t ObjectPosition(std::uint16_t handle, const std::vector<std::int16_t>& walk) {
  if (handle == 0 || handle == kNone) return kNone;
  const auto at = std::find(walk.begin(), walk.end(), static_cast<std::int16_t>(handle));
  return at == walk.end() ? kNone : static_cast<std::uint16_t>(at - walk.begin());
}

}  // namespace

LinkNumbers NumberLinksByFirstUse(std::span<const std::int16_t> models) {
  LinkNumbers n = EmptyNumbers();
  for (const std::int16_t model : models) {
    const std::int16_t count = GetModelRecord(model)->linkCount;
    for (std::int32_t i = 0; i < count; ++i) {
      std::uint16_t link = 0;
      if (GetModelLinkIndex(model, i, &link) == 0) Number(n, link);
    }
  }
  return n;
}

LinkNumbers NumberLinksInUse() {
  LinkNumbers n = EmptyNumbers();
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i)
    if ((GetLinkRecord(static_cast<std::int32_t>(i))->flags & kLinkInUse) != 0) Number(n, static_cast<std::uint16_t>(i));
  return n;
}

int WriteLinkSection(ByteStream& stream, const LinkNumbers& links, const std::vector<std::int16_t>& walk) {
  for (const std::int16_t link : links.saved)
    if (GetLinkRecord(link)->picture != nullptr) return -1;
  int failed = stream.WriteShort(static_cast<std::uint16_t>(links.saved.size()));
  for (const std::int16_t link : links.saved) {
    LinkRecord record = *GetLinkRecord(link);
    const std::int32_t other = links(record.value827);
    record.value827 = other < 0 ? kNone : static_cast<std::uint16_t>(other);
    record.values816to819[0] = ObjectPosition(record.values816to819[0], walk);
    failed |= WriteLinkRecord(stream, &record, -1);
  }
  return failed != 0 ? -4 : 0;
}

bool ReadMapSection(ByteStream& stream, const GroupFileHeader& header, int position, bool keepScenePictures,
                    std::vector<ImageHandle>* pictures) {
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  if (header.SectionSize(position) == 0) return true;
  const std::uint16_t count = stream.ReadShort();
  // A map record takes at least its three lengths and a short block.
  if (std::int64_t{count} * (6 + 2 + kMapBlockShort) > header.SectionSize(position) - 2) return false;
  bool ok = true;
  for (std::uint16_t i = 0; i < count && ok; ++i) {
    MapRecord record{};
    std::uint8_t extra = 0;
    ImageHandle picture;
    ok = ReadMapRecord(stream, &record, &extra) == 0;
    if (keepScenePictures) record.flags &= ~kMapScenePictureBits;
    ok = ok && LoadMapPicture(&record, &picture, extra, nullptr) != 0;
    pictures->push_back(picture);
  }
  FreePictureRelocations();
  return ok;
}

bool ReadLinkSection(ByteStream& stream, const GroupFileHeader& header, int position,
                     const std::vector<ImageHandle>& pictures, std::uint32_t* missing) {
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  if (header.SectionSize(position) == 0) return true;
  SceneReadFormat.version = header.version, SceneReadFormat.variant = header.variant;
  const std::uint16_t count = stream.ReadShort();
  const std::int64_t recordSize = SceneReadFormat.version >= 9 ? kLinkRecordDiskSize : kLinkRecordV8DiskSize;
  if (std::int64_t{count} * recordSize > header.SectionSize(position) - 2) return false;
  const std::uint32_t base = LinkRecordTable.count;
  if (count > 0 && ReserveLinkRecordPool(count) != 0) return false;
  for (std::uint16_t i = 0; i < count; ++i) {
    LinkRecord record{};
    std::int16_t map = -1;
    if (ReadLinkRecord(stream, &record, &map) != 0) return false;
    record.flags &= ~kLinkPictureMissing;
    if (map >= 0 && static_cast<std::size_t>(map) < pictures.size()) record.picture = pictures[static_cast<std::size_t>(map)].GetEntry();
    ImageSource* image = ImageHandle(record.picture).GetImage();
    if (record.values816to819[0] == kNone || (map != -1 && image == nullptr)) {
      record.flags |= kLinkPictureMissing;
      ++*missing;
    }
    if (image != nullptr && (record.flags & kLinkPictureMissing) == 0) {
      image->mapFlags.SetUseCount(static_cast<std::uint16_t>(image->mapFlags.GetUseCount() + 1));
      image->mapFlags.SetBit4(1);
    }
    if (record.value827 != kNone) record.value827 = static_cast<std::uint16_t>(record.value827 + base);
    if (SetLinkRecord(&record, static_cast<std::int32_t>(base + i)) != 0) return false;
  }
  return true;
}

int RemapLinkObjectReferences(std::uint32_t first, const std::vector<std::int16_t>& handles) {
  for (std::uint32_t i = first; i < LinkRecordTable.count; ++i) {
    std::uint16_t& object = GetLinkRecord(static_cast<std::int32_t>(i))->values816to819[0];
    if (object == kNone) continue;
    if (object >= handles.size() || handles[object] < 0) return -1;
    object = static_cast<std::uint16_t>(handles[object]);
  }
  return 0;
}
