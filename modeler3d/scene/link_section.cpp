/*
 * Saves and loads the map pictures and link records of scene files and keeps the numbering that
 * ties them together. On saving, the links are numbered first, the pictures are collected from the
 * numbered links, and then the sections are written, because a link record names its picture, its
 * object and another link by position in those lists. On loading, the maps come before the links
 * so that picture positions can be resolved. Loaded links go to the end of LinkRecordTable and
 * keep walk positions as object references until RemapLinkObjectReferences puts handles in their
 * place.
 */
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

// Decides whether a link holds a use of its picture; TruncateLinkPools tests the same bit, so the
// two values must agree.
constexpr std::uint32_t kLinkPictureMissing = 1u << 25;
constexpr std::uint16_t kNone = 0xFFFF;
// Bits 4 and 5 of a map: the scene's background and environment picture.
constexpr std::uint32_t kMapScenePictureBits = 0x30;

// The table is sized to the store at this moment; a link added later lies outside it and counts as
// not saved.
LinkNumbers EmptyNumbers() {
  LinkNumbers n;
  n.fileNumber.assign(LinkRecordTable.count, -1);
  return n;
}

void Number(LinkNumbers& n, std::uint16_t link) {
  // A link keeps the number of its first use, and numbers past the store are ignored. Links 7, 3,
  // 7 give saved {7, 3}, with file number 0 for link 7 and 1 for link 3.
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
      // An index that cannot be read is left out and does not fail the numbering.
      if (GetModelLinkIndex(model, i, &link) == 0) Number(n, link);
    }
  }
  return n;
}

LinkNumbers NumberLinksInUse() {
  LinkNumbers n = EmptyNumbers();
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i)
    if ((GetLinkRecord(static_cast<std::int32_t>(i))->flags & kLinkInUse) != 0)
      Number(n, static_cast<std::uint16_t>(i));
  return n;
}

int CollectMapPictures(const LinkNumbers& links, std::vector<ImageHandle::Entry*>* pictures) {
  for (const std::int16_t link : links.saved) {
    ImageHandle::Entry* picture = GetLinkRecord(link)->picture;
    // Links may share a picture, so duplicates are passed over before the limit is tested: only a
    // 252nd distinct picture is too many. On -1 the pictures gathered so far stay in the list.
    if (picture == nullptr || std::find(pictures->begin(), pictures->end(), picture) != pictures->end()) continue;
    const ImageSource* image = ImageHandle(picture).GetImage();
    if (image == nullptr || image->GetFileName() == nullptr || pictures->size() == kMaxMapPictures) return -1;
    pictures->push_back(picture);
  }
  return 0;
}

void FillMapRecordFromPicture(ImageSource* picture, MapRecord* record, std::int32_t* value) {
  *record = MapRecord{};
  // The picture must have a file name, which CollectMapPictures has checked. The path is set
  // before the type is asked for, since the type comes from its extension.
  record->path.Set(picture->GetFileName());
  const std::int32_t format = record->path.GetTypeFromExtension();
  record->type = format == 2 ? 22 : format == 3 ? 41 : format == 5 ? 21 : 14;
  record->valueA = 1;
  record->value = 1.0f;
  const MapFlags& f = picture->mapFlags;
  const bool background = BackgroundPictureHandle.GetImage() == picture;
  // Bit 4 comes from the comparison with the background picture, not from the picture's own bit 4,
  // which ReadLinkSection sets for pictures in use by links. A background picture with bits 0 and
  // 3 set gives 1 + 8 + 16 = 25.
  const int bits = f.GetBit0() | f.GetBit1() << 1 | f.GetBit3() << 3 | (background ? 1 : 0) << 4 | f.GetBit5() << 5;
  record->flags = static_cast<std::uint32_t>(bits);
  *value = 0;
}

int WriteMapSection(ByteStream& stream, const std::vector<ImageHandle::Entry*>& pictures) {
  int failed = stream.WriteShort(static_cast<std::uint16_t>(pictures.size()));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    MapRecord record{};
    std::int32_t value = 0;
    FillMapRecordFromPicture(ImageHandle(pictures[i]).GetImage(), &record, &value);
    // Set after the fill, which resets the whole record.
    record.number = static_cast<std::uint16_t>(i);
    failed |= WriteMapRecord(stream, &record, static_cast<std::uint16_t>(i), 0);
  }
  return failed != 0 ? -4 : 0;
}

