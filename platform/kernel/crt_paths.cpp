// _splitpath, _makepath and _fullpath.
#include <platform/crt_paths.h>
#include <platform/paths.h>

#include <cstring>
#include <string_view>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Copies what fits in size - 1 characters and always terminates, so size must be at least 1. An
// empty part gives an empty string, and a null out means the caller does not want that part.
void CopyPart(char* out, std::size_t size, std::string_view part) {
  if (!out) return;
  const std::size_t n = part.size() < size ? part.size() : size - 1;
  if (n > 0) std::memcpy(out, part.data(), n);
  out[n] = '\0';
}

// Appends text to path (of _MAX_PATH bytes), cutting it at the end of the buffer.
void Append(char* path, std::size_t& length, std::string_view text) {
  // length never passes _MAX_PATH - 1, so this cannot wrap below zero; once the buffer is full,
  // room is 0 and further text is dropped.
  const std::size_t room = _MAX_PATH - 1 - length;
  const std::size_t n = text.size() < room ? text.size() : room;
  if (n > 0) std::memcpy(path + length, text.data(), n);
  length += n;
  path[length] = '\0';
}

}  // namespace

extern "C" void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  std::string_view text = path ? path : "";
  std::string_view drivePart;
  if (text.size() >= 2 && text[1] == ':') {
    drivePart = text.substr(0, 2);
    text.remove_prefix(2);
  }
  std::string_view dirPart;
  std::size_t slash = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsSeparator(text[i])) slash = i;
  if (slash != std::string_view::npos) {
    dirPart = text.substr(0, slash + 1);
    text.remove_prefix(slash + 1);
  }
  // The directory is already gone from text, so a dot in a folder name does not count: "a.b\c" has
  // no extension. The last dot wins, so "x.tar.gz" gives "x.tar" and ".gz", and ".rc" is all
  // extension.
  const std::size_t dot = text.rfind('.');
  std::string_view namePart = text, extPart;
  if (dot != std::string_view::npos) {
    namePart = text.substr(0, dot);
    extPart = text.substr(dot);
  }
  CopyPart(drive, _MAX_DRIVE, drivePart);
  CopyPart(dir, _MAX_DIR, dirPart);
  CopyPart(fname, _MAX_FNAME, namePart);
  CopyPart(ext, _MAX_EXT, extPart);
}

extern "C" void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  if (!path) return;
  std::size_t length = 0;
  path[0] = '\0';
  if (drive && *drive) {
    // Only the first letter is taken, so "C" and "C:" both give "C:".
    Append(path, length, std::string_view(drive, 1));
    Append(path, length, ":");
  }
  if (dir && *dir) {
    Append(path, length, dir);
    // dir is not empty here, so length is at least 1 and the index is valid.
    if (!IsSeparator(path[length - 1])) Append(path, length, "\\");
  }
  if (fname) Append(path, length, fname);
  if (ext && *ext) {
    if (*ext != '.') Append(path, length, ".");
    Append(path, length, ext);
  }
}

extern "C" char* _fullpath(char* absolute, const char* relative, std::size_t maxLength) {
  if (!absolute || maxLength == 0) return nullptr;
  // A null or empty name stands for the current directory.
  const char* source = relative && *relative ? relative : ".";
  const DWORD size = maxLength > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(maxLength);
  const DWORD n = GetFullPathNameA(source, size, absolute, nullptr);
  // When the buffer is too small, GetFullPathNameA returns the size it needs rather than 0, so a
  // result of size or more is also a failure.
  if (n == 0 || n >= size) return nullptr;
  return absolute;
}
