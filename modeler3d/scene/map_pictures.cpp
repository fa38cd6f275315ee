/*
 * Turns a map record into a registered picture held by an ImageHandle. LoadMapPicture first swaps
 * in a path remembered in PictureRelocationList, then loops: it makes the picture in memory or
 * loads its file, and on failure asks the user for another path and tries again. Answers and
 * refusals go back into the list, which outlives the call, so one answer serves later records with
 * the same stored path. On success the record's switches are put on the picture before the handle
 * is given out.
 */
#include "scene/map_pictures.h"

#include <cstring>
#include <memory>

#include "geometry/services.h"
#include "images/image_buffer.h"
#include "images/view_messages.h"
#include "scene/scene_records.h"

std::forward_list<PictureRelocation> PictureRelocationList;
std::uint32_t ProNoticePending = 1;
std::uint8_t PictureLoadOptions = 0;

namespace {

// A picture sequence and an empty picture name no file to look for.
constexpr std::uint32_t kMapNoFileLookup = kMapSequence | kMapEmptyPicture;
// Put into the record's value before the user is asked; nothing here sets it back, so it stays
// even when the next path loads.
constexpr float kScaleMissing = -1.0f;
constexpr int kPlaceholderSize = 16;
// Files of this variant and older kept other meanings in the empty-picture bit.
constexpr int kOldestSwitchVariant = 2;

// Directory and name are compared with strcmp, so paths that differ in letter case alone count as
// different and get entries of their own.
bool SamePath(const FilePath& a, const FilePath& b) {
  return a.drive == b.drive && std::strcmp(a.directory, b.directory) == 0 && std::strcmp(a.name, b.name) == 0 &&
         a.Extension() == b.Extension();
}

// The pointer stays valid while other entries are added, since a forward_list does not move its
// nodes; FreePictureRelocations ends it.
PictureRelocation* FindRelocation(const FilePath& stored) {
  for (PictureRelocation& r : PictureRelocationList)
    if (SamePath(r.stored, stored)) return &r;
  return nullptr;
}

// Keeps one entry for a stored path: a second answer overwrites the first, and a refusal after a
// wrong answer turns the same entry into a skip.
void Remember(const FilePath& stored, const FilePath& replacement, std::uint32_t skip) {
  PictureRelocation* entry = FindRelocation(stored);
  if (entry == nullptr) {
    PictureRelocationList.push_front({stored, replacement, skip});
    return;
  }
  entry->replacement = replacement, entry->skip = skip;
}

bool Load(const FilePath& path, ImageHandle* out) {
  char name[512];
  if (path.GetFullPath(name, sizeof name) == nullptr) return false;
  ImageHandle found;
  if (Services().FindOrLoadPicture(name, &found) != 0 || found.GetImage() == nullptr) return false;
  *out = found;
  return true;
}

// An empty picture, or the 16 by 16 stand-in of a picture sequence while the
// animation engine plays sequences itself; null when the file is to be read.
std::unique_ptr<ImageSource> MadePicture(const MapRecord& record) {
  if ((record.flags & kMapEmptyPicture) != 0) return std::make_unique<ImageBuffer>();
  if ((record.flags & kMapSequence) == 0 || Services().PictureSequencesOn() == 0) return nullptr;
  ImageDesc desc;
  desc.width = desc.height = kPlaceholderSize;
  desc.format = PixelFormat(pixel_code::kRgb24);
  return std::make_unique<ImageBuffer>(desc);
}

bool Register(std::unique_ptr<ImageSource> picture, ImageHandle* out) {
  ImageRegistry* registry = Services().PictureRegistry();
  if (registry == nullptr) return false;
  registry->FindOrAdd(picture.release(), out);
  return true;
}

// The record's switches onto the loaded picture, unless its file's own are
// kept; its background bit names the scene's background instead.
void ApplySwitches(const MapRecord& record, ImageSource* picture) {
  MapFlags& f = picture->mapFlags;
  if ((record.type & kMapKeepFileSwitches) == 0) {
    f.SetBit3((record.flags & kMapEmptyPicture) != 0 ? 1 : 0);
    // With flags 0x2A (bits 1, 3 and 5) and variant 3, bits 1, 3 and 5 of the picture are set;
    // with variant 2 just bit 3 is, and bits 1 and 5 keep the picture's own values.
    const bool oldEmptyBit = (record.flags & kMapEmptyPicture) != 0 && SceneReadFormat.variant <= kOldestSwitchVariant;
    if (!oldEmptyBit) {
      f.SetBit5(static_cast<int>((record.flags >> 5) & 1));
      f.SetBit1(static_cast<int>((record.flags >> 1) & 1));
    }
  }
  f.SetBit0(static_cast<int>(record.flags & 1));
}

// A registered picture whose file name is the path as the current folder names it.
bool FindRelocated(const FilePath& path, ImageHandle* out) {
  ImageRegistry* registry = Services().PictureRegistry();
  char relative[512];
  if (registry == nullptr || path.GetRelativePath(relative, sizeof relative) == nullptr) return false;
  ImageHandle h;
  for (ImageSource* image = registry->GetFirst(&h); image != nullptr; image = registry->GetNext(&h)) {
    const char* file = image->GetFileName();
    if (file == nullptr) continue;
    const char* slash = std::strrchr(file, '\\');
    // The registered name is cut after its last backslash, so a relative path that still holds a
    // backslash matches nothing: the file has to lie directly in the current folder.
    if (std::strcmp(slash != nullptr ? slash + 1 : file, relative) == 0) {
      *out = h;
      return true;
    }
  }
  return false;
}

}  // namespace

