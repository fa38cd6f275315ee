#include "scene/map_pictures.h"

#include <cstring>

#include "geometry/services.h"

std::forward_list<PictureRelocation> PictureRelocationList;
std::uint32_t ProNoticePending = 1;
std::uint8_t PictureLoadOptions = 0;

namespace {

// Flag bits 1 and 3 of a map: a picture sequence and an empty picture, which
// name no file to look for.
constexpr std::uint32_t kMapNoFileLookup = (1u << 1) | (1u << 3);
constexpr float kScaleMissing = -1.0f;

bool SamePath(const FilePath& a, const FilePath& b) {
  return a.drive == b.drive && std::strcmp(a.directory, b.directory) == 0 && std::strcmp(a.name, b.name) == 0 &&
         a.Extension() == b.Extension();
}

PictureRelocation* FindRelocation(const FilePath& stored) {
  for (PictureRelocation& r : PictureRelocationList)
    if (SamePath(r.stored, stored)) return &r;
  return nullptr;
}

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

}  // namespace

void FreePictureRelocations() { PictureRelocationList.clear(); }

int LoadMapPicture(MapRecord* record, ImageHandle* out, int, int* readFlag) {
  if (readFlag != nullptr) *readFlag = 0;
  *out = ImageHandle();
  if (record->path.Extension() == "pro") {
    if (ProNoticePending != 0) Services().AskUser(kNoticeProPicture);
    ProNoticePending = 0;
    return 1;
  }
  const FilePath stored = record->path;
  if ((record->flags & kMapNoFileLookup) == 0) {
    if (const PictureRelocation* r = FindRelocation(stored)) {
      if (r->skip != 0) return 1;
      record->path = r->replacement;
    }
  }
  for (int first = 1;; first = 0) {
    if (Load(record->path, out)) {
      if (readFlag != nullptr) *readFlag = 1;
      return 1;
    }
    if ((PictureLoadOptions & kPictureLoadNoAsking) != 0)
      return (PictureLoadOptions & kPictureLoadMissingFails) != 0 && first != 0 ? 0 : 1;
    record->value = kScaleMissing;
    if (Services().AskForMapPicture(&record->path, first) == 0) break;
    if (!SamePath(record->path, stored)) Remember(stored, record->path, 0);
  }
  Remember(stored, stored, 1);
  return 1;
}
