// Finding a media file whose stored path no longer leads to it.
#include <platform/files.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "loader/flburst.h"
#include "spload/load_state.h"

namespace {

struct Extensions {
  LONG kind;
  const char* extension;
};

// The order of the rows is the order of the search: for kind 11 a "bmp" beside the show is taken
// before a "jpg" of the same stem. A kind with no row here gets no try with another extension.
constexpr Extensions kExtensions[] = {
    {11, "bmp"}, {11, "dib"}, {11, "gif"}, {11, "tif"}, {11, "pcx"}, {11, "tga"}, {11, "jpg"},
    {26, "wav"}, {26, "snd"}, {26, "iff"}, {14, "act"}, {22, "mov"}, {22, "avi"},
};

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

bool CanOpen(const std::string& path) {
  if (path.empty()) return false;
  const HFILE file = _lopen(path.c_str(), OF_READ);
  if (file == HFILE_ERROR) return false;
  _lclose(file);
  return true;
}

std::string FileName(const std::string& path) {
  // The reverse iterator's base lies just behind the last separator, so "C:\pics\a.bmp" gives
  // "a.bmp", and a path with no separator comes back whole.
  const auto at = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  return std::string(at.base(), path.end());
}

std::string Directory(const std::string& path) {
  const auto at = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  return at == path.rend() ? std::string() : std::string(path.begin(), at.base());
}

std::string Join(std::string directory, const std::string& name) {
  if (!directory.empty() && !IsSeparator(directory.back())) directory += '\\';
  return directory + name;
}

// The part of the path after its second-last separator.
std::string LastTwo(const std::string& path) {
  // "C:\show\pics\a.bmp" gives "pics\a.bmp". A path with fewer than two separators comes back
  // whole.
  size_t seen = 0;
  for (size_t i = path.size(); i-- > 0;) {
    if (IsSeparator(path[i]) && ++seen == 2) return path.substr(i + 1);
  }
  return path;
}

std::string Stem(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The 8.3 form: eight characters without trailing blanks, "." and three of the extension.
std::string ShortName(const std::string& name) {
  // "long picture.tiff" becomes "long pic.tif". A name without a dot keeps its first eight
  // characters and gets no dot.
  const size_t dot = name.rfind('.');
  const std::string stem = TrimRight(Stem(name).substr(0, 8));
  return dot == std::string::npos ? stem : stem + "." + name.substr(dot + 1, 3);
}

bool Found(const std::string& candidate, LPSTR out) {
  // The length test leaves room for the terminating zero, so a buffer of MAX_PATH characters is
  // large enough for what is copied below.
  if (candidate.size() >= MAX_PATH || !CanOpen(candidate)) return false;
  std::memcpy(out, candidate.c_str(), candidate.size() + 1);
  return true;
}

}  // namespace

// Returns 1 with the first candidate that opens copied to the output, or 0 with the output
// untouched. The stored path comes first, then the current file's directory, then the given
// directory with ever looser forms of the name.
LONG flbLocateMediaFile(LPCSTR path, LPSTR out, LPCSTR directory, LONG kind) {
  if (path == nullptr || out == nullptr) return 0;
  const std::string stored = path;
  const std::string name = FileName(stored);
  const std::string home = Directory(spCurrentPath());
  if (Found(stored, out)) return 1;
  if (!home.empty() && (Found(Join(home, name), out) || Found(Join(home, LastTwo(stored)), out))) return 1;
  // A null directory falls back on the current file's directory; when both are missing there is
  // nowhere left to look.
  if (directory == nullptr && home.empty()) return 0;
  const std::string where = directory != nullptr ? directory : home;
  std::string packed = name;
  packed.erase(std::remove(packed.begin(), packed.end(), ' '), packed.end());
  std::vector<std::string> names = {name, packed};
  if (packed.size() > 8) names.push_back(ShortName(packed));
  for (const std::string& candidate : names)
    if (Found(Join(where, candidate), out)) return 1;
  const std::string stem = TrimRight(Stem(packed).substr(0, 8));
  for (const Extensions& e : kExtensions) {
    if (e.kind == kind && Found(Join(where, stem + "." + e.extension), out)) return 1;
  }
  // The last try keeps seven characters and puts "&" in place of the rest, extension included:
  // "longpicture.bmp" gives "longpic&".
  if (packed.size() > 8 && Found(Join(where, packed.substr(0, 7) + "&"), out)) return 1;
  return 0;
}