void FreePictureRelocations() { PictureRelocationList.clear(); }

// Type and valueA are translated before the registry is looked at, so the record changes even when
// no picture can be replaced. valueA 1, 2 and 3 become 0, 1 and 2; the lower bound keeps 0 from
// wrapping to 65535.
void AdoptRelocatedPicture(const ImageHandle& picture, const char* name, MapRecord* record) {
  switch (record->type) {
    case 14: record->type = 1; break;
    case 21: record->type = 5; break;
    case 22: record->type = 2; break;
    case 41: record->type = 3; break;
    default: break;
  }
  if (record->valueA >= 1 && record->valueA <= 3) record->valueA = static_cast<std::uint16_t>(record->valueA - 1);
  ImageRegistry* registry = Services().PictureRegistry();
  ImageSource* old = picture.GetImage();
  if (registry == nullptr || old == nullptr) return;
  auto fresh = std::make_unique<ImageBuffer>(name);
  int width = 0, height = 0;
  double aspect = 1.0;
  PixelFormat format;
  fresh->ReadHeader(&width, &height, &aspect, &format);
  const MapFlags& was = old->mapFlags;
  MapFlags& now = fresh->mapFlags;
  now.SetBit0(was.GetBit0()), now.SetBit1(was.GetBit1()), now.SetBit2(was.GetBit2()), now.SetBit3(was.GetBit3());
  now.SetBit4(was.GetBit4()), now.SetBit5(was.GetBit5()), now.SetBit6(was.GetBit6());
  now.SetUseCount(was.GetUseCount());
  registry->ReplaceImage(fresh.release(), picture);
}

int LoadMapPicture(MapRecord* record, ImageHandle* out, int, int* readFlag) {
  if (readFlag != nullptr) *readFlag = 0;
  *out = ImageHandle();
  if (record->path.Extension() == "pro") {
    if (ProNoticePending != 0) Services().AskUser(kViewMessageProceduralRemoved);
    ProNoticePending = 0;
    return 1;
  }
  // The loop overwrites record->path with the user's answers, while the list is keyed by the path
  // the record came with.
  const FilePath stored = record->path;
  const std::uint32_t flagsBefore = record->flags;
  if ((record->flags & kMapNoFileLookup) == 0) {
    if (const PictureRelocation* r = FindRelocation(stored)) {
      if (r->skip != 0) return 1;
      record->path = r->replacement;
    }
  }
  for (int first = 1;; first = 0) {
    ImageHandle loaded;
    bool ok = false;
    if (std::unique_ptr<ImageSource> made = MadePicture(*record)) {
      ok = Register(std::move(made), &loaded);
    } else if (Load(record->path, &loaded)) {
      ok = true;
      if (readFlag != nullptr && (record->flags & kMapNoPixels) == 0) *readFlag = 1;
    }
    if (ok) {
      ApplySwitches(*record, loaded.GetImage());
      if ((record->flags & kMapBackground) != 0) Services().SetBackgroundPicture(loaded);
      if ((flagsBefore & kMapSequence) == 0 && (record->flags & kMapSequence) != 0)
        Services().AddRotoscopeSource(loaded);
      *out = loaded;
      return 1;
    }
    // Options 0x04 return 1 with an empty handle, 0x84 return 0, and 0x80 alone still asks the
    // user.
    if ((PictureLoadOptions & kPictureLoadNoAsking) != 0)
      return (PictureLoadOptions & kPictureLoadMissingFails) != 0 && first != 0 ? 0 : 1;
    record->value = kScaleMissing;
    if (Services().AskForMapPicture(&record->path, first) == 0) break;
    // Remembered before the new path has been tried; if that fails too, the next round asks again
    // and updates the same entry.
    if (!SamePath(record->path, stored)) Remember(stored, record->path, 0);
    if (ImageHandle relocated; FindRelocated(record->path, &relocated)) {
      char name[512];
      if (record->path.GetFullPath(name, sizeof name) != nullptr) {
        AdoptRelocatedPicture(relocated, name, record);
        *out = relocated;
        return 1;
      }
    }
  }
  Remember(stored, stored, 1);
  return 1;
}