int WriteLinkSection(ByteStream& stream, const LinkNumbers& links, const std::vector<ImageHandle::Entry*>& pictures,
                     const std::vector<std::int16_t>& walk) {
  int failed = stream.WriteShort(static_cast<std::uint16_t>(links.saved.size()));
  for (const std::int16_t link : links.saved) {
    // The changes below go to a copy, so the links in the store keep their own numbers and
    // handles.
    LinkRecord record = *GetLinkRecord(link);
    // Names another link. With saved links {7, 3} a value of 3 is written as 1; a link that is not
    // saved becomes 0xFFFF.
    const std::int32_t other = links(record.value827);
    record.value827 = other < 0 ? kNone : static_cast<std::uint16_t>(other);
    record.values816to819[0] = ObjectPosition(record.values816to819[0], walk);
    ImageHandle::Entry* const picture = record.picture;
    const auto at = std::find(pictures.begin(), pictures.end(), picture);
    const auto map = at == pictures.end() ? std::int16_t{-1} : static_cast<std::int16_t>(at - pictures.begin());
    failed |= WriteLinkRecord(stream, &record, map);
  }
  return failed != 0 ? -4 : 0;
}

bool ReadMapSection(ByteStream& stream, const GroupFileHeader& header, int position, bool keepScenePictures,
                    std::vector<ImageHandle>* pictures) {
  if (stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return false;
  if (header.SectionSize(position) == 0) return true;
  // ReadMapRecord takes no version argument, so the format has to be in place before the first
  // record.
  SceneReadFormat.version = header.version, SceneReadFormat.variant = header.variant;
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
    // An empty handle is stored too when a picture may be missing, because links find their
    // picture by its position here.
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
  // Taken before the reservation, so it is the number of the first new link.
  const std::uint32_t base = LinkRecordTable.count;
  if (count > 0 && ReserveLinkRecordPool(count) != 0) return false;
  for (std::uint16_t i = 0; i < count; ++i) {
    LinkRecord record{};
    std::int16_t map = -1;
    if (ReadLinkRecord(stream, &record, &map) != 0) return false;
    // The bit from the file tells of an earlier load; it is worked out again here.
    record.flags &= ~kLinkPictureMissing;
    if (map >= 0 && static_cast<std::size_t>(map) < pictures.size())
      record.picture = pictures[static_cast<std::size_t>(map)].GetEntry();
    ImageSource* image = ImageHandle(record.picture).GetImage();
    // A map number outside the list leaves the picture empty and so counts as missing. A link with
    // map -1 and an object does not: it simply has no picture.
    if (record.values816to819[0] == kNone || (map != -1 && image == nullptr)) {
      record.flags |= kLinkPictureMissing;
      ++*missing;
    }
    // A marked link may still point to a picture but takes no use of it, and TruncateLinkPools
    // gives none back for it.
    if (image != nullptr && (record.flags & kLinkPictureMissing) == 0) {
      image->mapFlags.SetUseCount(static_cast<std::uint16_t>(image->mapFlags.GetUseCount() + 1));
      image->mapFlags.SetBit4(1);
    }
    // File numbers start at 0, so with 40 links already in the store number 3 becomes 43.
    if (record.value827 != kNone) record.value827 = static_cast<std::uint16_t>(record.value827 + base);
    if (SetLinkRecord(&record, static_cast<std::int32_t>(base + i)) != 0) return false;
  }
  return true;
}

// Run this once for the loaded links, with first as the link count before the load: a second run
// would take handles for positions. With handles {12, 15}, position 1 becomes 15. Links before the
// failing one are already changed when -1 is returned.
int RemapLinkObjectReferences(std::uint32_t first, const std::vector<std::int16_t>& handles) {
  for (std::uint32_t i = first; i < LinkRecordTable.count; ++i) {
    std::uint16_t& object = GetLinkRecord(static_cast<std::int32_t>(i))->values816to819[0];
    if (object == kNone) continue;
    if (object >= handles.size() || handles[object] < 0) return -1;
    object = static_cast<std::uint16_t>(handles[object]);
  }
  return 0;
}
