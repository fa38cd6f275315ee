// The way back from a target metamorphosis: the target before it, the file
// the object's first shape copy is named for, or the object itself saved as
// a new object file in the program's models folder.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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
  int kind = 0;
  const std::int16_t key = ShapeSnapshotKey(*object, &kind);
  std::int32_t second = Offset(head, kSecondCopyWord);
  const int stored = second >= 0 ? ReplaceShapeSnapshot(key, &second, kind, object->name)
                                 : AddShapeSnapshot(key, &second, kind, object->name);
  if (stored == 0) return 0;
  FilePath path;
  if (!SaveAsNewObjectFile(handle, &path)) return 0;
  if (AnimNodeRead(&head, first) == 0) return 0;
  head.SetFloat(kSecondCopyWord, static_cast<float>(second));
  if (AnimNodeWrite(&head, first) == 0) return 0;
  if (firstCopy >= 0) SetSnapshotName(firstCopy, path.name);
  *value = path;
  return 1;
}
