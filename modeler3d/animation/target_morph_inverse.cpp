// Object files of target metamorphoses: the way back from a target (the
// target before it, the file the object's first shape copy is named for, or
// the object saved as a new file of the program's models folder), and the
// shape an edit left pending. Files are written in the program's models
// folder only, whatever folder a target path read from a project names.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "animation/anim_state.h"
#include "animation/effect_blocks.h"
#include "animation/node_store.h"
#include "animation/recording.h"
#include "animation/script_names.h"
#include "animation/shape_snapshots.h"
#include "geometry/object_store.h"
#include "images/host_files.h"
#include "scene/object_files.h"

namespace {

constexpr std::uint32_t kOptionObjectFiles = 0x4;
constexpr int kFirstCopyWord = 7;
constexpr int kSecondCopyWord = 8;
constexpr char kObjectFolder[] = "models\\";
constexpr char kObjectName[] = "UNTITLED";
constexpr char kObjectExtension[] = "obf";
constexpr int kNumberedNames = 999;

std::int32_t Offset(const AnimNode& head, int word) { return static_cast<std::int32_t>(head.Float(word)); }

// Creates the file exclusively, so that no existing file, whoever's it is,
// is taken; false when it exists or cannot be made.
bool Reserve(const FilePath& path, std::string* host) {
  errno = 0;
  char full[400];
  if (path.GetFullPath(full, sizeof full) == nullptr) return false;
  *host = HostFileName(full);
  if (host->empty()) return false;
  const int descriptor = ::open(host->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  ::close(descriptor);
  return true;
}

// The object saved under the first free name of the models folder, which is
// resolved against the program's folder alone: no drive or folder of a
// target path read from a project takes part.
bool SaveAsNewObjectFile(std::int16_t handle, FilePath* path) {
  *path = FilePath{};
  path->SetDirectory(kObjectFolder);
  std::snprintf(path->extension, sizeof path->extension, "%s", kObjectExtension);
  std::string host;
  for (int n = 0; n <= kNumberedNames; ++n) {
    if (n == 0) {
      std::snprintf(path->name, sizeof path->name, "%s", kObjectName);
    } else {
      MakeNumberedName(path->name, kObjectName, n, 3);
    }
    if (!Reserve(*path, &host)) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (SaveObjectFile(*path, handle) != 0) return true;
    ::unlink(host.c_str());
    return false;
  }
  return false;
}

// The folder of a path as the host resolves it, links and ".." taken out.
std::filesystem::path HostFolder(const FilePath& path) {
  char full[400];
  if (path.GetDirectoryPath(full, sizeof full) == nullptr) return {};
  const std::string host = HostFileName(full);
  std::error_code error;
  std::filesystem::path folder = host.empty() ? std::filesystem::path() : std::filesystem::weakly_canonical(host, error);
  return error ? std::filesystem::path() : folder;
}

// Whether the path names a file directly in the program's models folder.
bool InObjectFolder(const FilePath& path) {
  if (path.name[0] == '\0' || std::strpbrk(path.name, "\\/:") != nullptr) return false;
  FilePath models{};
  models.SetDirectory(kObjectFolder);
  const std::filesystem::path folder = HostFolder(models);
  return !folder.empty() && HostFolder(path) == folder;
}

// The node of the first target metamorphosis of the interval after header; 0 for none.
std::int32_t TargetInInterval(std::int32_t header) {
  const AnimNode* node = AnimNodeAt(header);
  for (std::int32_t i = node != nullptr ? node->next : 0; i != 0;) {
    node = AnimNodeAt(i);
    if (node == nullptr || node->IsHeader()) return 0;
    if (node->type == kEffectTextureMorph) return i;
    i = node->next;
  }
  return 0;
}

}  // namespace

extern "C" int AnimTargetMorphInverse(std::int16_t handle, std::int32_t next, FilePath* value, std::int32_t* size) {
  const ObjectRecord* object = GetObjectRecordRaw(handle);
  if (object == nullptr || object->animFirst == 0) return 0;
  const std::int32_t first = object->animFirst;
  AnimNode head;
  if (AnimNodeRead(&head, first) == 0) return 0;
  FilePath copy = *value;
  const std::int32_t firstCopy = Offset(head, kFirstCopyWord);
  char copyName[kShapeHeaderSize] = {};
  if (firstCopy >= 0) GetSnapshotName(firstCopy, copyName);
  std::snprintf(copy.name, sizeof copy.name, "%s", copyName);

  bool found = false;
  for (std::int32_t i = first; i != 0 && i != next;) {
    const AnimNode* node = AnimNodeAt(i);
    if (node == nullptr) return 0;
    if (node->type == kEffectTextureMorph) {
      EffectBlock block;
      if (ReadEffectBlock(&i, &block, 0) == 0 || (node = AnimNodeAt(i)) == nullptr) return 0;
      std::memcpy(value, block.bytes, sizeof *value);
      found = true;
    }
    i = node->next;
  }
  *size = static_cast<std::int32_t>(sizeof(FilePath));
  if (found) return 1;
  if (copy.name[0] != '\0') {
    *value = copy;
    return 1;
  }
  if ((ProgramOptionFlags & kOptionObjectFiles) == 0) return 0;

  // The present model becomes the second copy, and the object its own file.
  if (StoreObjectShapeCopy(handle, first, kSecondCopyWord, nullptr) == 0) return 0;
  FilePath path;
  if (!SaveAsNewObjectFile(handle, &path)) return 0;
  if (firstCopy >= 0) SetSnapshotName(firstCopy, path.name);
  *value = path;
  return 1;
}

extern "C" int AnimCapturePendingGeometry(std::int16_t handle) {
  ObjectRecord* object = GetObjectRecordRaw(handle);
  if (object == nullptr || (object->flags & kObjectAnimState24) == 0) return 1;
  if (object->animCursor == 0 && Animation.currentFrame != 1) return 0;
  if (Animation.currentFrame == 1) {
    if (object->animFirst == 0 || StoreObjectShapeCopy(handle, object->animFirst, kFirstCopyWord, nullptr) == 0) {
      return 0;
    }
  } else {
    std::int32_t target = TargetInInterval(object->animCursor);
    if (target == 0) return 1;
    EffectBlock block;
    if (ReadEffectBlock(&target, &block, 0) == 0) return 0;
    FilePath path;
    std::memcpy(&path, block.bytes, sizeof path);
    // The target's own file, and only where the program keeps object files.
    if (!InObjectFolder(path) || SaveObjectFile(path, handle) == 0) return 0;
  }
  GetObjectRecordRaw(handle)->flags &= ~kObjectAnimState24;
  return 1;
}

extern "C" int AnimCaptureAllPendingGeometry() {
  int result = 1;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (object != nullptr && ObjectInUse(*object) && AnimCapturePendingGeometry(static_cast<std::int16_t>(h)) == 0) {
      result = 0;
    }
  }
  return result;
}
