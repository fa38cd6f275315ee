#include "animation/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "images/host_files.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool WriteAll(int descriptor, const char* bytes, std::size_t count) {
  while (count > 0) {
    ssize_t written = ::write(descriptor, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int ScriptFileComplemented(const char* path) {
  if (path == nullptr) return 1;
  const char* dot = std::strrchr(path, '.');
  const char* separator = std::strrchr(path, '\\');
  const char* slash = std::strrchr(path, '/');
  if (slash != nullptr && (separator == nullptr || slash > separator)) separator = slash;
  if (dot == nullptr || (separator != nullptr && dot < separator)) return 1;
  const char* extension = dot + 1;
  if (std::strlen(extension) != 3) return 1;
  return Lower(extension[0]) == 'm' && Lower(extension[1]) == 't' && Lower(extension[2]) == 'n' ? 0 : 1;
}

int SaveScriptFile(const char* path, const char* text, long length) {
  if (path == nullptr || path[0] == '\0' || (text == nullptr && length != 0) || length < 0) return 0;
  std::string target = HostFileName(path);
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
  std::string name = folder + "/.script-XXXXXX";
  std::vector<char> temporary(name.begin(), name.end());
  temporary.push_back('\0');
  int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return 0;
  GiveCreatedFileMode(temporary.data(), target);
  std::string bytes(text, static_cast<std::size_t>(length));
  if (ScriptFileComplemented(path) != 0)
    for (char& c : bytes) c = static_cast<char>(~static_cast<unsigned char>(c));
  bool written = WriteAll(descriptor, bytes.data(), bytes.size()) && ::fsync(descriptor) == 0;
  written = ::close(descriptor) == 0 && written;
  if (!written || std::rename(temporary.data(), target.c_str()) != 0) {
    ::unlink(temporary.data());
    return 0;
  }
  return 1;
}
