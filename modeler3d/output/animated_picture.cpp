/*
 * Decides from the extension, ignoring case, whether a path names a movie. An AVI name is accepted
 * without looking at the disk, while a TGA name is split into base and number and needs that file
 * and its successor to exist.
 */
#include "output/animated_picture.h"

#include <platform/core.h>

#include <cstring>
#include <string>

#include "animation/script_names.h"
#include "images/file_path.h"

namespace {

constexpr int kFilesInARow = 2;

}  // namespace

bool IsAnimatedPictureFile(const char* path) {
  if (!path) return false;
  const char* dot = std::strrchr(path, '.');
  if (!dot) return false;
  if (lstrcmpiA(dot + 1, "AVI") == 0) return true;
  if (lstrcmpiA(dot + 1, "TGA") != 0) return false;
  FilePath file{};
  if (!file.Set(path)) return false;
  char name[sizeof file.name] = {};
  // Copies one byte less than the field, so the zeroed last byte ends the text even when the name
  // fills it.
  std::memcpy(name, file.name, sizeof name - 1);
  char base[sizeof file.name] = {};
  int number = 1;
  int digits = 0;
  SplitNumberedName(name, base, &number, &digits);
  for (int i = 0; i < kFilesInARow; ++i) {
    FilePath member = file;
    char numbered[16] = {};
    MakeNumberedName(numbered, base, number + i, digits);
    std::memset(member.name, 0, sizeof member.name);
    std::strncpy(member.name, numbered, sizeof member.name - 1);
    if (!member.Exists()) return false;
  }
  return true;
}

bool IsAnimatedPictureFile(const FilePath& path) {
  char relative[400];
  // A path that yields no relative form counts as no movie.
  if (!path.GetRelativePath(relative, sizeof relative)) return false;
  return IsAnimatedPictureFile(relative);
}
